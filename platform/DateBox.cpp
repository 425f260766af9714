#include "DateBox.h"

#include "DateTime.h"
#include "ErrorTraps.h"
#include "NumberGrammar.h"
#include "RunTime.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTimer>

#include <optional>

namespace {

// The number a typing is when it is one alone (the part of a date the
// caret stood in): one to four digits, in any width.
std::optional<int> LoneNumber(const QString& typed) {
    std::string text = FoldedTyping(typed.toStdString());
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.back())) text.pop_back();
    std::size_t i = 0;
    while (i < text.size() && blank(text[i])) ++i;
    text.erase(0, i);
    if (text.empty() || text.size() > 4) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::string DateText(QDate date) { return date.toString(QStringLiteral("yyyy/MM/dd")).toStdString(); }

}  // namespace

DateBox::DateBox(Platform& platform, std::string name, QWidget* parent)
    : QDateEdit(parent), platform_(platform), name_(std::move(name)) {
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    // What a file may hold for a date of a box holds the same (DateTime.h).
    setDateRange(QDate(DateTime::EarliestYear, DateTime::EarliestMonth, DateTime::EarliestDay),
                 QDate(DateTime::LatestYear, 12, 31));
}

QDate DateBox::TypedDate() {
    std::string refusal;
    const std::optional<QDate> typed = ReadTyping(refusal);
    if (!typed) Refuse(refusal);
    return Take(*typed);
}

bool DateBox::IsTyping() const {
    // A date set meanwhile (a list's choice, the calendar) has replaced the typing.
    return typing_ && lineEdit()->text() == typed_ && !typed_.trimmed().isEmpty();
}

std::string DateBox::UnreadTyping() {
    std::string refusal;
    if (!IsTyping() || ReadTyping(refusal)) return {};
    return refusal.substr(0, refusal.find('\r'));
}

std::optional<QDate> DateBox::ReadTyping(std::string& refusal) {
    // A date set meanwhile (a list's choice, the calendar) has replaced the typing.
    if (typing_ && lineEdit()->text() != typed_) DropTyping();
    if (!typing_ || typed_.trimmed().isEmpty()) return date();  // nothing typed, or typed and erased
    const std::string typed = typed_.toStdString();
    QDate taken;
    if (const std::optional<DateTime> whole = DateTime::Typed(typed)) {
        taken = QDate(whole->Year(), whole->Month(), whole->Day());
    } else if (const std::optional<int> part = LoneNumber(typed_)) {
        int year = date().year(), month = date().month(), day = date().day();
        (section_ == YearSection ? year : section_ == MonthSection ? month : day) = *part;
        if ((section_ == YearSection || section_ == MonthSection || section_ == DaySection) &&
            DateTime::IsValidDate(year, month, day))
            taken = QDate(year, month, day);
    }
    if (!taken.isValid()) {
        refusal = name_ + "「" + typed + "」は日付として読めません。\r年、月、日の順に、2027/01/13 のように入力してください。";
        return std::nullopt;
    }
    if (taken < minimumDate() || taken > maximumDate()) {
        refusal = name_ + "「" + typed + "」は " + DateText(minimumDate()) + "～" + DateText(maximumDate()) +
                  " の範囲にありません。";
        return std::nullopt;
    }
    return taken;
}

QDate DateBox::Take(QDate taken) {
    typing_ = false;
    setDate(taken);
    DropTyping();  // the date as the box shows one, also when it did not change
    return taken;
}

void DateBox::Refuse(const std::string& text) {
    // The text stays as typed, selected, so that the next character starts afresh.
    retype_ = told_ = true;
    ShowTyped();
    SelectTyped();
    if (!hasFocus()) {
        // Not from inside the move of the focus that is taking it away.
        QTimer::singleShot(0, this, [box = QPointer<DateBox>(this)] {
            if (box && box->isVisible() && box->typing_) box->setFocus(Qt::OtherFocusReason);
        });
    }
    throw UserMessageError(text);
}

bool DateBox::TakeTyping() {
    return RunInTrap(platform_, Trap::RunTimeError, [this] { TypedDate(); });
}

void DateBox::DropTyping() {
    typing_ = retype_ = told_ = false;
    typed_.clear();
    const QSignalBlocker blocker(lineEdit());
    lineEdit()->setText(textFromDateTime(dateTime()));
}

void DateBox::Type(const QString& text) {
    if (typing_ && lineEdit()->text() != typed_) DropTyping();
    if (!typing_) section_ = currentSection();
    if (!typing_ || retype_) typed_.clear();
    typing_ = true;
    retype_ = told_ = false;
    typed_ += text;
    ShowTyped();
}

void DateBox::ShowTyped() {
    // Past the spin box, which would read the text as its format and set it back.
    const QSignalBlocker blocker(lineEdit());
    lineEdit()->setText(typed_);
    lineEdit()->setCursorPosition(static_cast<int>(typed_.size()));
}

void DateBox::SelectTyped() {
    const QSignalBlocker blocker(lineEdit());
    lineEdit()->selectAll();
}

QValidator::State DateBox::validate(QString& input, int& pos) const {
    if (typing_) return QValidator::Intermediate;  // shown as typed, read when taken
    return QDateEdit::validate(input, pos);
}

void DateBox::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    const bool character = !text.isEmpty() && text.at(0).isPrint() &&
                           !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    if (character) {
        Type(text);
        event->accept();
        return;
    }
    if (typing_) {
        switch (event->key()) {
        case Qt::Key_Backspace:
            if (retype_) typed_.clear();
            else typed_.chop(1);
            retype_ = told_ = false;
            ShowTyped();
            event->accept();
            return;
        case Qt::Key_Escape:
            DropTyping();
            event->accept();
            return;
        default:
            // Enter, an arrow, Delete: the typing is taken first; refused, the key does nothing more.
            if (!TakeTyping()) {
                event->accept();
                return;
            }
        }
    }
    QDateEdit::keyPressEvent(event);
}

void DateBox::inputMethodEvent(QInputMethodEvent* event) {
    if (!event->commitString().isEmpty()) Type(event->commitString());
    event->accept();
}

void DateBox::mousePressEvent(QMouseEvent* event) {
    if (typing_ && !TakeTyping()) {
        event->accept();
        return;
    }
    QDateEdit::mousePressEvent(event);
}

void DateBox::focusInEvent(QFocusEvent* event) {
    QDateEdit::focusInEvent(event);
    if (!typing_) return;
    ShowTyped();
    // Back from another window the typing goes on; come back to otherwise
    // (a refusal, a click), it is there to be typed over.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    SelectTyped();
    retype_ = true;
}

QDate DateBox::DateOnLeaving() {
    if (told_ || qobject_cast<QAbstractButton*>(QApplication::focusWidget())) return date();
    return TypedDate();
}

void DateBox::focusOutEvent(QFocusEvent* event) {
    // Switching to another window, or a pop-up over the box, ends no typing.
    const bool away = event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
    if (typing_ && away) RunInTrap(platform_, Trap::RunTimeError, [this] { DateOnLeaving(); });
    QDateEdit::focusOutEvent(event);
    if (typing_) ShowTyped();
}

bool DateBox::focusNextPrevChild(bool next) {
    if (!typing_) return QDateEdit::focusNextPrevChild(next);
    // A part typed alone moves on to the next part, as in a date box; a
    // date typed whole leaves the box.
    const bool part = LoneNumber(typed_).has_value();
    if (!TakeTyping()) return true;
    return part ? QDateEdit::focusNextPrevChild(next) : QWidget::focusNextPrevChild(next);
}
