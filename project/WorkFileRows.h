// The rules of the work files a hand or a spreadsheet may have edited.
//
// The input windows write the work files; "入力値の確認と修正" hands some of
// them to a spreadsheet, and any of them can be opened in an editor.  Every
// reader of a work file reads it by the one reader of that file, built on
// what is here, so that the same text is taken or refused the same way at
// every command, with the same words:
//   "p.ini の 3 行目「初期温度」が「abc」です。数値でなければなりません。"
// naming the file, the line and the field, then the input that writes the
// file again.  What a spreadsheet adds when it saves a file (a byte-order
// mark before it, empty rows and fields ",,,," behind a table) is read as
// if it were not there; anything else that is not a value of its kind is a
// fault, and nothing is cast to an integer before its range is checked.
#pragma once

#include "platform/DateTime.h"
#include "platform/FieldRange.h"
#include "platform/Files.h"
#include "platform/RunTime.h"
#include "platform/TextIO.h"

#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where a work file stops being read: the line, what the field is, what it
// holds and what it must be.  Line 0: the file does not fit as a whole
// (rows missing or left over, written for another mesh), no single line
// is to blame; the field then names what does not fit.
struct WorkFileFault {
    int Line = 0;
    std::string Field;
    std::string Text;
    std::string Kind;
};

// The kinds a field must be, as a fault names them.
inline constexpr const char* kNumberKind = "数値";
// "0 から 20 の整数", or the one number when lower is upper.
std::string WholeKind(int lower, int upper);
// "0 から 1000000 の数値".
std::string NumberKind(double lower, double upper);
// The same for a range as a box states it: "0 から 100 の数値",
// "1.000E-99 から 9.999E+99 の数値".
std::string NumberKind(const FieldRange& range);
inline constexpr const char* kDateKind = "日付（年/月/日）";
// A date a date box holds: "1752/09/14 から 9999/12/31 の日付".
std::string DateBoxKind();
// What stands after the last value a file holds: nothing.
inline constexpr const char* kNothingKind = "空欄";

// "p.ini の 3 行目「初期温度」が「abc」です。数値でなければなりません。" for
// the file at path (its name without the folder).  Characters a user cannot
// see in a message (control characters, a byte-order mark or a blank that
// is no blank) are named in the quoted text.
std::string FieldFaultText(const std::string& path, const WorkFileFault& fault);

// The input of the main menu that writes a work file again ("打設リフト" for
// ".lf1"); empty for a file no input writes.
std::string_view WorkFileInput(std::string_view extension);

// A field of a work file that holds no value of its kind.  Raised by the
// readers without the file, which the opening (ReadingWorkFile) adds; the
// text is then FieldFaultText and the line on the input that writes the
// file again.
class WorkFileError : public UserMessageError {
public:
    explicit WorkFileError(WorkFileFault fault, std::string path = {});

    const WorkFileFault& Fault() const { return fault_; }
    const std::string& Path() const { return path_; }

private:
    WorkFileFault fault_;
    std::string path_;
};

// Runs a reader of the work file at path: a fault or a run-time error it
// raises about no file of its own is about this one.
template <typename Read>
decltype(auto) ReadingWorkFile(const std::string& path, Read&& read) {
    try {
        return ReadingFile(path, read);
    } catch (const WorkFileError& e) {
        if (!e.Path().empty()) throw;
        throw WorkFileError(e.Fault(), path);
    }
}

// Runs a reader that raises, as a check that notes the fault: true when it
// read whole; false with the fault noted when one is asked for (a fault of
// line 0 when the reading failed otherwise: the file does not fit).
template <typename Read>
bool FaultNoted(WorkFileFault* fault, Read&& read) {
    if (fault) *fault = {};
    try {
        return read();
    } catch (const WorkFileError& e) {
        if (fault) *fault = e.Fault();
    } catch (const RunTimeError&) {
    }
    return false;
}

// Runs the one reader of a table (read() returns its rows) as the reading of
// a file that must hold `count` rows: the rows when it reads whole and holds
// that many; none otherwise, with the fault noted when one is asked for
// (line 0 for another number of rows).
template <typename Read>
auto FittingRows(WorkFileFault* fault, std::size_t count, Read read) -> std::optional<decltype(read())> {
    if (fault) *fault = {};
    try {
        auto rows = read();
        if (rows.size() == count) return rows;
    } catch (const WorkFileError& e) {
        if (fault) *fault = e.Fault();
    } catch (const RunTimeError&) {
    }
    return std::nullopt;
}

// Reads the work file at path by a reader that tells whether the file reads
// and fits what is in memory, noting its fault (read(in, fault)): a fault of
// a field raises its WorkFileError, a file that does not fit error 62, as a
// file that ends before what it should hold.
template <typename Read>
void ReadFittingWorkFile(const std::string& path, Read read) {
    ReadingWorkFile(path, [&] {
        std::ifstream in = OpenInput(path);
        WorkFileFault fault;
        if (read(in, fault)) return;
        if (fault.Line > 0) throw WorkFileError(fault);
        throw RunTimeError(Err::InputPastEnd);
    });
}

// Reads the work file at path by its one reader (read(in)), naming the file
// in what it raises; returns what the reader returns.
template <typename Read>
decltype(auto) ReadWholeWorkFile(const std::string& path, Read read) {
    return ReadingWorkFile(path, [&] {
        std::ifstream in = OpenInput(path);
        return read(in);
    });
}

// The items of a free-format work file (numbers and dates separated by
// blanks, commas or line ends), each taken only when it is one whole value
// of its kind; otherwise a WorkFileError names its line, field and text.
class WorkFileItems {
public:
    explicit WorkFileItems(std::istream& in) : reader_(in) {}

    double Number(std::string_view field);
    // A number from lower to upper.
    double NumberIn(std::string_view field, double lower, double upper);
    // A number the range holds: the range of the box that writes the field.
    double NumberIn(std::string_view field, const FieldRange& range);
    // A whole number from lower to upper.
    int Whole(std::string_view field, int lower, int upper);
    // A date as the schedule files write it ("2024/04/01"), or as a date
    // box takes it typed (DateTime::Typed: full-width digits, "2024-4-1").
    DateTime Date(std::string_view field);
    // True once nothing is left but blanks, line ends and empty fields.
    bool AtEnd() { return reader_.AtEnd(); }
    // Nothing may be left after the last value the file holds: a fault
    // names what is, as the field `after`.
    void ExpectEnd(std::string_view after);

    // The line (from 1) of the item read last.
    int Line() const { return reader_.ItemLine(); }

private:
    [[noreturn]] void Refuse(std::string_view field, std::string kind, std::string text) const;

    FreeFormatReader reader_;
};

using CommaRow = std::vector<std::string>;

// A comma-separated table of a work file: the header line (when it has one)
// naming the fields, then one row per node, element or lift.  The rows are
// those ReadCommaRows (TextIO.h) takes: empty rows dropped wherever they
// stand.
class CommaTable {
public:
    // header: the titles as the writer writes them, or null for a file of
    // one field per line named `single`.
    CommaTable(std::istream& in, const char* header, const char* single = nullptr);

    int RowCount() const { return static_cast<int>(rows_.size()); }
    int Line(int row) const { return lines_[row - 1]; }
    // Every row holds `fields` fields, blank ones after them aside;
    // otherwise a WorkFileError names the row and the field that is missing
    // or too many.  A value typed with a thousands separator ("2,400"),
    // which moves every field behind it, is named as that field.
    void RequireFields(std::size_t fields) const;

    // The number row `row` (from 1) holds in field k.
    double Number(int row, std::size_t k) const;
    double NumberIn(int row, std::size_t k, const FieldRange& range) const;
    int Whole(int row, std::size_t k, int lower, int upper) const;
    // Field 0 numbers the rows: a spreadsheet that sorted them would
    // otherwise give every value to another node or element.
    void Numbered(int row) const { Whole(row, 0, row, row); }

private:
    [[noreturn]] void Refuse(int row, std::size_t k, std::string kind) const;

    std::vector<CommaRow> rows_;
    std::vector<int> lines_;
    std::vector<std::string> names_;
};
