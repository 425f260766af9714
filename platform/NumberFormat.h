// Formatting a number with a pattern such as "###0", "#0.0##" or "0.000E+00".
//
// Digit placeholders: "0" always shown, "#" shown only when significant.  The
// integer part shows all its digits and at least as many as there are
// placeholders from its first "0" on ("0#" gives "05" for 5); a pattern of "#"
// alone gives an empty text for zero.  Decimals: as many as placeholders after
// the point, trailing zeros dropped down to the last "0".  "E+" or "E-"
// followed by zeros gives scientific notation with one integer digit in the
// mantissa.  Rounding is half away from zero on the value's 15-significant-
// digit decimal, so 1.005 with "0.00" gives "1.01", as a user reading the
// number would expect.  A value that rounds to zero has no minus sign.  Other
// characters before or after the placeholders are copied as they stand; the
// minus sign goes right before the digits.
//
// Result files hold hundreds of millions of fields, so the digits are worked
// out directly at the printed precision, in integers.  That gives the same
// digits as rounding the 15-digit decimal except where the value lies within
// a few units of its 15th digit of a rounding boundary; such values (and
// magnitudes the direct way does not cover) take the two-stage way, which
// stays the definition.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

std::string FormatNumber(double value, std::string_view pattern);

// Every digit a value needs to be itself, shortest: 0.49999999, not 0.5
// (what a message quotes of a value typed, where a pattern would round it).
std::string ShortestText(double value);

// Appends the formatted text to out and returns its length in characters.
std::size_t AppendFormatted(std::string& out, double value, std::string_view pattern);

// A pattern read once, for writers that format many numbers with it.
struct NumberPattern {
    explicit NumberPattern(std::string_view pattern);

    std::string prefix;
    std::string suffix;
    int intMin = 0;  // integer digits always shown
    bool point = false;
    int fracCount = 0;
    int fracMin = 0;  // decimals always shown
    bool scientific = false;
    bool expPlus = false;
    int expDigits = 0;
    bool ascii = true;  // prefix and suffix: one byte a character
    // Whether the direct way may format with this pattern: its fixed parts
    // fit the buffer of FormatToBuffer beside any number it takes.
    bool direct = false;
    double scale = 1;  // 10^fracCount
};

std::size_t AppendFormatted(std::string& out, double value, const NumberPattern& pattern);

// Room FormatToBuffer needs.
inline constexpr std::size_t FormatBufferSize = 96;

// The formatted text into buf (FormatBufferSize bytes): its length in bytes,
// or FormatBufferTooSmall when the text is longer than the buffer (a number
// of more than 80 digits), for AppendFormatted to take instead.
inline constexpr std::size_t FormatBufferTooSmall = static_cast<std::size_t>(-1);
std::size_t FormatToBuffer(char* buf, double value, const NumberPattern& pattern);

// The number of characters of a text FormatToBuffer or AppendFormatted gave
// with this pattern.
inline std::size_t FormattedChars(std::string_view text, const NumberPattern& pattern) {
    if (pattern.ascii) return text.size();
    std::size_t chars = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++chars;
    return chars;
}

// The direct way alone, into buf (FormatBufferSize bytes): false, with
// nothing written, for a value it leaves to the two-stage way (one within a
// few units of its 15th digit of a rounding boundary, a number that is not
// finite, a magnitude beyond the scaled range).
bool FormatDirect(char* buf, double value, const NumberPattern& pattern, std::size_t& length);

// The definition itself: the value's 15-significant-digit decimal, rounded
// half away from zero at the printed digit.  Slower; the direct way falls
// back on it and the tests hold the direct way against it.
std::size_t AppendFormattedTwoStage(std::string& out, double value, const NumberPattern& pattern);
