// Run-time errors of the program.
//
// Messages the user sees quote the classic run-time error numbers and
// descriptions ("Error Number =  53" + CR + "File not found"), and several
// commands tell a cancelled file dialog from a missing file only by the
// number, so errors carry both.
#pragma once

#include <exception>
#include <string>
#include <vector>

namespace Err {
inline constexpr int InvalidCall = 5;
inline constexpr int Overflow = 6;
inline constexpr int OutOfMemory = 7;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int DivisionByZero = 11;
inline constexpr int TypeMismatch = 13;
inline constexpr int BadFileName = 52;
inline constexpr int FileNotFound = 53;
inline constexpr int DeviceIO = 57;
inline constexpr int DiskFull = 61;
inline constexpr int InputPastEnd = 62;
inline constexpr int BadRecordNumber = 63;
inline constexpr int PermissionDenied = 70;
inline constexpr int PathFileAccess = 75;
inline constexpr int PathNotFound = 76;
inline constexpr int CannotCreateObject = 429;
inline constexpr int Cancelled = 32755;
}  // namespace Err

// The classic description of an error number ("File not found" for 53).
std::string ErrorDescription(int number);

// A file that a failed write could not put back as it was before the
// command (a set of files replaced together, see StagedFiles).
struct UnrestoredFile {
    std::string Path;
    // Where its earlier content is now; empty when it had none.
    std::string KeptAt;
    // Whether it holds the new content; otherwise it is gone.
    bool HoldsNew = false;
};

// The item of a file that broke the reading, where the reader knows what
// the item is: the field, the text it holds and what it must be ("経過時間",
// "２４x", "0 から 99999.99 の数値").
struct ItemFault {
    std::string Field;
    std::string Item;
    std::string Kind;
};

class RunTimeError : public std::exception {
public:
    explicit RunTimeError(int number);
    RunTimeError(int number, std::string description);

    // An error of one file: the messages name it, and the line where the
    // reading broke when it is known (from 1).
    static RunTimeError OfFile(int number, std::string path, int line = 0);
    // An error met while writing that file (opening it for writing,
    // writing it, putting it in place): its report ends with what that
    // means for the user (WriteFailureText).
    static RunTimeError OfWrittenFile(int number, std::string path);
    // The same error, about the file at path (the line kept).
    RunTimeError WithPath(std::string path) const;
    // The same error, having left these files other than they were.
    RunTimeError WithUnrestored(std::vector<UnrestoredFile> files) const;
    // An item of a file that holds no number where one must stand: error
    // 13 as a strict reader raises it, described by the line and the item.
    static RunTimeError NotANumber(std::string description);
    // The same error, at an item whose field is known: its report names the
    // file, the line and the field as a work file's refusal does, with no
    // error number.
    RunTimeError WithItem(ItemFault item) const;

    int Number() const { return number_; }
    const std::string& Description() const { return description_; }
    // The file the error is about, empty when none is.
    const std::string& Path() const { return path_; }
    // The line of that file where the reading broke; 0 when not known.
    int Line() const { return line_; }
    // Whether the error was met writing the file.
    bool Writing() const { return writing_; }
    // The files the failed write could not put back as they were; none
    // when every file is as it was before the command.
    const std::vector<UnrestoredFile>& Unrestored() const { return unrestored_; }
    // Whether a reader met an item that is no number (NotANumber), not any
    // other mismatch.
    bool IsNotANumber() const { return notANumber_; }
    // The item that broke the reading; null when the reader did not name it.
    const ItemFault* Item() const { return item_.empty() ? nullptr : &item_.front(); }
    const char* what() const noexcept override { return description_.c_str(); }

private:
    int number_;
    std::string description_;
    std::string path_;
    int line_ = 0;
    bool writing_ = false;
    bool notANumber_ = false;
    std::vector<UnrestoredFile> unrestored_;
    std::vector<ItemFault> item_;  // at most one
};

enum class MsgIcon { None, Critical, Question, Exclamation, Information };

// A refusal or failure whose text is meant for the user as it stands: the
// command that started the work catches it and shows it in a message box.
class UserMessageError : public std::exception {
public:
    explicit UserMessageError(std::string text, std::string title = {},
                              MsgIcon icon = MsgIcon::Exclamation)
        : text_(std::move(text)), title_(std::move(title)), icon_(icon) {}

    const std::string& Text() const { return text_; }
    const std::string& Title() const { return title_; }
    MsgIcon Icon() const { return icon_; }
    const char* what() const noexcept override { return text_.c_str(); }

private:
    std::string text_;
    std::string title_;
    MsgIcon icon_;
};

// "Error Number =  53" + CR + "File not found": the run-time-error report.
std::string RunTimeErrorText(int number, const std::string& description);

// The report of an error, with the line naming its file (see WithFileName).
std::string RunTimeErrorText(const RunTimeError& error);

// The lines that end the report of a write that failed: what happened in
// words (the disk is full, or the folder takes no file), that the files as
// they were before the command are kept (every project file is written
// aside and put in place whole) or, when putting them back failed too,
// which are not and where their earlier content is, and what to do.
std::string WriteFailureText(const RunTimeError& error);
// The same for an error of that number that left every file as it was.
std::string WriteFailureText(int number);

// A message about a file with a last line that names it as the user knows
// it, the name without its folder ("wall1.wk5"), and the line of the file
// the message is about when there is one ("wall1.tmp の 12 行目"); with no
// file, the message as it is.
std::string WithFileName(const std::string& text, const std::string& path, int line = 0);
