// Driving the stress-material windows offscreen: the one application, a
// registry whose owner stands in for the main window, and keys typed into
// whatever has the focus, as a user types.
#pragma once

#include "platform/WindowRegistry.h"
#include "platform/testing/QtTestApp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

// The control of that object name; fails the test when there is none.
template <typename T>
T* Control(const QWidget* window, const char* name) {
    T* control = window->findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// Brings the window forward and waits until it has the keyboard.
inline bool Activate(QWidget* window) {
    window->show();
    window->activateWindow();
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

inline QWidget* Focus() { return QApplication::focusWidget(); }
inline void Key(Qt::Key key) { QTest::keyClick(Focus(), key); }
inline void Type(const char* text) {
    for (const char* c = text; *c; ++c) QTest::keyClick(Focus(), *c);
}
// Characters of any width (full-width digits, superscripts) to whatever has
// the focus, one key event each with its text, as an input method gives
// them; QTest's own typing takes Latin-1 only.
inline void TypeCharacters(const char* utf8) {
    for (const QChar c : QString::fromUtf8(utf8)) {
        const bool ascii = c.unicode() < 0x80;
        if (ascii) {
            QTest::keyClick(Focus(), c.toLatin1());
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(Focus(), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(Focus(), &release);
    }
}
// A click into a date box, as a user clicks it to type there: the caret
// falls into the day ("yyyy/MM/dd").
inline void ClickIntoTheDay(QDateEdit* date) {
    auto* edit = date->findChild<QLineEdit*>();
    const int x = edit->fontMetrics().horizontalAdvance(edit->text().left(9)) + 4;
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(x, edit->height() / 2));
}
// A date typed whole after a click into its box, in the form given
// ("yyyy/MM/dd", "yyyy-M-d"; full-width digits when `wide`).
inline void TypeDate(QDateEdit* date, QDate value, const char* form, bool wide = false) {
    ClickIntoTheDay(date);
    QString text = value.toString(QString::fromUtf8(form));
    if (wide)
        for (QChar& c : text)
            if (c.unicode() >= 0x21 && c.unicode() <= 0x7E) c = QChar(c.unicode() + 0xFEE0);
    TypeCharacters(text.toUtf8().constData());
}
// On the left, where a radio button's indicator is: a wide radio button
// takes clicks only on its indicator and caption.
inline void Click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// Replaces the text of a box as a user would: focus, select all, type.
inline void Fill(QLineEdit* box, const char* text) {
    box->setFocus();
    box->selectAll();
    if (*text) QTest::keyClicks(box, QString::fromUtf8(text));
    else QTest::keyClick(box, Qt::Key_Delete);
}

class WindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApplication(); }

    // Closed windows are released at the next turn of the event loop; a
    // window opened after that is loaded afresh.
    static void ReleaseClosed() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QWidget owner;
    WindowRegistry windows{&owner};
};
