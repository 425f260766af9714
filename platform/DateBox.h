// A date box of a dialog ("yyyy/MM/dd", with its calendar): a date typed
// whole is that date, wherever the caret stood when the typing began (a
// click into the day, Tab onto the year) and whatever the common
// separators and digit widths (DateTime::Typed: "2027/02/26", "2027-2-26",
// "2027.2.26", "2027 2 26", "２０２７／２／２６", "20270226").  A lone
// number typed sets the part the caret stood in, as a date box does
// ("26" in the day).  The typing is shown as typed and taken when it ends:
// Enter, Tab, leaving the box, or a button that reads the date
// (TypedDate).  What cannot be read as a date is refused by the box's name
// and the text typed, never turned into another date: the box keeps the
// text and the focus, to be corrected, and Esc drops the typing (a second
// Esc is the dialog's).  A click on a button leaves the telling to the
// button: OK reads the date through TypedDate, Cancel drops the typing, and
// so does a window closed without its OK (DropTyping), which asks first.
#pragma once

#include <QDateEdit>
#include <QPointer>

#include <optional>
#include <string>

class Platform;

class DateBox : public QDateEdit {
public:
    // `name` names the box in its refusals ("打設日").
    DateBox(Platform& platform, std::string name, QWidget* parent = nullptr);

    // The date the box holds, the typing in progress taken first.  A typing
    // that is no date (or none within the box's range) raises
    // UserMessageError naming the box and the text typed, the box ready to
    // be corrected.
    QDate TypedDate();
    // For a window's own handler of the box being left, which runs before
    // the box's: the typing taken (TypedDate), unless the focus goes to a
    // button, which reads the date itself (OK) or drops it (Cancel), or its
    // refusal was told and nothing typed since (the date held, unchanged).
    QDate DateOnLeaving();

    // Whether a typing is in progress (shown as typed, not yet taken).
    bool IsTyping() const;
    // The typing in progress when it cannot be read as a date, as the
    // window tells it ("解析終了日「2024/13/45」は日付として読めません。");
    // empty otherwise.
    std::string UnreadTyping();
    // Ends the typing in progress without taking it, as Esc in the box or
    // Cancel does: the box shows the date it holds.
    void DropTyping();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    QValidator::State validate(QString& input, int& pos) const override;

private:
    // The date the typing reads as (the date held when none is in
    // progress), or none with `refusal` set to the text that tells why.
    std::optional<QDate> ReadTyping(std::string& refusal);
    QDate Take(QDate taken);
    void Type(const QString& text);
    void ShowTyped();
    void SelectTyped();
    // The typing taken (TypedDate); false after its refusal was told.
    bool TakeTyping();
    [[noreturn]] void Refuse(const std::string& text);

    Platform& platform_;
    std::string name_;
    bool typing_ = false;
    bool retype_ = false;  // the next character starts the typing afresh
    bool told_ = false;    // its refusal told, and nothing typed since
    QString typed_;
    Section section_ = NoSection;  // the part the caret stood in when the typing began
};
