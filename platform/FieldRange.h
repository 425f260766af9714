// What a fixed-column field of a result file can hold.
//
// The analyses write every number with FormatRight: a pattern ("###0",
// "##0.00", "0.000E+00") and a width.  A value the field can hold is one
// whose text, as the pattern formats it, has no more characters than the
// width and, in scientific notation, no more exponent digits than the
// pattern lays out.  A reader takes nothing else for a value of the field: a
// number outside is not one the analysis wrote there but damage (an editor,
// a copy, a disk), and drawing it would give a plausible wrong picture.
//
// The bounds are the magnitudes, taken at the shortest text the pattern
// allows (its fixed decimals only): for "##0.00" in 10 columns a value
// below 10^7 (seven integer digits, the point and two decimals), above
// -10^6 (the minus sign takes a column); for "0.000E+00" one below
// 9.9995E+99, which still prints with two exponent digits.
//
// A window that takes a typed value for such a field refuses there what the
// field cannot hold, naming the range as the field prints its ends
// (RangeText): a value the readers would refuse is never written.
#pragma once

#include <string>
#include <string_view>

struct FieldRange {
    double Low = 0;   // the values held lie strictly between Low and High,
    double High = 0;  // or on an end that is held
    int Decimals = 0;        // as the pattern prints them at most
    int ExponentDigits = 0;  // scientific notation when not 0
    bool General = false;    // the general number form (GeneralNumberRange)
    bool LowHeld = false;    // Low itself is held (a quantity's own end: 0 of an amount)
    bool HighHeld = false;

    bool Holds(double v) const {  // false for NaN
        return (LowHeld ? v >= Low : v > Low) && (HighHeld ? v <= High : v < High);
    }
};

// The range of a quantity, not of a field: from lower to upper, both held,
// printed in their shortest form with at least `decimals` decimals
// ("0～100" for a percentage, "-0.1～2.0" with one decimal).
FieldRange Between(double lower, double upper, int decimals = 0);

// A field's range with the quantity's own lower end: what cannot be below 0
// (an amount, a length, a content) or must be above it (a conductivity, a
// density, a specific heat: the smallest positive value the field prints,
// NearestZero of a scientific field, one unit of its last decimal else).
// The upper end stays the field's.
FieldRange NotNegative(FieldRange range);
FieldRange Positive(FieldRange range);
// A field's range no wider than [lower, upper]: the quantity's own ends
// where they lie inside the field's.
FieldRange Within(FieldRange range, double lower, double upper);

// The range of a field of `width` columns written with `pattern`.
FieldRange FieldRangeOf(std::string_view pattern, int width);

// A number written alone in the general form (PrintForm: at most 15
// significant digits, exponent form when large) and read back by free-format
// input, as the work files hold it: every double but the few largest, whose
// fifteen digits round up past the largest double ("1.79769313486232E+308")
// and read back as an overflow.  Its ends print as
// "-1.79769313486231E+308" and "1.79769313486231E+308"; a value near 0 is
// written and read back as it is, so NearestZero is 0.
FieldRange GeneralNumberRange();

// The magnitude nearest 0, other than 0, that a scientific field prints
// with no more exponent digits than its pattern lays out (1.000E-99 for
// "0.000E+00"); 0 for a fixed pattern, which prints such values as 0.
// Readers take what Holds; a window refuses a typed value nearer 0 as well,
// which would be written "1.000E-100", outside the file's pattern.
double NearestZero(const FieldRange& range);
std::string NearestZeroText(const FieldRange& range);  // "1.000E-99"
// What a window may take for the field: held, and 0 or no nearer 0 than
// NearestZero.
bool Writes(const FieldRange& range, double v);

// The part of a range a float holds: a table of floats keeps no value beyond
// the largest float.
FieldRange InFloat(FieldRange range);

// The smallest and the largest value the field holds, at its decimals, as
// its pattern prints them ("-9999999.999", "99999999.999"; "9.999E+99"), and
// both as one range, "-9999999.999～99999999.999".
std::string SmallestText(const FieldRange& range);
std::string LargestText(const FieldRange& range);
std::string RangeText(const FieldRange& range);

// The refusal of a value the range does not hold, naming what it is:
// "<name>は <RangeText> の範囲で入力してください。".
std::string InRangeText(std::string_view name, const FieldRange& range);
