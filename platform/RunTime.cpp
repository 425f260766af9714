/*
 * Turns error numbers into texts for the user and builds the error objects that carry them. A
 * RunTimeError starts from a number, and the factories and With... functions add a path, a line, a
 * faulty item or the files a failed write left changed. RunTimeErrorText words an error in
 * general, while WriteFailureText words a failed write with advice on what to do next. Lines are
 * parted by a carriage return, which DisplayText turns into a line break for display.
 */
#include "RunTime.h"

#include <filesystem>

std::string ErrorDescription(int number) {
    switch (number) {
    case Err::InvalidCall: return "Invalid procedure call or argument";
    case Err::Overflow: return "Overflow";
    case Err::OutOfMemory: return "Out of memory";
    case Err::SubscriptOutOfRange: return "Subscript out of range";
    case Err::DivisionByZero: return "Division by zero";
    case Err::TypeMismatch: return "Type mismatch";
    case Err::BadFileName: return "Bad file name or number";
    case Err::FileNotFound: return "File not found";
    case Err::DeviceIO: return "Device I/O error";
    case Err::DiskFull: return "Disk full";
    case Err::InputPastEnd: return "Input past end of file";
    case Err::BadRecordNumber: return "Bad record number";
    case Err::PermissionDenied: return "Permission denied";
    case Err::PathFileAccess: return "Path/File access error";
    case Err::PathNotFound: return "Path not found";
    case Err::CannotCreateObject: return "ActiveX component can't create object";
    case Err::Cancelled: return "Cancel was selected.";
    // Any number not listed gets this text, so an error is never without a description.
    default: return "Application-defined or object-defined error";
    }
}

RunTimeError::RunTimeError(int number) : number_(number), description_(ErrorDescription(number)) {}

RunTimeError::RunTimeError(int number, std::string description)
    : number_(number), description_(std::move(description)) {}

std::string RunTimeErrorText(int number, const std::string& description) {
    // Number 5 with the description "x" gives "Error Number =  5", a carriage return and "x".
    return "Error Number =  " + std::to_string(number) + "\r" + description;
}

RunTimeError RunTimeError::OfFile(int number, std::string path, int line) {
    RunTimeError error(number);
    error.path_ = std::move(path);
    error.line_ = line;
    return error;
}

RunTimeError RunTimeError::OfWrittenFile(int number, std::string path) {
    RunTimeError error = OfFile(number, std::move(path));
    // Set only here among these factories, so it tells a failed write from a failed read with the
    // same number and path.
    error.writing_ = true;
    return error;
}

namespace {

std::string FileName(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    // A path that ends in a separator, such as "data/", has no file name; the whole path is shown
    // rather than nothing.
    return name.empty() ? path : name;
}

// Where the files stand after the failed write: as they were, or which of
// them are not.
std::string FilesLeftText(const std::vector<UnrestoredFile>& unrestored) {
    if (unrestored.empty()) return "前のファイルはそのまま残っています。";
    std::string text = "次のファイルは前のとおりに戻せませんでした。";
    for (const UnrestoredFile& f : unrestored) {
        text += '\r';
        text += FileName(f.Path);
        // An empty KeptAt means there was no earlier file to keep. Otherwise the text says whether
        // the path now holds the new content or nothing, and names the file that still has the old
        // content.
        if (f.KeptAt.empty())
            text += " は前にはなかったファイルで、新しい内容のまま残っています。";
        else
            text += std::string(f.HoldsNew ? " は新しい内容のままです。" : " はありません。") + "前のファイルは " +
                    FileName(f.KeptAt) + " として残っています。";
    }
    return text;
}

}  // namespace

std::string WriteFailureText(const RunTimeError& error) {
    // Worked out before the switch because three of its four branches put it between the cause and
    // the advice.
    const std::string left = FilesLeftText(error.Unrestored());
    switch (error.Number()) {
    case Err::DiskFull:
        return "ディスクの空き容量が足りないため書き込めませんでした。\r" + left +
               "\r空き容量を増やすか、別のフォルダに保存してください。";
    case Err::PathNotFound:
        // Nothing was written: there was no folder to write in.
        return "保存先のフォルダが見つからないため書き込めませんでした。\r"
               "フォルダを確かめるか、別のフォルダに保存してください。";
    case Err::DeviceIO:
        return "書き込みの途中で装置のエラーが起きました。\r" + left +
               "\r保存先のディスクを確かめるか、別のフォルダに保存してください。";
    default:
        return "このフォルダにはファイルを書き込めませんでした。\r" + left +
               "\r書き込めるフォルダを選ぶか、フォルダの書き込み許可を確かめてください。";
    }
}

// An error made from a number alone lists no unrestored files, so the text says that the earlier
// files remain, except where the folder wasn't found.
std::string WriteFailureText(int number) { return WriteFailureText(RunTimeError(number)); }

RunTimeError RunTimeError::WithPath(std::string path) const {
    // Works on a copy, as the other With... functions do: the original stays as it was, and the
    // number, description, line and other details carry over.
    RunTimeError error = *this;
    error.path_ = std::move(path);
    return error;
}

RunTimeError RunTimeError::NotANumber(std::string description) {
    RunTimeError error(Err::TypeMismatch, std::move(description));
    // The number is the same as for other type mismatches; only this flag tells the two apart.
    error.notANumber_ = true;
    return error;
}

RunTimeError RunTimeError::WithItem(ItemFault item) const {
    RunTimeError error = *this;
    error.item_ = {std::move(item)};
    return error;
}

RunTimeError RunTimeError::WithUnrestored(std::vector<UnrestoredFile> files) const {
    RunTimeError error = *this;
    error.unrestored_ = std::move(files);
    return error;
}

std::string RunTimeErrorText(const RunTimeError& error) {
    // An item is worded only together with a file name. Without a path the general text below is
    // used, and the item goes unmentioned.
    if (const ItemFault* item = error.Item(); item && !error.Path().empty()) {
        std::string text = FileName(error.Path()) + " の ";
        // A line of 0 or less counts as unknown and is left out, here and in WithFileName.
        if (error.Line() > 0) text += std::to_string(error.Line()) + " 行目";
        return text + "「" + item->Field + "」が「" + item->Item + "」です。" + item->Kind + "でなければなりません。";
    }
    return WithFileName(RunTimeErrorText(error.Number(), error.Description()), error.Path(), error.Line());
}

std::string WithFileName(const std::string& text, const std::string& path, int line) {
    if (path.empty()) return text;
    std::string named = text + "\r" + FileName(path);
    if (line > 0) named += " の " + std::to_string(line) + " 行目";
    return named;
}
