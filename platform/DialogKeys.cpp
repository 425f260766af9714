#include "DialogKeys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// The box typing goes into when `widget` has the focus, if it holds text to
// replace: not a cell's edit box, whose caret its grid places.
QLineEdit* TypingBox(QWidget* widget) {
    QLineEdit* box = qobject_cast<QLineEdit*>(widget);
    if (auto* list = qobject_cast<QComboBox*>(widget); list && list->isEditable()) box = list->lineEdit();
    if (!box || box->isReadOnly()) return nullptr;
    for (QWidget* up = box->parentWidget(); up; up = up->parentWidget())
        if (qobject_cast<QAbstractItemView*>(up)) return nullptr;
    return box;
}

// Watches the key and focus events of every control of one dialog (as an
// application filter, so that controls made later are watched too).
class DialogKeys : public QObject {
public:
    DialogKeys(QWidget* dialog, QPushButton* ok, QPushButton* cancel)
        : QObject(dialog), dialog_(dialog), ok_(ok), cancel_(cancel), cancelGiven_(cancel != nullptr) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::FocusIn) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != dialog_) return false;
        if (event->type() == QEvent::FocusIn) {
            SelectOnKeyboardEntry(widget, static_cast<QFocusEvent*>(event)->reason());
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        // The focus widget is the first to receive a key; the dialog, the
        // last, only when no control took it.
        if (widget == QApplication::focusWidget()) {
            enterFrom_ = IsEnter(key->key()) ? widget : nullptr;
            // An editable list takes Enter for its own text, which it
            // keeps as typed: Enter there is the dialog's.
            if (auto* list = qobject_cast<QComboBox*>(widget); enterFrom_ && list && list->isEditable() &&
                                                              !list->view()->isVisible())
                return PressFor(list);
        }
        if (widget != dialog_) return false;
        if (key->key() == Qt::Key_Escape) {
            if (!cancelGiven_) {
                dialog_->close();
                return true;
            }
            if (cancel_ && cancel_->isVisible() && cancel_->isEnabled()) {
                cancel_->click();
                return true;
            }
        }
        if (!IsEnter(key->key()) || !enterFrom_ || enterFrom_ != QApplication::focusWidget()) return false;
        return PressFor(enterFrom_);
    }

private:
    // Enter typed in `control`: the push button it is, or else OK.
    bool PressFor(QWidget* control) {
        enterFrom_ = nullptr;
        QPushButton* press = qobject_cast<QPushButton*>(control);
        if (!press) press = ok_;
        if (!press || !press->isVisible() || !press->isEnabled()) return false;
        press->click();
        return true;
    }

    static void SelectOnKeyboardEntry(QWidget* widget, Qt::FocusReason reason) {
        if (reason == Qt::MouseFocusReason || reason == Qt::PopupFocusReason) return;
        if (QLineEdit* box = TypingBox(widget)) box->selectAll();
    }

    QWidget* dialog_;
    QPointer<QPushButton> ok_, cancel_;
    bool cancelGiven_;  // else the close box is the window's Cancel
    QPointer<QWidget> enterFrom_;  // the control an Enter in progress was typed in
};

}  // namespace

void UseDialogKeys(QWidget* dialog, QPushButton* ok, QPushButton* cancel) { new DialogKeys(dialog, ok, cancel); }
