/*
 * Checks the cement hydration heat model from single reaction rates up to a run over several
 * lifts, mostly against values worked out in the tests by hand. Most model tests start from a
 * state in which the reactions are finished, open one again and compare the heat and the state
 * increments of one step. A step is computed from a state without changing it; Advanced turns the
 * result into the state the next step starts from. The file tests feed the readers short texts and
 * look at the values or the refusal. The run tests then compare the stateful run class with the
 * same chain of plain model steps.
 */
#include "thermal/HydrationHeat.h"

#include "platform/Files.h"
#include "platform/RunTime.h"
#include "platform/testing/TempFolder.h"
#include "project/ProgramData.h"
#include "project/WorkFileRows.h"

#include <gtest/gtest.h>


#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

// Turns a thrown RunTimeError into its number so that a test can compare it with an Err value. 0
// means that f returned normally; an exception of another kind is not caught here and fails the
// test.
int ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const RunTimeError& e) {
        return e.Number();
    }
    return 0;
}

// Constants whose factors are all 1: slag and fly-ash heats on their table
// scales, no admixture effect, neutral divisors.
HydrationConstants PlainConstants() {
    // HydConst15 is in days: 0.01 is an initial hydration of 0.24 h, the same length as the usual
    // step in these tests. Fields not set here keep the defaults of the type.
    HydrationConstants k;
    k.HydConst1 = 4.3;
    k.HydConst3 = 1.1;
    k.HydConst5 = 0.3;
    k.HydConst6 = 0.05;
    k.HydConst7 = 110;
    k.HydConst8 = 0.25;
    k.HydConst9 = 0.2;
    k.HydConst10 = 50;
    k.HydConst11 = 0.2;
    k.HydConst12 = 1.0;
    k.HydConst13 = 1;
    k.HydConst14 = 1;
    k.HydConst15 = 0.01;
    k.HydConst16 = 1;
    k.TempWeight = 0.5;
    return k;
}

// An ordinary Portland cement, 300 kg/m3 of powder, no other powder.
CementComposition OrdinaryPortland() {
    // A Blaine value of 3380 gives a fineness factor of 1, so expected heats can be written
    // without one. kOrdinaryFile below holds the same cement as text; the two have to be changed
    // together.
    CementComposition m;
    m.UnitPowder = 300;
    m.WaterPowderRatio = 50;
    m.MineralC3A = 9;
    m.MineralC4AF = 9;
    m.MineralC3S = 55;
    m.MineralC2S = 19;
    m.GypsumCS2H = 4.3;
    m.RatioCement = 100;
    m.BlaineCement = 3380;
    m.AdmixCoef = 0;
    return m;
}

// Every reaction finished but the ones a test opens again; plenty of gypsum
// and sulfate.
HydrationState Finished() {
    // The eight heats are the full heats of their reactions in cal/g, where the rate has fallen to
    // 0. A test that lowers one of them therefore sees the heat of that reaction alone.
    HydrationState s;
    s.C3AGyp = 394;
    s.C4AFGyp = 100;
    s.C3A = 207;
    s.C4AF = 100;
    s.C3S = 120;
    s.C2S = 62;
    s.Slag = 110;
    s.FlyAsh = 50;
    s.Gypsum = 100;
    s.Sulfate = 100;
    s.CH = 30;
    return s;
}

// Temperature factor relative to 20 °C, where 293 K cancels and the result is 1. With K = 6500 it
// is about 4.13 at 40 °C and 0.30 at 5 °C.
double Arrhenius(double K, double T) { return std::exp(-K * (1 / (T + 273) - 1.0 / 293)); }

TEST(HydrationHeat, LinearInterpolateRunsThroughBothPointsAndBeyond) {
    EXPECT_DOUBLE_EQ(LinearInterpolate(3.94, 3.94, 20, 31.52, 8), 20);
    EXPECT_DOUBLE_EQ(LinearInterpolate(31.52, 3.94, 20, 31.52, 8), 8);
    // Halfway between 3.94 and 31.52, hence halfway between 20 and 8.
    EXPECT_DOUBLE_EQ(LinearInterpolate(17.73, 3.94, 20, 31.52, 8), 14);
    // Two full intervals past the first point: 20 - 2 * 12 = -4. The function extrapolates and
    // does not clamp, so keeping within a table is up to its caller.
    EXPECT_DOUBLE_EQ(LinearInterpolate(59.1, 3.94, 20, 31.52, 8), -4);
    EXPECT_DOUBLE_EQ(LinearInterpolate2(6, 4.65, 5000, 11.2, 5000), 5000);
}

// Only the reaction of C3A with gypsum left: its heat is the reference rate
// at its state, on every segment of its table.
TEST(HydrationHeat, ReferenceRateOfTheGypsumStageFollowsItsTable) {
    // Q is the heat already released and H the rate expected there. 1.97 lies halfway from 0 to
    // 3.94, so H is halfway between 80 and 20; 394 is the full heat, and a state past it, such as
    // 500, must give 0 and not a negative rate.
    const struct {
        double Q, H;
    } cases[] = {{0, 80}, {1.97, 50}, {3.94, 20}, {17.73, 14}, {295.5, 1}, {394, 0}, {500, 0}};
    const CementComposition m = OrdinaryPortland();
    for (const auto& c : cases) {
        HydrationState s = Finished();
        s.C3AGyp = c.Q;
        const HydrationStep step = CalcHydrationHeat(PlainConstants(), m, s, false, 20, 0.24);
        // H is per hour and gram of the mineral; the 9 % share, 300 kg of powder and 24 hours make
        // it a rate per cubic metre and day. For H = 80 that is 300 * 7.2 * 24 = 51840.
        EXPECT_NEAR(step.HydHeat, 300 * (9 * c.H / 100) * 24, 1e-9) << "Q " << c.Q;
        EXPECT_NEAR(step.Increment.C3AGyp, 0.24 * c.H, 1e-12) << "Q " << c.Q;
        // Gypsum is used up in proportion to the C3A that reacts: the fraction 0.24 * H / 394 of
        // the 9 % present, turned into gypsum by a fixed ratio. The increment is positive here
        // although it stands for a loss.
        EXPECT_NEAR(step.Increment.Gypsum, 0.24 * c.H / 394 * 9 / 270.2 * 516.546, 1e-12) << "Q " << c.Q;
        EXPECT_EQ(step.Increment.C3S, 0);
        EXPECT_EQ(step.Increment.C3A, 0) << "enough gypsum: nothing after the gypsum stage";
    }
}

TEST(HydrationHeat, FinenessAndTemperatureScaleTheRate) {
    const CementComposition plain = OrdinaryPortland();
    CementComposition fine = plain;
    // Twice the reference fineness, which must double the rate of this stage exactly.
    fine.BlaineCement = 2 * 3380;
    HydrationState s = Finished();
    s.C3AGyp = 17.73;  // H = 14
    const HydrationConstants k = PlainConstants();
    const double base = CalcHydrationHeat(k, plain, s, false, 20, 0.24).HydHeat;
    EXPECT_NEAR(CalcHydrationHeat(k, fine, s, false, 20, 0.24).HydHeat, 2 * base, 1e-9);
    // 6500 is the K of this reaction. One temperature on each side of 20 °C shows that the factor
    // speeds up as well as slows down.
    EXPECT_NEAR(CalcHydrationHeat(k, plain, s, false, 40, 0.24).HydHeat, base * Arrhenius(6500, 40), 1e-9);
    EXPECT_NEAR(CalcHydrationHeat(k, plain, s, false, 5, 0.24).HydHeat, base * Arrhenius(6500, 5), 1e-9);
}

// C3S in its deceleration period (45 of 120, H = 1.15, K = 5000) with water
// to spare: the rate carries the fineness and the silicate interaction psi0
// only once a quarter is hydrated; below 15 % neither.
TEST(HydrationHeat, FinenessOfTheSilicatesActsOnlyOnceAQuarterIsHydrated) {
    CementComposition m = OrdinaryPortland();
    m.WaterPowderRatio = 1000;  // free-water factor 1
    CementComposition fine = m;
    fine.BlaineCement = 2 * 3380;
    const HydrationConstants k = PlainConstants();
    // The power term is about 0.049, so the exponential vanishes and a is practically 1. With b
    // about 0.119 for a C3S to C2S ratio of 55 / 19, psi0 comes to about 0.881 * 1.4 + 0.1 =
    // 1.333.
    const double a = 1 - std::exp(-5000 * std::pow(0.74, 10));
    const double b = std::exp(-0.48 * std::pow(55.0 / 19, 1.4));
    const double psi0 = (1 - b * a) * (a * 0.4 + 1) + a * 0.1;

    HydrationState late = Finished();
    // 45 of 120 is 37.5 %, above the quarter at which fineness and psi0 set in. The expected heat
    // is about 300 * (1.333 * 1.15 * 0.55) * 24 = 6070.
    late.C3S = 45;
    const double heat = CalcHydrationHeat(k, m, late, false, 20, 0.24).HydHeat;
    EXPECT_NEAR(heat, 300 * (psi0 * 1.15 * 55 / 100) * 24, 1e-9);
    EXPECT_NEAR(CalcHydrationHeat(k, fine, late, false, 20, 0.24).HydHeat, 2 * heat, 1e-9);

    HydrationState early = Finished();
    early.C3S = 12;  // 10 %: H = 3, K = 6000
    const double earlyHeat = CalcHydrationHeat(k, m, early, false, 20, 0.24).HydHeat;
    EXPECT_NEAR(earlyHeat, 300 * (3 * 55.0 / 100) * 24, 1e-9);
    // Doubling the fineness must change nothing at this stage, while the temperature factor
    // checked next still applies.
    EXPECT_NEAR(CalcHydrationHeat(k, fine, early, false, 20, 0.24).HydHeat, earlyHeat, 1e-9);
    EXPECT_NEAR(CalcHydrationHeat(k, m, early, false, 35, 0.24).HydHeat, earlyHeat * Arrhenius(6000, 35), 1e-9);
}

// A step that would carry a state past its full heat ends exactly there, and
// its heat shrinks with it.
TEST(HydrationHeat, StepThatWouldPassTheFullHeatEndsThere) {
    HydrationState s = Finished();
    // Only 0.1 cal/g is left, and the step of 240 h is long enough to overshoot it at the rate of
    // this state.
    s.C3AGyp = 393.9;
    const HydrationStep step = CalcHydrationHeat(PlainConstants(), OrdinaryPortland(), s, false, 20, 240);
    EXPECT_NEAR(step.Increment.C3AGyp, 0.1, 1e-12);
    // The rate has to be taken back from the shortened increment, 0.1 / 240 per hour, giving a
    // heat of 0.27. With the uncut rate the step would report more heat than the state records.
    EXPECT_NEAR(step.HydHeat, 300 * (9 * (0.1 / 240) / 100) * 24, 1e-9);
    EXPECT_NEAR(Advanced(step).C3AGyp, 394, 1e-12);
}

// The first step starts the element with its gypsum and nothing reacted,
// hydrates it for HydConst15 days unseen, then computes the step itself from
// there.  Everything at 20 °C, ordinary Portland cement, water to spare.
TEST(HydrationHeat, FirstStepStartsFromTheInitialHydration) {
    const HydrationConstants k = PlainConstants();
    const CementComposition m = OrdinaryPortland();
    HydrationState leftOver = Finished();  // ignored on a first step
    const HydrationStep step = CalcHydrationHeat(k, m, leftOver, true, 20, 0.24);

    const double initial = 0.01 * 24;  // hours of the initial hydration
    const HydrationState& s = step.Start;
    // The initial hydration is a single step at the rates of an unreacted cement: 0.24 h * 80 =
    // 19.2, although the table already falls to 20 at 3.94.
    EXPECT_NEAR(s.C3AGyp, initial * 80, 1e-12);
    EXPECT_NEAR(s.C4AFGyp, initial * 13.54, 1e-12);
    EXPECT_NEAR(s.C3S, initial * 0.8, 1e-12);
    EXPECT_NEAR(s.C2S, initial * 0.4133, 1e-12);
    EXPECT_EQ(s.C3A, 0) << "enough gypsum";
    EXPECT_EQ(s.Slag, 0);
    // Both aluminate reactions draw on the same gypsum: about 0.838 for C3A and 0.622 for C4AF,
    // which leaves about 2.84 of the 4.3. Sulfate is not reduced by the initial hydration, as the
    // check after next shows.
    const double dG = initial * 80 / 394 * 9 / 270.2 * 516.546 + initial * 13.54 / 100 * 9 / (485.92 / 2) * 516.546;
    EXPECT_NEAR(s.Gypsum, 4.3 - dG, 1e-12);
    EXPECT_NEAR(s.Sulfate, 4.3, 1e-12);
    EXPECT_EQ(s.CH, 0) << "calcium hydroxide starts at 0 after the initial hydration";

    // The step itself, from that state.
    const double hC3AGyp = LinearInterpolate(initial * 80, 3.94, 20, 31.52, 8);
    const double hC4AFGyp = LinearInterpolate(initial * 13.54, 1, 3.384, 8, 1.354);
    EXPECT_NEAR(step.Increment.C3AGyp, 0.24 * hC3AGyp, 1e-12);
    EXPECT_NEAR(step.Increment.C3S, 0.24 * 0.8, 1e-12);
    // Silicates first, then the aluminates with gypsum, each weighted by its percentage; the two
    // zeros are the aluminate reactions after the gypsum stage. The sum is about 1.967, so HydHeat
    // is about 14161.
    const double heat = ((0.8 * 55 + 0 + 0 + 0.4133 * 19) + (hC3AGyp * 9 + hC4AFGyp * 9)) / 100;
    EXPECT_NEAR(step.HydHeat, 300 * heat * 24, 1e-9) << "the initial hydration's heat is not counted";
    EXPECT_NEAR(Advanced(step).C3AGyp, initial * 80 + 0.24 * hC3AGyp, 1e-12);
}

TEST(HydrationHeat, GypsumOfTheFreshConcreteComesFromCementSlagAndFlyAsh) {
    CementComposition m = OrdinaryPortland();
    m.RatioCement = 50;
    m.RatioSlag = 30;
    m.RatioFlyAsh = 20;
    m.BlaineSlag = 4330;
    m.BlaineFlyAsh = 3280;
    const HydrationStep step = CalcHydrationHeat(PlainConstants(), m, {}, true, 20, 0.24);
    // Each powder's gypsum is weighted by its share of the powder: 1.29 from the slag, 2.15 from
    // the cement and 0.22 from the fly ash, 3.66 together. Sulfate is checked because the initial
    // hydration has already taken some of Gypsum.
    EXPECT_NEAR(step.Start.Sulfate, 4.3 * 30 / 100 + 4.3 * 50 / 100 + 1.1 * 20 / 100, 1e-12);
}

// Slag needs calcium hydroxide: with none, as on the first step, it waits;
// without slag or fly ash in the powder their terms stay 0.
TEST(HydrationHeat, SlagWaitsForCalciumHydroxideAndAbsentPowdersDoNothing) {
    CementComposition m = OrdinaryPortland();
    m.RatioCement = 55;
    m.RatioSlag = 45;
    m.BlaineSlag = 4330;
    const HydrationConstants k = PlainConstants();
    // An empty state will do, since a first step ignores the one it is given.
    const HydrationStep first = CalcHydrationHeat(k, m, {}, true, 20, 0.24);
    EXPECT_EQ(first.Start.Slag, 0);
    EXPECT_EQ(first.Increment.Slag, 0);
    EXPECT_EQ(first.Increment.FlyAsh, 0) << "no fly ash";
    const HydrationState after = Advanced(first);
    EXPECT_GT(after.CH, 0) << "the silicates make calcium hydroxide";
    // The same concrete one step later: the only obstacle was the missing calcium hydroxide.
    EXPECT_GT(CalcHydrationHeat(k, m, after, false, 20, 0.24).Increment.Slag, 0);

    // This state does hold calcium hydroxide, so the zeros below come from the absent powders and
    // not from waiting.
    const HydrationStep plain = CalcHydrationHeat(k, OrdinaryPortland(), after, false, 20, 0.24);
    EXPECT_EQ(plain.Increment.Slag, 0);
    EXPECT_EQ(plain.Increment.FlyAsh, 0);
}

// 28 days of 0.24 h steps at 40 °C for three powders: no state passes its
// full heat, gypsum and sulfate never go below 0, and the heat released is
// exactly what the states record (cal/g times the mineral's share of the
// powder times the powder content).
TEST(HydrationHeat, HeatReleasedIsWhatTheStatesRecordAndNoneOverruns) {
    CementComposition slag = OrdinaryPortland();
    slag.RatioCement = 55;
    slag.RatioSlag = 45;
    slag.BlaineSlag = 4330;
    CementComposition flyAsh = OrdinaryPortland();
    flyAsh.RatioCement = 80;
    flyAsh.RatioFlyAsh = 20;
    flyAsh.BlaineFlyAsh = 3280;
    flyAsh.AdmixCoef = 5.0;
    CementComposition dry = OrdinaryPortland();
    dry.WaterPowderRatio = 30;
    const struct {
        const char* name;
        CementComposition m;
    } cases[] = {{"slag", slag}, {"fly ash, retarded", flyAsh}, {"w/p 30 %", dry}};
    const HydrationConstants k = PlainConstants();
    for (const auto& c : cases) {
        const CementComposition& m = c.m;
        // Heat per cubic metre stored in a state. The clinker minerals count by their percentage
        // of the cement and the cement by its share of the powder; slag and fly ash count by their
        // share alone. C3APart and C4AFPart are left out, and so are the gypsum, sulfate and
        // calcium hydroxide amounts, which are not heats.
        const auto recorded = [&](const HydrationState& s) {
            const double cement = m.RatioCement / 100;
            return m.UnitPowder * ((s.C3AGyp * m.MineralC3A + s.C4AFGyp * m.MineralC4AF + s.C3A * m.MineralC3A +
                                    s.C4AF * m.MineralC4AF + s.C3S * m.MineralC3S + s.C2S * m.MineralC2S) /
                                       100 * cement +
                                   (s.Slag * m.RatioSlag + s.FlyAsh * m.RatioFlyAsh) / 100);
        };
        HydrationState s;
        double released = 0, start = 0;
        // 2800 steps of 0.24 h are 672 h, or 28 days. Only the first one starts the concrete.
        for (int n = 1; n <= 2800; ++n) {
            const HydrationStep step = CalcHydrationHeat(k, m, s, n == 1, 40, 0.24);
            // The initial hydration is recorded in the state but not reported as heat, so it has
            // to be subtracted from the final balance.
            if (n == 1) start = recorded(step.Start);
            // HydHeat is a rate per day, hence the step length divided by 24.
            released += step.HydHeat * 0.24 / 24;
            s = Advanced(step);
            ASSERT_LE(s.C3AGyp, 394 + 1e-9) << c.name;
            ASSERT_LE(s.C4AFGyp, 100 + 1e-9) << c.name;
            ASSERT_LE(s.C3A, 207 + 1e-9) << c.name;
            ASSERT_LE(s.C4AF, 100 + 1e-9) << c.name;
            ASSERT_LE(s.C3S, 120 + 1e-9) << c.name;
            ASSERT_LE(s.C2S, 62 + 1e-9) << c.name;
            ASSERT_LE(s.Slag, 110 + 1e-9) << c.name;
            ASSERT_GE(s.Gypsum, -1e-12) << c.name;
            ASSERT_GE(s.Sulfate, -1e-12) << c.name;
        }
        EXPECT_NEAR(released, recorded(s) - start, 1e-6 * released) << c.name;
        // The balance would also hold for a model that stopped early. More than half of the full
        // 120 shows that it did not.
        EXPECT_GT(s.C3S, 60) << c.name << ": hydration went on";
    }
}

// ---- set.dat and the composition files ------------------------------------------

TEST(HydrationConstants, ReadsSeventeenNumbersInOrder) {
    // Spaces, commas and line ends all separate values, so how the numbers are spread over lines
    // has no meaning.
    std::istringstream in("1 2 3 4 5 6 7 8 9\r\n10,11,12\r\n13 14 15 16 .5\r\n");
    const HydrationConstants k = ReadHydrationConstants(in);
    EXPECT_EQ(k.HydConst1, 1);
    EXPECT_EQ(k.HydConst7, 7);
    EXPECT_EQ(k.HydConst12, 12);
    EXPECT_EQ(k.HydConst16, 16);
    EXPECT_EQ(k.TempWeight, 0.5);

    // Sixteen numbers: the weight at the end is missing, and the reader must throw rather than
    // keep a default for it.
    std::istringstream shortFile("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16");
    EXPECT_EQ(ErrorOf([&] { ReadHydrationConstants(shortFile); }), Err::InputPastEnd);

    // Edited by hand: full-width digits as a box reads them; letters after
    // the digits named by the line, never read as the digits before them.
    std::istringstream wide("１\r\n2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 .5\r\n");
    EXPECT_EQ(ReadHydrationConstants(wide).HydConst1, 1);
    std::istringstream letters("1\r\n2 3x 4 5 6 7 8 9 10 11 12 13 14 15 16 .5\r\n");
    try {
        ReadHydrationConstants(letters);
        ADD_FAILURE() << "3x taken";
    } catch (const WorkFileError& e) {
        EXPECT_EQ(e.Text(), "2 行目「3 番目の値」が「3x」です。数値でなければなりません。");
    }
}

TEST(HydrationConstants, RefusesADivisorOfZeroAndAWeightOutsideZeroToOne) {
    // Every case changes one number of an otherwise acceptable list. The message must name its
    // position, which is how a user finds it in a file of bare numbers.
    const struct {
        const char* file;
        const char* named;
    } cases[] = {
        {"1 2 3 4 5 6 0 8 9 10 11 12 13 14 15 16 .5", "7 番目"},
        {"1 2 3 4 5 6 7 8 9 0 11 12 13 14 15 16 .5", "10 番目"},
        {"1 2 3 4 5 6 7 8 9 10 11 12 0 14 15 16 .5", "13 番目"},
        {"1 2 3 4 5 6 7 8 9 10 11 12 13 0 15 16 .5", "14 番目"},
        {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 1.5", "17 番目"},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.file);
        try {
            ReadHydrationConstants(in);
            ADD_FAILURE() << c.named << " accepted";
        } catch (const UserMessageError& e) {
            EXPECT_NE(e.Text().find(c.named), std::string::npos) << e.Text();
        }
    }
}

TEST(HydrationConstants, TheShippedFileReadsWhole) {
    ProgramData Data;
    // The constants are looked up through AppPath, so the shipped file has to be in the folder of
    // the test executable.
    Data.AppPath = ExecutableFolder();
    const HydrationConstants k = ReadHydrationConstants(Data);
    EXPECT_EQ(k.HydConst7, 110);
    EXPECT_EQ(k.HydConst10, 50);
    EXPECT_EQ(k.TempWeight, 0.5);
}

// ProjectBase is the project path without an extension. Lifts below 10 are padded with a zero and
// larger ones are not.
TEST(CementCompositionFiles, NamedWithTheTwoDigitLift) {
    ProgramData Data;
    Data.ProjectBase = "/work/dam";
    EXPECT_EQ(CementCompositionFile(Data, 1), "/work/dam.a01");
    EXPECT_EQ(CementCompositionFile(Data, 7), "/work/dam.a07");
    EXPECT_EQ(CementCompositionFile(Data, 10), "/work/dam.a10");
    EXPECT_EQ(CementCompositionFile(Data, 12), "/work/dam.a12");
}

TEST(CementCompositionFiles, WrittenOneNumberALineAndReadBack) {
    ProgramData Data;
    // In file order. The zeros belong to fields not assigned below, so the test also relies on
    // ProgramData starting them at 0.
    const double values[15] = {300, 50, 9, 9.5, 55, 19, 4.3, 100, 0, 0, 0, 3380, 0, 0, .25};
    Data.UnitPowder = values[0];
    Data.WaterPowderRatio = values[1];
    Data.MineralC3A = values[2];
    Data.MineralC4AF = values[3];
    Data.MineralC3S = values[4];
    Data.MineralC2S = values[5];
    Data.GypsumCS2H = values[6];
    Data.RatioCement = values[7];
    Data.BlaineCement = values[11];
    Data.BlaineLimestone = values[14];
    std::ostringstream out;
    WriteCementComposition(out, Data, 3);
    // Every number has a space on both sides and a CR LF after it, and .25 is written without a
    // leading zero. The sixteenth line is the admixture type, not its coefficient.
    EXPECT_EQ(out.str(),
              " 300 \r\n 50 \r\n 9 \r\n 9.5 \r\n 55 \r\n 19 \r\n 4.3 \r\n 100 \r\n 0 \r\n 0 \r\n 0 \r\n"
              " 3380 \r\n 0 \r\n 0 \r\n .25 \r\n 3 \r\n");

    ProgramData back;
    std::istringstream in(out.str());
    EXPECT_EQ(ReadCementComposition(back, in), 3);
    EXPECT_EQ(back.MineralC4AF, 9.5);
    EXPECT_EQ(back.BlaineLimestone, .25);
    // The coefficient is never in the file: reading derives it from type 3.
    EXPECT_EQ(back.AdmixCoef, 1.2);
}

TEST(CementCompositionFiles, AdmixtureTypeSetsItsCoefficientAndNoneLeavesIt) {
    const struct {
        int type;
        double coef;
    } cases[] = {{1, 5.0}, {2, 0.0}, {3, 1.2}, {4, 0.6}, {0, 7.7}};
    for (const auto& c : cases) {
        ProgramData Data;
        Data.AdmixCoef = 7.7;
        std::istringstream in("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 " + std::to_string(c.type));
        EXPECT_EQ(ReadCementComposition(Data, in), c.type);
        EXPECT_EQ(Data.AdmixCoef, c.coef) << "type " << c.type;
        EXPECT_EQ(Data.BlaineLimestone, 15);
    }
}

TEST(CementCompositionFiles, AFileThatEndsEarlyStoresNothing) {
    ProgramData Data;
    Data.UnitPowder = 123;
    // Eight of the sixteen numbers. The first is 300, so a reader that stored values as it went
    // would overwrite the 123 before it failed.
    std::istringstream in("300 50 9 9 55 19 4.3 100");
    EXPECT_EQ(ErrorOf([&] { ReadCementComposition(Data, in); }), Err::InputPastEnd);
    EXPECT_EQ(Data.UnitPowder, 123);
    EXPECT_EQ(Data.MineralC3S, 0);

    Data.ProjectBase = "/nonexistent/folder/dam";
    // The overload that takes a lift opens the file itself and reports a missing one by this error
    // number.
    EXPECT_EQ(ErrorOf([&] { ReadCementComposition(Data, 1); }), Err::FileNotFound);
}

// ---- Over a run ---------------------------------------------------------------------

class HydrationHeatRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Puts the composition files of a test in its own temporary folder; this has to happen
        // before a test writes or loads one.
        Data.ProjectBase = (dir_ / "dam").string();
    }

    void WriteComposition(int lift, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed at the end of the statement
        // and can be loaded at once.
        std::ofstream(CementCompositionFile(Data, lift)) << text;
    }
    // Gives the text of the refusal, or "(accepted)" when loading succeeds, so that an unexpected
    // success shows up as a readable mismatch.
    std::string Refusal(HydrationHeatRun& run, int lift) {
        try {
            run.LoadComposition(Data, lift);
        } catch (const UserMessageError& e) {
            return e.Text();
        }
        return "(accepted)";
    }

    ProgramData Data;
    // Must stay declared before dir_, which is initialised from it: members are constructed in the
    // order of their declaration.
    TempFolder temp_{"hydration"};
    const std::filesystem::path dir_ = temp_.Path();
};

// OrdinaryPortland as a file. Its final 2 is the admixture type whose coefficient is 0, which
// matches AdmixCoef there and lets a run be compared with direct model calls.
const char* kOrdinaryFile = "300 50 9 9 55 19 4.3 100 0 0 0 3380 0 0 0 2";

TEST_F(HydrationHeatRunTest, CompositionIsReadOnceAndRefusedWhenMissingOrNotComputable) {
    HydrationHeatRun run(PlainConstants());
    EXPECT_EQ(Refusal(run, 2), "リフト 2 のセメントの鉱物組成のファイルがありません。\r" + Data.ProjectBase +
                                   ".a02\r\r複合水和発熱モデルを使うリフトごとに鉱物組成を設定してください。");
    WriteComposition(3, "300 50 9 9 0 0 4.3 100 0 0 0 3380 0 0 0 2");  // no C3S, no C2S
    EXPECT_NE(Refusal(run, 3).find("リフト 3 のセメントの鉱物組成では水和発熱量を計算できません。"), std::string::npos);
    // A composition that is refused must not remain behind as if it had been loaded.
    EXPECT_FALSE(run.HasComposition(3));

    WriteComposition(1, kOrdinaryFile);
    run.LoadComposition(Data, 1);
    EXPECT_TRUE(run.HasComposition(1));
    // With the file gone, the heat can only come from what the run keeps in memory.
    std::filesystem::remove(CementCompositionFile(Data, 1));
    EXPECT_GT(run.ElementHeat(1, 1, 20, 0.24, false), 0) << "kept for the run";
}

TEST_F(HydrationHeatRunTest, MeanTemperatureWeighsOldAndNew) {
    HydrationConstants k = PlainConstants();
    k.TempWeight = 0.25;
    HydrationHeatRun run(k);
    const double newT[4] = {20, 22, 24, 26}, oldT[4] = {10, 10, 10, 10};
    // The four new temperatures average 23 and TempWeight applies to the old ones: 17.25 + 2.5 =
    // 19.75. A weight of 0.25 rather than 0.5 reveals swapped sides.
    EXPECT_DOUBLE_EQ(run.MeanTemperature(newT, oldT), 0.75 * 23 + 0.25 * 10);
}

// Passes that do not commit look ahead from the same state; the committing
// pass advances it; an element placed later starts its own concrete while
// the first one carries on where it was, without a second burst.
TEST_F(HydrationHeatRunTest, StateStartsOnceAndIsCarriedThroughLaterPlacings) {
    WriteComposition(1, kOrdinaryFile);
    WriteComposition(2, kOrdinaryFile);
    HydrationHeatRun run(PlainConstants());
    run.LoadComposition(Data, 1);
    run.LoadComposition(Data, 2);
    const HydrationConstants k = PlainConstants();
    const CementComposition m = OrdinaryPortland();

    const double first = run.ElementHeat(1, 1, 20, 0.24, false);
    EXPECT_FALSE(run.Started(1));
    // Two equal passes without commit must agree exactly; any trace left by the first would change
    // the second.
    EXPECT_EQ(run.ElementHeat(1, 1, 21, 0.24, false), run.ElementHeat(1, 1, 21, 0.24, false));
    const HydrationStep expected = CalcHydrationHeat(k, m, {}, true, 20, 0.24);
    // The run returns the model's heat times a factor of about 0.1744. It is written out here once
    // and taken by name further down, so the constant itself is checked too.
    EXPECT_DOUBLE_EQ(first, expected.HydHeat * 0.24 / 1.3764);
    run.ElementHeat(1, 1, 20, 0.24, true);
    ASSERT_TRUE(run.Started(1));
    EXPECT_DOUBLE_EQ(run.State(1).C3S, Advanced(expected).C3S);

    // A second history kept outside the run and stepped with the plain model, so that a drift in
    // the run's own state shows at the step where it begins.
    HydrationState reference = Advanced(expected);
    for (int n = 2; n <= 500; ++n) {  // five days
        const HydrationStep step = CalcHydrationHeat(k, m, reference, false, 20, 0.24);
        EXPECT_DOUBLE_EQ(run.ElementHeat(1, 1, 20, 0.24, true), step.HydHeat * HydrationHeatLoadFactor);
        reference = Advanced(step);
    }
    // Taken before lift 2 starts, as the value element 1 must give if the new placing leaves it
    // alone.
    const double lateHeat = CalcHydrationHeat(k, m, reference, false, 20, 0.24).HydHeat * HydrationHeatLoadFactor;

    // Lift 2 is placed: element 2 starts, element 1 goes on.
    EXPECT_DOUBLE_EQ(run.ElementHeat(2, 2, 20, 0.24, true), first);
    EXPECT_DOUBLE_EQ(run.ElementHeat(1, 1, 20, 0.24, true), lateHeat);
    // Shows that the check before it means something: a restarted element 1 would give the far
    // larger heat of its first step.
    EXPECT_LT(lateHeat, 0.5 * first);
}

}  // namespace
