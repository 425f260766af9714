#include "results/StepList.h"

#include "ResultProject.h"
#include "results/ResultView.h"

namespace {

using namespace result_files;

TEST_F(ResultProjectTest, TheFEMModesListTheStepsOfTheSchedule) {
    WriteAll();
    Data.DisplayMode = "FEMStressColor";
    StepList list;
    ASSERT_TRUE(ReadStepList(list, Data, platform));
    EXPECT_EQ(list.LiftCount, 2);
    EXPECT_EQ(list.StepCount, 8);
    EXPECT_EQ(list.StepsRead, 9);
    for (int s = 0; s <= 8; ++s) {
        EXPECT_EQ(list.StepHour(s), deck_text::StepHourOf(s));
        EXPECT_EQ(list.StepDayList(s), deck_text::StepHourOf(s) / 24);
        EXPECT_EQ(list.StepDateList(s, 1), 2024);
        EXPECT_EQ(list.StepDateList(s, 2), 4);
        EXPECT_EQ(list.StepDateList(s, 3), deck_text::DayOf(s));
        EXPECT_EQ(list.StepDateList(s, 4), deck_text::HourOf(s));  // "06.00" reads as 6
    }
    EXPECT_TRUE(platform.Messages.empty());
}

TEST_F(ResultProjectTest, TheCPModesListTheStepsOfTheSectionsStepWindow) {
    WriteAll();
    Data.DisplayMode = "CPMCrackIndex";
    StepList list;
    ASSERT_TRUE(ReadStepList(list, Data, platform));
    EXPECT_EQ(list.StepCount, 7);
    for (int k = 0; k <= 7; ++k) {
        EXPECT_EQ(list.StepHour(k), CPHourOf(k));
        EXPECT_EQ(list.StepDayList(k), CPHourOf(k) / 24);
        EXPECT_EQ(list.StepDateList(k, 1), 2024);
        EXPECT_EQ(list.StepDateList(k, 3), 1 + k / 4);
        EXPECT_EQ(list.StepDateList(k, 4), 6 * k % 24);
    }
}

TEST_F(ResultProjectTest, AStepListThatDoesNotReadIsReportedAndOffersNoStep) {
    WriteAll();
    Data.DisplayMode = "FEMThermalColor";
    const std::string stp = deck_text::Schedule(2, 8);
    Write(".stp", stp.substr(0, stp.rfind(" 2024")));  // the last step cut in its date
    StepList list;
    EXPECT_FALSE(ReadStepList(list, Data, platform));
    EXPECT_EQ(platform.OnlyMessage(), "Error Number =  62\rInput past end of file\rp.stp の 15 行目");  // step 8's line
    EXPECT_EQ(list.StepsRead, 0);
    EXPECT_FALSE(list.HasStep(0));
    EXPECT_FALSE(list.Whole);

    platform.Messages.clear();
    Remove(".csp");
    Data.DisplayMode = "CPMStressColor";
    EXPECT_FALSE(ReadStepList(list, Data, platform));
    EXPECT_EQ(platform.OnlyMessage(), "ファイルが見つかりません。\rp.csp");
    EXPECT_FALSE(list.HasStep(0));

    platform.Messages.clear();
    Data.DisplayMode = "Temperature";  // not a word of the result window
    EXPECT_FALSE(ReadStepList(list, Data, platform));
    EXPECT_TRUE(platform.Messages.empty());
}

// A run of one lift placed at step 0 (27 nodes, 16 elements) over two steps
// of 1 h and 24 h, its ages as ".tmp" writes them (three decimals): which
// step lists may label its records.
TEST(StepsOfRunTest, TheListMustHaveTheRunsStepsLiftsAndHoursToTheFilesRounding) {
    auto run = [](const char* mode) {
        ResultView view;
        view.DisplayMode = mode;
        view.LiftCount = 1;
        view.StepCount = 2;
        view.LiftTable.ReDim(2, 3);
        view.LiftTable(1, 2) = 27;
        view.LiftTable(1, 3) = 16;
        view.LiftTable(2, 1) = 2;
        view.StepDay.ReDim(2);
        view.StepDay(1) = 0.042;  // 1 h
        view.StepDay(2) = 1.0;
        return view;
    };
    auto list = [](int steps, double lastHour, int placing = 0, int elements = 16) {
        StepList l;
        l.Whole = true;
        l.LiftCount = 1;
        l.StepCount = steps;
        l.LiftTable.ReDim(1, 3);
        l.LiftTable(1, 1) = placing;
        l.LiftTable(1, 2) = 27;
        l.LiftTable(1, 3) = elements;
        l.StepDayList.ReDim(steps);
        for (int s = 1; s <= steps; ++s) l.StepDayList(s) = (s == steps ? lastHour : 1.0) / 24;
        return l;
    };
    const struct {
        const char* Name;
        const char* Mode;
        StepList List;
        bool Agrees;
    } cases[] = {
        {"the run's own list", "FEMThermalColor", list(2, 24), true},
        {"the last step 5 min later, rounded away", "FEMThermalColor", list(2, 24 + 1.0 / 12), true},
        {"the last step 1 h later", "FEMThermalColor", list(2, 25), false},
        {"one step more", "FEMThermalColor", list(3, 24), false},
        {"the lift placed at step 1", "FEMThermalColor", list(2, 24, 1), false},
        {"a lift of 15 elements", "FEMThermalColor", list(2, 24, 0, 15), false},
        {"any list under the mesh", "FEMThermalMesh", list(3, 25), true},
    };
    for (const auto& c : cases) EXPECT_EQ(StepsOfRun(c.List, run(c.Mode)), c.Agrees) << c.Name;
    StepList unread = list(2, 24);
    unread.Whole = false;
    EXPECT_FALSE(StepsOfRun(unread, run("FEMThermalColor"))) << "a list not read whole";
}

}  // namespace
