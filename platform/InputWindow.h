// The one rule for a window that holds input: what the user gave in it and
// no command has yet written or applied is never dropped unasked.
//
// A window of input says so by the InputWindow it carries (a child object,
// found by InputWindow::Of): whether it holds input now, and how its input
// is dropped.  The program asks the one question of every open window before
// anything would drop what it holds: the window's close box and what closes
// it as that does (Esc, Cancel), the program's end, another window's command.
// "いいえ" keeps the window as it was; "はい" drops the input, from memory
// too, so that the window opened again shows what is saved.
//
// The program's windows are kept by the window registry (WindowRegistry.h),
// which is what the program asks: a window there that carries no
// InputWindow holds nothing of the user's but what its files hold, and
// closes when another project is opened.
#pragma once

#include <QObject>
#include <QStringList>

#include <functional>
#include <string>
#include <string_view>

class Platform;
class QWidget;

class InputWindow : public QObject {
public:
    // What a window tells of its input.
    struct Input {
        // Input given and not yet written or applied.
        std::function<bool()> Held;
        // Puts back in memory what the window found there when it opened (or
        // what its files hold), so that nothing dropped stays to be shown or
        // used; empty when the input lives in the window alone.
        std::function<void()> Drop{};
        // A line the question begins with (the window's own word on what it
        // holds, such as a date typed that cannot be read); may be empty.
        std::function<std::string()> Note{};
        // The input was written or applied (InputWindow::Taken); may be empty.
        std::function<void()> Taken{};
    };

    // `confirm`: the caption of the command that writes or applies the
    // input ("終了", "O K"; empty when it is taken otherwise); `name`: the
    // window as the question names it, when not by its caption.  With
    // `asksAtClose` the window's closing asks; a window that closes what it
    // owns first asks in its own closing (MayDrop).
    InputWindow(QWidget* window, Platform& platform, std::string confirm, Input input, std::string name = {},
                bool asksAtClose = true);

    // `doing`: what drops the input, as "<doing>と消去されます" tells it.
    static constexpr std::string_view Closing = "画面を閉じる";
    static constexpr std::string_view Ending = "プログラムを終了する";
    static std::string Question(std::string_view window, std::string_view confirm, std::string_view doing = Closing);

    bool HoldsInput() const;
    // Whether its input lives in memory (it has a Drop), where a command
    // that reads the model or the schedule anew would empty it; a dialog's
    // boxes live in the dialog alone.
    bool InMemory() const { return static_cast<bool>(input_.Drop); }
    // The window as the question names it.
    std::string Name() const;
    // Before the input goes: true when the window holds none, or when the
    // user answered "はい" (it is dropped then); false on "いいえ", which
    // changes nothing.  The window is brought into view for the question.
    bool MayDrop(std::string_view doing = Closing);
    // Drops what the window holds, unasked: for the one who asked.
    void Drop();
    // The input was written or applied: what the window shows now is what it
    // holds of its own (for a window that compares itself with that).
    void Taken();

    // The window's input, or null when it is no window of input.
    static InputWindow* Of(const QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // What Taken does for a kind of window.
    virtual void TakeInput() {}
    // For a kind of window whose input is told by what it holds itself.
    void SetInput(Input input) { input_ = std::move(input); }

    QWidget* Window() const { return window_; }
    Platform& Desktop() const { return platform_; }

private:
    QWidget* window_;
    Platform& platform_;
    std::string confirm_;
    Input input_;
    std::string name_;
    bool asksAtClose_;
};

// Closes a window whose input its command has just written or applied: its
// closing asks nothing.
void CloseWithInputTaken(QWidget* window);

// The boxes, lists, options and date boxes of a dialog that applies them at
// its OK: it holds input while any of them differs from what it showed
// when it opened (or when OK last applied them).  `drop`: what the dialog
// changed in memory before its OK, put back.
class TypedBoxesGuard : public InputWindow {
public:
    TypedBoxesGuard(QWidget* dialog, Platform& platform, std::string ok, std::function<void()> drop = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void TakeInput() override;

private:
    QStringList State() const;

    QStringList shown_;
    bool seen_ = false;
};
