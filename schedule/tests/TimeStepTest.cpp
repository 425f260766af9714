/*
 * Checks how the placing dates, the end date and a scheme of increments become the table of
 * analysis steps. Each test describes lifts in the data block, picks a scheme and calls
 * CreateTimeStep, which fills the step hours, step dates and first step of each lift, and writes
 * .wk4 and .wk5. The increments start over at each placing, and the last step before a placing or
 * the end is cut to land on it. A refused or failed build must leave the earlier table as it was.
 * DateToStep then looks up steps by day in the finished table.
 */
#include "ScheduleTestSupport.h"

#include "platform/RunTime.h"
#include "schedule/TimeStep.h"

#include <cstdio>
#include <set>

namespace {

using TimeStep = ScheduleTest;

// Ends each line with CR LF, the last one included, so the result can be compared with a whole
// file.
std::string Lines(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\r\n";
    return s;
}

// Formats an hour as .wk5 holds it: at least five characters with two decimals, so 0 becomes "
// 0.00" while 240 widens to "240.00".
std::string HourLine(double h) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%5.2f", h);
    return buf;
}

// The second placing is 72 h after the first. The increments 1, 2, 3, 6 and 12 h reach it at step
// 18, and the scheme then begins again with 1 h at step 19. Its 23 further steps bring the table
// to step 41 at 240 h.
TEST_F(TimeStep, DetailedSchemeOverTwoLiftsRestartsAtTheSecondPlacing) {
    SetLifts({{2026, 4, 1}, {2026, 4, 4}}, {1, 2, 2});
    Data.StepPattern = StepScheme::Detailed;
    CreateTimeStep(Data, D(2026, 4, 11));

    const std::vector<double> expected = {0,  1,  2,  3,  4,  6,  8,  10,  12,  15,  18,  21,  24,  30,
                                          36, 42, 48, 60, 72, 73, 74, 75,  76,  78,  80,  82,  84,  87,
                                          90, 93, 96, 102, 108, 114, 120, 132, 144, 156, 168, 192, 216, 240};
    EXPECT_EQ(Data.StepCount, 41);
    EXPECT_EQ(Hours(), expected);
    // Column 1 of LiftTable is the step at which the lift is placed.
    EXPECT_EQ(Data.LiftTable(1, 1), 0);
    EXPECT_EQ(Data.LiftTable(2, 1), 18);
    EXPECT_EQ(Data.LiftTable.UBound(1), 2);
    EXPECT_EQ(Data.LiftDate(1), D(2026, 4, 1));
    EXPECT_EQ(Data.LiftDate(2), D(2026, 4, 4));
    // One entry past the last lift holds the end date.
    EXPECT_EQ(Data.LiftDate(3), D(2026, 4, 11));
    EXPECT_EQ(Data.StepDate(0), D(2026, 4, 1));
    EXPECT_EQ(Data.StepDate(19), D(2026, 4, 4, 1));
    EXPECT_EQ(Data.StepDate(41), D(2026, 4, 11));
    EXPECT_EQ(Data.StepInterval(5), 2.0);  // the preset is kept for a later manual table

    // .wk5 holds both counts, one row of three numbers per lift and then the hours of steps 0 to
    // 41, which makes 42 hour lines.
    std::vector<std::string> wk5 = {"    2", "   41", "    0    0    0", "   18    0    0"};
    for (double h : expected) wk5.push_back(HourLine(h));
    EXPECT_EQ(File(".wk5"), Lines(wk5));
    EXPECT_EQ(wk5.back(), "240.00");
    // The lifts of the three elements follow the end date, one per line.
    EXPECT_EQ(File(".wk4"), Lines({" 2 ", "2026/04/01", "2026/04/04", "2026/04/11", " 1 ", " 2 ", " 2 "}));
}

// Compares only the end of each table, where a scheme runs past its 24 rows or is cut at the end
// date. The super-detailed case has 24 rows to 84 h and three steps of 12 h, so 27 steps.
TEST_F(TimeStep, PresetSchemesOverOneLift) {
    struct Case {
        const char* name;
        int pattern;
        int days;
        std::vector<double> tail;  // the last hours of the table
        int stepCount;
    } cases[] = {
        // After its 24 rows (192 h) the detailed scheme goes on every 24 h.
        {"detailed, 10 days", StepScheme::Detailed, 10, {168, 192, 216, 240}, 26},
        // The last step is cut to 24 h instead of the 48 h that was due.
        {"normal, 9 days", StepScheme::Normal, 9, {1,  3,  6,  9,   12,  18,  24,  30,  36, 42,
                                                   48, 60, 72, 96, 120, 144, 168, 192, 216},
         19},
        // The super-detailed scheme covers 84 h, then steps 12 h, not 6 h.
        {"super-detailed, 5 days", StepScheme::SuperDetailed, 5, {78, 84, 96, 108, 120}, 27},
    };
    for (const auto& c : cases) {
        SetLifts({{2026, 1, 10}});
        Data.StepPattern = c.pattern;
        CreateTimeStep(Data, D(2026, 1, 10 + c.days));
        const auto hours = Hours();
        // Without this the subtraction below could step in front of the first hour.
        ASSERT_GE(hours.size(), c.tail.size()) << c.name;
        EXPECT_EQ(std::vector<double>(hours.end() - static_cast<long>(c.tail.size()), hours.end()), c.tail) << c.name;
        EXPECT_EQ(Data.StepCount, c.stepCount) << c.name;
    }
}

// A day holds 24 / 0.24 = 100 steps. The exact comparisons demand hours free of accumulated error,
// since 0.24 has no exact binary form and adding it up step by step can drift.
TEST_F(TimeStep, CompositeModelStepsEndExactlyOnTheDay) {
    SetLifts({{2026, 7, 1}});
    Data.StepPattern = StepScheme::CompositeModel;
    CreateTimeStep(Data, D(2026, 7, 2));

    EXPECT_EQ(Data.StepCount, 100);
    EXPECT_EQ(Data.StepHour(100), 24.0);
    EXPECT_EQ(Data.StepHour(99), 23.76);
    EXPECT_EQ(Data.StepDate(100), D(2026, 7, 2));
    EXPECT_EQ(Data.StepDate(2), D(2026, 7, 1, 0));  // 0.48 h
    EXPECT_EQ(Data.StepDate(3), D(2026, 7, 1, 1));  // 0.72 h
    // Every step is a distinct hour in the step table file.
    const std::string wk5 = File(".wk5");
    // Equal texts collapse in the set, so 101 entries prove that two decimals still tell steps 0
    // to 100 apart.
    std::set<std::string> printed;
    for (int s = 0; s <= 100; ++s) printed.insert(HourLine(Data.StepHour(s)));
    EXPECT_EQ(printed.size(), 101u);
    EXPECT_NE(wk5.find("23.76\r\n24.00\r\n"), std::string::npos);
    // Drift could leave a tiny extra step before the end, which would print as a second 24.00.
    EXPECT_EQ(wk5.find("24.00\r\n24.00"), std::string::npos);
}

// Lift 2 comes after 48 h, or 200 steps, and lift 3 after 72 h, or 300. From step 305 the
// remaining 48 h add 200 steps, which ends the table at 505.
TEST_F(TimeStep, CompositeModelPlacesEveryLiftOnAMultipleOfFiveSteps) {
    SetLifts({{2026, 7, 1}, {2026, 7, 3}, {2026, 7, 4}, {2026, 7, 4}});
    Data.StepPattern = StepScheme::CompositeModel;
    CreateTimeStep(Data, D(2026, 7, 6));
    EXPECT_EQ(Data.LiftTable(2, 1), 200);
    EXPECT_EQ(Data.LiftTable(3, 1), 300);
    // Placed the same day as lift 4, lift 3 gets five steps of zero length
    // instead of one, so that lift 4 too starts on a kept step.
    EXPECT_EQ(Data.LiftTable(4, 1), 305);
    for (int s = 300; s <= 305; ++s) EXPECT_EQ(Data.StepHour(s), 72.0) << s;
    EXPECT_EQ(Data.StepHour(306), 72.24);
    EXPECT_EQ(Data.StepCount, 505);
    EXPECT_EQ(Data.StepHour(505), 120.0);
}

// The zero-length step gives lift 2 a first step of its own, 1 instead of 0, though both start at
// hour 0. The 1 h increment of the scheme then comes at step 2.
TEST_F(TimeStep, TwoLiftsOnTheSameDayGiveOneZeroLengthStep) {
    SetLifts({{2026, 5, 5}, {2026, 5, 5}});
    Data.StepPattern = StepScheme::Normal;
    CreateTimeStep(Data, D(2026, 5, 6));
    EXPECT_EQ(Data.LiftTable(1, 1), 0);
    EXPECT_EQ(Data.LiftTable(2, 1), 1);
    EXPECT_EQ(Data.StepHour(1), 0.0);
    EXPECT_EQ(Data.StepDate(1), D(2026, 5, 5));
    EXPECT_EQ(Data.StepHour(2), 1.0);
    EXPECT_EQ(Data.StepHour(Data.StepCount), 24.0);
}

// A preset run stores its increments in StepInterval, and a manual run reads all 24 rows from
// there. The composite scheme overwrites row 1 only, so the manual table begins 0.24, then 0.24 +
// 2 = 2.24, then 2.24 + 3 = 5.24.
TEST_F(TimeStep, ManualTableTakesUntypedRowsFromTheLastScheme) {
    SetLifts({{2026, 3, 1}});
    Data.StepPattern = StepScheme::Normal;
    CreateTimeStep(Data, D(2026, 3, 31));
    Data.StepPattern = StepScheme::CompositeModel;  // leaves rows 2..24 of the normal scheme
    CreateTimeStep(Data, D(2026, 3, 2));
    EXPECT_EQ(Data.StepInterval(1), 0.24);
    EXPECT_EQ(Data.StepInterval(2), 2.0);

    Data.StepPattern = StepScheme::Manual;
    CreateTimeStep(Data, D(2026, 3, 31));
    const auto hours = Hours();
    const std::vector<double> head = {0, 0.24, 2.24, 5.24, 8.24, 11.24, 17.24};
    EXPECT_EQ(std::vector<double>(hours.begin(), hours.begin() + 7), head);
    // After row 24 (48 h) the manual scheme goes on with row 24.
    EXPECT_EQ(hours[24], 479.24);
    EXPECT_EQ(hours[25], 527.24);
    // Five more steps of 48 h after row 24 reach 719.24, and the last one is cut to 0.76 h to end
    // on day 30.
    EXPECT_EQ(hours.back(), 720.0);

    Data.StepInterval(1) = 5.0;
    CreateTimeStep(Data, D(2026, 3, 31));
    EXPECT_EQ(Data.StepHour(1), 5.0);
    EXPECT_EQ(Data.StepInterval(1), 5.0);  // a manual run stores nothing
}

// Half hours round up, not to the even hour: 0.5 gives 1 and 2.5 gives 3. Different steps can
// therefore share a date, as 1.5 h and 2.0 h do, while StepHour keeps the unrounded value.
TEST_F(TimeStep, StepDateCarriesTheNearestWholeHour) {
    SetLifts({{2026, 3, 1}});
    for (int k = 1; k <= 24; ++k) Data.StepInterval(k) = 0.5;
    Data.StepInterval(2) = 1.0;  // steps at 0.5, 1.5, 2.0, 2.5, 3.0, 3.5 ...
    Data.StepPattern = StepScheme::Manual;
    CreateTimeStep(Data, D(2026, 3, 2));
    EXPECT_EQ(Data.StepHour(2), 1.5);
    EXPECT_EQ(Data.StepDate(1), D(2026, 3, 1, 1));  // 0.5 h rounds up
    EXPECT_EQ(Data.StepDate(2), D(2026, 3, 1, 2));  // 1.5 h
    EXPECT_EQ(Data.StepDate(3), D(2026, 3, 1, 2));  // 2.0 h
    EXPECT_EQ(Data.StepDate(4), D(2026, 3, 1, 3));  // 2.5 h
}

// From midnight on 1 March to 13:30 the next day are 24 + 13 = 37 whole hours. The half hour is
// dropped from the step table but kept in LiftDate and .wk4.
TEST_F(TimeStep, EndDateWithATimeOfDayEndsOnItsHour) {
    SetLifts({{2026, 3, 1}});
    Data.StepPattern = StepScheme::Detailed;
    CreateTimeStep(Data, DateTime::FromParts(2026, 3, 2, 13, 30, 0));
    EXPECT_EQ(Data.StepHour(Data.StepCount), 37.0);  // hour boundaries passed
    EXPECT_EQ(Data.LiftDate(2), DateTime::FromParts(2026, 3, 2, 13, 30, 0));
    EXPECT_NE(File(".wk4").find("\r\n2026/03/02 13:30\r\n"), std::string::npos);
}

// 100 days are 2400 h, and 2400 / 0.24 is exactly the 10000 steps allowed. The refusal cases below
// try 101 days.
TEST_F(TimeStep, CapacityIsReachedExactlyAndNotExceeded) {
    SetLifts({{2026, 1, 1}});
    Data.StepPattern = StepScheme::CompositeModel;
    CreateTimeStep(Data, D(2026, 1, 1).AddDays(100));  // 10000 steps of 0.24 h
    EXPECT_EQ(Data.StepCount, Data.MaxStep);
    EXPECT_EQ(Data.StepHour(10000), 2400.0);
}

// One refused build: setup changes the data block through the fixture, end is the end date passed
// in, and text is what the message must begin with.
struct Refusal {
    const char* name;
    std::function<void(ScheduleTest&)> setup;
    DateTime end;
    std::string text;  // the start of the message
};

TEST_F(TimeStep, RefusalsChangeNothingAndWriteNothing) {
    // An earlier table and its files, which a refusal must leave alone.
    SetLifts({{2026, 6, 1}});
    Data.StepPattern = StepScheme::Normal;
    CreateTimeStep(Data, D(2026, 6, 3));
    // What the earlier build left in the files and in memory, compared again after each refusal.
    const std::string wk4 = File(".wk4"), wk5 = File(".wk5");
    const auto hours = Hours();
    const Array<double> interval = Data.StepInterval;

    // An impossible date such as 30 February is reported like a missing one. The end date is
    // judged by its day, so 23:00 on the day of the last placing is still too early.
    const Refusal refusals[] = {
        {"no lift", [](ScheduleTest& t) { t.Data.LiftCount = 0; }, D(2026, 7, 1), "打設リフトが設定されていません。"},
        {"lift without a date", [](ScheduleTest& t) { t.SetLifts({{2026, 6, 1}, {0, 0, 0}}); }, D(2026, 7, 1),
         "リフト 2 の打設日が設定されていません。"},
        {"impossible date", [](ScheduleTest& t) { t.SetLifts({{2026, 2, 30}}); }, D(2026, 7, 1),
         "リフト 1 の打設日が設定されていません。"},
        {"placings out of order", [](ScheduleTest& t) { t.SetLifts({{2026, 6, 5}, {2026, 6, 4}}); }, D(2026, 7, 1),
         "リフト 2 の打設日が前リフトの打設日より前になっています。"},
        {"end on the last placing day", [](ScheduleTest& t) { t.SetLifts({{2026, 6, 1}, {2026, 6, 9}}); },
         D(2026, 6, 9, 23), "解析終了日が打設日よりも前になっています。"},
        {"zero manual increment",
         [](ScheduleTest& t) {
             t.SetLifts({{2026, 6, 1}});
             t.Data.StepPattern = StepScheme::Manual;
             // Row 5 lies inside the table and row 24 of the next case at its end, so both show
             // that the check covers more than the first rows.
             t.Data.StepInterval(5) = 0;
         },
         D(2026, 7, 1), "Step.  5 の時間増分は 0.1～1000000 の範囲で入力してください。"},
        {"negative last manual increment",
         [](ScheduleTest& t) {
             t.SetLifts({{2026, 6, 1}});
             t.Data.StepPattern = StepScheme::Manual;
             t.Data.StepInterval(24) = -1;
         },
         D(2026, 7, 1), "Step.  24 の時間増分は 0.1～1000000 の範囲で入力してください。"},
        // The build holds an increment to what its cell keeps (one decimal),
        // in the cell's words.
        {"manual increment below what its cell keeps",
         [](ScheduleTest& t) {
             t.SetLifts({{2026, 6, 1}});
             t.Data.StepPattern = StepScheme::Manual;
             t.Data.StepInterval(1) = 0.05;
         },
         D(2026, 7, 1), "Step.  1 の時間増分は 0.1～1000000 の範囲で入力してください。"},
        {"an analysis longer than a step table holds",
         [](ScheduleTest& t) {
             t.SetLifts({{2026, 6, 1}});
             t.Data.StepPattern = StepScheme::Manual;
             // Such long increments need only about ten steps, so the capacity limit cannot be
             // what refuses this build. The length does: 41667 days are 1000008 h, over the
             // 1000000 h a step table holds.
             for (int k = 1; k <= 24; ++k) t.Data.StepInterval(k) = 1e5;
         },
         D(2026, 6, 1).AddDays(41667), "解析終了日は、リフト1 の打設日から 41666 日以内にしてください。"},
        {"more steps than the capacity",
         [](ScheduleTest& t) {
             t.SetLifts({{2026, 6, 1}});
             // 101 days make 10100 steps of 0.24 h.
             t.Data.StepPattern = StepScheme::CompositeModel;
         },
         D(2026, 6, 1).AddDays(101),
         "ステップ数が上限の 10000 を超えます。"},
    };
    // The scheme and increments are reset first because an earlier case may have changed them;
    // otherwise the zero typed in row 5 would also refuse the cases after it.
    for (const auto& r : refusals) {
        Data.StepPattern = StepScheme::Normal;
        for (int k = 1; k <= 24; ++k) Data.StepInterval(k) = interval(k);
        r.setup(*this);
        // Taken after the setup, which may itself change the increments, so that a difference can
        // only come from the build.
        const Array<double> intervalBefore = Data.StepInterval;
        try {
            CreateTimeStep(Data, r.end);
            ADD_FAILURE() << r.name << ": not refused";
        } catch (const UserMessageError& e) {
            // A search limited to position 0 tests whether the message begins with the text, so a
            // message may say more after it.
            EXPECT_EQ(e.Text().rfind(r.text, 0), 0u) << r.name << ": " << e.Text();
        }
        // Hours reads up to StepCount, so this also catches a changed number of steps.
        EXPECT_EQ(Hours(), hours) << r.name;
        EXPECT_TRUE(Data.StepInterval == intervalBefore) << r.name;
        EXPECT_EQ(File(".wk4"), wk4) << r.name;
        EXPECT_EQ(File(".wk5"), wk5) << r.name;
    }
}

// The check can also be called by itself, without building a table. An end on the placing day is
// refused and the day after passes, which fixes the boundary at one day.
TEST_F(TimeStep, EndDateRefusalIsTheWindowsCriticalMessage) {
    SetLifts({{2026, 6, 1}});
    try {
        CheckPlacingDates(Data, D(2026, 6, 1));
        FAIL();
    } catch (const UserMessageError& e) {
        EXPECT_EQ(e.Text(), "解析終了日が打設日よりも前になっています。");
        EXPECT_EQ(e.Icon(), MsgIcon::Critical);
        EXPECT_EQ(e.Title(), "");
    }
    EXPECT_NO_THROW(CheckPlacingDates(Data, D(2026, 6, 2)));
}

// The longest analysis: its last step, 41666 days after the first placing,
// is an hour a step table holds (1e6 h at most), dated as it should be.
TEST_F(TimeStep, TheLongestAnalysisEndsInsideTheStepTable) {
    SetLifts({{2026, 6, 1}});
    Data.StepPattern = StepScheme::Manual;
    // Nine steps of 100000 h and a last one cut to 99984 h reach 999984 h, so the build stays far
    // below the step capacity.
    for (int k = 1; k <= 24; ++k) Data.StepInterval(k) = 1e5;
    CreateTimeStep(Data, D(2026, 6, 1).AddDays(41666));
    EXPECT_EQ(Data.StepHour(Data.StepCount), 41666 * 24.0);
    EXPECT_EQ(Data.StepDate(Data.StepCount), D(2026, 6, 1).AddDays(41666));
    EXPECT_EQ(LongAnalysisMessage(), "解析終了日は、リフト1 の打設日から 41666 日以内にしてください。");
}

// The new table may enter the data block only once its files are written; otherwise memory and
// files would disagree after a failed write.
TEST_F(TimeStep, FailedWriteKeepsTheEarlierTable) {
    SetLifts({{2026, 6, 1}});
    Data.StepPattern = StepScheme::Normal;
    CreateTimeStep(Data, D(2026, 6, 3));
    const auto hours = Hours();
    const Array<DateTime> dates = Data.StepDate;

    // The folder does not exist, so the write fails with a path error. The composite scheme would
    // have set the first increment to 0.24, which the last check rules out.
    Data.ProjectBase = (dir_ / "missing" / "proj").string();
    Data.StepPattern = StepScheme::CompositeModel;
    try {
        CreateTimeStep(Data, D(2026, 6, 5));
        FAIL();
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.Number(), Err::PathNotFound);
    }
    EXPECT_EQ(Hours(), hours);
    EXPECT_TRUE(Data.StepDate == dates);
    EXPECT_EQ(Data.StepInterval(1), 1.0);  // the preset of the failed run is not kept either
}

// Only the day of the date counts, and the result is the first step from midnight of that day on,
// but at least 1. 2 April at 18:00 thus gives step 12, which is 24 h after the first placing.
TEST_F(TimeStep, DateToStepFindsTheFirstStepOnOrAfterTheDay) {
    SetLifts({{2026, 4, 1}, {2026, 4, 4}});
    Data.StepPattern = StepScheme::Detailed;
    CreateTimeStep(Data, D(2026, 4, 11));
    struct Case {
        const char* name;
        DateTime date;
        int step;
    } cases[] = {
        {"placing of lift 1: never step 0", D(2026, 4, 1), 1},
        {"day before the table", D(2026, 3, 20), 1},
        {"between steps (hour ignored)", D(2026, 4, 2, 18), 12},   // 24 h
        {"placing of lift 2", D(2026, 4, 4, 9), 18},               // 72 h
        {"a day of the second lift", D(2026, 4, 9), 39},           // 192 h
        {"end date", D(2026, 4, 11), 41},
        {"past the end", D(2026, 4, 12), 42},
    };
    // Past the end the result is 42, one more than the last step 41, so a caller must check it
    // before using it as an index.
    for (const auto& c : cases) EXPECT_EQ(DateToStep(Data, c.date), c.step) << c.name;
}

}  // namespace
