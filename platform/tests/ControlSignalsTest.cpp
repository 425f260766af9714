#include "platform/ControlSignals.h"
#include "platform/testing/QtTestApp.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

void Process() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// A window with an editable combo box, a box and a button; what reaches it
// is written to a log that outlives it.  Guarded, the reports go through
// its ControlSignals; unguarded, they are connected to the window itself,
// as the fault had it.
class Window : public QWidget {
public:
    Window(std::vector<std::string>& log, bool guarded) {
        auto* layout = new QVBoxLayout(this);
        combo = new QComboBox(this);
        combo->setEditable(true);
        combo->addItems({"one", "two"});
        combo->setCurrentIndex(-1);
        box = new QLineEdit(this);
        button = new QPushButton("OK", this);
        for (QWidget* w : {static_cast<QWidget*>(combo), static_cast<QWidget*>(box), static_cast<QWidget*>(button)})
            layout->addWidget(w);
        auto chosen = [&log](int i) { log.push_back("chose " + std::to_string(i)); };
        auto left = [&log](Qt::FocusReason) { log.push_back("left box"); };
        if (guarded) {
            signals_.Connect(combo, &QComboBox::activated, chosen);
            signals_.OnFocusOut(box, left);
        } else {
            QObject::connect(combo, &QComboBox::activated, this, chosen);
            box->installEventFilter(this);
            left_ = left;
        }
    }

    QComboBox* combo;
    QLineEdit* box;
    QPushButton* button;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == box && event->type() == QEvent::FocusOut) left_(Qt::OtherFocusReason);
        return QWidget::eventFilter(watched, event);
    }

private:
    std::function<void(Qt::FocusReason)> left_;
    ControlSignals signals_;
};

class ControlSignalsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApplication(); }

    Window* Open(bool guarded) {
        auto* window = new Window(log, guarded);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        Process();
        return window;
    }
    static void Type(QWidget* control, const char* text) {
        control->setFocus();
        Process();
        QTest::keyClicks(control, QString::fromUtf8(text));
    }

    std::vector<std::string> log;
};

TEST_F(ControlSignalsTest, ReportsReachTheWindowWhileItStands) {
    Window* window = Open(true);
    Type(window->combo->lineEdit(), "two");
    Type(window->box, "x");  // the combo box left: its text is entry 1
    window->button->setFocus();  // the box left
    Process();
    EXPECT_EQ(log, (std::vector<std::string>{"chose 1", "left box"}));
    delete window;
}

// Destroyed with the focus in a control: an editable combo box holding an
// entry's text reports an activation as its children go, and only the
// guard keeps that from the half-destroyed window.  (The unguarded case
// shows the report is real; its slot touches nothing of the window.)
TEST_F(ControlSignalsTest, NothingReachesTheWindowOnceItsDestructorHasBegun) {
    struct Case {
        bool guarded;
        bool inCombo;  // else in the box
        std::vector<std::string> reported;
    };
    const Case cases[] = {
        {true, true, {}},
        {true, false, {}},
        {false, true, {"chose 1"}},
    };
    for (const Case& c : cases) {
        log.clear();
        Window* window = Open(c.guarded);
        Type(c.inCombo ? static_cast<QWidget*>(window->combo->lineEdit()) : window->box, "two");
        ASSERT_TRUE(log.empty());
        delete window;
        Process();
        EXPECT_EQ(log, c.reported) << "guarded " << c.guarded << ", focus in the " << (c.inCombo ? "combo" : "box");
    }
}

}  // namespace
