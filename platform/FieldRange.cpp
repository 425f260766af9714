#include "FieldRange.h"

#include "NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cassert>
#include <cfloat>
#include <cmath>
#include <string>

namespace {

// 10^k minus half a unit of the last decimal shown: a magnitude from there
// on rounds up to 10^k, which takes one digit more.
double BelowPowerOfTen(double k, int decimals) { return std::pow(10.0, k) - 0.5 * std::pow(10.0, -decimals); }

}  // namespace

FieldRange FieldRangeOf(std::string_view pattern, int width) {
    const NumberPattern p(pattern);
    const int literal = static_cast<int>(p.prefix.size() + p.suffix.size());
    FieldRange range;
    range.Decimals = p.fracCount;
    range.ExponentDigits = p.scientific ? p.expDigits : 0;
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

namespace {

constexpr int kGeneralDigits = 15;

std::string GeneralText(double value) {
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, kGeneralDigits);
    std::string text(buf, r.ptr);
    for (char& ch : text)
        if (ch == 'e') ch = 'E';
    return text;
}

}  // namespace

FieldRange GeneralNumberRange() {
    // The largest magnitude whose fifteen digits still read back, found from
    // the largest double down (a few steps): the first value beyond it is
    // the High bound.
    const auto readsBack = [](double v) {
        const std::string text = GeneralText(v);
        double read = 0;
        return std::from_chars(text.data(), text.data() + text.size(), read).ec == std::errc{};
    };
    double high = DBL_MAX;
    while (!readsBack(std::nextafter(high, 0.0))) high = std::nextafter(high, 0.0);
    FieldRange range;
    range.High = high;
    range.Low = -high;
    range.Decimals = kGeneralDigits - 1;
    range.General = true;
    return range;
}

namespace {

std::string Zeros(int n) { return std::string(static_cast<std::size_t>(std::max(n, 0)), '0'); }

std::string FixedPattern(int decimals) { return decimals > 0 ? "0." + Zeros(decimals) : "0"; }

std::string HeldText(const FieldRange& range, double bound) {
    if (bound == 0) return "0";
    if (range.ExponentDigits > 0 && std::abs(bound) == NearestZero(range))
        return (bound < 0 ? "-" : "") + NearestZeroText(range);
    // The shortest text, with at least the range's decimals ("2.0" of a
    // range of one decimal, "0.001" of one of none).
    std::string text = GeneralText(bound);
    if (text.find('E') != std::string::npos || range.Decimals <= 0 || range.ExponentDigits > 0) return text;
    std::size_t point = text.find('.');
    if (point == std::string::npos) {
        point = text.size();
        text += '.';
    }
    const std::size_t decimals = text.size() - point - 1;
    if (decimals < static_cast<std::size_t>(range.Decimals)) text.append(static_cast<std::size_t>(range.Decimals) - decimals, '0');
    return text;
}

// The end of a range at the field's decimals: the last value inside it
// towards `bound` (High with direction 1, Low with -1).
std::string EndText(const FieldRange& range, double bound, int direction) {
    if (direction > 0 ? range.HighHeld : range.LowHeld) return HeldText(range, bound);
    if (range.General) return GeneralText(std::nextafter(bound, 0.0));
    if (range.ExponentDigits > 0) {
        // The largest mantissa at the largest exponent the field writes.
        const double mantissa = 10.0 - std::pow(10.0, -range.Decimals);
        const int exponent = static_cast<int>(std::pow(10.0, range.ExponentDigits)) - 1;
        std::string text = direction < 0 ? "-" : "";
        text += FormatNumber(mantissa, FixedPattern(range.Decimals));
        text += "E+";
        text += std::to_string(exponent);
        return text;
    }
    const double scale = std::pow(10.0, range.Decimals);
    double units = direction > 0 ? std::floor(bound * scale) : std::ceil(bound * scale);
    if (!range.Holds(units / scale)) units -= direction;
    return FormatNumber(units / scale, FixedPattern(range.Decimals));
}

}  // namespace

std::string SmallestText(const FieldRange& range) { return EndText(range, range.Low, -1); }

std::string LargestText(const FieldRange& range) { return EndText(range, range.High, 1); }

std::string RangeText(const FieldRange& range) { return SmallestText(range) + "～" + LargestText(range); }

std::string InRangeText(std::string_view name, const FieldRange& range) {
    return std::string(name) + "は " + RangeText(range) + " の範囲で入力してください。";
}

namespace {

int NearestZeroExponent(const FieldRange& range) {
    return static_cast<int>(std::pow(10.0, range.ExponentDigits)) - 1;
}

}  // namespace

double NearestZero(const FieldRange& range) {
    if (range.ExponentDigits == 0) return 0;
    // Read from its text, so that it is exactly the value typed as 1E-99.
    return std::stod("1E-" + std::to_string(NearestZeroExponent(range)));
}

std::string NearestZeroText(const FieldRange& range) {
    if (range.ExponentDigits == 0) return "0";
    return FormatNumber(1, FixedPattern(range.Decimals)) + "E-" + std::to_string(NearestZeroExponent(range));
}

bool Writes(const FieldRange& range, double v) {
    return range.Holds(v) && (v == 0 || std::abs(v) >= NearestZero(range));
}

FieldRange Between(double lower, double upper, int decimals) {
    FieldRange range;
    range.Low = lower;
    range.High = upper;
    range.Decimals = decimals;
    range.LowHeld = range.HighHeld = true;
    return range;
}

FieldRange NotNegative(FieldRange range) {
    range.Low = 0;
    range.LowHeld = true;
    return range;
}

FieldRange Positive(FieldRange range) {
    range.Low = range.ExponentDigits > 0 ? NearestZero(range) : std::pow(10.0, -range.Decimals);
    range.LowHeld = true;
    return range;
}

FieldRange Within(FieldRange range, double lower, double upper) {
    if (range.Holds(lower)) {
        range.Low = lower;
        range.LowHeld = true;
    }
    if (range.Holds(upper)) {
        range.High = upper;
        range.HighHeld = true;
    }
    return range;
}

FieldRange InFloat(FieldRange range) {
    // Just beyond the largest float, so that the largest float itself is held.
    const double beyond = std::nextafter(static_cast<double>(FLT_MAX), HUGE_VAL);
    range.High = std::min(range.High, beyond);
    range.Low = std::max(range.Low, -beyond);
    return range;
}
