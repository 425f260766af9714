#include "NumberFormat.h"

#include "PowersOfTen.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

bool IsPlaceholder(char c) { return c == '0' || c == '#'; }

constexpr std::uint64_t kPow10Int[] = {1,
                                       10,
                                       100,
                                       1000,
                                       10000,
                                       100000,
                                       1000000,
                                       10000000,
                                       100000000,
                                       1000000000,
                                       10000000000,
                                       100000000000,
                                       1000000000000,
                                       10000000000000,
                                       100000000000000,
                                       1000000000000000,
                                       10000000000000000,
                                       100000000000000000,
                                       1000000000000000000,
                                       10000000000000000000u};

// Decimals and mantissa digits the direct way takes: the scaled value stays
// far below 2^52, where its fraction is exact.
constexpr int kMaxDirectFixedDecimals = 12;
constexpr int kMaxDirectScientificDecimals = 11;
constexpr double kMaxDirectScaled = 1e13;

}  // namespace

NumberPattern::NumberPattern(std::string_view p) {
    std::size_t i = 0;
    while (i < p.size() && !IsPlaceholder(p[i]) && p[i] != '.') ++i;
    prefix = p.substr(0, i);
    int intCount = 0;
    int firstZero = -1;
    while (i < p.size() && IsPlaceholder(p[i])) {
        if (p[i] == '0' && firstZero < 0) firstZero = intCount;
        ++intCount;
        ++i;
    }
    intMin = firstZero < 0 ? 0 : intCount - firstZero;
    if (i < p.size() && p[i] == '.') {
        point = true;
        ++i;
        while (i < p.size() && IsPlaceholder(p[i])) {
            ++fracCount;
            if (p[i] == '0') fracMin = fracCount;
            ++i;
        }
    }
    if (i + 1 < p.size() && (p[i] == 'E' || p[i] == 'e') && (p[i + 1] == '+' || p[i + 1] == '-')) {
        scientific = true;
        expPlus = p[i + 1] == '+';
        i += 2;
        while (i < p.size() && IsPlaceholder(p[i])) {
            ++expDigits;
            ++i;
        }
    }
    suffix = p.substr(i);
    for (const std::string* text : {&prefix, &suffix})
        for (unsigned char c : *text)
            if (c >= 0x80) ascii = false;
    // Sign, point, "E", exponent sign and up to 3 exponent digits, and the
    // digits: at most 13 beside intMin and the decimals.
    const std::size_t fixedParts = prefix.size() + suffix.size() + static_cast<std::size_t>(intMin + fracCount) +
                                   static_cast<std::size_t>(expDigits) + 20;
    direct = fixedParts <= FormatBufferSize &&
             fracCount <= (scientific ? kMaxDirectScientificDecimals : kMaxDirectFixedDecimals);
    scale = ExactPowerOfTen[fracCount <= MaxExactPowerOfTen ? fracCount : 0];
}

// ---- The two-stage way: the definition ----------------------------------------

namespace {

using Pattern = NumberPattern;

// The value's magnitude as 15 significant digits and the decimal exponent of
// the first one: |value| = 0.d1d2...d15 * 10^(exponent + 1).
struct Decimal15 {
    char digits[15];
    int exponent = 0;
    bool zero = true;
};

Decimal15 ToDecimal15(double magnitude) {
    Decimal15 d;
    if (magnitude == 0.0) {
        std::memset(d.digits, '0', sizeof d.digits);
        return d;
    }
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 14);
    // buf: "d.ddddddddddddddde+XX"
    d.digits[0] = buf[0];
    std::memcpy(d.digits + 1, buf + 2, 14);
    // buf[16] is 'e', then a sign and the exponent digits.
    int e = 0;
    std::from_chars(buf + 17 + (buf[17] == '+'), r.ptr, e);
    d.exponent = e;
    d.zero = false;
    return d;
}

// Keeps the first `keep` digits of the 15, rounding half away from zero, into
// out (no leading zero unless the result is zero); returns true when the
// rounding carried into a new leading digit.
bool RoundDigits(const Decimal15& d, int keep, std::string& out) {
    out.clear();
    if (keep <= 0) {
        out.push_back(keep == 0 && d.digits[0] >= '5' ? '1' : '0');
        return keep == 0 && d.digits[0] >= '5';
    }
    if (keep >= 15) {
        out.append(d.digits, 15);
        out.append(static_cast<std::size_t>(keep - 15), '0');
        return false;
    }
    out.append(d.digits, static_cast<std::size_t>(keep));
    if (d.digits[keep] < '5') return false;
    for (int i = keep - 1; i >= 0; --i) {
        if (out[static_cast<std::size_t>(i)] == '9') {
            out[static_cast<std::size_t>(i)] = '0';
        } else {
            ++out[static_cast<std::size_t>(i)];
            return false;
        }
    }
    out.insert(out.begin(), '1');
    return true;
}

bool AllZero(const std::string& s) {
    for (char c : s)
        if (c != '0') return false;
    return true;
}

void AppendFixed(std::string& out, double value, const Pattern& pat) {
    const Decimal15 d = ToDecimal15(std::fabs(value));
    std::string m;
    RoundDigits(d, d.zero ? 0 : d.exponent + 1 + pat.fracCount, m);
    if (d.zero) m.assign(1, '0');
    const bool zero = AllZero(m);
    // m is |value| * 10^fracCount, rounded.
    const std::size_t frac = static_cast<std::size_t>(pat.fracCount);
    if (m.size() < frac + 1) m.insert(0, frac + 1 - m.size(), '0');
    std::size_t intLen = m.size() - frac;
    std::size_t first = 0;
    while (first < intLen && m[first] == '0') ++first;  // strip leading zeros
    std::size_t intDigits = intLen - first;
    out += pat.prefix;
    if (value < 0 && !zero) out.push_back('-');
    if (intDigits < static_cast<std::size_t>(pat.intMin))
        out.append(static_cast<std::size_t>(pat.intMin) - intDigits, '0');
    out.append(m, first, intDigits);
    if (pat.point) {
        out.push_back('.');
        std::size_t shown = frac;
        while (shown > static_cast<std::size_t>(pat.fracMin) && m[intLen + shown - 1] == '0') --shown;
        out.append(m, intLen, shown);
    }
    out += pat.suffix;
}

void AppendScientific(std::string& out, double value, const Pattern& pat) {
    const Decimal15 d = ToDecimal15(std::fabs(value));
    std::string m;
    int exponent = d.exponent;
    if (d.zero) {
        m.assign(static_cast<std::size_t>(1 + pat.fracCount), '0');
        exponent = 0;
    } else if (RoundDigits(d, 1 + pat.fracCount, m)) {
        ++exponent;
        m.pop_back();
    }
    const bool zero = AllZero(m);
    out += pat.prefix;
    if (value < 0 && !zero) out.push_back('-');
    out.push_back(m[0]);
    if (pat.point) {
        out.push_back('.');
        std::size_t shown = static_cast<std::size_t>(pat.fracCount);
        while (shown > static_cast<std::size_t>(pat.fracMin) && m[shown] == '0') --shown;
        out.append(m, 1, shown);
    }
    out.push_back('E');
    if (exponent < 0) out.push_back('-');
    else if (pat.expPlus) out.push_back('+');
    char buf[12];
    auto r = std::to_chars(buf, buf + sizeof buf, exponent < 0 ? -exponent : exponent);
    const int len = static_cast<int>(r.ptr - buf);
    if (len < pat.expDigits) out.append(static_cast<std::size_t>(pat.expDigits - len), '0');
    out.append(buf, r.ptr);
    out += pat.suffix;
}

const char* NotFiniteText(double value) { return std::isnan(value) ? "NaN" : (value < 0 ? "-Inf" : "Inf"); }

}  // namespace

std::size_t AppendFormattedTwoStage(std::string& out, double value, const NumberPattern& pat) {
    const std::size_t start = out.size();
    if (!std::isfinite(value)) {
        // Never produced by a sound run; shown plainly rather than as a number.
        out += NotFiniteText(value);
        return out.size() - start;
    }
    if (pat.scientific) AppendScientific(out, value, pat);
    else AppendFixed(out, value, pat);
    return FormattedChars(std::string_view(out).substr(start), pat);
}

// ---- The direct way ---------------------------------------------------------------

namespace {

char* Copy(char* out, const std::string& text) {
    if (text.empty()) return out;
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// Writes the last `count` decimal digits of n backwards, ending at end;
// returns what is left of n.
std::uint64_t DigitsBackwards(char* end, std::uint64_t n, int count) {
    for (int i = 0; i < count; ++i) {
        *--end = static_cast<char>('0' + n % 10);
        n /= 10;
    }
    return n;
}

int DigitCount(std::uint64_t n) {
    int count = 1;
    while (count < 20 && n >= kPow10Int[count]) ++count;
    return count;
}

// Rounds y (>= 0, below 2^52) to the nearest whole number, unless y lies
// so near a half that the 15-digit decimal of the value could round the
// other way: the value's decimal is within half a unit of its 15th digit,
// at most 0.5e-14 y, and y within 1.2e-16 y of the exact product.
bool RoundScaled(double y, std::uint64_t& n) {
    n = static_cast<std::uint64_t>(y);
    const double frac = y - static_cast<double>(n);
    if (std::fabs(frac - 0.5) <= y * 1e-14) return false;
    if (frac > 0.5) ++n;
    return true;
}

// Drops trailing zeros of the decimals, down to fracMin of the `frac` shown.
char* TrimDecimals(char* out, int frac, int fracMin) {
    for (int shown = frac; shown > fracMin && out[-1] == '0'; --shown) --out;
    return out;
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// A whole number through a pattern without decimals (element and node
// numbers, counts): its digits, two at a time.
int WholeDirect(char* buf, double value, std::uint64_t n, const Pattern& pat) {
    const int digits = n == 0 ? 0 : DigitCount(n);
    char* out = Copy(buf, pat.prefix);
    if (value < 0 && n != 0) *out++ = '-';
    for (int i = digits; i < pat.intMin; ++i) *out++ = '0';
    out += digits;
    char* p = out;
    while (n >= 10) {
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * (n % 100), 2);
        n /= 100;
    }
    if (p > out - digits) *--p = static_cast<char>('0' + n);
    return static_cast<int>(Copy(out, pat.suffix) - buf);
}

// -1 when the direct way cannot decide.
int FixedDirect(char* buf, double value, const Pattern& pat) {
    const double magnitude = std::fabs(value);
    const double y = magnitude * pat.scale;
    if (!(y < kMaxDirectScaled)) return -1;
    std::uint64_t n = static_cast<std::uint64_t>(y);
    if (!pat.point && static_cast<double>(n) == y) return WholeDirect(buf, value, n, pat);
    if (!RoundScaled(y, n)) return -1;

    // n = |value| 10^frac, rounded: its digits above the last `frac` are the
    // integer part, shown without leading zeros.
    const int frac = pat.fracCount;
    const int digits = DigitCount(n);
    const int intDigits = digits > frac && n != 0 ? digits - frac : 0;
    char* out = Copy(buf, pat.prefix);
    if (value < 0 && n != 0) *out++ = '-';
    for (int i = intDigits; i < pat.intMin; ++i) *out++ = '0';
    if (pat.point) {
        char* const end = out + intDigits + 1 + frac;
        const std::uint64_t whole = DigitsBackwards(end, n, frac);
        end[-frac - 1] = '.';
        DigitsBackwards(end - frac - 1, whole, intDigits);
        out = TrimDecimals(end, frac, pat.fracMin);
    } else {
        DigitsBackwards(out + intDigits, n, intDigits);
        out += intDigits;
    }
    return static_cast<int>(Copy(out, pat.suffix) - buf);
}

int ScientificDirect(char* buf, double value, const Pattern& pat) {
    const double magnitude = std::fabs(value);
    const int frac = pat.fracCount;
    std::uint64_t n = 0;  // the mantissa's frac + 1 digits
    int exponent = 0;
    if (magnitude != 0) {
        const int binary = static_cast<int>((std::bit_cast<std::uint64_t>(magnitude) >> 52) & 0x7FF) - 1023;
        if (binary < -1000 || binary > 1000) return -1;  // subnormal, or far outside any field
        // floor(binary log10 2): the exponent, or one below it.
        exponent = static_cast<int>((static_cast<std::int64_t>(binary) * 1292913986) >> 32);
        const auto scaled = [&](int e) {
            const int k = frac - e;
            if (k > MaxExactPowerOfTen || k < -MaxExactPowerOfTen) return -1.0;
            return k >= 0 ? magnitude * ExactPowerOfTen[k] : magnitude / ExactPowerOfTen[-k];
        };
        double y = scaled(exponent);
        if (y >= ExactPowerOfTen[frac + 1]) y = scaled(++exponent);
        if (!(y >= ExactPowerOfTen[frac] && y < ExactPowerOfTen[frac + 1])) return -1;
        if (!RoundScaled(y, n)) return -1;
        if (n == kPow10Int[frac + 1]) {  // rounded up into the next exponent
            n = kPow10Int[frac];
            ++exponent;
        }
    }
    char* out = Copy(buf, pat.prefix);
    if (value < 0 && n != 0) *out++ = '-';
    if (pat.point) {
        char* const end = out + 2 + frac;
        out[0] = static_cast<char>('0' + DigitsBackwards(end, n, frac));
        end[-frac - 1] = '.';
        out = TrimDecimals(end, frac, pat.fracMin);
    } else {
        *out++ = static_cast<char>('0' + n);
    }
    *out++ = 'E';
    if (exponent < 0) *out++ = '-';
    else if (pat.expPlus) *out++ = '+';
    const unsigned e = static_cast<unsigned>(exponent < 0 ? -exponent : exponent);
    const int eDigits = e >= 100 ? 3 : e >= 10 ? 2 : 1;
    for (int i = eDigits; i < pat.expDigits; ++i) *out++ = '0';
    DigitsBackwards(out + eDigits, e, eDigits);
    out += eDigits;
    return static_cast<int>(Copy(out, pat.suffix) - buf);
}

}  // namespace

bool FormatDirect(char* buf, double value, const NumberPattern& pat, std::size_t& length) {
    if (!pat.direct || !std::isfinite(value)) return false;
    const int n = pat.scientific ? ScientificDirect(buf, value, pat) : FixedDirect(buf, value, pat);
    if (n < 0) return false;
    length = static_cast<std::size_t>(n);
    return true;
}

std::size_t FormatToBuffer(char* buf, double value, const NumberPattern& pat) {
    std::size_t length = 0;
    if (FormatDirect(buf, value, pat, length)) return length;
    std::string text;
    AppendFormattedTwoStage(text, value, pat);
    if (text.size() > FormatBufferSize) return FormatBufferTooSmall;
    std::memcpy(buf, text.data(), text.size());
    return text.size();
}

std::size_t AppendFormatted(std::string& out, double value, const NumberPattern& pat) {
    char buf[FormatBufferSize];
    const std::size_t length = FormatToBuffer(buf, value, pat);
    if (length == FormatBufferTooSmall) return AppendFormattedTwoStage(out, value, pat);
    out.append(buf, length);
    return FormattedChars(std::string_view(buf, length), pat);
}

std::size_t AppendFormatted(std::string& out, double value, std::string_view pattern) {
    return AppendFormatted(out, value, NumberPattern(pattern));
}

std::string FormatNumber(double value, std::string_view pattern) {
    std::string s;
    AppendFormatted(s, value, pattern);
    return s;
}

std::string ShortestText(double value) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}
