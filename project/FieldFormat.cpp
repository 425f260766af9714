/*
 * Turns numbers into right-aligned text fields and values into display colours. Each field is
 * formatted into a stack buffer that has spare room in front, so the padding is written backwards
 * from the first character and the whole is copied once; only long texts or wide pads take a
 * slower path through a string. Patterns given as text go through a small cache of parsed patterns
 * per thread, while a caller holding a parsed one skips the lookup. The colour functions share no
 * state with the formatter.
 */
#include "FieldFormat.h"

#include "ProgramData.h"
#include "platform/NumberFormat.h"
#include "platform/RunTime.h"
#include "platform/TextIO.h"

#include <cmath>
#include <cstring>
#include <optional>

namespace {

constexpr int kMaxWidth = 16383;

// A colour component: the nearest whole number, halves to even, of 0 to
// 255.  A ramp over a range a magnification made too wide or too narrow for
// a double gives NaN or infinity, which no int holds.
int RoundEven(double x) {
    // The negated test also catches NaN, which x < 0 would let through to the cast.
    if (!(x >= 0)) return 0;
    if (x > 255) return 255;
    // Halves go to even under the default rounding mode: 126.5 gives 126 and 127.5 gives 128.
    return static_cast<int>(std::nearbyint(x));
}

// Patterns given as text are read once per thread: the callers pass a few
// literals over and over.  A small table by a hash of the text, each entry
// checked against the text itself.
const NumberPattern& PatternOf(std::string_view text) {
    struct Entry {
        std::string text;
        std::optional<NumberPattern> pattern;
    };
    constexpr std::size_t kEntries = 16;
    // Being per thread, the table needs no lock. A returned reference holds only until another
    // text of the same slot replaces the entry, so use it before the next lookup.
    thread_local Entry cache[kEntries];
    std::size_t hash = text.size();
    // Length, first, middle and last byte choose the slot: "###0" gives 124 + 245 + 105 + 48 =
    // 522, slot 10. Texts that collide only cost a new parse.
    if (!text.empty()) hash = hash * 31 + static_cast<unsigned char>(text.front()) * 7 +
                              static_cast<unsigned char>(text[text.size() / 2]) * 3 +
                              static_cast<unsigned char>(text.back());
    Entry& entry = cache[hash % kEntries];
    // An unused entry has an empty text, which would equal an empty pattern, so the optional is
    // tested first.
    if (!entry.pattern || entry.text != text) {
        entry.text = text;
        entry.pattern.emplace(text);
    }
    return *entry.pattern;
}

// Room before a formatted text for its pad, so that a field is put together
// in one buffer and copied once.
constexpr int kPadRoom = 32;

}  // namespace

std::string FormatRight(double value, std::string_view pattern, int width) {
    if (width > kMaxWidth) throw RunTimeError(Err::Overflow);
    const NumberPattern& p = PatternOf(pattern);
    char buf[kPadRoom + FormatBufferSize];
    char* const text = buf + kPadRoom;
    const std::size_t length = FormatToBuffer(text, value, p);
    if (length == 0) return {};
    const int chars = length == FormatBufferTooSmall ? 0 : static_cast<int>(FormattedChars(std::string_view(text, length), p));
    // A pad over 32 blanks does not fit before the text: width 40 with 5 characters needs 35 and
    // is built in a string instead.
    if (length == FormatBufferTooSmall || width - chars > kPadRoom) {
        std::string s;
        const long all = static_cast<long>(AppendFormatted(s, value, p));
        if (all < width) s.insert(0, static_cast<std::size_t>(width - all), ' ');
        return s;
    }
    char* first = text;
    if (chars < width) {
        // With width 8 and 5 characters, first steps back 3 places and the blanks fill them.
        first -= width - chars;
        std::memset(first, ' ', static_cast<std::size_t>(width - chars));
    }
    return std::string(first, text + length);
}

FieldLine& FieldLine::Field(double value, std::string_view pattern, int width) {
    return Field(value, PatternOf(pattern), width);
}

FieldLine& FieldLine::Field(double value, const NumberPattern& pattern, int width) {
    if (width > kMaxWidth) throw RunTimeError(Err::Overflow);
    // Stands before the first append, so an error raised here leaves the line as it was.
    FiniteForFile(value);
    char buf[kPadRoom + FormatBufferSize];
    char* const text = buf + kPadRoom;
    const std::size_t length = FormatToBuffer(text, value, pattern);
    if (length == FormatBufferTooSmall) {
        // field_ is scratch space: the length must be known before the pad goes into text_, and
        // clearing it lets its storage be used again.
        field_.clear();
        const long chars = static_cast<long>(AppendFormatted(field_, value, pattern));
        if (chars >= width && !text_.empty() && text_.back() != ' ') text_.push_back(' ');
        if (width > chars) text_.append(static_cast<std::size_t>(width - chars), ' ');
        text_ += field_;
        return *this;
    }
    if (length == 0) return *this;
    const int chars = static_cast<int>(FormattedChars(std::string_view(text, length), pattern));
    char* first = text;
    if (chars >= width) {
        // After "1", the text "12345" in a width of 5 gives "1 12345". The first field of a line,
        // or one after a blank, gets no extra blank.
        if (!text_.empty() && text_.back() != ' ') *--first = ' ';
    } else if (width - chars <= kPadRoom) {
        first -= width - chars;
        std::memset(first, ' ', static_cast<std::size_t>(width - chars));
    } else {
        text_.append(static_cast<std::size_t>(width - chars), ' ');
    }
    text_.append(first, text + length);
    return *this;
}

void WriteLine(std::ostream& out, const FieldLine& line) { WriteLine(out, line.Str()); }

void ColorScale(double value, double lower, double upper, int& R, int& G, int& B) {
    // The step is rounded to single precision, and the inner limits are built from it. For 0 to
    // 100 it is 25, so a value of 30 gives green 255 and blue 255 - 5 / 25 * 255 = 204.
    const double d = static_cast<float>((upper - lower) / 4.0);
    const double L1 = lower, L2 = lower + d, L3 = lower + 2 * d, L4 = lower + 3 * d, L5 = upper;
    auto ramp = [&](double start) { return RoundEven((value - start) / d * 255.0); };
    auto fall = [&](double start) { return RoundEven(255.0 - (value - start) / d * 255.0); };
    if (value < L1) {
        R = 0, G = 0, B = 255;
    } else if (value < L2) {
        R = 0, G = ramp(L1), B = 255;
    } else if (value < L3) {
        R = 0, G = 255, B = fall(L2);
    } else if (value < L4) {
        R = ramp(L3), G = 255, B = 0;
    } else if (value < L5) {
        R = 255, G = fall(L4), B = 0;
    } else if (value >= upper) {
        R = 255, G = 0, B = 0;
    }
}

Color IndexColor(const ProgramData& Data, int n) {
    // Only positive indices reach the table, so the remainder is 0 to 4; index 1 takes the second
    // entry and index 5 the first.
    static constexpr Color kCycle[5] = {Rgb(255, 255, 0), Rgb(0, 255, 255), Rgb(255, 0, 0), Rgb(0, 255, 0),
                                        Rgb(255, 0, 255)};
    Color c;
    if (n < 0) c = Rgb(0, 0, 0);
    else if (n == 0) c = Rgb(255, 255, 255);
    else c = Data.Monochrome ? Rgb(255, 255, 255) : kCycle[n % 5];
    // Applied last, so it also turns the white of monochrome into black.
    if (Data.ReverseColor) c = Rgb(255 - RedOf(c), 255 - GreenOf(c), 255 - BlueOf(c));
    return c;
}
