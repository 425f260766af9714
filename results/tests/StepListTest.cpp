#include "results/StepList.h"

#include "ResultProject.h"
#include "history/HistoryData.h"
#include "platform/InputLimits.h"
#include "platform/NumberFormat.h"
#include "results/ResultView.h"
#include "stress/StressResults.h"
#include "thermal/ThermalResultFiles.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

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
        {"the last step 0.01 h later, the same to three decimals", "FEMThermalColor", list(2, 24.01), true},
        {"the last step 0.02 h later, a thousandth of a day on", "FEMThermalColor", list(2, 24.02), false},
        {"the last step 1 h later", "FEMThermalColor", list(2, 25), false},
        {"one step more", "FEMThermalColor", list(3, 24), false},
        {"the lift placed at step 1", "FEMThermalColor", list(2, 24, 1), false},
        {"a lift of 15 elements", "FEMThermalColor", list(2, 24, 0, 15), false},
        {"any list under the mesh", "FEMThermalMesh", list(3, 25), true},
    };
    // A view without per-step records agrees with any list.
    auto agrees = [](const StepList& l, const ResultView& view) {
        const std::optional<RunRecords> records = RecordsOf(view);
        return !records || StepsOfRun(l, *records);
    };
    for (const auto& c : cases) EXPECT_EQ(agrees(c.List, run(c.Mode)), c.Agrees) << c.Name;
    StepList unread = list(2, 24);
    unread.Whole = false;
    EXPECT_FALSE(agrees(unread, run("FEMThermalColor"))) << "a list not read whole";
}

// The age of a record as its file holds it: the text of the field after
// the step number of the head line (".tmp") or step line (the others), as
// the analysis writes it.
struct AgeWriter {
    const char* File;
    std::string (*Line)(double day);
};

std::string SecondField(const std::string& line) {
    std::istringstream in(line);
    std::string number, age;
    in >> number >> age;
    return age;
}

const AgeWriter kAgeWriters[] = {
    {".tmp",
     [](double day) {
         std::string text;
         AppendNodalRecord(text, 7, TemperatureIndexWidth, day, Array<double>(), 0);
         return SecondField(text);
     }},
    {".sre",
     [](double day) {
         FieldLine line;
         FormatStepLine(line, 7, day);
         return SecondField(line.Str());
     }},
};

// One unit of the last digit of an age as printed: a thousandth of a day
// (".tmp", "#0.0##"), or of the third significant digit ("0.00E+00").
double LastDigitUnit(const std::string& printed) {
    const std::size_t e = printed.find('E');
    if (e == std::string::npos) return 0.001;
    return std::pow(10.0, std::atoi(printed.c_str() + e + 1) - 2);
}

// Every age a run can write, from 0 to the largest step the step table
// holds (MaxStepHour), in the hours a step list holds (whole hundredths):
// the run prints its hours / 24 in its file, and the list's hours / 24
// agree with that age; an age one unit of the last printed digit above or
// below does not.  ".sre" stands for ".dis", ".fem" and ".cst", whose step
// lines are the same (FormatStepLine).
TEST(AgeAgreementTest, EveryRunsOwnFileAgreesAtEveryAgeAndOneUnitBeyondDoesNot) {
    std::vector<long long> hundredths;
    for (long long h = 0; h <= 24000; ++h) hundredths.push_back(h);  // every hundredth of the first 10 days
    // Around every power of ten of days, where the significant digits move.
    for (double days : {0.001, 0.01, 0.1, 1.0, 10.0, 100.0, 1000.0, 10000.0})
        for (long long h = std::llround(days * 2400) - 500; h <= std::llround(days * 2400) + 500; ++h)
            if (h >= 0) hundredths.push_back(h);
    // Across the whole table, at a stride that meets every last digit.
    for (long long h = 0; h <= std::llround(MaxStepHour * 100); h += 337) hundredths.push_back(h);
    hundredths.push_back(std::llround(MaxStepHour * 100));

    for (const AgeWriter& writer : kAgeWriters) {
        SCOPED_TRACE(writer.File);
        const char* pattern = AgePatternOf(writer.File);
        int own = 0, beyond = 0;
        for (long long h : hundredths) {
            // The hours as the list prints them and a run reads them back.
            const double hour = std::strtod(FormatNumber(h / 100.0, "###0.00").c_str(), nullptr);
            const double listed = hour / 24;
            const std::string printed = writer.Line(listed);
            const double recorded = std::strtod(printed.c_str(), nullptr);
            const double unit = LastDigitUnit(printed);
            if (!AgePrintedAs(listed, recorded, pattern) && ++own <= 3)
                ADD_FAILURE() << hour << " h: the run's own " << printed << " does not agree";
            for (double other : {recorded + unit, recorded - unit})
                if (AgePrintedAs(listed, other, pattern) && ++beyond <= 3)
                    ADD_FAILURE() << hour << " h (" << printed << "): " << other << " agrees";
        }
        EXPECT_EQ(own, 0) << "ages of the run's own file refused";
        EXPECT_EQ(beyond, 0) << "ages one unit beyond taken";
    }
}

// The lists the rule told apart too loosely before: a schedule of 100 days
// in steps of 24 h against one of 24.1 h (as many steps, 0.4 % longer), and
// ages of three significant digits, held to half their last digit (a tenth
// of a day at day 95, a day at day 150) and no more.
TEST(AgeAgreementTest, HoursALittleLongerAreAnotherSchedule) {
    const struct {
        const char* Name;
        const char* File;
        double RunHour, ListedHour;
        bool Agrees;
    } cases[] = {
        {"day 50 of 24 h steps, listed at 24.1 h", ".tmp", 1200.00, 1204.30, false},
        {"day 50, listed 0.01 h later", ".tmp", 1200.00, 1200.01, true},
        {"day 50, listed 0.02 h later", ".tmp", 1200.00, 1200.02, false},
        {"day 95, listed 0.4 % later", ".fem", 2280.00, 2289.12, false},
        {"day 95, listed 1.1 h later, still 9.50E+01", ".fem", 2280.00, 2281.10, true},
        {"day 95, listed 1.3 h later, 9.51E+01", ".fem", 2280.00, 2281.30, false},
        {"day 150, listed 11.9 h later, still 1.50E+02", ".sre", 3600.00, 3611.90, true},
        {"day 150, listed 12.1 h later, 1.51E+02", ".sre", 3600.00, 3612.10, false},
        {"day 10.04, listed as 9.97 days", ".cst", 240.96, 239.28, false},
        {"day 9.996, printed 1.00E+01, listed as it is", ".cst", 239.90, 239.90, true},
    };
    for (const auto& c : cases) {
        const AgeWriter& writer = kAgeWriters[c.File == std::string(".tmp") ? 0 : 1];
        const double recorded = std::strtod(writer.Line(c.RunHour / 24).c_str(), nullptr);
        EXPECT_EQ(AgePrintedAs(c.ListedHour / 24, recorded, AgePatternOf(c.File)), c.Agrees) << c.Name;
    }
}

// Results of before the runs kept records: the list each run kept beside
// them tells a schedule whose dates moved with the same hours, or whose air
// is another, for every picture of records and every history: the very
// copy agrees, the list saved anew a month later or 5 °C warmer does not,
// and says so once naming the file and the command; so does a copy that is
// no longer the list it was (damaged).
// Without a copy (results of before the runs kept one) the ages judge alone.
TEST_F(ResultProjectTest, TheListTheRunKeptTellsASchedulesDatesMovedAMonth) {
    const char* const kThermal = "「ＦＥＭ温度解析」→「温度解析」で作成しなおしてください。";
    const char* const kStress = "「ＦＥＭ応力解析」→「ＦＥＭ温度応力解析」で作成しなおしてください。";
    const char* const kCP = "「ＣＰＭ応力解析」→「ＣＰＭ温度応力解析」で作成しなおしてください。";
    const struct {
        const char* Name;  // a display mode, or a history word
        bool History;
        const char* List;
        const char* Kept;
        const char* File;
        const char* From;  // the month as the list prints it
        const char* To;
        const char* Remake;
    } cases[] = {
        {"FEMThermalColor", false, ".stp", ".tsl", "p.tmp", "  2024   4", "  2024   5", kThermal},
        {"FEMStressColor", false, ".stp", ".fsl", "p.sre", "  2024   4", "  2024   5", kStress},
        {"FEMStressDeformation", false, ".stp", ".fsl", "p.dis", "  2024   4", "  2024   5", kStress},
        {"FEMCrackIndex", false, ".stp", ".fsl", "p.fem", "  2024   4", "  2024   5", kStress},
        {"CPMCrackIndex", false, ".csp", ".csl", "p.cst", "  2024   5", "  2024   6", kCP},
        {"Temperature", true, ".stp", ".tsl", "p.tmp", "  2024   4", "  2024   5", kThermal},
        {"FEMStress", true, ".stp", ".fsl", "p.fem", "  2024   4", "  2024   5", kStress},
        {"CPMCrackIndex", true, ".csp", ".csl", "p.cst", "  2024   5", "  2024   6", kCP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + (c.History ? " (history)" : ""));
        WriteAll();
        const std::string list = AllFiles().at(c.List);
        Write(c.Kept, list);
        auto load = [&] {
            platform.Messages.clear();
            if (c.History) {
                HistoryData data;
                return LoadHistoryOfRun(data, Data, platform, c.Name);
            }
            ResultView view;
            return LoadWholeResultView(view, Data, platform, c.Name);
        };
        EXPECT_TRUE(load()) << "the run's own list";
        EXPECT_TRUE(platform.Messages.empty());

        std::string later = list;
        for (std::size_t at = later.find(c.From); at != std::string::npos; at = later.find(c.From, at))
            later.replace(at, std::string(c.From).size(), c.To);
        ASSERT_NE(later, list);
        Write(c.List, later);
        EXPECT_FALSE(load()) << "the dates a month later";
        EXPECT_EQ(platform.MessageTexts(),
                  std::vector<std::string>{std::string("解析の後で入力デ－タが保存しなおされています。\r"
                                                       "次の結果ファイルは変更前の入力デ－タによるものです。\r") +
                                           c.File + "\r" + c.Remake});

        if (c.List == std::string(".stp")) {
            // The same steps and dates, the air of step 0 5 °C warmer.
            std::string warmer = list;
            const std::size_t air = warmer.find("   15.00");
            ASSERT_NE(air, std::string::npos);
            warmer.replace(air, 8, "   20.00");
            Write(c.List, warmer);
            EXPECT_FALSE(load()) << "the air 5 degrees warmer";
            EXPECT_EQ(platform.Messages.size(), 1u);
        }

        Write(c.List, list);
        Write(c.Kept, list.substr(0, list.size() / 2));
        EXPECT_FALSE(load()) << "a copy cut";
        Remove(c.Kept);
        Write(c.List, later);
        EXPECT_TRUE(load()) << "no copy: the ages alone";
        EXPECT_TRUE(platform.Messages.empty());
    }
}

// Every hour of the schedule 0.4 % longer, as many steps: the ages of the
// records tell it even without the list the run kept.
TEST_F(ResultProjectTest, EveryHourALittleLongerIsAnotherScheduleEvenWithoutTheKeptList) {
    std::string stp = deck_text::Schedule(2, 8);
    for (int s = 1; s <= 8; ++s) {
        const std::string was = FormatRight(deck_text::StepHourOf(s), "###0.00", 10);
        const std::string longer = FormatRight(deck_text::StepHourOf(s) * 1.004, "###0.00", 10);
        const std::size_t at = stp.find(was);
        ASSERT_NE(at, std::string::npos) << s;
        stp.replace(at, was.size(), longer);
    }
    for (const char* word : {"Temperature", "FEMStress", "FEMTensileStrength", "FEMCrackIndex"}) {
        SCOPED_TRACE(word);
        WriteAll();
        Write(".stp", stp);
        platform.Messages.clear();
        HistoryData data;
        EXPECT_FALSE(LoadHistoryOfRun(data, Data, platform, word));
        EXPECT_EQ(platform.Messages.size(), 1u);
    }
    for (const char* mode : {"FEMThermalColor", "FEMStressColor", "FEMStressArrow", "FEMStressDeformation",
                             "FEMCrackIndex"}) {
        SCOPED_TRACE(mode);
        platform.Messages.clear();
        ResultView view;
        EXPECT_FALSE(LoadWholeResultView(view, Data, platform, mode));
        EXPECT_EQ(platform.Messages.size(), 1u);
    }
}

}  // namespace
