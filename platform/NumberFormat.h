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
#pragma once

#include <string>
#include <string_view>

std::string FormatNumber(double value, std::string_view pattern);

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
};

std::size_t AppendFormatted(std::string& out, double value, const NumberPattern& pattern);
