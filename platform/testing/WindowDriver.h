// Driving the program's windows in offscreen tests as a user would: find
// widgets and menu items by their object names, click, type into a grid
// cell, trigger menu items, answer the scripted desktop's prompts and save
// what a window looks like to a PNG.
//
//   WindowDriver ui(platform);
//   ui.Trigger(main, "mnuThermalMesh");
//   QWidget* block = ui.Window("frmBlock");
//   ui.TypeText(ui.Find<QComboBox>(block, "cboRectangular"), "2");
//   ui.Click(block, "cmdOK");
//   ui.TypeIntoCell(ui.Find<GridEdit>(ui.Window("frmCorner"), "MSFlexGrid1_0"), 1, 0, "1000");
//   ui.AnswerInput("4");                 // the next input box
//   ui.Trigger(area, "mnuXDivide_Regular");
//   Shot(area, "area");                   // platform/testing/Shots.h
//
// Failures are reported through GoogleTest; a helper that cannot find what
// it is asked for fails the test and returns null or does nothing.
#pragma once

#include "platform/GridEdit.h"
#include "platform/testing/ScriptedPlatform.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

class WindowDriver {
public:
    explicit WindowDriver(ScriptedPlatform& platform) : platform_(platform) {}

    ScriptedPlatform& Desktop() { return platform_; }

    // Lets queued events run (deferred deletes, zero-delay timers, redraws).
    static void Settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    // The visible top-level window of that object name; null when none.
    static QWidget* OpenWindow(const QString& name) {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == name && window->isVisible()) return window;
        return nullptr;
    }
    // The same, failing the test when it is not open.
    static QWidget* Window(const QString& name) {
        QWidget* window = OpenWindow(name);
        EXPECT_NE(window, nullptr) << "window " << name.toStdString() << " is not open";
        return window;
    }

    template <typename T>
    static T* Find(QWidget* root, const QString& name) {
        if (!root) {
            ADD_FAILURE() << "no window to look for " << name.toStdString() << " in";
            return nullptr;
        }
        T* found = root->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString() << " not found in " << root->objectName().toStdString();
        return found;
    }
    static QAction* Action(QWidget* root, const QString& name) { return Find<QAction>(root, name); }

    // A button clicked with the mouse.
    static void Click(QAbstractButton* button) {
        if (!button) return;
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString() << " is disabled";
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static void Click(QWidget* root, const QString& buttonName) { Click(Find<QAbstractButton>(root, buttonName)); }

    // The mouse moved over a widget to a point (widget pixels), no button held.
    static void MoveMouse(QWidget* widget, QPoint at) {
        if (!widget) return;
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }

    // A menu item chosen; it must be enabled (a disabled item does nothing
    // for a user either).
    static void Trigger(QAction* action) {
        if (!action) return;
        EXPECT_TRUE(action->isEnabled()) << action->objectName().toStdString() << " is disabled";
        if (action->isEnabled()) action->trigger();
    }
    static void Trigger(QWidget* root, const QString& actionName) { Trigger(Action(root, actionName)); }

    // Text typed key by key into a widget (a line edit, an editable combo box).
    static void TypeText(QWidget* widget, const QString& text) {
        if (!widget) return;
        widget->setFocus();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(widget, &press);
        }
    }
    // The whole text of a line edit replaced by typing.
    static void Retype(QLineEdit* edit, const QString& text) {
        if (!edit) return;
        edit->setFocus();
        edit->selectAll();
        TypeText(edit, text);
    }

    // A data cell (rows and columns from 0, headers not counted) typed over:
    // the characters go to the grid, which opens its edit box, then Enter
    // commits.  Returns whether the edit ended (a refused text keeps it open).
    static bool TypeIntoCell(GridEdit* grid, int row, int column, const QString& text) {
        if (!grid) return false;
        grid->setFocus();
        grid->setCurrentCell(row, column);
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(grid->IsEditing() ? static_cast<QWidget*>(grid->EditBox()) : grid, &press);
        }
        QTest::keyClick(grid->IsEditing() ? static_cast<QWidget*>(grid->EditBox()) : grid, Qt::Key_Return);
        return !grid->IsEditing();
    }

    // The answers of the next input boxes and file dialogs.
    void AnswerInput(const std::string& text) { platform_.AnswerInput(text); }
    void AnswerFile(const std::string& path) { platform_.AnswerFile(path); }
    void CancelFile() { platform_.CancelFile(); }

    // What the window shows, menu bar and frame contents included, as a PNG.

private:
    ScriptedPlatform& platform_;
};
