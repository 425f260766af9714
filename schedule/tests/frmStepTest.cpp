// The time-step window and its manual table, offscreen.
#include "ScheduleWindowTest.h"

#include "platform/GridEdit.h"
#include "platform/ReadOnlyTable.h"
#include "schedule/ScheduleFiles.h"
#include "schedule/StepLists.h"
#include "schedule/TimeStep.h"
#include "schedule/frmStep.h"

namespace {

class frmStepTest : public ScheduleWindowTest {
protected:
    frmStep* Open() {
        auto* window = windows.Open<frmStep>("frmStep", [this] { return new frmStep(Data, platform, windows); });
        EXPECT_TRUE(Activate(window));
        return window;
    }
    void SetEnd(frmStep* window, int y, int m, int d) {
        Control<QDateEdit>(window, "DTPicker1")->setDate(QDate(y, m, d));
    }
    void Press(QWidget* window, const char* name) { Control<QPushButton>(window, name)->click(); }
};

TEST_F(frmStepTest, WithoutAnEndDateFileTodayIsShownAndCancelKeepsIt) {
    Lifts({{2024, 7, 1}});
    ASSERT_FALSE(Exists(".wk9"));
    frmStep* window = Open();
    const DateTime today = platform.Today();
    EXPECT_EQ(Control<QDateEdit>(window, "DTPicker1")->date(), QDate(today.Year(), today.Month(), today.Day()));
    Shot(window, "frmStep");
    SetEnd(window, 2024, 8, 3);
    Press(window, "cmdCancel");
    ReleaseClosed();
    EXPECT_FALSE(windows.IsOpen("frmStep"));
    EXPECT_EQ(File(".wk9"), "2024/08/03\r\n");
    frmStep* again = Open();
    EXPECT_EQ(Control<QDateEdit>(again, "DTPicker1")->date(), QDate(2024, 8, 3));
}

// Lifts placed a year from now: the end date offered when none is saved is
// one the buttons take, four weeks after the last placing, not today.
TEST_F(frmStepTest, WithLiftsPlacedLaterTheEndDateOfferedIsOneTheButtonsTake) {
    const DateTime today = platform.Today();
    const DateTime first = today.AddDays(365), last = today.AddDays(372);
    Lifts({{first.Year(), first.Month(), first.Day()}, {last.Year(), last.Month(), last.Day()}});
    ASSERT_FALSE(Exists(".wk9"));
    frmStep* window = Open();
    const DateTime end = last.AddDays(28);
    EXPECT_EQ(Control<QDateEdit>(window, "DTPicker1")->date(), QDate(end.Year(), end.Month(), end.Day()));
    Press(window, "cmdAuto_0");
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    EXPECT_TRUE(windows.IsOpen("frmStepList"));
}

TEST_F(frmStepTest, EndDateMustFollowTheLastPlacingByADay) {
    Lifts({{2024, 7, 1}, {2024, 7, 8}});
    frmStep* window = Open();
    SetEnd(window, 2024, 7, 8);
    Press(window, "cmdAuto_0");
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(platform.Messages[0].Text, "解析終了日が打設日よりも前になっています。");
    EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Critical);
    EXPECT_EQ(platform.Messages[0].Title, "");
    EXPECT_FALSE(windows.IsOpen("frmStepList"));
    EXPECT_FALSE(Exists(".wk5"));

    SetEnd(window, 2024, 7, 9);
    Data.WorkFlow.AfterFileOpen();
    Press(window, "cmdAuto_0");
    EXPECT_EQ(platform.Messages.size(), 1u);
    ASSERT_TRUE(windows.IsOpen("frmStepList"));
    EXPECT_EQ(Data.StepPattern, StepScheme::Normal);
    EXPECT_TRUE(Exists(".wk5"));
    EXPECT_EQ(Data.StepHour(Data.StepCount), 8 * 24.0);
    // The later thermal items wait for the new table to be accepted.
    for (WorkFlowItem item : {WorkFlowItem::mnuAmbient, WorkFlowItem::mnuThermalConductivity,
                              WorkFlowItem::mnuTemperatureRise, WorkFlowItem::mnuSaveTempDat,
                              WorkFlowItem::mnuThermalCalcStart})
        EXPECT_FALSE(Data.WorkFlow.IsEnabled(item));
    EXPECT_TRUE(Data.WorkFlow.IsEnabled(WorkFlowItem::mnuStep));
}

TEST_F(frmStepTest, NoLiftIsRefusedWithTheCheckMessage) {
    Data.ElementCount = 2;
    Data.ElementLift.ReDim(2);
    frmStep* window = Open();
    SetEnd(window, 2024, 7, 9);
    Press(window, "Command1");
    EXPECT_EQ(platform.OnlyMessage(), "打設リフトが設定されていません。\r打設リフトの設定を行ってください。");
    EXPECT_FALSE(windows.IsOpen("frmStepList"));
}

TEST_F(frmStepTest, CompositeModelDisablesThePresets) {
    Lifts({{2024, 7, 1}});
    Data.CompositeHeatModel = 1;
    frmStep* window = Open();
    for (const char* name : {"cmdAuto_0", "cmdAuto_1", "cmdAuto_2"}) EXPECT_FALSE(Control<QPushButton>(window, name)->isEnabled());
    for (const char* name : {"lblMaxInterval_0", "lblMaxInterval_1", "lblMaxInterval_2"})
        EXPECT_FALSE(Control<QLabel>(window, name)->isEnabled());
    EXPECT_TRUE(Control<QPushButton>(window, "cmdManual")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>(window, "Command1")->isEnabled());
    SetEnd(window, 2024, 7, 3);
    Press(window, "cmdManual");
    EXPECT_EQ(platform.OnlyMessage(), "複合水和発熱モデルを使っている場合は、時間間隔は0.24時間より小さくしてください。");
    EXPECT_TRUE(windows.IsOpen("frmTimeStepCreate"));
}

TEST_F(frmStepTest, LiftLabelsShowMonthAndDayAndHideTheRest) {
    Lifts({{2024, 4, 20}, {2024, 5, 5}, {2024, 12, 1}});
    frmStep* window = Open();
    EXPECT_EQ(Data.LiftCount, 3);
    EXPECT_EQ(Control<QLabel>(window, "lblData_1")->text(), QString::fromUtf8(" 4月20日"));
    EXPECT_EQ(Control<QLabel>(window, "lblData_2")->text(), QString::fromUtf8(" 5月 5日"));
    EXPECT_EQ(Control<QLabel>(window, "lblData_3")->text(), QString::fromUtf8("12月 1日"));
    EXPECT_EQ(Control<QLabel>(window, "lblLiftNo_3")->text(), QString::fromUtf8("打設日（リフト3）："));
    for (int i = 1; i <= 10; ++i) {
        const QString n = QString::number(i);
        EXPECT_EQ(window->findChild<QLabel*>("lblLiftNo_" + n)->isVisible(), i <= 3) << i;
        EXPECT_EQ(window->findChild<QLabel*>("lblData_" + n)->isVisible(), i <= 3) << i;
    }
}

TEST_F(frmStepTest, ManualTableShowsOneDecimalAndStoresIt) {
    Lifts({{2024, 7, 1}});
    frmStep* window = Open();
    SetEnd(window, 2024, 7, 3);
    // Rows never typed keep the increments of the last scheme.
    Press(window, "cmdAuto_0");
    Press(window, "cmdManual");
    auto* manual = windows.Find<frmTimeStepCreate>("frmTimeStepCreate");
    ASSERT_NE(manual, nullptr);
    EXPECT_EQ(manual->Grid()->CellText(2, 0), "") << "cells start empty";
    ASSERT_TRUE(Activate(manual));
    GridEdit* grid = manual->Grid();
    EXPECT_EQ(grid->rowCount(), 24);
    EXPECT_EQ(grid->verticalHeaderItem(0)->text(), "Step.  1");
    EXPECT_EQ(grid->verticalHeaderItem(23)->text(), "Step.  24");
    grid->setFocus();
    // Row 1 takes 0.24, row 2 a full-width "１２"; the keys go to column 1 of the row.
    Type("0.24");
    Key(Qt::Key_Down);
    TypeWide("１２");
    Key(Qt::Key_Return);
    EXPECT_EQ(grid->CellText(0, 0), "0.2");
    EXPECT_EQ(grid->CellText(1, 0), "12.0");
    const double presetFirst = Data.StepInterval(1);
    EXPECT_NE(presetFirst, 0.2) << "held until O K takes the rows";
    Shot(manual, "frmTimeStepCreate");
    Control<QPushButton>(manual, "cmdOK")->click();
    ReleaseClosed();
    EXPECT_EQ(Data.StepInterval(1), 0.2);
    EXPECT_EQ(Data.StepInterval(2), 12.0);
    EXPECT_FALSE(windows.IsOpen("frmTimeStepCreate"));
    ASSERT_TRUE(windows.IsOpen("frmStepList"));
    EXPECT_EQ(Data.StepPattern, StepScheme::Manual);
    EXPECT_EQ(Data.StepHour(1), 0.2);
    EXPECT_EQ(Data.StepHour(2), 12.2);
    EXPECT_EQ(Data.StepHour(3) - Data.StepHour(2), Data.StepInterval(3));
    EXPECT_GT(Data.StepInterval(3), 0);
}

// The manual table's "O K" builds with the rows it shows, even after a
// preset pressed meanwhile replaced the scheme and the increments held; a
// row never typed keeps the increment held.
TEST_F(frmStepTest, TheManualTableBuildsWithItsRowsAfterAPresetPressedMeanwhile) {
    Lifts({{2024, 7, 1}});
    frmStep* window = Open();
    SetEnd(window, 2024, 7, 10);
    Press(window, "cmdManual");
    auto* manual = windows.Find<frmTimeStepCreate>("frmTimeStepCreate");
    ASSERT_TRUE(Activate(manual));
    manual->Grid()->setFocus();
    Type("5");
    Key(Qt::Key_Return);
    EXPECT_EQ(manual->Grid()->CellText(0, 0), "5.0");
    Press(window, "cmdAuto_1");
    EXPECT_EQ(Data.StepPattern, StepScheme::Detailed);
    EXPECT_NE(Data.StepHour(1), 5.0);
    const double presetSecond = Data.StepInterval(2);
    Control<QPushButton>(manual, "cmdOK")->click();
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    EXPECT_EQ(Data.StepPattern, StepScheme::Manual);
    EXPECT_EQ(Data.StepHour(1), 5.0);
    EXPECT_EQ(Data.StepHour(2), 5.0 + presetSecond);
}

// A refused "O K" leaves the table open with every row typed: an end
// beyond the longest analysis is refused by the build, which runs before
// the table closes; corrected, the same "O K" builds.
TEST_F(frmStepTest, ARefusedManualOkKeepsTheTableAndItsRows) {
    Lifts({{2024, 7, 1}});
    frmStep* window = Open();
    SetEnd(window, 2024, 7, 10);
    Press(window, "cmdManual");
    auto* manual = windows.Find<frmTimeStepCreate>("frmTimeStepCreate");
    ASSERT_TRUE(Activate(manual));
    GridEdit* grid = manual->Grid();
    grid->setFocus();
    for (int row = 1; row <= 24; ++row) {
        // An increment below the cell's range is refused where it is typed.
        if (row == 3) {
            Type("-5");
            Key(Qt::Key_Down);
            EXPECT_EQ(platform.OnlyMessage(), "Step.  3 の時間増分は 0.1～1000000 の範囲で入力してください。");
            EXPECT_EQ(frmTimeStepCreate::OutOfRangeMessage(3), platform.Messages[0].Text);
            platform.Messages.clear();
            Key(Qt::Key_Escape);
        }
        Type("6");
        Key(Qt::Key_Down);
    }
    // The step window's end date moved beyond the longest analysis meanwhile:
    // the table's OK is refused, and the table stays with every row typed.
    SetEnd(window, 2200, 1, 1);
    Control<QPushButton>(manual, "cmdOK")->click();
    ReleaseClosed();
    EXPECT_EQ(platform.OnlyMessage(), LongAnalysisMessage());
    ASSERT_TRUE(windows.IsOpen("frmTimeStepCreate"));
    EXPECT_FALSE(windows.IsOpen("frmStepList"));
    for (int row = 0; row < 24; ++row) EXPECT_EQ(grid->CellText(row, 0), "6.0") << row;
    Shot(manual, "frmTimeStepCreate_refused_step3");
    platform.Messages.clear();
    SetEnd(window, 2024, 7, 10);
    Control<QPushButton>(manual, "cmdOK")->click();
    ReleaseClosed();
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    EXPECT_FALSE(windows.IsOpen("frmTimeStepCreate"));
    ASSERT_TRUE(windows.IsOpen("frmStepList"));
    EXPECT_EQ(Data.StepHour(3), 18.0);
}

// The step window closed under the table: its "O K" cannot build without
// the end date, says so, and keeps the table; with the window opened again
// the same "O K" builds.
TEST_F(frmStepTest, ManualOkWithTheStepWindowClosedSaysSoAndKeepsTheTable) {
    Lifts({{2024, 7, 1}});
    frmStep* window = Open();
    SetEnd(window, 2024, 7, 10);
    Press(window, "cmdManual");
    auto* manual = windows.Find<frmTimeStepCreate>("frmTimeStepCreate");
    Press(window, "cmdCancel");
    ReleaseClosed();
    ASSERT_TRUE(Activate(manual));
    manual->Grid()->setFocus();
    for (int row = 1; row <= 24; ++row) {
        Type("12");
        Key(Qt::Key_Down);
    }
    Control<QPushButton>(manual, "cmdOK")->click();
    EXPECT_EQ(platform.OnlyMessage(), frmTimeStepCreate::StepWindowClosedMessage);
    ASSERT_TRUE(windows.IsOpen("frmTimeStepCreate"));
    platform.Messages.clear();
    Open();
    Control<QPushButton>(manual, "cmdOK")->click();
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    EXPECT_TRUE(windows.IsOpen("frmStepList"));
    EXPECT_EQ(Data.StepHour(1), 12.0);
}

// The step list closed by Esc (or its close box) confirms nothing and gives
// the focus back to the time-step window, still open, as the list says; a
// second Esc there is its Cancel.
TEST_F(frmStepTest, EscOnTheStepListGoesBackToTheStepWindowWithNothingConfirmed) {
    Lifts({{2024, 7, 1}});
    frmStep* window = Open();
    SetEnd(window, 2024, 7, 10);
    Data.WorkFlow.AfterFileOpen();
    Press(window, "cmdManual");
    auto* manual = windows.Find<frmTimeStepCreate>("frmTimeStepCreate");
    ASSERT_TRUE(Activate(manual));
    manual->Grid()->setFocus();
    for (int row = 1; row <= 24; ++row) {
        Type("6");
        Key(Qt::Key_Down);
    }
    Control<QPushButton>(manual, "cmdOK")->click();
    ReleaseClosed();
    auto* list = windows.Find<frmStepList>("frmStepList");
    ASSERT_TRUE(Activate(list));
    EXPECT_EQ(Control<QLabel>(list, "lblReturn")->text().toStdString(), frmStepList::ReturnNote);
    Shot(list, "frmStepList-return-note");
    list->Grid()->setFocus();
    Key(Qt::Key_Escape);
    ReleaseClosed();
    EXPECT_FALSE(windows.IsOpen("frmStepList"));
    ASSERT_TRUE(windows.IsOpen("frmStep"));
    EXPECT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }));
    EXPECT_FALSE(Data.WorkFlow.IsEnabled(WorkFlowItem::mnuAmbient)) << "nothing confirmed";
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    // The second Esc, where the focus went back, is the window's Cancel.
    ASSERT_NE(Focus(), nullptr);
    Key(Qt::Key_Escape);
    ReleaseClosed();
    EXPECT_FALSE(windows.IsOpen("frmStep"));
    EXPECT_EQ(File(".wk9"), "2024/07/10\r\n");
}

TEST_F(frmStepTest, HelpIsShownWithoutTitle) {
    Lifts({{2024, 7, 1}});
    frmStep* window = Open();
    window->findChild<QAction*>("mnuHelp")->trigger();
    const std::string text = platform.OnlyMessage();
    EXPECT_EQ(text.rfind("解析ステップの設定を行います。\r\r\r①解析終了日を設定します。", 0), 0u);
    EXPECT_NE(text.find("\r　　超詳細……最大時間間隔12時間\r"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - std::string("関係ありません。").size()), "関係ありません。");
}

}  // namespace
