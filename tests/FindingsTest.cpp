// Damaged project files that once made the program allocate gigabytes,
// overflow an integer or write "inf" into a result file, each kept with the
// refusal it must get.
#include "mesh/BlockFiles.h"
#include "platform/InputLimits.h"
#include "platform/RunTime.h"
#include "platform/TextIO.h"
#include "platform/testing/ErrorOf.h"
#include "platform/testing/TempFolder.h"
#include "project/FieldFormat.h"
#include "project/ProgramData.h"
#include "schedule/ScheduleFiles.h"
#include "schedule/StepDate.h"
#include "schedule/TimeStep.h"
#include "stress/MaterialFiles.h"
#include "stress/StressResults.h"
#include "thermal/CalcHeatRise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>

namespace {

class Findings : public ::testing::Test {
protected:
    void SetUp() override {
        SetDefaults(Data);
        ArrayIni(Data);
    }

    // The text of the UserMessageError that f raises; "" when it raises none.
    static std::string Refusal(const std::function<void()>& f) {
        try {
            f();
        } catch (const UserMessageError& e) {
            return e.Text();
        }
        return "";
    }

    ProgramData Data;
};

const char* const kWk4 = " 1 \r\n2026/04/01\r\n2026/04/11\r\n";

std::string Wk5(const std::string& hour2) {
    return "    1\r\n    2\r\n    0    0    0\r\n 0.00\r\n 1.00\r\n" + hour2 + "\r\n";
}

TEST_F(Findings, StepHoursOutOfRangeAreRefusedWithFileAndRow) {
    // Each named by its line and field, as the one reader of ".wk5" names
    // it at every command.
    struct Case {
        const char* hour;
        const char* kind;
    } cases[] = {
        {"1E16", "1 から 1000000 の数値"}, {"1E17", "1 から 1000000 の数値"}, {"-5", "1 から 1000000 の数値"},
        {"0.5", "1 から 1000000 の数値"},  // before the step ahead of it
        {"1E400", "1 から 1000000 の数値"},  // not a number a double holds
        {"nan", "1 から 1000000 の数値"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hour);
        const std::string wk5 = Wk5(c.hour);
        std::istringstream a(wk5);
        std::istringstream dates(kWk4), b(wk5);
        const std::string text = Refusal([&] { ReadStepTableFile(a, Data); });
        EXPECT_EQ(text, std::string("6 行目「ステップ2 の経過時間」が「") + c.hour + "」です。" + c.kind + "でなければなりません。");
        EXPECT_EQ(Refusal([&] { RebuildStepDate(dates, b, Data); }), text);
    }
    // The date arithmetic itself refuses what no table can hold.
    const DateTime start = DateTime::FromDate(2026, 4, 1);
    for (double h : {1e16, -1e17, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(ErrorOf([&] { StepDateAt(start, h); }), Err::Overflow) << h;
    EXPECT_EQ(StepDateAt(start, MaxStepHour), start.AddSeconds(static_cast<std::int64_t>(MaxStepHour) * 3600));
}

// Every count field of the files whose counts size arrays, with the counts
// that once overflowed or allocated gigabytes.  0 is a count like any other.
TEST_F(Findings, CountsAreCheckedAgainstCapacityBeforeAnythingIsAllocated) {
    struct Field {
        const char* name;
        int capacity;
        std::function<std::string(const std::string&)> file;  // the file with this count
        std::function<void(const std::string&)> read;
        const char* named;  // in the refusal
    };
    auto wk4 = [](const std::string& n) { return " " + n + " \r\n2026/04/11\r\n"; };  // only 0 reads through
    auto wk5Lifts = [](const std::string& n) {
        return "    " + n + "\r\n    1\r\n 0.00\r\n 1.00\r\n";  // no lift rows: only 0 reads through
    };
    auto wk5Steps = [](const std::string& n) {
        return "    0\r\n    " + n + "\r\n 0.00\r\n";  // one hour: only 0 reads through
    };
    const std::string lf2 = "リフト番号,年,月,日,K,alpha,t0,s\r\n";
    Field fields[] = {
        {".wk4 lifts", Data.MaxLift, wk4,
         [&](const std::string& t) {
             std::istringstream in(t);
             ReadLiftDateFile(in, Data);
         },
         "1 行目「リフト数」"},
        {".wk5 lifts", Data.MaxLift, wk5Lifts,
         [&](const std::string& t) {
             std::istringstream in(t);
             ReadStepTableFile(in, Data);
         },
         "1 行目「リフト数」"},
        {".wk5 steps", Data.MaxStep, wk5Steps,
         [&](const std::string& t) {
             std::istringstream in(t);
             ReadStepTableFile(in, Data);
         },
         "2 行目「ステップ数」"},
        {"heat rise lifts", Data.MaxLift, wk5Lifts,
         [&](const std::string& t) {
             std::istringstream in(t), lifts(lf2);
             CalcHeatRise(Data, in, lifts);
         },
         "1 行目「リフト数」"},
        {"heat rise steps", Data.MaxStep, wk5Steps,
         [&](const std::string& t) {
             std::istringstream in(t), lifts(lf2);
             CalcHeatRise(Data, in, lifts);
         },
         "2 行目「ステップ数」"},
    };
    for (const Field& f : fields) {
        for (const std::string& n :
             {std::string("-1"), std::to_string(f.capacity + 1), std::string("2147483647"), std::string("1E9")}) {
            SCOPED_TRACE(std::string(f.name) + " = " + n);
            const std::string text = Refusal([&] { f.read(f.file(n)); });
            EXPECT_NE(text.find(f.named), std::string::npos) << text;
        }
        SCOPED_TRACE(std::string(f.name) + " = 0");
        EXPECT_NO_THROW(f.read(f.file("0")));
    }
}

TEST_F(Findings, BlockCountsBeyondTheGeneratorAreNotTaken) {
    for (const char* n : {"-1", "21", "32767", "2147483647", "1E9"}) {
        SCOPED_TRACE(n);
        Data.BlockCount = 2;
        std::istringstream count(std::string(" ") + n + " \r\n");
        ReadBlockCountFile(count, Data);
        EXPECT_EQ(Data.BlockCount, 2);
        std::istringstream corners(std::string(" ") + n + " \r\n");
        EXPECT_EQ(Refusal([&] { ReadBlockCornersWithCount(corners, Data); }),
                  std::string("1 行目「ブロック数」が「") + n + "」です。0 から 20 の整数でなければなりません。");
    }
    std::istringstream count(" 20 \r\n");
    ReadBlockCountFile(count, Data);
    EXPECT_EQ(Data.BlockCount, Data.MaxBlock);
}

TEST_F(Findings, MaterialTablesBeyondPhysicalBoundsAreRefusedBeforeTheRun) {
    TempFolder dir("findings");
    const std::string yg = (dir.Path() / "p.yg1").string();
    struct Case {
        const char* line;
        const char* named;
    } cases[] = {
        {"    1 2.0000E+04 1.0000E+308", "ステップ 1 の引張強度"},
        {"    1 2.0000E+07 1.0000E+00", "ステップ 1 の弾性係数"},
        {"    1 -1.0000E+00 1.0000E+00", "ステップ 1 の弾性係数"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::ofstream(yg, std::ios::binary) << c.line << "\r\n";
        const std::string text = Refusal([&] { ReadManualModulusFile(yg, 1); });
        EXPECT_NE(text.find("p.yg1"), std::string::npos) << text;
        EXPECT_NE(text.find(c.named), std::string::npos) << text;
    }
    const std::string wc1 = (dir.Path() / "p.wc1").string();
    std::ofstream(wc1, std::ios::binary) << "1 .73\r\n2 .73\r\n3 1E300\r\n4 1\r\n5 1\r\n6 1\r\n7 1\r\n";
    Array<double> correction;
    EXPECT_NE(Refusal([&] { ReadYoungCorrectionFile(wc1, correction); }).find("材齢 3 日の補正係数"), std::string::npos);
}

TEST(FindingsCrackIndex, IsFiniteWhateverTheStrengthAndStress) {
    EXPECT_EQ(CrackIndex(1e308, 1e-10), NoCrackIndex);
    EXPECT_EQ(CrackIndex(std::numeric_limits<double>::quiet_NaN(), 1.0), NoCrackIndex);
    EXPECT_DOUBLE_EQ(CrackIndex(2.0, 0.5), 4.0);
}

// No "inf" or "nan" text reaches a project file, whichever writer formats it.
TEST(FindingsWriters, RefuseNumbersThatAreNotFinite) {
    for (double v : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(ErrorOf([&] { FieldLine().Field(v, "#.00E+00", 10); }), Err::Overflow);
        EXPECT_EQ(ErrorOf([&] { PrintLine().Num(v); }), Err::Overflow);
    }
    EXPECT_EQ(FieldLine().Field(1e308, "#.00E+00", 10).Str(), " 1.00E+308");
}

}  // namespace
