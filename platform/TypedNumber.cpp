#include "TypedNumber.h"

#include <QLineEdit>

#include <cmath>

namespace {

std::string Utf8(const QString& text) { return text.toStdString(); }

}  // namespace

std::optional<double> TypedNumber(const QString& text) { return TypedNumber(std::string_view(Utf8(text))); }

double TypedNumberOrZero(const QString& text) {
    const std::optional<double> typed = TypedNumber(text);
    return typed && std::isfinite(*typed) ? *typed : 0;
}

std::optional<double> LeadingTypedNumber(const QString& text) {
    return LeadingTypedNumber(std::string_view(Utf8(text)));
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

double RequiredNumberIn(QLineEdit* box, std::string_view name, const FieldRange& range, MsgIcon icon) {
    const double typed = RequiredNumber(box, name, icon);
    if (!range.Holds(typed)) RefuseBox(box, UserMessageError(InRangeText(name, range), "", icon));
    return typed;
}
