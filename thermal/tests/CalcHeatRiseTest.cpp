#include "thermal/CalcHeatRise.h"

#include "platform/RunTime.h"
#include "project/ProgramData.h"
#include "project/WorkFileRows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Lift {
    int placingStep;
    std::string line;  // the lift table's data line
};

class CalcHeatRiseTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetDefaults(Data);
        ArrayIni(Data);
    }

    // Step table and lift table files of the given lifts and step hours;
    // StepHour in memory holds the same hours, as the step generator leaves it.
    void Run(const std::vector<Lift>& lifts, const std::vector<double>& hours) {
        std::ostringstream steps, table;
        steps << "    " << lifts.size() << "\r\n    " << hours.size() - 1 << "\r\n";
        for (const Lift& l : lifts) steps << "    " << l.placingStep << "    0    0\r\n";
        for (double h : hours) steps << " " << h << "\r\n";
        table << "リフト番号,年,月,日,K,alpha,t0,s\r\n";
        for (const Lift& l : lifts) table << l.line << "\r\n";
        for (std::size_t n = 0; n < hours.size(); ++n) Data.StepHour(static_cast<int>(n)) = hours[n];
        std::istringstream stepFile(steps.str()), liftFile(table.str());
        CalcHeatRise(Data, stepFile, liftFile);
    }

    ProgramData Data;
};

double ClosedForm(double K, double alpha, double t0, double s, double age) {
    return K * (1 - std::exp(-alpha * std::pow(age - t0, s)));
}

TEST_F(CalcHeatRiseTest, FollowsTheClosedFormFromThePlacingOfEachLift) {
    const std::vector<double> hours = {0, 6, 12, 18, 24, 30, 36, 48, 72, 96, 168};
    struct Coef {
        double K, alpha, t0, s;
    };
    // Lifts placed at steps 0, 2 and 4 (hours 0, 12 and 24).
    const std::vector<Lift> lifts = {
        {0, " 1 , 2024 , 4 , 1 , 40 , 1.2 , 0 , 1 "},
        {2, " 2 , 2024 , 4 , 1 , 35 , .8 , .5 , 2 "},   // even s: nothing before t0
        {4, " 3 , 2024 , 4 , 2 , 30 , .5 , .3 , .8 "},  // s not whole: nothing before t0
    };
    const Coef coef[] = {{40, 1.2, 0, 1}, {35, 0.8, 0.5, 2}, {30, 0.5, 0.3, 0.8}};
    Run(lifts, hours);

    ASSERT_EQ(Data.LiftCount, 3);
    ASSERT_EQ(Data.StepCount, 10);
    EXPECT_EQ(Data.HeatRise.UBound(1), 10);
    EXPECT_EQ(Data.HeatRise.UBound(2), 3);
    for (int l = 1; l <= 3; ++l) {
        const int p = lifts[l - 1].placingStep;
        EXPECT_EQ(Data.LiftTable(l, 1), p);
        for (int n = 0; n <= 10; ++n) {
            SCOPED_TRACE("lift " + std::to_string(l) + " step " + std::to_string(n));
            EXPECT_EQ(Data.HeatRise(n, 0), 0);
            const double age = (hours[n] - hours[p]) / 24;
            const Coef& c = coef[l - 1];
            const double expected = n < p || age <= c.t0 ? 0 : ClosedForm(c.K, c.alpha, c.t0, c.s, age);
            EXPECT_NEAR(Data.HeatRise(n, l), expected, 1e-12);
        }
    }
    // Hand values: lift 1 one day after placing; lift 2 at ages of 0.25 and
    // 0.5 days (before and at t0 = 0.5) and at 1 day; lift 3 at 0.25 days
    // (before t0 = 0.3) and at 0.5 days.
    EXPECT_NEAR(Data.HeatRise(4, 1), 27.952231, 1e-6);
    EXPECT_EQ(Data.HeatRise(3, 2), 0);  // (0.25 - 0.5)^2 > 0 would give a rise that later falls
    EXPECT_EQ(Data.HeatRise(4, 2), 0);
    EXPECT_NEAR(Data.HeatRise(6, 2), 6.344424, 1e-6);
    EXPECT_EQ(Data.HeatRise(4, 3), 0);
    EXPECT_EQ(Data.HeatRise(5, 3), 0);
    EXPECT_NEAR(Data.HeatRise(6, 3), 30 * (1 - std::exp(-0.5 * std::pow(0.2, 0.8))), 1e-12);
}

TEST_F(CalcHeatRiseTest, TakesAnExponentOfZeroAsOne) {
    const std::vector<double> hours = {0, 24, 48};
    Run({{0, " 1 , 2024 , 4 , 1 , 40 , 1.2 , 0 , 0 "},  // s = 0 is s = 1
         {0, " 2 , 2024 , 4 , 1 , 40 , 1.2 , 0 , 1 "}},
        hours);
    for (int n = 0; n <= 2; ++n) {
        EXPECT_NEAR(Data.HeatRise(n, 1), 40 * (1 - std::exp(-1.2 * n)), 1e-12);
        EXPECT_EQ(Data.HeatRise(n, 2), Data.HeatRise(n, 1));
    }
    EXPECT_EQ(Data.LiftData(1, 1), 2024);
    EXPECT_EQ(Data.LiftData(1, 7), 0);
    EXPECT_EQ(Data.LiftData.UBound(1), Data.MaxLift);
    EXPECT_EQ(Data.LiftTable.UBound(1), 2);
    EXPECT_EQ(Data.LiftTable(1, 2), 0);
}

TEST_F(CalcHeatRiseTest, CompositeLiftsKeepAZeroColumnAndSetTheMarker) {
    const std::vector<double> hours = {0, 24, 48};
    Data.CompositeHeatModel = 0;
    Run({{0, " 1 , 2024 , 4 , 1 , 999 , 999 , 999 , 999 "},
         {1, " 2 , 2024 , 4 , 2 , 999 , 1 , 0 , 1 "},  // only K = 999: an ordinary lift
         {0, " 3 , 2024 , 4 , 1 , 40 , 1.2 , 0 , 1 "}},
        hours);
    EXPECT_EQ(Data.CompositeHeatModel, 1);
    for (int n = 0; n <= 2; ++n) EXPECT_EQ(Data.HeatRise(n, 1), 0);
    EXPECT_NEAR(Data.HeatRise(2, 2), 999 * (1 - std::exp(-1.0)), 1e-9);
    EXPECT_NEAR(Data.HeatRise(2, 3), 40 * (1 - std::exp(-2.4)), 1e-12);

    // The marker is never set back here: the menu command clears it first.
    Run({{0, " 1 , 2024 , 4 , 1 , 40 , 1.2 , 0 , 1 "}}, hours);
    EXPECT_EQ(Data.CompositeHeatModel, 1);
}

TEST_F(CalcHeatRiseTest, FilesThatDoNotReadWholeRaiseAndChangeNothing) {
    const std::string lift = "h\r\n 1 , 2024 , 4 , 1 , 40 , 1.2 , 0 , 1 \r\n";
    const std::string hours = " 0\r\n 24\r\n 48\r\n";
    struct Case {
        const char* name;
        std::string steps, lifts;
        int stepHours;  // steps of StepHour in memory
        int error;
        const char* fault;  // the field named, when one is
    } cases[] = {
        {"step table short", "    1\r\n    2\r\n", lift, 3, Err::InputPastEnd, nullptr},
        {"lift table short", "    2\r\n    2\r\n    0 0 0\r\n    1 0 0\r\n" + hours, lift, 3, 0,
         "「リフトの行の数」が「1」です。解析ステップのリフト数（2）でなければなりません。"},
        {"lift table long", "    1\r\n    2\r\n    0 0 0\r\n" + hours, lift + " 2 , 2024 , 4 , 1 , 40 , 1.2 , 0 , 1 \r\n",
         3, 0, "「リフトの行の数」が「2」です。解析ステップのリフト数（1）でなければなりません。"},
        {"nine fields", "    1\r\n    2\r\n    0 0 0\r\n" + hours, "h\r\n 1 , 2024 , 4 , 1 , 40 , 1.2 , 0 , 1 , 5 \r\n",
         3, 0, "2 行目「列の数」が「9」です。8でなければなりません。"},
        {"six fields", "    1\r\n    2\r\n    0 0 0\r\n" + hours, "h\r\n 1 , 2024 , 4 , 1 , 40 , 1.2 \r\n", 3, 0,
         "2 行目「t0」が「」です。数値でなければなりません。"},
        {"another lift's line", "    1\r\n    2\r\n    0 0 0\r\n" + hours,
         "h\r\n 7 , 2024 , 4 , 1 , 40 , 1.2 , 0 , 1 \r\n", 3, 0, "2 行目「リフト番号」が「7」です。1でなければなりません。"},
        {"a lift count of 1e10", "    1e10\r\n    2\r\n", lift, 3, 0, "1 行目「リフト数」が「1e10」です。0 から 20 の整数でなければなりません。"},
        {"a step count of nan", "    1\r\n    nan\r\n", lift, 3, 0,
         "2 行目「ステップ数」が「nan」です。0 から 10000 の整数でなければなりません。"},
        {"hours shorter than the steps", "    1\r\n    2\r\n    0 0 0\r\n" + hours, lift, 1, Err::SubscriptOutOfRange,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data.StepHour.ReDim(c.stepHours - 1);
        for (int n = 0; n < c.stepHours; ++n) Data.StepHour(n) = 24.0 * n;
        Data.LiftCount = 17;
        Data.HeatRise.ReDim(4, 4);
        Data.HeatRise(1, 1) = 5;
        std::istringstream steps(c.steps), lifts(c.lifts);
        try {
            CalcHeatRise(Data, steps, lifts);
            ADD_FAILURE() << "no error";
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.Number(), c.error);
            EXPECT_EQ(c.fault, nullptr);
        } catch (const WorkFileError& e) {
            ASSERT_NE(c.fault, nullptr);
            EXPECT_EQ(e.Text(), c.fault);
        }
        EXPECT_EQ(Data.LiftCount, 17);
        EXPECT_EQ(Data.HeatRise(1, 1), 5);
    }
}

// A rise the step schedule cannot hold ("#0.0000" in ten columns): a
// negative K with a negative rate grows without end.  Refused naming the
// lift and the first step beyond, before anything changes; the end of the
// field itself is a rise like any other.
// The lift table holds what the lift dialog's boxes hold: a negative final
// rise or rate, whose rise would run away beyond what the step schedule
// keeps, is refused by its line and field before anything is computed; the
// largest final rise at the largest rate is held.
TEST_F(CalcHeatRiseTest, ALiftTableBeyondItsBoxesIsRefusedAndTheLargestRiseIsHeld) {
    const std::vector<double> hours = {0, 24, 48, 72};
    Data.LiftCount = 17;
    try {
        Run({{0, " 1 , 2024 , 4 , 1 , 40 , 1 , 0 , 1 "}, {1, " 2 , 2024 , 4 , 2 , -1 , -10 , 0 , 1 "}}, hours);
        ADD_FAILURE() << "no refusal";
    } catch (const UserMessageError& e) {
        EXPECT_EQ(e.Text(), "3 行目「Ｋ(Ｑ∞)」が「-1」です。0 から 99999.9999 の数値でなければなりません。");
    }
    EXPECT_EQ(Data.LiftCount, 17) << "nothing changed";
    Run({{0, " 1 , 2024 , 4 , 1 , 99999.9999 , 100 , 0 , 1 "}}, hours);
    EXPECT_EQ(Data.HeatRise(3, 1), 99999.9999);
}

TEST(AdiabaticRiseAt, IsZeroUpToTheOriginOfTheRise) {
    struct Case {
        double K, alpha, t0, s, age, rise;
    } cases[] = {
        {40, 1.2, 0, 1, 0, 0},
        {40, 1.2, 0, 1, 1, 40 * (1 - std::exp(-1.2))},
        {40, 1.2, 0.5, 2, 0.25, 0},  // even exponent before t0
        {40, 1.2, 0.5, 3, 0.25, 0},  // odd exponent before t0
        {40, 1.2, 0.5, 0.8, 0.5, 0},
        {40, 1.2, 0.5, 1, 1.5, 40 * (1 - std::exp(-1.2))},
        {40, 1.2, -1, 1, 0, 0},  // the placing step itself, whatever t0
        {-5, 1.2, 0, 1, 1, 0},   // a negative rise is none
    };
    for (const Case& c : cases)
        EXPECT_NEAR(AdiabaticRiseAt(c.K, c.alpha, c.t0, c.s, c.age), c.rise, 1e-12)
            << "K " << c.K << " t0 " << c.t0 << " s " << c.s << " age " << c.age;
}

}  // namespace
