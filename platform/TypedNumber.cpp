#include "TypedNumber.h"

#include "TextIO.h"

#include <QLineEdit>
#include <QRegularExpression>

#include <string>

QString NormalizedTyping(const QString& text) {
    QString normal = text.normalized(QString::NormalizationForm_KC);
    for (QChar& c : normal)
        if (c == QChar(0x2212) || c == QChar(0x30FC) || c == QChar(0x2010)) c = u'-';
    return normal;
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether LeadingNumber finds a number: (blanks ignored) a sign, then a
// digit, or a point followed by a digit.
bool BeginsWithNumber(const std::string& text) {
    std::string compact;
    for (char c : text)
        if (!IsBlank(c)) compact += c;
    std::size_t i = 0;
    if (i < compact.size() && (compact[i] == '+' || compact[i] == '-')) ++i;
    if (i < compact.size() && IsDigit(compact[i])) return true;
    return i + 1 < compact.size() && compact[i] == '.' && IsDigit(compact[i + 1]);
}

// Whether the whole text is the number LeadingNumber reads from it.
bool IsWholeNumber(const QString& normal) {
    static const QRegularExpression number(
        QStringLiteral(R"(^[ \t\r\n]*[+-]?[ \t\r\n]*(\d+\.?\d*|\.\d+)([eEdD][+-]?\d+)?[ \t\r\n]*$)"));
    return number.match(normal).hasMatch();
}

}  // namespace

std::optional<double> TypedNumber(const QString& text) {
    const QString normal = NormalizedTyping(text);
    if (!IsWholeNumber(normal)) return std::nullopt;
    return LeadingNumber(normal.toStdString());
}

std::optional<double> TypedNumber(std::string_view utf8) {
    return TypedNumber(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

std::optional<double> LeadingTypedNumber(const QString& text) {
    const std::string normal = NormalizedTyping(text).toStdString();
    if (!BeginsWithNumber(normal)) return std::nullopt;
    return LeadingNumber(normal);
}

std::optional<double> LeadingTypedNumber(std::string_view utf8) {
    return LeadingTypedNumber(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

std::optional<double> TypedDecimal(const QString& text) {
    try {
        return TypedNumber(text);
    } catch (const RunTimeError&) {
        return std::nullopt;
    }
}

std::string NotANumberText(std::string_view name) { return std::string(name) + "は数値で入力してください。"; }

void RefuseBox(QLineEdit* box, const UserMessageError& refusal) {
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    throw refusal;
}

double RequiredNumber(QLineEdit* box, std::string_view name, MsgIcon icon) {
    const std::optional<double> typed = TypedNumber(box->text());
    if (typed) return *typed;
    RefuseBox(box, UserMessageError(NotANumberText(name), "", icon));
}
