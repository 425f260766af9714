// The step list and the temperature-rise list, offscreen.
#include "ScheduleWindowTest.h"

#include "platform/ReadOnlyTable.h"
#include "schedule/ScheduleFiles.h"
#include "schedule/StepLists.h"
#include "schedule/frmStep.h"

namespace {

// Fixture that fills the step table directly, without CreateTimeStep, so a test controls each
// increment shown. The lists are opened through the window registry under the names by which they
// can be found again, and the helpers read cells and headers from the table's model.
class StepListsTest : public ScheduleWindowTest {
protected:
    // Steps of the given increments from 1 July 2024 0:00, with their dates.
    void Steps(const std::vector<double>& increments) {
        Data.StepCount = static_cast<int>(increments.size());
        Data.StepHour.ReDim(Data.StepCount);
        Data.StepDate.ReDim(Data.StepCount);
        const DateTime start = DateTime::FromDate(2024, 7, 1);
        Data.StepDate(0) = start;
        for (int s = 1; s <= Data.StepCount; ++s) {
            // StepHour(0) is not assigned here; the running sum starts from what ReDim leaves,
            // which the first list row shows as 0.00.
            Data.StepHour(s) = Data.StepHour(s - 1) + increments[s - 1];
            // Each date comes from the start plus the total hours, so no rounding of an earlier
            // date carries over.
            Data.StepDate(s) = start.AddHours(Data.StepHour(s));
        }
    }
    frmStepList* OpenStepList() {
        return windows.Open<frmStepList>("frmStepList", [this] { return new frmStepList(Data, platform, windows); });
    }
    frmTempRiseList* OpenRiseList() {
        return windows.Open<frmTempRiseList>("frmTempRiseList", [this] { return new frmTempRiseList(Data, platform); });
    }
    // Row numbers leave out the header, so row n shows step n.
    static QStringList Row(const ReadOnlyTable* grid, int row) {
        QStringList cells;
        for (int c = 0; c < grid->Model().columnCount(); ++c) cells << grid->CellText(row, c);
        return cells;
    }
    static QStringList Titles(const ReadOnlyTable* grid) {
        QStringList titles;
        for (int c = 0; c < grid->Model().columnCount(); ++c)
            titles << grid->Model().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        return titles;
    }
};

TEST_F(StepListsTest, FortyOneStepsGiveAHeaderAndFortyTwoRows) {
    std::vector<double> increments(41, 24.0);
    // The second increment belongs to step 2, which lands on 24.24 h. Its hour column still shows
    // 0, since 0.24 h does not reach the next hour.
    increments[1] = 0.24;
    Steps(increments);
    frmStepList* list = OpenStepList();
    const ReadOnlyTable* grid = list->Grid();
    // The model does not count the header as a row, hence the 1 added to the 42 steps from 0 to
    // 41.
    EXPECT_EQ(1 + grid->Model().rowCount(), 43) << "header and steps 0 to 41";
    EXPECT_EQ(Titles(grid), QString::fromUtf8("ステップ,経過時間(h),時間増分(h),年,月,日,時").split(','));
    EXPECT_EQ(Row(grid, 0), QStringList({" 0", "0.00", "0.00", "2024", "7", "1", "0"}));
    EXPECT_EQ(Row(grid, 1), QStringList({" 1", "24.00", "24.00", "2024", "7", "2", "0"}));
    EXPECT_EQ(Row(grid, 2), QStringList({" 2", "24.24", "0.24", "2024", "7", "2", "0"}));
    EXPECT_EQ(grid->CellText(41, 0), " 41");
    EXPECT_TRUE(list->findChild<QPushButton*>("cndOK")->isEnabled());
    EXPECT_TRUE(platform.Messages.empty());
    Activate(list);
    Shot(list, "frmStepList");
}

TEST_F(StepListsTest, OkOfTheStepListClosesTheStepWindowAndKeepsItsDate) {
    // The step window takes its lift count from the largest element lift, so one element in lift 1
    // is enough for one placing.
    Data.ElementCount = 1;
    Data.ElementLift.ReDim(1);
    Data.ElementLift(1) = 1;
    Data.LiftData(1, 1) = 2024, Data.LiftData(1, 2) = 7, Data.LiftData(1, 3) = 1;
    auto* step = windows.Open<frmStep>("frmStep", [this] { return new frmStep(Data, platform, windows); });
    // The end date must lie after the last placing, here 1 July, or the build is refused and no
    // list opens.
    step->findChild<QDateEdit*>("DTPicker1")->setDate(QDate(2024, 7, 20));
    step->findChild<QPushButton*>("cmdAuto_2")->click();
    auto* list = windows.Find<frmStepList>("frmStepList");
    ASSERT_NE(list, nullptr);
    // This click puts the table into use. Both windows close, the ambient menu is enabled, and the
    // closing step window writes its end date to .wk9.
    list->findChild<QPushButton*>("cndOK")->click();
    // The pointers step and list are not used past this point; the checks ask the registry by name
    // instead.
    ReleaseClosed();
    EXPECT_FALSE(windows.IsOpen("frmStep"));
    EXPECT_FALSE(windows.IsOpen("frmStepList"));
    EXPECT_TRUE(Data.WorkFlow.IsEnabled(WorkFlowItem::mnuAmbient));
    EXPECT_EQ(File(".wk9"), "2024/07/20\r\n");
}

TEST_F(StepListsTest, WithoutAStepTableTheListSaysSoAndCannotBeAccepted) {
    // A step count without step hours and dates does not pass for a table.
    Data.StepCount = 5;
    frmStepList* list = OpenStepList();
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(platform.Messages[0].Text, "タイムステップが正常に設定されていません。\rもう一度設定をやりなおしてください。");
    EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Exclamation);
    EXPECT_EQ(list->Grid()->Model().rowCount(), 0);
    EXPECT_EQ(list->Grid()->Model().columnCount(), 7) << "the headers stay";
    EXPECT_FALSE(list->findChild<QPushButton*>("cndOK")->isEnabled());

    // The step list's message stays in the record, so the rise list's own message is the second
    // one.
    frmTempRiseList* rise = OpenRiseList();
    ASSERT_EQ(platform.Messages.size(), 2u);
    EXPECT_EQ(platform.Messages[1].Text, "解析ステップの設定を行った後に、断熱温度上昇量の計算を行ってください。\r");
    EXPECT_EQ(platform.Messages[1].Title, "断熱温度上昇設定エラ－");
    EXPECT_FALSE(rise->findChild<QPushButton*>("cmdOK")->isEnabled());
}

TEST_F(StepListsTest, RiseListHasAColumnPerLiftInItsFormats) {
    Steps({0.24, 24, 24});
    Data.LiftCount = 3;
    // HeatRise is indexed by step, then lift. Six fixed columns precede the lifts, so lift 1 is
    // column 6 and lift 3 column 8, nine columns in all.
    Data.HeatRise.ReDim(Data.StepCount, 3);
    Data.HeatRise(2, 1) = 5.5;
    Data.HeatRise(3, 3) = 123.456;
    frmTempRiseList* list = OpenRiseList();
    const ReadOnlyTable* grid = list->Grid();
    EXPECT_EQ(grid->Model().columnCount(), 9);
    EXPECT_EQ(Titles(grid), QString::fromUtf8("ステップ,経過時間(h),年,月,日,時,リフト  1,リフト  2,リフト  3").split(','));
    // The hours here have no leading zero, unlike the 0.24 of the step list.
    EXPECT_EQ(Row(grid, 1), QStringList({" 1", " .24", "2024", "7", "1", "0", "  0.00", "  0.00", "  0.00"}));
    EXPECT_EQ(grid->CellText(2, 6), "  5.50");
    EXPECT_EQ(grid->CellText(3, 8), "123.46") << "wider values are not cut";
    EXPECT_EQ(grid->CellText(3, 1), " 48.24");
    // Accepting the rise list is what enables the menu item checked next.
    list->findChild<QPushButton*>("cmdOK")->click();
    EXPECT_TRUE(Data.WorkFlow.IsEnabled(WorkFlowItem::mnuSaveTempDat));
}

}  // namespace
