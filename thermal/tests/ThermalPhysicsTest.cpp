// The run against the physics: an adiabatic block, the steady and the
// transient heat equation on a strip, the ringing of long steps, heat
// transfer at one end of a strip, and two lifts.
#include "Ringing.h"
#include "ThermalTestProject.h"
#include "thermal/ThermalAnalysis.h"

#include "platform/testing/ScriptedPlatform.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace {

class ThermalPhysicsTest : public ThermalProjectFolder {
protected:
    // Runs the project and keeps the temperatures of every step.
    ThermalRunReport Run(const TestProject& p, int solver = 0, bool plain = false) {
        WriteProject(p);
        Data.ThermalSolver = solver;
        ThermalRunOptions options;
        options.Plain = plain;
        options.OnStep = [this](int step, const Array<double>& t) {
            std::vector<double>& v = steps_[step];
            v.assign(t.Data() + 1, t.Data() + 1 + Data.StageNodeCount);
        };
        steps_.clear();
        return RunThermalAnalysis(Data, progress_, options);
    }
    const std::vector<double>& Step(int s) { return steps_.at(s); }

    ScriptedProgress progress_;
    std::map<int, std::vector<double>> steps_;
};

// A block of 3 by 2 elements, every element heat-generating, nothing fixed,
// no edge: each node follows its initial temperature plus the adiabatic rise.
TEST_F(ThermalPhysicsTest, AnAdiabaticBlockFollowsTheTabulatedRiseWithEverySolver) {
    TestProject p = Grid(3, 2, 500, 18.5);
    for (TestElement& e : p.Elements) e.Heat = true;
    p.Elements[4].Conductivity = 1.2;  // a second material changes nothing
    p.Elements[4].Density = 2300;
    p.StepHour = {0, 6, 12, 24, 24, 48, 72, 96};
    const std::vector<double> rise = {0, 5.5, 12.25, 18.0, 18.0, 26.5, 26.5, 30.125};
    for (double r : rise) p.Rise.push_back({r});
    for (int solver = 0; solver <= 2; ++solver) {
        Run(p, solver);
        for (int s = 1; s <= p.StepCount(); ++s)
            for (double t : Step(s))
                // The iterative solver stops at a residual of 1e-6 of the
                // right-hand side's: some 1e-5 of the temperature.
                ASSERT_NEAR(t, 18.5 + rise[s], solver < 2 ? 1e-11 : 2e-5 * (18.5 + rise[s]))
                    << "solver " << solver << " step " << s;
        EXPECT_EQ(progress_.Max[ProgressBarKind::Time], 7);
        EXPECT_EQ(progress_.Value[ProgressBarKind::Time], 7);
        EXPECT_EQ(progress_.Max[ProgressBarKind::Element], 6);
        EXPECT_FALSE(progress_.Visible);
    }
}

// Ends fixed at 10 °C and 30 °C: the steady state is linear, which the
// bilinear elements hold exactly.  Small steps first damp the fast modes that
// the theta method with theta 0.5 keeps alive at long steps.
TEST_F(ThermalPhysicsTest, AStripBetweenTwoFixedTemperaturesReachesTheLinearProfile) {
    TestProject p = Strip(10, 100, 20);
    for (int n : {1, 2}) p.Initial[n - 1] = 10;
    for (int n : {21, 22}) p.Initial[n - 1] = 30;
    p.Fixed = {1, 2, 21, 22};
    for (int s = 0; s <= 150; ++s) p.StepHour.push_back(s <= 50 ? 0.5 * s : 25 + 20.0 * (s - 50));
    for (int solver = 0; solver <= 2; ++solver) {
        Run(p, solver);
        const std::vector<double>& t = Step(150);
        for (int n = 1; n <= 22; ++n) {
            const double x = p.X[n - 1] / 1000;
            EXPECT_NEAR(t[n - 1], 10 + 20 * x, solver < 2 ? 1e-9 : 1e-6) << "node " << n << " solver " << solver;
        }
        EXPECT_EQ(t[0], 10.0);
        EXPECT_EQ(t[21], 30.0);
    }
}

// T = 0 at x = 0 and x = L, T0 inside.  The nodal initial values make the
// initial field a trapezoid, rising from 0 to T0 over the first element of
// width d and falling over the last, whose series solution is
// T(x, t) = Σ over odd n of 4 T0 sin(nπd/L) / ((nπ)² d/L) sin(nπx/L) exp(-a (nπ/L)² t)
// with the diffusivity a = 4.0 k / (ρ c) in m²/h.
TEST_F(ThermalPhysicsTest, AStripCoolingFromBothEndsFollowsTheSeriesSolution) {
    const double T0 = 20, k = 2.7, rho = 2400, c = 1.15, L = 1.0, d = 0.025;
    TestProject p = Strip(40, 1000 * d, T0);
    for (int n : {1, 2, 81, 82}) p.Initial[n - 1] = 0;
    p.Fixed = {1, 2, 81, 82};
    EqualSteps(p, 500, 0.1);
    Run(p);
    const double a = 4.0 * k / (rho * c);
    const double pi = std::numbers::pi;
    for (int step : {100, 250, 500}) {
        const double t = 0.1 * step;
        double worst = 0;
        for (int n = 1; n <= 82; ++n) {
            const double x = p.X[n - 1] / 1000;
            double exact = 0;
            for (int m = 1; m < 2000; m += 2)
                exact += 4 * T0 * std::sin(m * pi * d / L) / (m * pi * m * pi * d / L) * std::sin(m * pi * x / L) *
                         std::exp(-a * (m * pi / L) * (m * pi / L) * t);
            worst = std::max(worst, std::abs(Step(step)[n - 1] - exact));
        }
        // Elements of 25 mm and steps of 6 minutes: errors of order d² and
        // Δt², under 0.1 % of T0 (a conductivity factor of 3.6 in place of
        // 4.0 would be off by 0.6 °C at 10 h).
        EXPECT_LT(worst, 0.015) << "t = " << t << " h";
    }
}

// Crank-Nicolson against a sudden change: a strip at 20 °C whose end is held
// at 0 °C from hour 0.  Steps up to about dx²/a follow it smoothly; longer
// ones make the nodes next to the end swing, one way at one step and back at
// the next, dying away over the steps after; beyond about 3 dx²/a the swing
// overshoots below 0 °C.  The rule for choosing steps rests on this.  Steps
// much shorter than dx²/a overshoot a little too, as the consistent capacity
// matrix does, but do not swing.  A strip one element high with equal nodes
// above each other is the one-dimensional problem, whose values here come
// from the same linear elements worked apart in one dimension: a = 4.0 k /
// (ρ c) = 0.003913 m²/h, 100 mm elements, dx²/a = 2.556 h.  The swing is
// the smallest of the three differences from hour 0 to step 3.
TEST_F(ThermalPhysicsTest, StepsLongAgainstTheElementMakeTheTemperaturesRing) {
    const struct {
        double hours;
        double overshoot[3];  // below 0 °C or above 20 °C, steps 1 to 3
        double swing;         // at the node next to the end
    } cases[] = {
        {0.24, {0.409, 0.250, 0.115}, 0.002},  // 0.094 dx²/a: the composite model's step
        {2, {0, 0, 0}, 0},                     // 0.78 dx²/a
        {2.56, {0, 0, 0}, 0.459},              // dx²/a
        {6, {0, 0, 0}, 4.840},                 // 2.35 dx²/a
        {12, {2.147, 0, 0.44}, 8.534},         // 4.70 dx²/a
        {20, {5.062, 0, 2.75}, 11.888},        // 7.83 dx²/a
    };
    for (const auto& c : cases) {
        TestProject p = Strip(40, 100, 20);
        p.Initial[0] = p.Initial[1] = 0;
        p.Fixed = {1, 2};
        EqualSteps(p, 3, c.hours);
        Run(p);
        std::vector<std::vector<double>> history = {p.Initial};
        for (int step = 1; step <= 3; ++step) {
            double worst = 0;
            for (double t : Step(step)) worst = std::max({worst, t - 20, -t});
            EXPECT_NEAR(worst, c.overshoot[step - 1], 0.01) << c.hours << " h, step " << step;
            history.push_back(Step(step));
        }
        const Ringing ringing = LargestRinging(history);
        EXPECT_NEAR(ringing.Swing, c.swing, 0.005) << c.hours << " h";
        if (c.swing > 0.1) {
            EXPECT_TRUE(ringing.Node == 3 || ringing.Node == 4) << c.hours << " h: node " << ringing.Node;
        }
    }
}

// A face whose heat-transfer coefficient h changes settles faster than the
// element diffuses: within ρ c dx / (4.0 h + 4.0 k / dx), the capacity of the
// element's depth over the conductance of face and element.  Concrete at
// 30 °C bared at hour 0 to air at 20 °C through 14 W/m2°C settles within
// 9.0 h on 300 mm elements (dx²/a = 23 h) and within 22.4 h on 600 mm ones;
// steps up to about half of that follow it smoothly, longer ones swing.
// Values from the same linear elements worked apart in one dimension, over
// hour 0 and six steps.
TEST_F(ThermalPhysicsTest, AFaceBaredAtOnceRingsUnlessTheStepsAreShortAgainstItsOwnTime) {
    const struct {
        double size;  // mm
        double hours;
        double swing;
    } cases[] = {
        {300, 4.5, 0.034},
        {300, 12, 1.966},
        {600, 12, 0.093},
    };
    for (const auto& c : cases) {
        const int elements = static_cast<int>(std::lround(3000 / c.size));
        TestProject p = Strip(elements, c.size, 30);
        TestEdge face;
        face.Element = elements, face.Node1 = 2 * elements + 1, face.Node2 = 2 * elements + 2;
        face.Coef1 = 14;
        p.Edges = {face};
        EqualSteps(p, 6, c.hours);
        p.Ambient.assign(p.StepHour.size(), 20.0);
        Run(p);
        std::vector<std::vector<double>> history = {p.Initial};
        for (int step = 1; step <= 6; ++step) history.push_back(Step(step));
        EXPECT_NEAR(LargestRinging(history).Swing, c.swing, 0.005) << c.size << " mm, " << c.hours << " h";
    }
}

// Fixed Tf at x = 0, air at Ta beyond a heat-transfer edge at x = L: the
// steady flux is (Ta - Tf) / (L / k' + 1 / h') with k' = 4.0 k and h' = 4.0 h,
// and the profile is linear.
TEST_F(ThermalPhysicsTest, AStripWithAHeatTransferEdgeReachesTheSteadyProfileOfEachPeriod) {
    const double Tf = 10, Ta = 30, k = 2.7, h1 = 5, h2 = 50;
    TestProject p = Strip(10, 100, 20);
    p.Initial[0] = p.Initial[1] = Tf;
    p.Fixed = {1, 2};
    TestEdge edge;
    edge.Element = 10, edge.Node1 = 21, edge.Node2 = 22;
    edge.Step1 = 151;
    edge.Coef1 = h1, edge.Coef2 = h2, edge.Coef3 = 999;
    p.Edges = {edge};
    double hour = 0;
    for (int s = 0; s <= 300; ++s) {
        if (s > 0) hour += (s - 1) % 150 < 50 ? 0.5 : 20;
        p.StepHour.push_back(hour);
        p.Ambient.push_back(Ta);
    }
    const auto steady = [&](double h, double x) {
        const double flux = (Ta - Tf) / (1.0 / (4 * k) + 1 / (4 * h));
        return Tf + flux * x / (4 * k);
    };
    for (int solver = 0; solver <= 2; ++solver) {
        Run(p, solver);
        const double tolerance = solver < 2 ? 1e-9 : 1e-6;
        for (int n = 1; n <= 22; ++n) {
            const double x = p.X[n - 1] / 1000;
            EXPECT_NEAR(Step(150)[n - 1], steady(h1, x), tolerance) << "period 1, node " << n;
            EXPECT_NEAR(Step(300)[n - 1], steady(h2, x), tolerance) << "period 2, node " << n;
        }
        // The second coefficient acts from step 151 on, not before.
        EXPECT_GT(Step(151)[21] - steady(h1, 1.0), 0.05) << "solver " << solver;
    }
}

// Bit for bit: keeping the factor while step length and coefficients stay
// gives what factoring at every step gives.
TEST_F(ThermalPhysicsTest, KeepingTheStepFactorChangesNoBit) {
    TestProject p = Strip(6, 250, 15);
    for (TestElement& e : p.Elements) e.Heat = true;
    p.Initial[0] = p.Initial[1] = 12;
    p.Fixed = {1, 2};
    TestEdge edge;
    edge.Element = 6, edge.Node1 = 13, edge.Node2 = 14, edge.Step1 = 4, edge.Step2 = 7;
    edge.Coef1 = 8, edge.Coef2 = 14, edge.Coef3 = 8;
    p.Edges = {edge};
    p.StepHour = {0, 3, 6, 6, 12, 18, 24, 30, 36, 48};
    p.Ambient = {20, 21, 19, 18, 25, 24, 23, 22, 21, 20};
    for (int s = 0; s <= 9; ++s) p.Rise.push_back({s * 2.5 - 0.01 * s * s});
    for (int solver = 0; solver <= 2; ++solver) {
        const ThermalRunReport fresh = Run(p, solver, true);
        const auto freshSteps = steps_;
        const std::string files = Read(".tmp") + Read(".del") + Read(".mtp") + Read(".out");
        const ThermalRunReport kept = Run(p, solver, false);
        EXPECT_EQ(steps_, freshSteps) << "solver " << solver;
        EXPECT_EQ(Read(".tmp") + Read(".del") + Read(".mtp") + Read(".out"), files);
        EXPECT_EQ(fresh.SolveCount, 8);  // the step of length 0 solves nothing
        EXPECT_EQ(fresh.FactorCount, 8);
        // One factor each for Δt 3 h with coefficient 8 (steps 1, 2), 6 h
        // with 14 (steps 4 to 6), 6 h with 8 (steps 7, 8) and 12 h (step 9).
        EXPECT_EQ(kept.FactorCount, 4) << "solver " << solver;
    }
}

}  // namespace
