// Driving the mesh window offscreen as a user does: a two-block mesh whose
// nodes fall on whole pixels of the picture, bands dragged with the mouse on
// the MeshView, right clicks, pop-up items chosen by name, typing into the
// dialogs, and screenshots saved for looking at.
#pragma once

#include "EditorTestSupport.h"
#include "platform/WindowRegistry.h"
#include "editor/frmBoundary.h"
#include "platform/MeshView.h"
#include "platform/testing/HeldInput.h"
#include "platform/testing/Shots.h"
#include "platform/testing/QtTestApp.h"
#include "platform/testing/ScriptedPlatform.h"
#include "platform/testing/WindowDriver.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

#include <cmath>
#include <string>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

inline void ProcessEvents() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Two blocks side by side, 5400 x 3600 mm in 3 x 2 elements and 3600 x 3600 mm
// in 2 x 2: nodes every 1800 mm, x 0..9000, y 0..3600, R = 9000.  In a
// picture of 650 x 600 pixels at the default view, one pixel is 18 mm each way:
// x = -900 + 18 px, y = 4500 - 18 py, so node (x, y) sits exactly on pixel
// ((x + 900) / 18, (4500 - y) / 18).
inline const std::vector<RectBlock> kTwoBlocks = {{0, 0, 5400, 3600, 3, 2}, {5400, 0, 9000, 3600, 2, 2}};
inline constexpr int kViewWidth = 650;
inline constexpr int kViewHeight = 600;

class BoundaryTest : public EditorTest {
protected:
    static void SetUpTestSuite() { TestApplication(); }
    // The pixel of a model point in the picture as last drawn.
    QPoint Pixel(double x, double y) const {
        const QImageCanvas& canvas = window->View()->Canvas();
        return {static_cast<int>(std::lround(canvas.ToPixelX(x))), static_cast<int>(std::lround(canvas.ToPixelY(y)))};
    }
    // The colour of the picture at a model point.
    Color At(double x, double y) const {
        const QPoint p = Pixel(x, y);
        const QRgb c = window->View()->Canvas().Image().pixel(p);
        return Rgb(qRed(c), qGreen(c), qBlue(c));
    }

    void TearDown() override {
        DropHeldInput(windows);
        if (window) window->close();
        ReleaseClosed();
    }

    static void ReleaseClosed() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Opens the mesh window in the mode, its picture area 650 x 600 pixels.
    frmBoundary* Open(const char* mode) {
        Data.InputMode = mode;
        window = windows.Open<frmBoundary>("frmBoundary", [this] { return new frmBoundary(Data, platform, windows); });
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        for (int attempt = 0; attempt < 5 && window->View()->size() != QSize(kViewWidth, kViewHeight); ++attempt) {
            const QSize view = window->View()->size();
            window->resize(window->size() + QSize(kViewWidth - view.width(), kViewHeight - view.height()));
            ProcessEvents();
        }
        EXPECT_EQ(window->View()->size(), QSize(kViewWidth, kViewHeight));
        QTest::qWait(5);
        ProcessEvents();
        return window;
    }

    // A band dragged with the left button from (x1, y1) to (x2, y2), mm.
    void Drag(double x1, double y1, double x2, double y2) {
        MeshView* view = window->View();
        const QPoint from = Pixel(x1, y1), to = Pixel(x2, y2);
        QTest::mousePress(view, Qt::LeftButton, {}, from);
        const QPoint middle = (from + to) / 2;
        for (QPoint at : {middle, to}) {
            QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view, &move);
        }
        QTest::mouseRelease(view, Qt::LeftButton, {}, to);
    }
    void ClickAt(double x, double y) {
        QTest::mouseClick(window->View(), Qt::LeftButton, {}, Pixel(x, y));
    }

    // The pop-up of a right click: the object names of its items in order.
    std::vector<std::string> PopupNames() {
        QMenu* popup = RightClick();
        std::vector<std::string> names;
        for (QAction* action : popup->actions())
            names.push_back((action->menu() ? action->menu()->objectName() : action->objectName()).toStdString());
        popup->hide();
        return names;
    }
    QMenu* RightClick() {
        QTest::mouseClick(window->View(), Qt::RightButton, {}, Pixel(4500, 1800));
        auto* popup = window->findChild<QMenu*>("mnuPopup");
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    // Chooses the pop-up item as a user does: right click, then the item.
    void Choose(const char* item) {
        QMenu* popup = RightClick();
        QAction* action = popup->findChild<QAction*>(item);
        if (!action)
            for (QAction* a : popup->actions())
                if (a->objectName() == item) action = a;
        ASSERT_NE(action, nullptr) << item;
        popup->hide();
        action->trigger();
        ProcessEvents();
    }
    // A command of the window's menu bar ("MeshEnd", "mnuHelp", "PlotElementNo").
    void MenuCommand(const char* name) {
        auto* action = window->findChild<QAction*>(name);
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
        ProcessEvents();
    }

    template <typename T = QWidget>
    T* Dialog(const char* name) {
        return windows.Find<T>(name);
    }
    template <typename T>
    static T* Control(QWidget* parent, const char* name) {
        return WindowDriver::Find<T>(parent, QString::fromUtf8(name));
    }
    // Replaces the text of a box as a user would: focus, select all, type;
    // text beyond ASCII comes as an input method commits it.
    static void Fill(QWidget* box, const char* text) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        const QString typed = QString::fromUtf8(text);
        bool ascii = true;
        for (QChar c : typed) ascii = ascii && c.unicode() < 128;
        if (ascii) {
            QTest::keyClicks(box, typed);
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(typed);
            QApplication::sendEvent(box, &commit);
        }
    }
    static void Click(QAbstractButton* button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
        ProcessEvents();
    }


    // Saves a picture of a widget under TSA_SHOTS, once its events ran.
    static void Shot(QWidget* widget, const char* name) {
        ProcessEvents();
        ::Shot(widget, name);
    }

    ScriptedPlatform platform;
    QWidget owner;
    WindowRegistry windows{&owner};
    QPointer<frmBoundary> window;
};
