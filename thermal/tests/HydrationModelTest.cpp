// The prepared composite model against CalcHydrationHeat itself: every step
// of many randomly drawn concretes, temperatures, step lengths and reaction
// states must give the same bits, both passes of a step sharing one memo as
// a run does.
#include "thermal/HydrationHeat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

namespace {

// Random input from a fixed seed, so a failing concrete or step comes up again on the next run
// with the same library. The order of the draws is part of the sequence: adding or moving one
// changes all the cases after it.
class Draw {
public:
    explicit Draw(std::uint64_t seed) : engine_(seed) {}
    double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(engine_); }
    // `low`..`high`, or 0 one time in `zeroOneIn`.
    double OrZero(double low, double high, int zeroOneIn) {
        // Whether the value is 0 is drawn first, and the range is used only if it is not. A call
        // therefore takes a varying amount from the engine.
        return std::uniform_int_distribution<int>(1, zeroOneIn)(engine_) == 1 ? 0.0 : Uniform(low, high);
    }
    // Gives 0 to count - 1, so it can index an array directly; count must be at least 1.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(engine_); }

private:
    std::mt19937_64 engine_;
};

// The shipped constants, with the layer exponent and the divisors varied.
HydrationConstants DrawConstants(Draw& draw) {
    HydrationConstants k;
    k.HydConst1 = 4.3;
    k.HydConst3 = 1.1;
    k.HydConst5 = 0.3;
    k.HydConst6 = 0.05;
    // Half of the concretes keep the shipped value and the others leave it, so both are covered.
    k.HydConst7 = draw.Pick(2) ? 110 : draw.Uniform(60, 150);
    k.HydConst8 = 0.25;
    k.HydConst9 = 0.2;
    k.HydConst10 = draw.Pick(2) ? 50 : draw.Uniform(20, 80);
    k.HydConst11 = 0.2;
    k.HydConst12 = 1.0;
    k.HydConst13 = draw.Pick(2) ? 1.0 : draw.Uniform(0.5, 3);
    k.HydConst14 = draw.Pick(2) ? 1.0 : draw.Uniform(0.5, 3);
    k.HydConst15 = 0.01;
    // 1 is listed twice and comes up in a third of the draws, because the prepared model treats
    // that exponent specially. The count passed to Pick has to follow the length of this list.
    const double exponents[] = {1.0, 1.0, 0.5, 0.8, 1.5, 2.0};
    k.HydConst16 = exponents[draw.Pick(6)];
    k.TempWeight = 0.5;
    return k;
}

CementComposition DrawComposition(Draw& draw) {
    CementComposition m;
    m.UnitPowder = draw.Uniform(200, 550);
    m.WaterPowderRatio = draw.Uniform(25, 70);
    m.MineralC3A = draw.OrZero(1, 15, 8);
    m.MineralC4AF = draw.OrZero(1, 15, 8);
    m.MineralC3S = draw.Uniform(20, 70);
    m.MineralC2S = draw.Uniform(5, 45);
    m.GypsumCS2H = draw.OrZero(1, 6, 6);
    m.RatioSlag = draw.OrZero(10, 60, 2);
    m.RatioFlyAsh = draw.OrZero(5, 30, 2);
    m.RatioLimestone = draw.OrZero(2, 15, 3);
    // Keeps the cement share at 25 or more: 100 - 60 - 15 without fly ash, and 100 - 30 - 30 - 15
    // with it.
    m.RatioCement = 100 - m.RatioSlag * (m.RatioFlyAsh > 0 ? 0.5 : 1) - m.RatioFlyAsh - m.RatioLimestone;
    m.BlaineCement = draw.Uniform(2800, 6000);
    // A powder that is present needs a fineness. An absent one gets a fineness or 0 at random, to
    // show that both ways agree on a value that should not matter.
    m.BlaineSlag = m.RatioSlag > 0 ? draw.Uniform(3000, 8000) : draw.OrZero(3000, 8000, 2);
    m.BlaineFlyAsh = m.RatioFlyAsh > 0 ? draw.Uniform(2500, 4500) : draw.OrZero(2500, 4500, 2);
    m.BlaineLimestone = m.RatioLimestone > 0 ? draw.Uniform(3000, 9000) : 0.0;
    const double admixtures[] = {0, 5.0, 1.2, 0.6};
    m.AdmixCoef = admixtures[draw.Pick(4)];
    return m;
}

// Any state at all, reached or not: nothing, partly, on and past the limits
// of every reaction, calcium hydroxide short or ample.
HydrationState DrawState(Draw& draw) {
    // One draw in five each for nothing, exactly full and up to 10 % past full; the remaining two
    // give a partly finished reaction.
    const auto amount = [&](double full) {
        switch (draw.Pick(5)) {
            case 0: return 0.0;
            case 1: return full;
            case 2: return full * draw.Uniform(1, 1.1);
            default: return full * draw.Uniform(0, 1);
        }
    };
    HydrationState s;
    s.C3AGyp = amount(394);
    s.C4AFGyp = amount(100);
    s.C3A = amount(207);
    s.C4AF = amount(100);
    // Drawn as a fraction of the total just set, so a part cannot exceed its whole.
    s.C3APart = s.C3A * draw.Uniform(0, 1);
    s.C4AFPart = s.C4AF * draw.Uniform(0, 1);
    s.C3S = amount(120);
    s.C2S = amount(62);
    s.Slag = amount(110);
    s.FlyAsh = amount(50);
    s.Gypsum = draw.OrZero(0, 6, 3);
    s.Sulfate = draw.OrZero(0, 6, 3);
    // Slightly negative amounts are included, to compare both ways below 0 as well.
    s.CH = draw.OrZero(-2, 30, 4);
    return s;
}

// Comparing doubles with == would take 0.0 and -0.0 as equal and a NaN as different from itself.
// The bit patterns settle both.
std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// The step's heat, start state and increments, bit for bit.
::testing::AssertionResult SameBits(const HydrationStep& a, const HydrationStep& b) {
    // Value 0 is the heat, 1 to 13 are the start state and 14 to 26 the increments, so "value 20"
    // in a failure is the increment of C3S. A field added to HydrationState has to be added to
    // both groups or it is not compared.
    const auto values = [](const HydrationStep& s) {
        const HydrationState& q = s.Start;
        const HydrationState& d = s.Increment;
        return std::array{s.HydHeat, q.C3AGyp, q.C4AFGyp, q.C3APart, q.C4AFPart, q.C3A,       q.C4AF,
                          q.C3S,     q.C2S,    q.Slag,    q.FlyAsh,  q.Gypsum,  q.Sulfate, q.CH,
                          d.C3AGyp,  d.C4AFGyp, d.C3APart, d.C4AFPart, d.C3A,   d.C4AF,    d.C3S,
                          d.C2S,     d.Slag,   d.FlyAsh,  d.Gypsum,  d.Sulfate, d.CH};
    };
    const auto x = values(a), y = values(b);
    for (std::size_t i = 0; i < x.size(); ++i)
        if (Bits(x[i]) != Bits(y[i]))
            return ::testing::AssertionFailure()
                   << "value " << i << ": " << std::hexfloat << x[i] << " against " << y[i];
    return ::testing::AssertionSuccess();
}

TEST(HydrationModelTest, StepsGiveTheBitsOfTheModelItselfOverWholeHistories) {
    Draw draw(20240401);
    const double stepHours[] = {0.24, 0.24, 1, 3, 24};
    int calls = 0;
    for (int concrete = 0; concrete < 120; ++concrete) {
        const HydrationConstants k = DrawConstants(draw);
        const CementComposition m = DrawComposition(draw);
        const HydrationModel model(k, m);
        // One memo for the whole life of a concrete, as its results depend on the constants and
        // composition of the model.
        HydrationModel::Memo memo;
        HydrationState state;
        double T = draw.Uniform(5, 30);
        const double hours = stepHours[draw.Pick(5)];
        for (int step = 0; step < 160; ++step) {
            const bool first = step == 0;
            // One step in ten has another length, so that anything remembered for the usual length
            // is put to the test.
            const double DeltaTime = draw.Pick(10) == 0 ? draw.Uniform(0.01, 48) : hours;
            // A look-ahead pass, then the committed one at another temperature.
            const double T1 = T, T2 = std::clamp(T + draw.Uniform(-0.5, 2.5), -10.0, 95.0);
            // Both passes start from the same state and differ only in temperature. A memo that
            // handed the second pass something depending on the first one's temperature would show
            // in the comparison.
            const HydrationStep lookAhead = model.Step(state, first, T1, DeltaTime, memo);
            const HydrationStep committed = model.Step(state, first, T2, DeltaTime, memo);
            const std::string where = "concrete " + std::to_string(concrete) + ", step " + std::to_string(step);
            ASSERT_TRUE(SameBits(lookAhead, CalcHydrationHeat(k, m, state, first, T1, DeltaTime))) << where;
            ASSERT_TRUE(SameBits(committed, CalcHydrationHeat(k, m, state, first, T2, DeltaTime))) << where;
            calls += 2;
            // Only the committed pass moves the history on, and its temperature becomes the
            // look-ahead temperature of the next step.
            state = Advanced(committed);
            T = T2;
        }
    }
    // 38400 comparisons; guards against a loop that was cut short.
    EXPECT_EQ(calls, 120 * 160 * 2);
}

TEST(HydrationModelTest, StepsGiveTheBitsOfTheModelItselfFromAnyState) {
    Draw draw(7);
    for (int concrete = 0; concrete < 200; ++concrete) {
        const HydrationConstants k = DrawConstants(draw);
        const CementComposition m = DrawComposition(draw);
        const HydrationModel model(k, m);
        HydrationModel::Memo memo;  // shared by unrelated states: its keys must keep them apart
        for (int trial = 0; trial < 100; ++trial) {
            const HydrationState state = DrawState(draw);
            // One trial in twenty is a first step, mixed in among the others while the memo is
            // already filled.
            const bool first = draw.Pick(20) == 0;
            const double T = draw.Uniform(-10, 95);
            // Very short and very long steps, up to 240 h, bring in the cut at the full heat as
            // well as ordinary increments.
            const double DeltaTime = draw.Pick(4) == 0 ? draw.Uniform(0.001, 240) : 0.24;
            ASSERT_TRUE(SameBits(model.Step(state, first, T, DeltaTime, memo),
                                 CalcHydrationHeat(k, m, state, first, T, DeltaTime)))
                << "concrete " << concrete << ", trial " << trial;
            // The overload without a memo must agree too, which also tells a fault in the memo
            // from one in the prepared model.
            ASSERT_TRUE(SameBits(model.Step(state, first, T, DeltaTime),
                                 CalcHydrationHeat(k, m, state, first, T, DeltaTime)))
                << "concrete " << concrete << ", trial " << trial << ", no memo";
        }
    }
}

// The layer exponent of the shipped constants is 1, which the prepared model
// takes as the thickness itself: pow must give x for x to the power 1 over
// the whole range of thicknesses, 1 to 100, binade edges included.
TEST(HydrationModelTest, PowerOneIsTheThicknessItself) {
    Draw draw(3);
    for (int i = 0; i < 200000; ++i) {
        const double eta = draw.Uniform(1, 100);
        ASSERT_EQ(Bits(std::pow(eta, 1.0)), Bits(eta)) << std::hexfloat << eta;
    }
    // Powers of two from 1 to 128, each with its nearest neighbour below and above. The spacing of
    // doubles changes there, and random draws would hardly ever hit these values.
    for (double edge = 1; edge <= 128; edge *= 2)
        for (double eta : {std::nextafter(edge, 0.0), edge, std::nextafter(edge, 200.0)})
            EXPECT_EQ(Bits(std::pow(eta, 1.0)), Bits(eta)) << std::hexfloat << eta;
}

}  // namespace
