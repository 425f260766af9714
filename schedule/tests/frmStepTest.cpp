// The time-step window and its manual table, offscreen.
#include "ScheduleWindowTest.h"

#include "platform/GridEdit.h"
#include "platform/InputWindow.h"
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
    Data.StepPattern = StepScheme::Detailed;
    Press(window, "cmdAuto_0");
    EXPECT_EQ(platform.Messages.size(), 1u);
    auto* list = windows.Find<frmStepList>("frmStepList");
    ASSERT_NE(list, nullptr);
    EXPECT_GT(list->Grid()->model()->rowCount(), 8) << "the table shown";
    // Shown, not yet in use: nothing in memory, in the files or in the menus.
    EXPECT_EQ(Data.StepPattern, StepScheme::Detailed);
    EXPECT_FALSE(Exists(".wk5"));
    for (int i = 0; i < WorkFlowItemCount; ++i) EXPECT_TRUE(Data.WorkFlow.IsEnabled(static_cast<WorkFlowItem>(i))) << i;
    Press(list, "cndOK");
    ReleaseClosed();
    EXPECT_EQ(Data.StepPattern, StepScheme::Normal);
    EXPECT_TRUE(Exists(".wk5"));
    EXPECT_EQ(Data.StepHour(Data.StepCount), 8 * 24.0);
    // The later thermal items wait for the stages that follow the new table.
    EXPECT_TRUE(Data.WorkFlow.IsEnabled(WorkFlowItem::mnuAmbient));
    for (WorkFlowItem item : {WorkFlowItem::mnuThermalConductivity, WorkFlowItem::mnuTemperatureRise,
                              WorkFlowItem::mnuSaveTempDat, WorkFlowItem::mnuThermalCalcStart})
        EXPECT_FALSE(Data.WorkFlow.IsEnabled(item));
    EXPECT_TRUE(Data.WorkFlow.IsEnabled(WorkFlowItem::mnuStep));
    EXPECT_FALSE(windows.IsOpen("frmStep")) << "closed with the list";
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
    // The increments of the scheme in use show in the rows, and a row not
    // typed keeps its increment.
    Press(window, "cmdAuto_0");
    Press(windows.Find("frmStepList"), "cndOK");
    ReleaseClosed();
    window = Open();
    Press(window, "cmdManual");
    auto* manual = windows.Find<frmTimeStepCreate>("frmTimeStepCreate");
    ASSERT_NE(manual, nullptr);
    EXPECT_EQ(manual->Grid()->CellText(2, 0), "3.0") << "the third increment of 普通";
    EXPECT_EQ(manual->Grid()->CellText(23, 0), "48.0");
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
    Shot(manual, "frmTimeStepCreate");
    Control<QPushButton>(manual, "cmdOK")->click();
    ReleaseClosed();
    EXPECT_EQ(Data.StepInterval(1), 1.0) << "held until the list's O K";
    EXPECT_TRUE(windows.IsOpen("frmTimeStepCreate")) << "open under the list, with its rows";
    Press(windows.Find("frmStepList"), "cndOK");
    ReleaseClosed();
    EXPECT_EQ(Data.StepInterval(1), 0.2);
    EXPECT_EQ(Data.StepInterval(2), 12.0);
    EXPECT_EQ(Data.StepInterval(3), 3.0);
    EXPECT_FALSE(windows.IsOpen("frmTimeStepCreate"));
    EXPECT_EQ(Data.StepPattern, StepScheme::Manual);
    EXPECT_EQ(Data.StepHour(1), 0.2);
    EXPECT_EQ(Data.StepHour(2), 12.2);
    EXPECT_EQ(Data.StepHour(3) - Data.StepHour(2), 3.0);
}

// A preset pressed while the manual table is open shows its table in the
// list and puts nothing into use: the manual table's "O K" then shows the
// table of its rows, and a row never typed keeps the increment held.
TEST_F(frmStepTest, TheManualTableBuildsWithItsRowsAfterAPresetPressedMeanwhile) {
    Lifts({{2024, 7, 1}});
    for (int n = 1; n <= 24; ++n) Data.StepInterval(n) = 12;  // as held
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
    auto* list = windows.Find<frmStepList>("frmStepList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Grid()->model()->index(1, 1).data().toString(), "1.00") << "the preset's table shown";
    EXPECT_EQ(Data.StepInterval(2), 12.0) << "nothing in use";
    Control<QPushButton>(manual, "cmdOK")->click();
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    EXPECT_EQ(list->Grid()->model()->index(1, 1).data().toString(), "5.00");
    EXPECT_EQ(list->Grid()->model()->index(2, 1).data().toString(), "17.00");
    Press(list, "cndOK");
    ReleaseClosed();
    EXPECT_EQ(Data.StepPattern, StepScheme::Manual);
    EXPECT_EQ(Data.StepHour(1), 5.0);
    EXPECT_EQ(Data.StepHour(2), 17.0);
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
    ASSERT_TRUE(windows.IsOpen("frmStepList"));
    Press(windows.Find("frmStepList"), "cndOK");
    ReleaseClosed();
    EXPECT_FALSE(windows.IsOpen("frmTimeStepCreate"));
    EXPECT_EQ(Data.StepHour(3), 18.0);
}

// The step window closed over its manual table (Cancel, Esc, the close box)
// takes the table with it, asking first about the rows typed: "いいえ"
// keeps both as they were, "はい" closes both and the increments held stay.
TEST_F(frmStepTest, TheStepWindowClosedAsksAboutTheRowsOfItsManualTable) {
    Lifts({{2024, 7, 1}});
    frmStep* window = Open();
    SetEnd(window, 2024, 7, 10);
    Press(window, "cmdManual");
    auto* manual = windows.Find<frmTimeStepCreate>("frmTimeStepCreate");
    ASSERT_TRUE(Activate(manual));
    manual->Grid()->setFocus();
    for (int row = 1; row <= 24; ++row) {
        Type("12");
        Key(Qt::Key_Down);
    }
    platform.AnswerQuestion(false);
    Press(window, "cmdCancel");
    ReleaseClosed();
    ASSERT_EQ(platform.Questions.size(), 1u);
    EXPECT_EQ(platform.Questions[0].Text, InputWindow::Question("タイムステップのマニュアル設定", "O K"));
    ASSERT_TRUE(windows.IsOpen("frmStep"));
    ASSERT_TRUE(windows.IsOpen("frmTimeStepCreate"));
    EXPECT_EQ(manual->Grid()->CellText(23, 0), "12.0");
    EXPECT_FALSE(Exists(".wk9"));
    platform.AnswerQuestion(true);
    Press(window, "cmdCancel");
    ReleaseClosed();
    EXPECT_EQ(platform.Questions.size(), 2u);
    EXPECT_FALSE(windows.IsOpen("frmStep"));
    EXPECT_FALSE(windows.IsOpen("frmTimeStepCreate"));
    EXPECT_EQ(Data.StepInterval(1), 0.0);
    EXPECT_EQ(File(".wk9"), "2024/07/10\r\n");
}

// The step list closed by Esc (or its close box) confirms nothing: the table
// it showed is gone, and the window it was built in takes the focus back,
// the manual table with its rows, as the list says.  Esc there closes it
// (asking about its rows), and Esc on the time-step window is its Cancel.
TEST_F(frmStepTest, EscOnTheStepListGoesBackWithNothingConfirmed) {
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
    ASSERT_TRUE(windows.IsOpen("frmTimeStepCreate"));
    EXPECT_TRUE(QTest::qWaitFor([manual] { return QApplication::activeWindow() == manual; }));
    EXPECT_EQ(manual->Grid()->CellText(23, 0), "6.0") << "its rows kept";
    EXPECT_FALSE(Exists(".wk5")) << "nothing written";
    EXPECT_EQ(Data.StepCount, 0) << "nothing in use";
    for (int i = 0; i < WorkFlowItemCount; ++i) EXPECT_TRUE(Data.WorkFlow.IsEnabled(static_cast<WorkFlowItem>(i))) << i;
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    // Esc on the table closes it once its rows may go; on the time-step
    // window Esc is its Cancel.
    platform.AnswerQuestion(true);
    manual->Grid()->setFocus();
    Key(Qt::Key_Escape);
    ReleaseClosed();
    EXPECT_EQ(platform.Questions.size(), 1u);
    EXPECT_FALSE(windows.IsOpen("frmTimeStepCreate"));
    ASSERT_TRUE(Activate(window));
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
