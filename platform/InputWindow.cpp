/*
 * Puts one yes-or-no question between typed input and whatever would discard it. A close event
 * reaches eventFilter, which calls MayDrop; that returns at once when nothing is held, and
 * otherwise asks and, on yes, runs Drop, which ends in Taken. CloseWithInputTaken calls Taken
 * before closing, so that a guard comparing states finds nothing held and no question appears.
 * TypedBoxesGuard is such a guard: its reference state is read at the first show and again at each
 * Taken.
 */
#include "InputWindow.h"

#include "Platform.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QWidget>

InputWindow::InputWindow(QWidget* window, Platform& platform, std::string confirm, Input input, std::string name,
                         bool asksAtClose)
    : QObject(window), window_(window), platform_(platform), confirm_(std::move(confirm)), input_(std::move(input)),
      name_(std::move(name)), asksAtClose_(asksAtClose) {
    setObjectName("InputWindow");
    // The guard is a child of the window and dies with it, so the filter is not removed by hand.
    window->installEventFilter(this);
}

std::string InputWindow::Question(std::string_view window, std::string_view confirm, std::string_view doing) {
    const std::string by = confirm.empty() ? std::string() : "「" + std::string(confirm) + "」で";
    return "「" + std::string(window) + "」に入力して" + by + "確定していない値は、" + std::string(doing) +
           "と消去されます。\r消去して続けますか？\r「いいえ」で入力を残します。";
}

bool InputWindow::HoldsInput() const { return input_.Held && input_.Held(); }

std::string InputWindow::Name() const { return name_.empty() ? window_->windowTitle().toStdString() : name_; }

bool InputWindow::MayDrop(std::string_view doing) {
    if (!HoldsInput()) return true;
    // The question is about what the user sees.
    if (window_->isMinimized()) window_->showNormal();
    window_->raise();
    window_->activateWindow();
    std::string text = Question(Name(), confirm_, doing);
    if (input_.Note)
        if (const std::string note = input_.Note(); !note.empty()) text = note + "\r" + text;
    if (!platform_.AskYesNo(text)) return false;
    Drop();
    return true;
}

void InputWindow::Drop() {
    if (input_.Drop) input_.Drop();
    // Runs after the restore, so that a comparing guard takes the state left by it as its
    // reference and the next close does not ask again.
    Taken();
}

void InputWindow::Taken() {
    if (input_.Taken) input_.Taken();
    TakeInput();
}

InputWindow* InputWindow::Of(const QWidget* window) {
    if (!window) return nullptr;
    for (QObject* child : window->children())
        if (auto* input = dynamic_cast<InputWindow*>(child)) return input;
    return nullptr;
}

bool InputWindow::eventFilter(QObject* watched, QEvent* event) {
    // MayDrop stands last because it may ask and drop; the tests before it keep other events from
    // reaching it. A refused close must be ignored as well as swallowed, since the event starts
    // out accepted and close() would go on.
    if (watched != window_ || event->type() != QEvent::Close || !asksAtClose_ || MayDrop()) return false;
    event->ignore();
    return true;
}

void CloseWithInputTaken(QWidget* window) {
    if (InputWindow* input = InputWindow::Of(window)) input->Taken();
    window->close();
}

// ---- TypedBoxesGuard ------------------------------------------------------------

TypedBoxesGuard::TypedBoxesGuard(QWidget* dialog, Platform& platform, std::string ok, std::function<void()> drop)
    : InputWindow(dialog, platform, std::move(ok), {}, {}) {
    // What differs from the boxes as shown is held.
    SetInput({.Held = [this] { return seen_ && State() != shown_; }, .Drop = std::move(drop)});
}

QStringList TypedBoxesGuard::State() const {
    QStringList state;
    for (const QWidget* control : Window()->findChildren<QWidget*>()) {
        // A cell's edit box belongs to its grid, which has a guard of its own.
        bool inTable = false;
        for (const QWidget* up = control->parentWidget(); up && !inTable; up = up->parentWidget())
            inTable = qobject_cast<const QAbstractItemView*>(up) != nullptr;
        if (inTable) continue;
        if (const auto* box = qobject_cast<const QLineEdit*>(control)) {
            // The text of a list or a date box is read with it.
            const QWidget* parent = box->parentWidget();
            if (box->isReadOnly() || qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent))
                continue;
            state << box->text();
        } else if (const auto* list = qobject_cast<const QComboBox*>(control)) {
            // Index and text both count: what is typed into an editable list can change while the
            // index stays the same.
            state << QString::number(list->currentIndex()) << (list->isEditable() ? list->currentText() : QString());
        } else if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(control)) {
            state << spin->text();
        } else if (const auto* option = qobject_cast<const QAbstractButton*>(control); option && option->isCheckable()) {
            state << QString::number(option->isChecked());
        }
    }
    return state;
}

bool TypedBoxesGuard::eventFilter(QObject* watched, QEvent* event) {
    // As it first shows itself, loaded.
    if (watched == Window() && event->type() == QEvent::Show && !seen_) {
        // The filter runs before the window's own show handling, so the boxes must be filled
        // before the window is shown; later shows leave the reference alone.
        shown_ = State();
        seen_ = true;
    }
    return InputWindow::eventFilter(watched, event);
}

void TypedBoxesGuard::TakeInput() { shown_ = State(); }
