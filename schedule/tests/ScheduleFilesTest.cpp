/*
 * Checks that the schedule's work files read back to the data they were written from, and that
 * unfit files are refused. CreateTimeStep writes .wk4 with the placings, end date and element
 * lifts, and .wk5 with the step table; RebuildStepDate joins the two into the dated step table.
 * The end date has a file of its own, .wk9. Many tests feed the readers from string streams to
 * control each line.
 */
#include "ScheduleTestSupport.h"

#include "platform/RunTime.h"
#include "schedule/ScheduleFiles.h"
#include "project/WorkFileRows.h"
#include "schedule/TimeStep.h"

#include <sstream>

namespace {

using ScheduleFiles = ScheduleTest;

TEST_F(ScheduleFiles, RebuiltStepTableEqualsTheGeneratedOneForEveryScheme) {
    struct Case {
        const char* name;
        int pattern;
        std::vector<Ymd> lifts;
        DateTime end;
    } cases[] = {
        {"normal", StepScheme::Normal, {{2026, 4, 1}, {2026, 4, 4}, {2026, 4, 4}}, D(2026, 5, 20)},
        {"detailed", StepScheme::Detailed, {{2026, 12, 30}, {2027, 1, 2}}, D(2027, 1, 12)},
        {"super-detailed", StepScheme::SuperDetailed, {{2024, 2, 28}}, DateTime::FromParts(2024, 3, 2, 13, 30, 0)},
        {"manual", StepScheme::Manual, {{2026, 4, 1}, {2026, 4, 2}}, D(2026, 4, 9)},
        {"composite model", StepScheme::CompositeModel, {{2026, 7, 1}, {2026, 7, 1}, {2026, 7, 3}}, D(2026, 7, 10)},
    };
    // The preset schemes write their own increments into StepInterval, so the rows are filled
    // again for each case; the manual case is the one that builds from them. The smallest is 0.2
    // (row 2), within the allowed range from 0.1 h.
    for (const auto& c : cases) {
        // Half hours and odd tenths, so that step dates round both ways.
        for (int k = 1; k <= 24; ++k) Data.StepInterval(k) = 0.1 * k + 0.5 * (k % 2);  // 0.6, 0.2, 0.8 ...
        // Two elements, in the first lift and the last.
        SetLifts(c.lifts, {1, static_cast<int>(c.lifts.size())});
        Data.StepPattern = c.pattern;
        CreateTimeStep(Data, c.end);

        // The new block knows only its defaults and the project path, so what matches below was
        // read from the files.
        ProgramData rebuilt;
        SetDefaults(rebuilt);
        rebuilt.ProjectBase = Data.ProjectBase;
        RebuildStepDate(rebuilt);
        EXPECT_EQ(rebuilt.LiftCount, Data.LiftCount) << c.name;
        EXPECT_EQ(rebuilt.StepCount, Data.StepCount) << c.name;
        EXPECT_TRUE(rebuilt.LiftDate == Data.LiftDate) << c.name;
        // Exact equality is possible because the hours have at most two decimals, as many as .wk5
        // prints.
        EXPECT_TRUE(rebuilt.StepHour == Data.StepHour) << c.name;
        EXPECT_TRUE(rebuilt.StepDate == Data.StepDate) << c.name;
        EXPECT_TRUE(rebuilt.LiftTable == Data.LiftTable) << c.name;
        // The rebuild leaves the element lifts alone, although .wk4 lists them.
        EXPECT_FALSE(rebuilt.ElementLift.IsAllocated()) << c.name;
    }
}

TEST_F(ScheduleFiles, RebuildRefusesFilesThatDoNotBelongTogether) {
    SetLifts({{2026, 4, 1}});
    Data.StepPattern = StepScheme::Normal;
    CreateTimeStep(Data, D(2026, 4, 3));
    const std::string wk5 = File(".wk5");
    SetLifts({{2026, 4, 1}, {2026, 4, 2}});
    CreateTimeStep(Data, D(2026, 4, 3));
    const Array<double> hours = Data.StepHour;

    // The new .wk4 has two placings and the kept .wk5 only one, so the pair must be refused with
    // the table in memory unchanged.
    std::istringstream wk4(File(".wk4")), oldWk5(wk5);
    EXPECT_THROW(RebuildStepDate(wk4, oldWk5, Data), UserMessageError);
    EXPECT_TRUE(Data.StepHour == hours);

    // The text stops after the placing of lift 1, where the end date should follow.
    std::istringstream shortWk4(" 1 \r\n2026/04/01\r\n"), anyWk5(wk5);
    try {
        RebuildStepDate(shortWk4, anyWk5, Data);
        FAIL();
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.Number(), Err::InputPastEnd);
    }
    EXPECT_TRUE(Data.StepHour == hours);
}

TEST_F(ScheduleFiles, LiftDateFileReadsBackWhole) {
    std::istringstream in(" 2 \r\n2026/04/01\r\n2026/04/04\r\n2026/04/11 06:00\r\n 1 \r\n 2 \r\n 0 \r\n");
    // The file does not carry the number of elements, so it must be set before reading. The end
    // date goes into LiftDate one past the last lift, here entry 3.
    Data.ElementCount = 3;
    ReadLiftDateFile(in, Data);
    EXPECT_EQ(Data.LiftCount, 2);
    EXPECT_EQ(Data.LiftDate.UBound(), 3);
    EXPECT_EQ(Data.LiftDate(2), D(2026, 4, 4));
    EXPECT_EQ(Data.LiftDate(3), D(2026, 4, 11, 6));
    EXPECT_EQ(Data.ElementLift(1), 1);
    EXPECT_EQ(Data.ElementLift(2), 2);
    EXPECT_EQ(Data.ElementLift(3), 0);

    // A date in some other form does not read as a date: named by its line and field.
    std::istringstream bad(" 1 \r\n4/1/2026\r\n2026/04/11\r\n");
    try {
        ReadLiftDateFile(bad, Data);
        FAIL();
    } catch (const WorkFileError& e) {
        EXPECT_EQ(e.Text(), "2 行目「リフト1 の打設日」が「4/1/2026」です。日付（年/月/日）でなければなりません。");
    }
}

TEST_F(ScheduleFiles, StepTableFileReadsCountsPlacingsAndHours) {
    // After the lift and step counts comes one row of three numbers per lift, then the hours of
    // steps 0 to 3. Lift 2 starts at step 2, which is 24 h.
    std::istringstream in("    2\r\n    3\r\n    0    0    0\r\n    2    0    0\r\n"
                          " 0.00\r\n 0.24\r\n24.00\r\n100.50\r\n");
    ReadStepTableFile(in, Data);
    EXPECT_EQ(Data.LiftCount, 2);
    EXPECT_EQ(Data.StepCount, 3);
    EXPECT_EQ(Data.LiftTable(2, 1), 2);
    EXPECT_EQ(Data.StepHour(1), 0.24);
    EXPECT_EQ(Data.StepHour(3), 100.5);
    // The array reaches to the full capacity, not just to the 3 steps read.
    EXPECT_EQ(Data.StepHour.UBound(), Data.MaxStep);

    // One step over the capacity of 10000; no hours follow, so the count itself has to be refused.
    std::istringstream tooLong("    1\r\n10001\r\n    0    0    0\r\n");
    EXPECT_THROW(ReadStepTableFile(tooLong, Data), UserMessageError);
}

TEST_F(ScheduleFiles, EndDateFileKeepsTheDateAcrossSessions) {
    EXPECT_FALSE(LoadEndDate(Data).has_value());  // first use of a project
    SaveEndDate(Data, D(2026, 9, 30));
    // Midnight is written as the date alone; another time of day adds hours and minutes, as 18:45
    // below.
    EXPECT_EQ(File(".wk9"), "2026/09/30\r\n");
    EXPECT_EQ(LoadEndDate(Data), D(2026, 9, 30));
    SaveEndDate(Data, DateTime::FromParts(2026, 10, 1, 18, 45, 0));
    EXPECT_EQ(File(".wk9"), "2026/10/01 18:45\r\n");
    EXPECT_EQ(LoadEndDate(Data), DateTime::FromParts(2026, 10, 1, 18, 45, 0));

    // An empty, blank or unreadable file counts as no saved date and raises nothing.
    for (const char* text : {"", "\r\n", "not a date\r\n"}) {
        std::istringstream in(text);
        EXPECT_FALSE(ReadEndDateFile(in).has_value()) << text;
    }
}

}  // namespace
