/*
 * Checks element matrices, edge matrices and the step system of the heat conduction solution
 * against hand-worked values or a second way of computing them. The first half builds single
 * elements and edges: corner coordinates pass through Corners into the matrix routine, and shapes
 * without area or length must end in a JacobianError. The second half takes random band systems,
 * forms right-hand sides, fixes temperatures and solves. There the order counts: fixing changes
 * the matrix and returns a load, the load goes onto the right-hand side, and only then does the
 * solver factor and solve in place.
 */
#include "thermal/ThermalElement.h"
#include "thermal/ThermalStep.h"

#include "numerics/EquationSolver.h"
#include "numerics/testing/TestSystems.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// ReDim takes the upper bound, and the tests fill and read elements 1 to upper.
template <typename T>
Array<T> Vector(int upper) {
    Array<T> a;
    a.ReDim(upper);
    return a;
}

// Turns a 0-based list of x, y pairs into the 1-based layout of the element routines: row 1 holds
// x, row 2 holds y, and the column is the corner number. Row and column 0 stay zero from the
// initialisation.
ElementNodeData Corners(std::array<std::array<double, 2>, 4> xy) {
    ElementNodeData d{};
    for (int k = 1; k <= 4; ++k) {
        d[1][k] = xy[k - 1][0];
        d[2][k] = xy[k - 1][1];
    }
    return d;
}

// The bilinear unit square: ∫∇Ni·∇Nj = (1/6)[4 -1 -2 -1; ...], ∫NiNj = (1/36)[4 2 1 2; ...].
const double kUnitK[4][4] = {{4, -1, -2, -1}, {-1, 4, -1, -2}, {-2, -1, 4, -1}, {-1, -2, -1, 4}};
// A quick check when editing these tables: each row of kUnitK sums to 0, since a uniform
// temperature drives no heat, and all of kUnitC sums to 36, which over 36 gives the unit area.
const double kUnitC[4][4] = {{4, 2, 1, 2}, {2, 4, 2, 1}, {1, 2, 4, 2}, {2, 1, 2, 4}};

// The expected conductivity carries a factor 4 on the material's value, so 2.7 gives 4 × 2.7.
// Thickness 0 counts as 1. Clockwise corners must give the same positive matrices, because
// reversing the order keeps neighbours neighbours and only turns the sign of the Jacobian
// determinant.
TEST(ThermalElementTest, UnitSquareMatricesAgainstTheClosedForm) {
    struct Case {
        const char* name;
        std::array<std::array<double, 2>, 4> corners;
        ThermalMaterial material;
        int gaussPoints;
        double kScale;  // expected K = kScale * kUnitK / 6
        double cScale;  // expected C = cScale * kUnitC / 36
    };
    const std::vector<Case> cases = {
        {"counter-clockwise", {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, {1, 1, 1, 0}, 3, 4.0, 1},
        {"clockwise", {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}}, {1, 1, 1, 0}, 3, 4.0, 1},
        {"moved and turned", {{{5, 5}, {5, 6}, {4, 6}, {4, 5}}}, {1, 1, 1, 0}, 3, 4.0, 1},
        {"thickness 1", {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, {1, 1, 1, 1}, 3, 4.0, 1},
        {"thickness 2", {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, {1, 1, 1, 2}, 3, 8.0, 2},
        {"two points", {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, {1, 1, 1, 0}, 2, 4.0, 1},
        {"concrete", {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, {2.7, 2400, 1.15, 0}, 3, 4.0 * 2.7, 2400 * 1.15},
    };
    for (const Case& c : cases) {
        const ThermalElementMatrices m =
            CalcThermalElementMatrix(1, 1, Corners(c.corners), c.material, SetThermalGaussPoints(c.gaussPoints));
        for (int i = 1; i <= 4; ++i)
            for (int j = 1; j <= 4; ++j) {
                // The tolerance grows with the expected scale, since the concrete case has
                // capacities near 307 while the others stay below 1.
                EXPECT_NEAR(m.Conductivity[i][j], c.kScale * kUnitK[i - 1][j - 1] / 6, 1e-14 * c.kScale)
                    << c.name << " K(" << i << "," << j << ")";
                EXPECT_NEAR(m.Capacity[i][j], c.cScale * kUnitC[i - 1][j - 1] / 36, 1e-14 * c.cScale)
                    << c.name << " C(" << i << "," << j << ")";
            }
        // The first diagonal terms once more without the tables, 4/6 = 2/3 and 4/36 = 1/9, so that
        // a slip in a table cannot hide.
        EXPECT_NEAR(m.Conductivity[1][1], c.kScale * 2 / 3, 1e-14 * c.kScale) << c.name;
        EXPECT_NEAR(m.Capacity[1][1], c.cScale / 9, 1e-14 * c.cScale) << c.name;
    }
}

// On a rectangle the Jacobian is constant and the integrands are at most quadratic in each
// direction. Two Gauss points integrate up to cubic terms exactly, so a third may change nothing
// but rounding.
TEST(ThermalElementTest, TwoAndThreePointsAgreeOnARectangle) {
    const ElementNodeData xy = Corners({{{1, 2}, {3, 2}, {3, 2.5}, {1, 2.5}}});
    const ThermalMaterial material{2.7, 2400, 1.15, 0};
    const auto two = CalcThermalElementMatrix(1, 1, xy, material, SetThermalGaussPoints(2));
    const auto three = CalcThermalElementMatrix(1, 1, xy, material, SetThermalGaussPoints(3));
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) {
            EXPECT_NEAR(two.Conductivity[i][j], three.Conductivity[i][j], 1e-13);
            EXPECT_NEAR(two.Capacity[i][j], three.Capacity[i][j], 1e-10);
        }
}

TEST(ThermalElementTest, AUniformHeatLoadsEachCornerOfASquareWithAQuarter) {
    const ElementNodeData xy = Corners({{{0, 0}, {2, 0}, {2, 2}, {0, 2}}});
    for (double thickness : {0.0, 1.0, 3.0}) {
        const auto m = CalcThermalElementMatrix(1, 1, xy, {1, 1, 1, thickness}, SetThermalGaussPoints(3));
        const auto fe = HeatGenerationLoad(m, 6.0);
        const double factor = thickness == 0 ? 1 : thickness;
        // The square has an area of 4, so heat 6 gives 24 in all and 6 at each corner; thickness 3
        // makes that 18.
        for (int k = 1; k <= 4; ++k) EXPECT_NEAR(fe[k], 6.0 * 4 / 4 * factor, 1e-13) << thickness;
    }
    // c ρ ΔQ / Δt: 1.15 kJ/kg°C × 2400 kg/m3 × 2 °C / 4 h.
    EXPECT_DOUBLE_EQ(AdiabaticHeat({2.7, 2400, 1.15, 0}, 2.0, 4.0), 1380.0);
}

TEST(ThermalElementTest, AnElementWithoutAreaStopsWithItsMessage) {
    const std::vector<std::array<std::array<double, 2>, 4>> degenerate = {
        {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}},      // corners on one line
        {{{0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}}},  // one point
    };
    for (const auto& corners : degenerate) {
        try {
            CalcThermalElementMatrix(2, 7, Corners(corners), {1, 1, 1, 0}, SetThermalGaussPoints(3));
            // Reached only when nothing was thrown; without it a missing error would let the test
            // pass.
            ADD_FAILURE() << "no error";
        } catch (const JacobianError& e) {
            EXPECT_NE(e.Text().find("リフト 2 の要素 7 の面積がゼロです。"), std::string::npos) << e.Text();
            EXPECT_EQ(e.Title(), "計算エラ－");
        }
    }
}

TEST(ThermalElementTest, HeatTransferEdgeAgainstHandValues) {
    // L = 2 m, h = 10 W/m2°C (taken as 40), Ta = 20 °C, no thickness:
    // fe = h' Ta L / 2 = 800 at each end; ke = h' L / 6 [2 1; 1 2].
    const EdgeMatrices m = CalcHeatTransferEdge(1, 1, 1, 2.0, 0, 10.0, 20.0, SetThermalGaussPoints(3));
    EXPECT_NEAR(m.Load[1], 800, 1e-12);
    EXPECT_NEAR(m.Load[2], 800, 1e-12);
    EXPECT_NEAR(m.Stiffness[1][1], 80.0 / 3, 1e-12);
    EXPECT_NEAR(m.Stiffness[2][2], 80.0 / 3, 1e-12);
    EXPECT_NEAR(m.Stiffness[1][2], 40.0 / 3, 1e-12);
    EXPECT_NEAR(m.Stiffness[2][1], 40.0 / 3, 1e-12);
    // Thickness 0.5 halves both results: 800 becomes 400 and 40/3 becomes 20/3. Two Gauss points
    // are enough, as the product of two linear shape functions is quadratic.
    const EdgeMatrices thick = CalcHeatTransferEdge(1, 1, 1, 2.0, 0.5, 10.0, 20.0, SetThermalGaussPoints(2));
    EXPECT_NEAR(thick.Load[1], 400, 1e-12);
    EXPECT_NEAR(thick.Stiffness[1][2], 20.0 / 3, 1e-12);
}

TEST(ThermalElementTest, AnEdgeWithoutLengthStopsWithItsMessage) {
    try {
        // The first three arguments are lift, edge and element number, chosen different so that a
        // swap would show in the message.
        CalcHeatTransferEdge(3, 4, 12, 0.0, 0, 10.0, 20.0, SetThermalGaussPoints(3));
        ADD_FAILURE() << "no error";
    } catch (const JacobianError& e) {
        EXPECT_NE(e.Text().find("リフト 3 の熱伝達境界 4（要素 12）の長さがゼロです。"), std::string::npos) << e.Text();
    }
}

TEST(ThermalElementTest, EdgeCoefficientPeriods) {
    // Element 0 is a filler; periods 1 to 3 use the elements of the same number.
    const std::array<double, 4> coef{0, 1.5, 2.5, 3.5};
    struct Case {
        int step1, step2, step;
        double expected;
    };
    const Case cases[] = {
        {9999, 9999, 0, 1.5},     {9999, 9999, 9998, 1.5}, {9999, 9999, 9999, 1.5},  // 9999: never
        {9999, 9999, 10000, 1.5}, {5, 9999, 4, 1.5},       {5, 9999, 5, 2.5},
        {5, 9999, 10000, 2.5},    {5, 8, 7, 2.5},           {5, 8, 8, 3.5},
        {8, 5, 5, 3.5},  // period 3 from Step2 on, even before Step1
        {8, 5, 4, 1.5},           {9999, 6, 6, 3.5},
    };
    // The table amounts to this order of tests: period 3 once Step2 is reached, otherwise period 2
    // once Step1 is reached, otherwise period 1. A 9999 never counts as reached, not even at step
    // 10000.
    for (const Case& c : cases)
        EXPECT_EQ(EdgeCoefficient(c.step1, c.step2, coef, c.step), c.expected)
            << "Step1 " << c.step1 << " Step2 " << c.step2 << " step " << c.step;
}

// ---- The step system ---------------------------------------------------------

TEST(ThermalStepTest, RightHandSideIsTheFullSymmetricProduct) {
    const BandSystem system = RandomBandSystem(9, 4, 0.3, 17);
    const int n = system.EquationCount, w = system.HalfBandWidth;
    Array<double> t = Vector<double>(n), load = Vector<double>(n), rhs = Vector<double>(n);
    for (int i = 1; i <= n; ++i) {
        t(i) = 0.5 * i - 2;
        load(i) = i % 3;
    }
    // The band stores one half of the symmetric matrix, so each stored off-diagonal term has to
    // act on two rows. BandTimes gives the full product for comparison.
    FormRightHandSide(system.Band, t, load, n, w, rhs);
    const Array<double> product = BandTimes(system, t);
    for (int i = 1; i <= n; ++i) EXPECT_NEAR(rhs(i), product(i) + load(i), 1e-12) << i;
}

TEST(ThermalStepTest, FixedTemperaturesHoldExactlyAndTheOtherRowsStillBalance) {
    const BandSystem system = RandomBandSystem(10, 4, 0.2, 5);
    const int n = system.EquationCount, w = system.HalfBandWidth;
    Array<double> b = Vector<double>(n);
    for (int i = 1; i <= n; ++i) b(i) = std::sin(i);
    Array<int> fixNode = Vector<int>(2);
    Array<double> fixValue = Vector<double>(2);
    fixNode(1) = 2, fixValue(1) = 7.25;
    fixNode(2) = 6, fixValue(2) = -3.5;

    for (int option = 0; option <= 2; ++option) {
        // Every solver starts again from the system's own band, because fixing rewrites lhs and
        // the balance check below needs the original rows.
        Array<double> lhs = system.Band;
        const FixedTemperatureLoad load = ApplyFixedTemperature(lhs, fixNode, fixValue, 2, n, w);
        for (int k = 2; k <= w; ++k) {
            // Column k of row i holds the term at (i, i + k - 1), so row 2 and the terms above its
            // diagonal must both be cleared to keep the matrix symmetric.
            EXPECT_EQ(lhs(2, k), 0);
            // Near the top the band runs out of the matrix: for node 2 only k = 2 leads to a real
            // row, row 1. Node 6 needs no such test with a half band width of 4.
            if (2 - k + 1 >= 1) {
                EXPECT_EQ(lhs(2 - k + 1, k), 0);
            }
            EXPECT_EQ(lhs(6, k), 0);
            EXPECT_EQ(lhs(6 - k + 1, k), 0);
        }
        Array<double> x = b;
        // Must come before Solve, which overwrites x with the temperatures.
        load.ApplyTo(x);
        EquationSolver solver(option);
        solver.Factor(lhs, n, w);
        solver.Solve(x);
        // Solvers 0 and 1 must return the fixed values to the last bit; solver 2 is held only to
        // the looser row balance below.
        if (option < 2) {
            EXPECT_EQ(x(2), 7.25) << option;
            EXPECT_EQ(x(6), -3.5) << option;
        }
        // The free rows of the original system hold with the fixed values in place.
        x(2) = 7.25, x(6) = -3.5;
        // Uses the original matrix, not lhs. Rows 2 and 6 are left out, since fixing a temperature
        // gives up that node's own balance.
        const Array<double> ax = BandTimes(system, x);
        for (int i = 1; i <= n; ++i)
            if (i != 2 && i != 6) {
                EXPECT_NEAR(ax(i), b(i), option < 2 ? 1e-10 : 1e-5) << "row " << i << " solver " << option;
            }
    }
}

TEST(ThermalStepTest, ANodeFixedTwiceEndsWithItsLastTemperature) {
    const BandSystem system = RandomBandSystem(6, 3, 0, 9);
    Array<int> fixNode = Vector<int>(2);
    Array<double> fixValue = Vector<double>(2);
    fixNode(1) = 4, fixValue(1) = 1.0;
    fixNode(2) = 4, fixValue(2) = 12.5;
    Array<double> lhs = system.Band;
    const FixedTemperatureLoad load = ApplyFixedTemperature(lhs, fixNode, fixValue, 2, 6, 3);
    Array<double> x = Vector<double>(6);
    load.ApplyTo(x);
    EquationSolver solver(0);
    solver.Factor(lhs, 6, 3);
    solver.Solve(x);
    // The later entry wins outright: neither 1.0 nor a mixture such as 13.5 may remain.
    EXPECT_EQ(x(4), 12.5);
}

}  // namespace
