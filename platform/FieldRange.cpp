#include "FieldRange.h"

#include "NumberFormat.h"

#include <algorithm>
#include <cassert>
#include <cfloat>
#include <cmath>

namespace {

// 10^k minus half a unit of the last decimal shown: a magnitude from there
// on rounds up to 10^k, which takes one digit more.
double BelowPowerOfTen(double k, int decimals) { return std::pow(10.0, k) - 0.5 * std::pow(10.0, -decimals); }

}  // namespace

FieldRange FieldRangeOf(std::string_view pattern, int width) {
    const NumberPattern p(pattern);
    const int literal = static_cast<int>(p.prefix.size() + p.suffix.size());
    FieldRange range;
    if (p.scientific) {
        // One integer digit, the point and the decimals always shown, "E",
        // the exponent's sign when written, and the pattern's exponent digits.
        [[maybe_unused]] const int exponentSign = p.expPlus ? 1 : 0;
        assert(literal + 1 + (p.point ? 1 + p.fracMin : 0) + 1 + exponentSign + p.expDigits + 1 <= width);
        const double largestExponent = std::pow(10.0, p.expDigits) - 1;
        const double mantissa = 10.0 - 0.5 * std::pow(10.0, -p.fracCount);
        range.High = mantissa * std::pow(10.0, largestExponent);
        if (std::isinf(range.High)) range.High = DBL_MAX;
        range.Low = -range.High;
        return range;
    }
    // The integer digits that fit beside the point and the decimals always
    // shown; a negative value's sign takes one of them.
    const int digits = width - literal - (p.point ? 1 + p.fracMin : 0);
    assert(digits >= 2 && digits >= p.intMin);
    range.High = BelowPowerOfTen(digits, p.fracCount);
    range.Low = -BelowPowerOfTen(digits - 1, p.fracCount);
    return range;
}

FieldRange InFloat(FieldRange range) {
    // Just beyond the largest float, so that the largest float itself is held.
    const double beyond = std::nextafter(static_cast<double>(FLT_MAX), HUGE_VAL);
    range.High = std::min(range.High, beyond);
    range.Low = std::max(range.Low, -beyond);
    return range;
}
