#include "NumberGrammar.h"

#include "RunTime.h"
#include "TextIO.h"

#include <cmath>
#include <limits>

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

}  // namespace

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
    std::size_t i = 0;
    if (i < item.size() && (item[i] == '+' || item[i] == '-')) ++i;
    bool digits = false;
    while (i < item.size() && IsDigit(item[i])) ++i, digits = true;
    if (i < item.size() && item[i] == '.') {
        ++i;
        while (i < item.size() && IsDigit(item[i])) ++i, digits = true;
    }
    if (!digits) return std::nullopt;
    if (i < item.size() && (item[i] == 'E' || item[i] == 'e' || item[i] == 'D' || item[i] == 'd')) {
        ++i;
        if (i < item.size() && (item[i] == '+' || item[i] == '-')) ++i;
        if (i == item.size() || !IsDigit(item[i])) return std::nullopt;
        while (i < item.size() && IsDigit(item[i])) ++i;
    }
    if (i != item.size()) return std::nullopt;
    try {
        return LeadingNumber(item);
    } catch (const RunTimeError&) {  // beyond the range of a double
        const double infinity = std::numeric_limits<double>::infinity();
        return item[0] == '-' ? -infinity : infinity;
    }
}

std::optional<double> TypedNumber(std::string_view utf8) { return NumberOfText(FoldedTyping(utf8)); }

std::optional<double> LeadingTypedNumber(std::string_view utf8) {
    // Whether LeadingNumber finds a number: (blanks ignored) a sign, then a
    // digit, or a point followed by a digit.
    std::string compact;
    for (char c : FoldedTyping(utf8))
        if (!IsBlank(c)) compact += c;
    std::size_t i = 0;
    if (i < compact.size() && (compact[i] == '+' || compact[i] == '-')) ++i;
    const bool begins = (i < compact.size() && IsDigit(compact[i])) ||
                        (i + 1 < compact.size() && compact[i] == '.' && IsDigit(compact[i + 1]));
    if (!begins) return std::nullopt;
    return LeadingNumber(compact);
}
