/*
 * Checks how Qt is used for filters, message text, boxes, the clipboard and the progress window.
 * The suite makes the application once, before its first test, because widgets and the clipboard
 * need one. Boxes are built but not executed, so no test waits for a user. The progress tests look
 * at the real window behind the object, and one of them swaps the clock for a variable so that
 * time moves just when the test moves it.
 */
#include "platform/QtPlatform.h"
#include "platform/testing/QtTestApp.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QInputDialog>
#include <QMessageBox>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <memory>

namespace {

class QtPlatformTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApplication(); }
};

TEST_F(QtPlatformTest, FiltersBecomeQtNameFilters) {
    // The given text is a row of label|pattern pairs, and Qt wants entries joined by ";;". A label
    // that already shows its pattern is kept, while 設定ファイル gets (*.set) added. Several patterns
    // change from semicolons to blanks, and *.* becomes *, which in Qt also matches names without
    // a dot.
    struct Case {
        const char* given;
        const char* expected;
    } cases[] = {
        {"デ－タ(*.dat)|*.dat", "デ－タ(*.dat)"},
        {"デ－タ(*.dat)|*.dat|テキスト(*.txt)|*.txt|すべてのファイル(*.*)|*.*",
         "デ－タ(*.dat);;テキスト(*.txt);;すべてのファイル(*)"},
        {"設定ファイル|*.set", "設定ファイル(*.set)"},
        {"表|*.txt;*.csv", "表(*.txt *.csv)"},
    };
    for (const auto& c : cases) EXPECT_EQ(QtNameFilters(c.given).toStdString(), c.expected) << c.given;
}

TEST_F(QtPlatformTest, CarriageReturnBreaksTheLine) {
    EXPECT_EQ(DisplayText("Error Number =  53\rFile not found").toStdString(), "Error Number =  53\nFile not found");
    // A CR LF pair is one break, but two CRs are two, hence the empty line before 三.
    EXPECT_EQ(DisplayText("一\r\n二\r\r三").toStdString(), "一\n二\n\n三");
}

// A box the program gives no title carries the program's name, never the
// executable's; a title of its own stands alone, with nothing added.
TEST_F(QtPlatformTest, UntitledBoxesCarryTheProgramsName) {
    struct Case {
        const char* Title;
        const char* Caption;
    } cases[] = {
        {"", "温度応力解析プログラム"},
        {"ファイルエラ－", "ファイルエラ－"},
        {"計算エラ－", "計算エラ－"},
        {"ＦＥＭ温度解析　温度分布", "ＦＥＭ温度解析　温度分布"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Title);
        const std::unique_ptr<QMessageBox> message(NewMessageBox("計算終了", MsgIcon::None, c.Title, nullptr));
        EXPECT_EQ(message->windowTitle().toStdString(), c.Caption);
        const std::unique_ptr<QInputDialog> input(NewInputBox("要素番号を入力してください。", c.Title, "1", nullptr));
        EXPECT_EQ(input->windowTitle().toStdString(), c.Caption);
        EXPECT_EQ(input->labelText().toStdString(), "要素番号を入力してください。");
        EXPECT_EQ(input->textValue().toStdString(), "1");
    }
}

TEST_F(QtPlatformTest, ClipboardReceivesThePicture) {
    QtPlatform platform;
    // Opaque red and opaque blue in 0xAARRGGBB order: swapped colour channels or mirrored columns
    // would fail the pixel checks.
    RgbImage image{2, 1, {0xFFFF0000u, 0xFF0000FFu}};
    platform.SetClipboardImage(image);
    const QImage copied = QApplication::clipboard()->image();
    ASSERT_EQ(copied.size(), QSize(2, 1));
    EXPECT_EQ(copied.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(copied.pixel(1, 0), 0xFF0000FFu);
}

TEST_F(QtPlatformTest, ProgressWindowRepaintsAtMostTenTimesASecond) {
    using namespace std::chrono_literals;
    QtProgressWindow::Clock::time_point now{};
    // The clock lambda refers to now, so now is declared first and outlives the window object.
    QtProgressWindow progress([] { return nullptr; }, [&] { return now; });
    progress.Show();
    frmCalc* window = progress.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), "計算中");
    QProgressBar* steps = window->findChild<QProgressBar*>("prgCalcTime");
    ASSERT_NE(steps, nullptr);
    ASSERT_NE(window->findChild<QProgressBar*>("ProgressBar1"), nullptr);
    ASSERT_NE(window->findChild<QProgressBar*>("ProgressBar2"), nullptr);

    progress.SetMax(ProgressBarKind::Time, 5000);
    now += 150ms;
    progress.SetValue(ProgressBarKind::Time, 1);
    EXPECT_EQ(steps->value(), 1) << "the first value after a quiet spell shows at once";
    // The clock stands still here, so 3,999 values arrive at the moment of the last repaint and
    // the bar must keep 1.
    for (int step = 2; step <= 4000; ++step) progress.SetValue(ProgressBarKind::Time, step);
    EXPECT_EQ(steps->value(), 1) << "no repaint within 100 ms";
    // Exactly 100 ms after the repaint of value 1: the limit itself already allows the next one.
    now += 100ms;
    progress.SetValue(ProgressBarKind::Time, 4001);
    EXPECT_EQ(steps->value(), 4001);
    EXPECT_EQ(steps->maximum(), 5000);
    progress.Close();
}

TEST_F(QtPlatformTest, ProgressWindowBlocksOtherWindowsAndStaysOpenDuringTheRun) {
    QWidget main;
    main.show();
    QtProgressWindow progress([&] { return &main; });
    progress.Show();
    // A QPointer turns null when its widget is deleted, so the release can be tested without
    // touching freed memory.
    QPointer<frmCalc> window = progress.Window();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->close()) << "the user cannot close it while the run goes on";
    progress.Close();
    // A widget given to deleteLater lives until an event loop delivers the deletion. No loop runs
    // here, so the posted deletions are delivered by hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window) << "closed and released at the end of the run";
    EXPECT_EQ(progress.Window(), nullptr);
}

}  // namespace
