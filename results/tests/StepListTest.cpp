#include "results/StepList.h"

#include "ResultProject.h"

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
    EXPECT_EQ(platform.OnlyMessage(), "Error Number =  53\rFile not found\rp.csp");
    EXPECT_FALSE(list.HasStep(0));

    platform.Messages.clear();
    Data.DisplayMode = "Temperature";  // not a word of the result window
    EXPECT_FALSE(ReadStepList(list, Data, platform));
    EXPECT_TRUE(platform.Messages.empty());
}

}  // namespace
