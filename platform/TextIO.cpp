/*
 * Turns the text of files into numbers, text items and rows, and numbers back into print-form
 * text. FreeFormatReader takes characters through Peek and Get, which also keep the line count; it
 * gathers one item and passes its separator before converting it, so the stream already stands
 * behind the item when the conversion fails. A strict reader converts with WholeNumber, a lenient
 * one with LeadingNumber. Comma-separated tables are instead read line by line and split by
 * CommaFields. On the way out PrintLine checks and formats the numbers, and BlockOutput gathers
 * finished lines until a flush.
 */
#include "TextIO.h"

#include "RunTime.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

double LeadingNumber(std::string_view text) {
    const std::optional<double> number = LeadingNumberOfText(text);
    if (!number) return 0.0;
    // A number too large for a double arrives here as infinity, which is kept apart from a text
    // without a number, read as 0.
    if (std::isinf(*number)) throw RunTimeError(Err::Overflow);
    return *number;
}

std::string VisibleText(std::string_view text) {
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const std::string_view rest = text.substr(i);
        // The three marks are valid UTF-8, so they are tested before the last branch, which would
        // copy them unseen. i moves one byte less than the mark is long, because the loop adds the
        // last one.
        if (rest.starts_with(kByteOrderMark)) {
            shown += "<BOM>";
            i += 2;
        } else if (rest.starts_with("\xC2\xA0")) {
            shown += "<NBSP>";
            i += 1;
        } else if (rest.starts_with("\xE2\x80\x8B")) {
            shown += "<ZWSP>";
            i += 2;
        } else if (c == '\t') {
            shown += "<TAB>";
        } else if (c < 0x20 || c == 0x7F || (c >= 0x80 && Utf8Length(rest) == 0)) {
            // A control character, or a byte of no UTF-8 character (a file
            // of another encoding): its code.
            static constexpr char hex[] = "0123456789ABCDEF";
            shown += "<0x";
            shown += hex[c >> 4];
            shown += hex[c & 15];
            shown += '>';
        } else {
            // The length is at least 1, since the branch above took every 0. With 0, i would step
            // back by one and the loop would repeat this byte forever.
            const std::size_t length = c < 0x80 ? 1 : Utf8Length(rest);
            shown.append(rest.substr(0, length));
            i += length - 1;
        }
    }
    return shown;
}

std::optional<int> WholeIn(double value, int lower, int upper) {
    // Compared as doubles first: NaN fails every comparison, and only a
    // value inside the int range is ever cast.
    if (!(value >= lower && value <= upper) || value != std::floor(value)) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<int> WholeNumberIn(std::string_view text, int lower, int upper) {
    const std::optional<double> number = WholeNumber(text);
    if (!number) return std::nullopt;
    return WholeIn(*number, lower, upper);
}

int RoundToInt(double value) {
    if (!std::isfinite(value)) throw RunTimeError(Err::Overflow);
    double r = std::nearbyint(value);  // default rounding mode: halves to even
    // The range is tested after rounding: with a 32-bit int, 2147483647.4 still gives 2147483647,
    // while 2147483647.5 rounds to the even 2147483648 and raises Overflow.
    if (r < static_cast<double>(std::numeric_limits<int>::min()) ||
        r > static_cast<double>(std::numeric_limits<int>::max()))
        throw RunTimeError(Err::Overflow);
    return static_cast<int>(r);
}

std::string FullWidthNumber(int n) {
    static constexpr std::string_view digits = "０１２３４５６７８９";  // three bytes each
    std::string text;
    // Each ASCII digit picks its three bytes: 12 takes those at offsets 3 and 6. A minus sign
    // would give an offset far past the end and make substr throw, so n must not be negative.
    for (char c : std::to_string(n)) text += digits.substr(static_cast<std::size_t>(c - '0') * 3, 3);
    return text;
}

std::string NumberText(double value) {
    // Negative zero equals 0.0 and so never prints as "-0". NaN also becomes " 0", so a caller
    // that must tell it apart tests before calling.
    if (value == 0.0 || std::isnan(value)) return " 0";
    char buf[40];
    // to_chars ignores the locale and writes no terminating null, so the string is built up to
    // r.ptr.
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    std::string s(buf, r.ptr);
    for (char& ch : s)
        if (ch == 'e') ch = 'E';
    // 0.8445 goes from "0.8445" to ".8445" and then gets its sign blank; -0.5 becomes "-.5" and
    // gets none.
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
    if (s[0] != '-') s.insert(s.begin(), ' ');
    return s;
}

std::string ValueText(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    return NumberText(value);
}

double FiniteForFile(double value) {
    if (!std::isfinite(value))
        throw RunTimeError(Err::Overflow, "ファイルに書く数値が有限の数になりません (" + ValueText(value) + ")。");
    return value;
}

std::string PrintForm(double value) { return NumberText(value) + ' '; }

PrintLine& PrintLine::Num(double value) {
    // The check has to come before formatting, because NumberText would turn NaN into an ordinary
    // zero.
    text_ += PrintForm(FiniteForFile(value));
    return *this;
}

// Stops at a line end, unlike SkipItemStart, so that FinishItem can see the line end and take it
// as the item's separator.
void FreeFormatReader::SkipBlanks() {
    int c = Peek();
    while (c == ' ' || c == '\t') {
        Get();
        c = Peek();
    }
}

void FreeFormatReader::SkipItemStart() {
    int c = Peek();
    while (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        Get();
        c = Peek();
    }
}

void FreeFormatReader::EatLineEnd(int c) {
    // c is the character already taken. Without this step the LF of a CR LF would stay behind, and
    // a following Line would return an empty line.
    if (c == '\r' && Peek() == '\n') Get();
}

// Takes one separator at most, so a second comma stands for an empty item: a lenient reader gets
// 5, 0 and 6 from "5,,6".
void FreeFormatReader::FinishItem() {
    SkipBlanks();
    int c = Peek();
    if (c == ',') {
        Get();
    } else if (c == '\r' || c == '\n') {
        EatLineEnd(Get());
    }
}

double FreeFormatReader::Number() {
    SkipItemStart();
    // Set after the blanks and line ends are passed, so it is the line on which the item begins,
    // even when empty lines precede it.
    itemLine_ = linesEnded_ + 1;
    // Cleared before the comma test, so that an empty item is quoted in the message, and returned
    // by LastItem, as empty and not as the item before it.
    item_.clear();
    int c = Peek();
    if (c == std::char_traits<char>::eof()) throw RunTimeError(Err::InputPastEnd);
    if (c == ',') {
        Get();
        if (strict_) NotANumber();
        return 0.0;
    }
    if (c == '"') {
        // Text passes the separator itself; a FinishItem after it would swallow the comma of an
        // empty item that follows.
        item_ = Text();
    } else {
        while (c != std::char_traits<char>::eof() && c != ' ' && c != '\t' && c != ',' && c != '\r' &&
               c != '\n') {
            item_.push_back(static_cast<char>(Get()));
            c = Peek();
        }
        FinishItem();
    }
    if (!strict_) return LeadingNumber(item_);
    const std::optional<double> number = WholeNumber(item_);
    if (!number) NotANumber();
    return *number;
}

int FreeFormatReader::Int() {
    const double value = Number();
    // A strict reader names a hand-edited count that is no whole number
    // ("16.5", which it would otherwise round to 16) or one beyond an
    // integer by its line, as it names an item that is no number, where the
    // conversion alone would say only "Overflow".
    if (strict_ && value != std::floor(value))
        throw RunTimeError::NotANumber(std::to_string(itemLine_) + " 行目の「" + VisibleText(item_) +
                                       "」が整数ではありません");
    const double rounded = std::nearbyint(value);
    if (strict_ && !(rounded >= std::numeric_limits<int>::min() && rounded <= std::numeric_limits<int>::max()))
        throw RunTimeError::NotANumber(std::to_string(itemLine_) + " 行目の「" + VisibleText(item_) +
                                       "」が整数の範囲を越えています");
    // A strict value is whole and in range by now. A lenient one arrives unchecked: 16.5 gives 16,
    // 17.5 gives 18, and one beyond the int range raises Overflow.
    return RoundToInt(value);
}

void FreeFormatReader::NotANumber() const {
    throw RunTimeError::NotANumber(std::to_string(itemLine_) + " 行目の「" + VisibleText(item_) + "」が数値ではありません");
}

// Number is called only to move past the item and fill item_. A refused or overflowing item
// becomes none, but the end of input is passed on, or a caller looping over items would never
// learn of it.
std::optional<double> FreeFormatReader::WholeItem() {
    try {
        Number();
    } catch (const RunTimeError& e) {
        if (e.Number() == Err::InputPastEnd) throw;
        return std::nullopt;
    }
    // Judged again from the text, since a lenient Number accepts an item such as "1B" as 1.
    return WholeNumber(item_);
}

std::string FreeFormatReader::Text() {
    SkipItemStart();
    itemLine_ = linesEnded_ + 1;
    int c = Peek();
    if (c == std::char_traits<char>::eof()) throw RunTimeError(Err::InputPastEnd);
    std::string s;
    if (c == '"') {
        Get();
        c = Get();
        // Commas and line ends inside the quotes belong to the item, and a missing closing quote
        // lets it run to the end of the stream. The first quote met ends it; a doubled quote is
        // not one quote here, as it is in CommaFields.
        while (c != std::char_traits<char>::eof() && c != '"') {
            s.push_back(static_cast<char>(c));
            c = Get();
        }
        FinishItem();
        return s;
    }
    if (c == ',') {
        Get();
        return s;
    }
    // Blanks do not end an unquoted text, so "wall A , 5" gives "wall A" once the trailing blanks
    // are dropped.
    while (c != std::char_traits<char>::eof() && c != ',' && c != '\r' && c != '\n') {
        s.push_back(static_cast<char>(Get()));
        c = Peek();
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    if (c == ',') Get();
    else if (c != std::char_traits<char>::eof()) EatLineEnd(Get());
    return s;
}

// Skips nothing first, so an empty line gives an empty string. When Number has read the last item
// of a line, that line's end is already taken and this returns the line after it.
std::string FreeFormatReader::Line() {
    int c = Peek();
    if (c == std::char_traits<char>::eof()) throw RunTimeError(Err::InputPastEnd);
    std::string s;
    while (c != std::char_traits<char>::eof() && c != '\r' && c != '\n') {
        s.push_back(static_cast<char>(Get()));
        c = Peek();
    }
    if (c != std::char_traits<char>::eof()) EatLineEnd(Get());
    return s;
}

bool FreeFormatReader::AtEnd() {
    // These blanks and line ends stay passed even when the answer is false, so a Line called next
    // begins at the item itself.
    SkipItemStart();
    int c = Peek();
    if (c != ',') return c == std::char_traits<char>::eof();
    // The commas may be empty items still to be read, so the place is kept: for ",,7" the answer
    // is false and a lenient reader then still gets 0, 0 and 7.
    const std::istream::pos_type start = in_.tellg();
    if (start == std::istream::pos_type(-1)) return false;
    const int linesEnded = linesEnded_;
    while (c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        Get();
        c = Peek();
    }
    if (c == std::char_traits<char>::eof()) return true;
    in_.clear();
    in_.seekg(start);
    // Get counted the line ends looked over; without this they would be counted again when read,
    // and later messages would name too high a line.
    linesEnded_ = linesEnded;
    return false;
}

bool SkipByteOrderMark(std::istream& in) {
    // peek gives a byte as 0 to 255, so the mark's byte is compared unsigned; as a signed char it
    // would be negative and never match.
    if (in.peek() != static_cast<unsigned char>(kByteOrderMark[0])) return false;
    const std::istream::pos_type start = in.tellg();
    char read[3] = {};
    in.read(read, 3);
    if (in.gcount() == 3 && kByteOrderMark == std::string_view(read, 3)) return true;
    // Fewer than three bytes left puts the stream in a failed state, in which seekg would do
    // nothing.
    in.clear();
    if (start != std::istream::pos_type(-1)) in.seekg(start);
    return false;
}

std::vector<std::string> CommaFields(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t i = 0;
    for (;;) {
        std::string field;
        // start only looks past the blanks for a quote; an unquoted field is cut from i, which
        // keeps its blanks.
        std::size_t start = i;
        while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
        if (start < line.size() && line[start] == '"') {
            // A quoted field: up to its closing quote, then up to the comma.
            std::size_t k = start + 1;
            for (; k < line.size(); ++k) {
                if (line[k] != '"') {
                    field.push_back(line[k]);
                } else if (k + 1 < line.size() && line[k + 1] == '"') {
                    field.push_back('"');
                    ++k;
                } else {
                    break;
                }
            }
            // k is at the end of the line when the closing quote is missing; the field then holds
            // the rest of the line.
            if (k < line.size()) ++k;  // the closing quote
            const std::size_t comma = line.find(',', k);
            // Whatever stands between the closing quote and the comma is kept: "a,b"c,d gives the
            // fields a,bc and d.
            field.append(line.substr(k, comma == std::string_view::npos ? std::string_view::npos : comma - k));
            fields.push_back(std::move(field));
            if (comma == std::string_view::npos) return fields;
            i = comma + 1;
            continue;
        }
        const std::size_t comma = line.find(',', i);
        fields.emplace_back(line.substr(i, comma == std::string_view::npos ? std::string_view::npos : comma - i));
        if (comma == std::string_view::npos) return fields;
        // After a comma at the very end i equals the line's size, and the next round adds an empty
        // last field: "1," gives "1" and "".
        i = comma + 1;
    }
}

namespace {

// Quotes count as content, so a row of empty quoted cells is kept.
bool HoldsNothing(std::string_view line) {
    for (char c : line)
        if (c != ' ' && c != '\t' && c != ',' && c != '\r') return false;
    return true;
}

}  // namespace

std::vector<std::vector<std::string>> ReadCommaRows(std::istream& in, int headerLines, std::vector<int>* lines) {
    std::vector<std::vector<std::string>> rows;
    // Has to precede the first getline; with no header lines the mark would otherwise become part
    // of the first field.
    SkipByteOrderMark(in);
    std::string line;
    int lineNumber = 0;
    for (int skipped = 0; skipped < headerLines && std::getline(in, line); ++skipped) ++lineNumber;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (HoldsNothing(line)) continue;
        rows.push_back(CommaFields(line));
        // Pushed together with the row, so both vectors run in step if lines came in empty; it is
        // not cleared here. Header and dropped lines are counted in lineNumber too.
        if (lines) lines->push_back(lineNumber);
    }
    return rows;
}

std::optional<double> WholeNumber(std::string_view text) {
    // A field edited by hand reads as a box reads the same typing ("２０" is
    // 20 in both); a field of plain ASCII, all the program writes, has
    // nothing to fold.
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    const std::optional<double> number = plain ? NumberOfText(text) : TypedNumber(text);
    if (!number || !std::isfinite(*number)) return std::nullopt;
    return number;
}

PrintLine& PrintLine::Zone() {
    // Columns are counted in characters: continuation bytes of UTF-8 do not count.
    std::size_t column = 0;
    for (unsigned char ch : text_)
        if ((ch & 0xC0) != 0x80) ++column;
    // Moves on by at least one blank: column 3 goes to 14, and column 14 goes to 28.
    const std::size_t next = (column / 14 + 1) * 14;
    text_.append(next - column, ' ');
    return *this;
}

void WriteLine(std::ostream& out, std::string_view text) {
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.write(CRLF.data(), static_cast<std::streamsize>(CRLF.size()));
}

void BlockOutput::Flush() {
    // Text gathered while no stream is bound is dropped by the clear below. A failed write shows
    // in the stream's state, not here, and its text is not kept for another try.
    if (out_ && !text_.empty()) out_->write(text_.data(), static_cast<std::streamsize>(text_.size()));
    text_.clear();
}
