#include "NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

bool IsPlaceholder(char c) { return c == '0' || c == '#'; }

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
}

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
    if (d.zero) m = "0";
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

}  // namespace

std::size_t AppendFormatted(std::string& out, double value, const NumberPattern& pat) {
    const std::size_t start = out.size();
    if (!std::isfinite(value)) {
        // Never produced by a sound run; shown plainly rather than as a number.
        out += std::isnan(value) ? "NaN" : (value < 0 ? "-Inf" : "Inf");
        return out.size() - start;
    }
    if (pat.scientific) AppendScientific(out, value, pat);
    else AppendFixed(out, value, pat);
    // Characters, not bytes: patterns may carry non-ASCII literals.
    if (pat.ascii) return out.size() - start;
    std::size_t chars = 0;
    for (std::size_t i = start; i < out.size(); ++i)
        if ((static_cast<unsigned char>(out[i]) & 0xC0) != 0x80) ++chars;
    return chars;
}

std::size_t AppendFormatted(std::string& out, double value, std::string_view pattern) {
    return AppendFormatted(out, value, NumberPattern(pattern));
}

std::string FormatNumber(double value, std::string_view pattern) {
    std::string s;
    AppendFormatted(s, value, pattern);
    return s;
}
