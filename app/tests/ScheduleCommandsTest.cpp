// The commands of "解析ステップ", "外気温", "熱伝達境界" and
// "断熱温度上昇量設定" on a project built as the windows build it.
#include "ScheduleProject.h"

#include "app/ScheduleCommands.h"
#include "editor/ModelWorkFiles.h"
#include "platform/ReadOnlyTable.h"
#include "platform/testing/MessageShots.h"
#include "schedule/StepLists.h"
#include "schedule/frmStep.h"
#include "stress/tests/WindowTestSupport.h"
#include "tests/RoadProject.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace {

using ScheduleCommandsTest = ScheduleProjectTest;

TEST_F(ScheduleCommandsTest, StepCommandReadsTheLiftsAndTheirCompositeMarks) {
    WallWithSteps();
    Data.LiftData(2, 4) = Data.LiftData(2, 5) = Data.LiftData(2, 6) = Data.LiftData(2, 7) = 999;
    SaveLiftFiles(Data);
    Data.LiftData.ReDim(Data.MaxLift, 7);
    Data.LiftCount = 0;
    Data.CompositeHeatModel = 0;
    mnuStep_Click(Data, platform, windows);
    auto* step = windows.Find<frmStep>("frmStep");
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(Data.LiftCount, 2);
    EXPECT_EQ(Data.LiftData(2, 3), 8);
    EXPECT_EQ(Data.CompositeHeatModel, 1);
    EXPECT_FALSE(step->findChild<QPushButton*>("cmdAuto_0")->isEnabled());
    EXPECT_EQ(step->findChild<QDateEdit*>("DTPicker1")->date(), QDate(2024, 7, 29)) << "from .wk9";
}

TEST_F(ScheduleCommandsTest, StepCommandWithoutTheLiftFilesReportsTheError) {
    MeshBlocks({{0, 0, 4000, 1000, 8, 2}});
    RunInTrap(platform, Trap::RunTimeError, [&] { mnuStep_Click(Data, platform, windows); });
    EXPECT_EQ(platform.OnlyMessage(), "Error Number =  53\rFile not found\rdam.lf1");
    EXPECT_FALSE(windows.IsOpen("frmStep"));
}

// Lifts checked in a spreadsheet and saved there with a typo: the command
// names the file, the line and the field, and opens nothing.
TEST_F(ScheduleCommandsTest, StepCommandNamesAHandEditedLiftField) {
    WallWithSteps();
    std::string lf1 = ReadWholeFile(Data.ProjectBase + ".lf1");
    const std::size_t at = lf1.find("\r\n 2 , 1 \r\n");
    ASSERT_NE(at, std::string::npos);
    lf1.replace(at, 13, "\r\n 2 , 1B \r\n");
    std::ofstream(Data.ProjectBase + ".lf1", std::ios::binary) << lf1;
    RunInTrap(platform, Trap::RunTimeError, [&] { mnuStep_Click(Data, platform, windows); });
    EXPECT_EQ(platform.OnlyMessage(), "dam.lf1 の 3 行目「リフト番号」が「1B」です。0 から " + std::to_string(Data.MaxLift) +
                                          " の整数でなければなりません。\r「打設リフト」を入力し直してください。");
    EXPECT_FALSE(windows.IsOpen("frmStep"));
}

// The end date checked in a text editor and saved there with a typo: one
// message names the file, the line and the field, and the window opens
// with today's date, which its closing writes anew.  Today is the
// platform's, the date the window reads (here one the clock never shows
// again), not a second reading of the clock, which may have passed midnight.
TEST_F(ScheduleCommandsTest, StepCommandNamesAHandEditedEndDate) {
    WallWithSteps();
    platform.TodayDate = DateTime::FromDate(2024, 8, 15);
    const QDate today(2024, 8, 15);
    const struct {
        const char* Text;
        QDate Shown;
        bool Told;
    } cases[] = {
        {"2024/07/29\r\n", {2024, 7, 29}, false},
        {"", today, false},  // a project's first use
        {"2024/13/45\r\n", today, true},
        {"2024/07/29abc\r\n", today, true},
        {"abc\r\n", today, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        std::ofstream(Data.ProjectBase + ".wk9", std::ios::binary) << c.Text;
        mnuStep_Click(Data, platform, windows);
        auto* step = windows.Find<frmStep>("frmStep");
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->findChild<QDateEdit*>("DTPicker1")->date(), c.Shown);
        if (c.Told) {
            const auto& said = platform.Messages.front();
            ShotWithMessage(step, said.Text, said.Icon, said.Title, "frmStep-hand-edited-end-date");
            std::string text = c.Text;
            text.resize(text.size() - 2);
            EXPECT_EQ(platform.OnlyMessage(), "dam.wk9 の 1 行目「解析終了日」が「" + text +
                                                  "」です。日付（年/月/日）でなければなりません。\r解析終了日には今日の"
                                                  "日付を表示します。「解析ステップの設定」を閉じると、表示している解析"
                                                  "終了日で書きなおされます。");
        } else {
            EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
        }
        platform.Messages.clear();
        step->findChild<QPushButton*>("cmdCancel")->click();
        Settle();
        EXPECT_FALSE(windows.IsOpen("frmStep"));
        EXPECT_EQ(ReadWholeFile(Data.ProjectBase + ".wk9"),
                  c.Shown.toString("yyyy/MM/dd").toStdString() + "\r\n") << "written anew as shown";
    }
}

// After File Open nothing of the calendar is in memory: the rise command
// rebuilds it from the step files and shows the list.
TEST_F(ScheduleCommandsTest, RiseCommandAfterFileOpenRebuildsTheCalendar) {
    WallWithSteps();
    const int steps = Data.StepCount;
    const DateTime last = Data.StepDate(steps);
    Data.StepDate = Array<DateTime>();
    Data.StepHour.ReDim(Data.MaxStep);
    Data.StepCount = 0;
    Data.WorkFlow.Disable(WorkFlowItem::mnuSaveTempDat);
    mnuTemperatureRise_Click(Data, platform, windows);
    EXPECT_TRUE(platform.Messages.empty());
    auto* list = windows.Find<frmTempRiseList>("frmTempRiseList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Grid()->Model().rowCount(), steps + 1);
    EXPECT_EQ(Data.StepDate(steps), last);
    EXPECT_EQ(list->Grid()->CellText(steps, 6).toStdString(),
              FormatRight(45.5 * (1 - std::exp(-1.3205 * 28)), "#0.00", 6));
    list->findChild<QPushButton*>("cmdOK")->click();
    EXPECT_TRUE(Data.WorkFlow.IsEnabled(WorkFlowItem::mnuSaveTempDat));
}

TEST_F(ScheduleCommandsTest, RiseCommandWithTheCompositeModelShowsTheMessage) {
    WallWithSteps();
    Data.LiftData(1, 4) = Data.LiftData(1, 5) = Data.LiftData(1, 6) = Data.LiftData(1, 7) = 999;
    SaveLiftFiles(Data);
    Data.WorkFlow.Disable(WorkFlowItem::mnuSaveTempDat);
    mnuTemperatureRise_Click(Data, platform, windows);
    EXPECT_EQ(platform.OnlyMessage(), "複合水和発熱モデルでは、断熱温度上昇量は表示されません。\r次にお進みください。");
    EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::None);
    EXPECT_TRUE(Data.WorkFlow.IsEnabled(WorkFlowItem::mnuSaveTempDat));
    EXPECT_FALSE(windows.IsOpen("frmTempRiseList"));
}

TEST_F(ScheduleCommandsTest, WithoutStepFilesTheRiseAndAmbientCommandsOpenNothing) {
    MeshBlocks({{0, 0, 4000, 1000, 8, 2}});
    mnuTemperatureRise_Click(Data, platform, windows);
    mnuAmbient_Click(Data, platform, windows);
    ASSERT_EQ(platform.Messages.size(), 2u);
    EXPECT_EQ(platform.Messages[0].Text, "解析ステップの設定を行った後に、断熱温度上昇量の計算を行ってください。\r");
    EXPECT_EQ(platform.Messages[0].Title, "断熱温度上昇設定エラ－");
    EXPECT_EQ(platform.Messages[1].Text, "解析ステップの設定を行った後に、外気温の設定を行ってください。");
    EXPECT_EQ(platform.Messages[1].Title, "外気温設定エラ－");
    EXPECT_FALSE(windows.IsOpen("frmTempRiseList"));
    EXPECT_FALSE(windows.IsOpen("frmAmbient"));
}

TEST_F(ScheduleCommandsTest, AmbientAfterFileOpenPreviewsLiftOneFromTheStepFiles) {
    WallWithSteps();
    Data.StepDate = Array<DateTime>();
    Data.LiftData.ReDim(Data.MaxLift, 7);  // as reading the mesh leaves it
    Data.Latitude = 35.68;
    Data.Elevation = 5.3;
    mnuAmbient_Click(Data, platform, windows);
    QWidget* ambient = windows.Find("frmAmbient");
    ASSERT_NE(ambient, nullptr);
    // 1 July: m = 7 + 1/30, S = 0.076 m - 1.355, T = 0.68 S + 4.354 m - 6.007 - 0.0318.
    const double m = 7 + 1.0 / 30;
    const double t = 0.68 * (0.076 * m - 1.355) + 4.354 * m - 6.007 - 0.006 * 5.3;
    EXPECT_EQ(ambient->findChild<QLineEdit*>("txtAmbient")->text().toStdString(), FormatNumber(t, "0.0"));
    EXPECT_TRUE(StepTableInMemory(Data));
}

}  // namespace
