#include "NumberGrammar.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The code point of the UTF-8 character at text[i] and its length; a byte
// that begins no whole character stands for itself, one byte long.
char32_t DecodeAt(std::string_view text, std::size_t i, std::size_t& length) {
    const std::string_view rest = text.substr(i);
    const unsigned char lead = static_cast<unsigned char>(rest[0]);
    length = Utf8Length(rest);
    if (length == 0) {
        length = 1;
        return lead;
    }
    char32_t cp = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    for (std::size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(rest[k]) & 0x3F);
    return cp;
}

// What a typed character folds to; 0 when it stays as it is.
char FoldedCharacter(char32_t cp) {
    if (cp >= 0xFF01 && cp <= 0xFF5E) return static_cast<char>(cp - 0xFEE0);  // full-width ASCII
    switch (cp) {
    case 0x3000:  // ideographic space
    case 0x00A0:  // no-break space
    case 0x202F:
    case 0x205F:
        return ' ';
    case 0x2212:  // minus sign
    case 0x30FC:  // prolonged sound mark, the "-" key in kana mode
    case 0xFF70:  // its half-width form
    case 0x2010:  // hyphen
    case 0x2011:  // non-breaking hyphen
    case 0xFE63:  // small hyphen-minus
        return '-';
    case 0xFE62:  // small plus sign
        return '+';
    case 0xFE52:  // small full stop
        return '.';
    default:
        return cp >= 0x2000 && cp <= 0x200A ? ' ' : 0;  // the spaces of typesetting
    }
}

bool IsExponentMark(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

// The length of the longest prefix of `text` that is a number: an optional
// sign, digits with at most one point (a digit at least), and an exponent
// mark with its optional sign and digits when digits follow; 0 for none.
std::size_t NumberLength(std::string_view text) {
    std::size_t i = 0;
    const auto digitsFrom = [&](std::size_t& at) {
        const std::size_t from = at;
        while (at < text.size() && IsDigit(text[at])) ++at;
        return at > from;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool digits = digitsFrom(i);
    if (i < text.size() && text[i] == '.') {
        ++i;
        digits = digitsFrom(i) || digits;
    }
    if (!digits) return 0;
    if (i < text.size() && IsExponentMark(text[i])) {
        std::size_t at = i + 1;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        if (digitsFrom(at)) i = at;
    }
    return i;
}

// Whether a number (unsigned, exponent mark 'e') that is no double is too
// large for one, rather than too near 0: where its first digit that is not 0
// stands, counted in powers of ten, with its exponent.
bool BeyondLargest(std::string_view number) {
    long place = 0;  // the power of ten of the first digit not 0
    bool found = false, point = false;
    std::size_t i = 0;
    for (; i < number.size() && number[i] != 'e'; ++i) {
        if (number[i] == '.') {
            point = true;
        } else if (!found) {
            if (number[i] != '0') found = true;
            else if (point) --place;
            if (found && point) --place;
        } else if (!point) {
            ++place;
        }
    }
    long exponent = 0;
    if (i < number.size()) {
        ++i;
        const bool down = i < number.size() && number[i] == '-';
        if (i < number.size() && (number[i] == '-' || number[i] == '+')) ++i;
        for (; i < number.size(); ++i)
            if (exponent < 1000000) exponent = exponent * 10 + (number[i] - '0');
        if (down) exponent = -exponent;
    }
    return place + exponent > 0;
}

// The double nearest to a number of the grammar's form (NumberLength is its
// whole length), however many digits it has: the conversion reads them
// all.  +-infinity beyond the largest double, +-0 below the smallest.
double DecimalValue(std::string_view number) {
    const bool negative = number[0] == '-';
    if (number[0] == '-' || number[0] == '+') number.remove_prefix(1);
    std::string spelled;
    if (number.find_first_of("Dd") != std::string_view::npos) {
        spelled.assign(number);
        for (char& c : spelled)
            if (c == 'D' || c == 'd') c = 'e';
        number = spelled;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value,
                                              std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        std::string lower(number);
        for (char& c : lower)
            if (c == 'E') c = 'e';
        value = BeyondLargest(lower) ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

}  // namespace

std::size_t Utf8Length(std::string_view text) {
    if (text.empty()) return 0;
    const unsigned char c = static_cast<unsigned char>(text[0]);
    const std::size_t length = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3
                                              : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (length == 0 || text.size() < length) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[k]) & 0xC0) != 0x80) return 0;
    return length;
}

std::string FoldedTyping(std::string_view utf8) {
    std::string folded;
    folded.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t length = 1;
        const char32_t cp = DecodeAt(utf8, i, length);
        if (const char c = FoldedCharacter(cp)) folded += c;
        else folded.append(utf8.substr(i, length));
        i += length;
    }
    return folded;
}

std::optional<double> NumberOfText(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    const std::string_view item = text.substr(begin, end - begin);
    if (item.empty() || NumberLength(item) != item.size()) return std::nullopt;
    return DecimalValue(item);
}

std::optional<double> TypedNumber(std::string_view utf8) { return NumberOfText(FoldedTyping(utf8)); }

std::optional<double> LeadingNumberOfText(std::string_view text) {
    // The characters a number may hold, blanks dropped, up to the first other.
    std::string compact;
    for (const char c : text) {
        if (IsBlank(c)) continue;
        if (!(IsDigit(c) || c == '+' || c == '-' || c == '.' || IsExponentMark(c))) break;
        compact += c;
    }
    const std::size_t length = NumberLength(compact);
    if (length == 0) return std::nullopt;
    return DecimalValue(std::string_view(compact).substr(0, length));
}

std::optional<double> LeadingTypedNumber(std::string_view utf8) { return LeadingNumberOfText(FoldedTyping(utf8)); }
