// Reading and writing the program's text files.
//
// Project files are read by free-format input (numbers separated by blanks,
// commas or line ends, read by count; the readers never test for the end of a
// file) or line by line, and written with CRLF line ends.  Numbers written
// without a pattern take the print form: " 5 ", "-5 ", " .5 ".  Everything
// here is independent of the locale and works on in-memory streams.
#pragma once

#include "NumberGrammar.h"

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// The longest leading decimal number of a text (LeadingNumberOfText,
// NumberGrammar.h); a text without one gives 0.  A number beyond the range
// of a double raises error 6 (Overflow).
double LeadingNumber(std::string_view text);

// The number a field of a file holds when the whole field is one number
// (blanks around it aside) in a free-format form: "12", "-3.5", " .88 ",
// "1.5E-05", "1D+03"; none for anything else, an empty field, letters
// after the digits ("1B") or a number beyond the range of a double: the
// grammar of a typed number (TypedNumber, NumberGrammar.h): a field edited
// by hand with full-width digits or an input method's minus reads as the
// same typing in a box.
std::optional<double> WholeNumber(std::string_view text);

// The whole number a field holds when the whole field is one number
// (WholeNumber) with no fraction, from lower to upper; none for anything
// else ("1e10", "nan", "2.5", an empty field).  The one check of a count, an
// index or a flag a hand may have typed into a file: nothing is cast to an
// integer before it has passed here.
std::optional<int> WholeNumberIn(std::string_view text, int lower, int upper);
// The same for a number already read: whole and from lower to upper.
std::optional<int> WholeIn(double value, int lower, int upper);

// A text quoted in a message as the user can read it: the characters no
// one sees there (control characters, a tab, a byte-order mark, a no-break
// or zero-width space) and the bytes of no UTF-8 character (a file saved
// in another encoding) are named, "<TAB>", "<BOM>", "<NBSP>", "<0x1A>".
std::string VisibleText(std::string_view text);

// Rounds to the nearest whole number, halves to even, as the conversion of a
// number to an integer variable does; raises error 6 outside the int range.
int RoundToInt(double value);

// The print form of a number: a blank for a sign that is not minus, at most
// 15 significant digits in the shortest form, no zero before the point of a
// value between -1 and 1, exponent form for very large or small values
// ("1E+15", "1.5E-05"), and one blank behind.
std::string PrintForm(double value);

// The plain number text of the user interface: the print form without the
// trailing blank (" 3", " .8445", "-2").
std::string NumberText(double value);

// A count as the windows name lifts, periods and boxes, in full-width
// digits: 2 is "２", 12 is "１２".  `n` >= 0.
std::string FullWidthNumber(int n);

// The number text of a value quoted in a message: NumberText, or "nan",
// "inf" and "-inf" for a value that is not finite.
std::string ValueText(double value);

// The one rule for every writer of a project file: a value that is not a
// finite number never becomes text ("inf" or "nan" read back later as 0
// would pass for a sound result).  Every number of a written line goes
// through here (FieldLine::Field, PrintLine::Num); raises
// RunTimeError(Err::Overflow) otherwise, so the run stops with a message.
double FiniteForFile(double value);

// The UTF-8 byte-order mark a spreadsheet puts before a file it saves as
// "CSV UTF-8".
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Passes over the UTF-8 byte-order mark at the stream's position, which a
// spreadsheet puts before a file it saves as "CSV UTF-8"; true when there
// was one.  Anything else is left where it was.
bool SkipByteOrderMark(std::istream& in);

// The fields of a comma-separated line, blanks around them kept: the one
// splitter of every reader of comma-separated rows.  A field that begins
// with a double quote (blanks before it aside) runs to its closing quote,
// commas inside included, and is taken without the quotes ("" in it is one
// quote), as a spreadsheet writes a cell that holds a comma.  A line
// without a comma is one field.
std::vector<std::string> CommaFields(std::string_view line);

// The rows of a comma-separated table: the lines after the first
// headerLines, each split by CommaFields, without their line ends.  A
// byte-order mark before the first line is passed over, and a line that
// holds nothing but blanks and commas (a spreadsheet's empty row, ",,,,")
// is dropped.  When lines is given it receives the line (from 1) each row
// stood on.
std::vector<std::vector<std::string>> ReadCommaRows(std::istream& in, int headerLines,
                                                    std::vector<int>* lines = nullptr);

class FreeFormatReader {
public:
    // A byte-order mark before the first item is passed over.
    explicit FreeFormatReader(std::istream& in) : in_(in) { SkipByteOrderMark(in_); }

    // The next number; an item that holds no number reads as 0.  Reading
    // past the last item raises error 62 (Input past end of file).  A strict
    // reader takes only an item that is one whole number (WholeNumber) and
    // raises error 13 (Type mismatch) at any other, an empty one included,
    // its description naming the line and the item.
    double Number();
    // For a work file a later step reads: a hand that typed "1B" there
    // must be told, not given 1.
    void SetStrict(bool strict) { strict_ = strict; }
    // The next number rounded to a whole number (halves to even); a strict
    // reader takes only a whole number (error 13 for "16.5").
    int Int();
    // The next item when it is one whole number (WholeNumber); none when it
    // holds anything else, an empty item included.  LastItem then tells
    // what it held and ItemLine on which line it stood.
    std::optional<double> WholeItem();
    const std::string& LastItem() const { return item_; }
    // The line (from 1) of the item read last (by Number, WholeItem or Text).
    int ItemLine() const { return itemLine_; }
    // The next text item: up to the next comma or line end, blanks around it
    // dropped; a quoted item ends at its closing quote.
    std::string Text();
    // The rest of the current line (the whole next line when at its start),
    // without its line end.  Raises error 62 at the end of the stream.
    std::string Line();
    // True once nothing but blanks, line ends and commas is left: the empty
    // rows and fields a spreadsheet leaves behind a table end it as well.
    // When something follows the commas, nothing is taken (a stream that
    // cannot go back counts them as something).
    bool AtEnd();

private:
    int Peek() { return in_.peek(); }
    int Get() {
        const int c = in_.get();
        // A CR LF, a lone CR and a lone LF each end one line.
        if (c == '\n' || (c == '\r' && in_.peek() != '\n')) ++linesEnded_;
        return c;
    }
    void SkipBlanks();
    void SkipItemStart();
    void FinishItem();
    void EatLineEnd(int c);
    [[noreturn]] void NotANumber() const;

    std::istream& in_;
    bool strict_ = false;
    int linesEnded_ = 0;
    int itemLine_ = 0;
    std::string item_;
};

// Collects the items of one printed line.
class PrintLine {
public:
    // Raises error 6 for a value that is not finite (see FiniteForFile).
    PrintLine& Num(double value);
    PrintLine& Text(std::string_view s) {
        text_ += s;
        return *this;
    }
    // The comma between two print items: move to the next 14-column zone.
    PrintLine& Zone();

    const std::string& Str() const { return text_; }

private:
    std::string text_;
};

inline constexpr std::string_view CRLF = "\r\n";

// Writes the text and a CR LF.
void WriteLine(std::ostream& out, std::string_view text = {});
inline void WriteLine(std::ostream& out, const PrintLine& line) { WriteLine(out, line.Str()); }

// Lines gathered for a stream and written to it in blocks of about a
// megabyte: a result file of gigabytes then costs a write a megabyte, not
// one a line.  What was gathered reaches the stream at Flush, when another
// stream is bound, and when the object goes, so a writer that also writes
// to the stream directly flushes first.
class BlockOutput {
public:
    static constexpr std::size_t BlockBytes = std::size_t{1} << 20;

    BlockOutput() = default;
    explicit BlockOutput(std::ostream& out) : out_(&out) {}
    ~BlockOutput() { Flush(); }
    BlockOutput(const BlockOutput&) = delete;
    BlockOutput& operator=(const BlockOutput&) = delete;

    void Bind(std::ostream& out) {
        Flush();
        out_ = &out;
    }
    // The text and a CR LF.
    void Line(std::string_view text = {}) {
        text_.append(text);
        text_.append(CRLF);
        if (text_.size() >= BlockBytes) Flush();
    }
    void Line(const PrintLine& line) { Line(line.Str()); }
    // Text as it stands (line ends included).
    void Write(std::string_view text) {
        text_.append(text);
        if (text_.size() >= BlockBytes) Flush();
    }
    void Flush();

private:
    std::ostream* out_ = nullptr;
    std::string text_;
};
