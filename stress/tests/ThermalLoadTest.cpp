/*
 * Checks the thermal loads and initial stresses of four-node elements against closed-form results,
 * equilibrium and the element-by-element routine. OneElementStage builds a single skewed element,
 * free or fully restrained, and Solve takes it through geometry, thermal load, stiffness, solution
 * and stresses. The tests that need no displacements call CalcElementThermalLoad or
 * CalcThermalLoad directly. Reading the increment records and printing the listing are tested on
 * string streams. Arrays count from 1 throughout, so the plain C arrays carry an unused entry 0.
 */
#include "stress/ThermalLoad.h"

#include "numerics/EquationSolver.h"
#include "platform/TextIO.h"
#include "stress/StressModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

constexpr double kE = 25000;      // N/mm2
constexpr double kNu = 0.2;
constexpr double kAlpha = 1e-5;   // 1/°C

// One element, corners 1 and 2 level so that node 1 fixed both ways and
// node 2 fixed in y leave it free to expand.
const double kX[5] = {0, 0, 1200, 1050, 150};
// The corners run counter-clockwise: (0,0), (1200,0), (1050,900), (150,700). No two sides are
// parallel, so the Jacobian varies over the element and an error in it cannot hide as it could in
// a rectangle.
const double kY[5] = {0, 0, 0, 900, 700};

// An order in which the element lists the same four corners. Results must be compared by node
// number, because a local position means another node in the other order.
struct Orientation {
    const char* name;
    int order[5];  // local node k of the element is node order[k]
};
// Both orders start at node 1; the clockwise one swaps nodes 2 and 4, which turns the sign of the
// element's area.
const Orientation kOrientations[] = {{"counter-clockwise", {0, 1, 2, 3, 4}}, {"clockwise", {0, 1, 4, 3, 2}}};

// Builds the stage for one element in the given order. AnalysisType 1 is plane stress and 2 plane
// strain. Only columns 2 (Poisson's ratio) and 4 (expansion) of the material are filled; Young's
// modulus is passed separately, as in Solve.
StressStage OneElementStage(const Orientation& o, int analysisType, bool restrained) {
    StressStage s;
    s.Control.StageNodeCount = 4;
    s.Control.StageElementCount = 1;
    s.Control.GaussPerElement = 9;
    s.Control.AnalysisType = analysisType;
    s.NodeCoord.ReDim(4, 2);
    for (int n = 1; n <= 4; ++n) {
        s.NodeCoord(n, 1) = kX[n];
        s.NodeCoord(n, 2) = kY[n];
    }
    s.ElementNode.ReDim(1, 4);
    for (int k = 1; k <= 4; ++k) s.ElementNode(1, k) = o.order[k];
    s.ElementMaterial.ReDim(1, 4);
    s.ElementMaterial(1, 2) = kNu;
    s.ElementMaterial(1, 4) = kAlpha;
    s.EquationNo.ReDim(4, 2);
    // An equation number of 0 means a fixed direction. Free, node 1 gets none, node 2 gets 1 for
    // x, node 3 gets 2 and 3, node 4 gets 4 and 5, so EquationCount ends at 5. Restrained, the
    // count stays 0 and Solve skips the equation system.
    if (!restrained) {
        for (int n = 1; n <= 4; ++n)
            for (int d = 1; d <= 2; ++d)
                if (!(n == 1 || (n == 2 && d == 2))) s.EquationNo(n, d) = ++s.EquationCount;
    }
    // The element has 8 degrees of freedom and at most 5 equations, so a width of 8 holds every
    // coupling whatever the node order.
    s.HalfBandWidth = 8;
    return s;
}

// Displacements are kept by node number, stresses by Gauss point 1 to 9 and component: x, y,
// shear, z.
struct Solved {
    Array<double> displacement;                  // (node, d)
    std::array<std::array<double, 5>, 10> stress{};  // (point, component 1..4)
};

// Assembles, solves and evaluates the stresses as the stress evaluation
// does: D B du plus the initial stress, z from nu (dsx + dsy).
Solved Solve(const StressStage& stage, const Array<double>& nodeTemp) {
    // Three points each way give the 9 points that GaussPerElement states and the stress loop
    // below runs over.
    const std::vector<ElementGeometry> geometry = CalcStageGeometry(stage, SetGaussPoints(3));
    Array<double> young;
    young.ReDim(1);
    young(1) = kE;
    StepThermalLoad load;
    CalcThermalLoad(stage, geometry, nodeTemp, young, load);

    Solved result;
    // Fixed directions are never written below, so they rely on being zero here; the restrained
    // case depends on it entirely.
    result.displacement.ReDim(4, 2);
    Array<double> rhs;
    if (stage.EquationCount > 0) {
        Array<double> band;
        band.ReDim(stage.EquationCount, stage.HalfBandWidth);
        rhs.ReDim(stage.EquationCount);
        ElementVector elementLoad{};
        for (int a = 1; a <= 8; ++a) elementLoad[a] = load.ElementLoad(1, a);
        // The stiffness is formed for a modulus of 1, and kE goes to AssembleStiffness separately.
        // Passing kE in both places would count it twice.
        const ElementMatrix unit = CalcElementStiffness(geometry[1], CalcDMatrix(1, kNu, stage.Control.AnalysisType));
        AssembleStiffness(ElementEquation(stage, 1), unit, kE, elementLoad, band, rhs);
        EquationSolver solver(0);
        // Factor has to come before Solve, and rhs goes in as the loads and comes back as the
        // displacements.
        solver.Factor(band, stage.EquationCount, stage.HalfBandWidth);
        solver.Solve(rhs);
        for (int n = 1; n <= 4; ++n)
            for (int d = 1; d <= 2; ++d)
                if (stage.EquationNo(n, d) != 0) result.displacement(n, d) = rhs(stage.EquationNo(n, d));
    }
    ElementVector du{};
    // Gathers the displacements in the element's own node order, which is the order of the columns
    // of DB: local node 3 in y lands in du[6].
    for (int k = 1; k <= 4; ++k)
        for (int d = 1; d <= 2; ++d) du[2 * (k - 1) + d] = result.displacement(stage.ElementNode(1, k), d);
    const DMatrix D = CalcDMatrix(kE, kNu, stage.Control.AnalysisType);
    for (int p = 1; p <= 9; ++p) {
        const BMatrix DB = CalcDBMatrix(D, CalcBMatrix(geometry[1].Point[p]));
        for (int m = 1; m <= 3; ++m) {
            for (int a = 1; a <= 8; ++a) result.stress[p][m] += DB[m][a] * du[a];
        }
        // The z stress has to be taken before the initial stress is added, since nu applies to the
        // D B du part only. Free plane strain at dT = 20: D B du gives 8.333 in x and y, so z is
        // 0.2 * 16.667 = 3.333, and the initial -8.333 brings it to -5.
        result.stress[p][4] = stage.Control.AnalysisType == 2 ? kNu * (result.stress[p][1] + result.stress[p][2]) : 0;
        for (int m = 1; m <= 4; ++m) result.stress[p][m] += load.GpInitStress(m, p);
    }
    return result;
}

Array<double> Uniform(double dT) {
    Array<double> t;
    t.ReDim(4);
    for (int n = 1; n <= 4; ++n) t(n) = dT;
    return t;
}

TEST(ThermalLoad, AFreeElementExpandsWithoutStress) {
    const double dT = 20;
    for (const Orientation& o : kOrientations) {
        for (int type : {1, 2}) {
            const Solved r = Solve(OneElementStage(o, type, false), Uniform(dT));
            // Plane stress: alpha dT x; plane strain adds the restrained
            // out-of-plane expansion: (1 + nu) alpha dT x.
            const double strain = (type == 2 ? 1 + kNu : 1) * kAlpha * dT;
            for (int n = 1; n <= 4; ++n) {
                EXPECT_NEAR(r.displacement(n, 1), strain * kX[n], 1e-12) << o.name << " type " << type << " node " << n;
                EXPECT_NEAR(r.displacement(n, 2), strain * kY[n], 1e-12) << o.name << " type " << type << " node " << n;
            }
            const double sz = type == 2 ? -kE * kAlpha * dT : 0;  // free in the plane, held out of it
            for (int p = 1; p <= 9; ++p) {
                for (int m = 1; m <= 3; ++m) EXPECT_NEAR(r.stress[p][m], 0, 1e-9) << o.name << " type " << type << " point " << p;
                EXPECT_NEAR(r.stress[p][4], sz, 1e-9) << o.name << " type " << type << " point " << p;
            }
        }
    }
}

// With no displacement the stress is the initial stress alone. Cooling by 15 gives tension, which
// is positive: 3.75 / 0.8 = 4.6875 in plane stress and 3.75 / 0.6 = 6.25 in all three directions
// in plane strain.
TEST(ThermalLoad, AFullyRestrainedElementShowsTheTextbookStress) {
    const double dT = -15;
    for (const Orientation& o : kOrientations) {
        struct Case {
            int type;
            double inPlane, z;
        } cases[] = {
            {1, -kE * kAlpha * dT / (1 - kNu), 0},
            {2, -kE * kAlpha * dT / (1 - 2 * kNu), -kE * kAlpha * dT / (1 - 2 * kNu)},
        };
        for (const Case& c : cases) {
            const Solved r = Solve(OneElementStage(o, c.type, true), Uniform(dT));
            for (int p = 1; p <= 9; ++p) {
                EXPECT_NEAR(r.stress[p][1], c.inPlane, 1e-12) << o.name << " type " << c.type;
                EXPECT_NEAR(r.stress[p][2], c.inPlane, 1e-12) << o.name << " type " << c.type;
                EXPECT_NEAR(r.stress[p][3], 0, 1e-12) << o.name << " type " << c.type;
                EXPECT_NEAR(r.stress[p][4], c.z, 1e-12) << o.name << " type " << c.type;
            }
        }
    }
}

TEST(ThermalLoad, LoadsAreInEquilibriumAndFollowTheNodesInEitherOrientation) {
    // By node number, all different, so that a load computed with a neighbour's increment shows.
    const double dT[5] = {0, 10, 25, -5, 40};
    std::array<ElementVector, 2> byNode{};  // loads by (node, direction), per orientation
    for (int i = 0; i < 2; ++i) {
        const Orientation& o = kOrientations[i];
        const StressStage stage = OneElementStage(o, 2, false);
        std::array<double, 5> increment{};
        // CalcElementThermalLoad takes the increments in local order: clockwise, local node 2 is
        // node 4 and gets 40.
        for (int k = 1; k <= 4; ++k) increment[k] = dT[o.order[k]];
        const ElementThermalLoad load =
            CalcElementThermalLoad(CalcElementGeometry(stage, 1, SetGaussPoints(3)), increment, kE, kNu, kAlpha, 2);
        double fx = 0, fy = 0, moment = 0, scale = 0;
        for (int k = 1; k <= 4; ++k) {
            const int n = o.order[k];
            const double x = load.Load[2 * k - 1], y = load.Load[2 * k];
            fx += x;
            fy += y;
            // Moment about the origin. Its lever arms reach 1200, which is why its tolerance below
            // is wider than that of the forces.
            moment += kX[n] * y - kY[n] * x;
            scale = std::max({scale, std::abs(x), std::abs(y)});
            byNode[i][2 * n - 1] = x;
            byNode[i][2 * n] = y;
        }
        // Loads that were all zero would pass the equilibrium checks, so real ones are required
        // first.
        EXPECT_GT(scale, 1);
        EXPECT_NEAR(fx, 0, 1e-12 * scale) << o.name;
        EXPECT_NEAR(fy, 0, 1e-12 * scale) << o.name;
        EXPECT_NEAR(moment, 0, 1e-9 * scale) << o.name;
    }
    for (int a = 1; a <= 8; ++a) EXPECT_NEAR(byNode[1][a], byNode[0][a], 1e-9) << a;
}

TEST(ThermalLoad, NoIncrementOrNoExpansionGivesNothing) {
    const StressStage stage = OneElementStage(kOrientations[0], 2, false);
    const ElementGeometry g = CalcElementGeometry(stage, 1, SetGaussPoints(3));
    // One factor is zero in each case: the increments with a real expansion, then the expansion
    // with real increments. The results must be exactly 0, without a tolerance.
    for (const auto& [increment, alpha] : {std::pair{std::array<double, 5>{0, 0, 0, 0, 0}, kAlpha},
                                           std::pair{std::array<double, 5>{0, 10, 20, 30, 40}, 0.0}}) {
        const ElementThermalLoad load = CalcElementThermalLoad(g, increment, kE, kNu, alpha, 2);
        for (int a = 1; a <= 8; ++a) EXPECT_EQ(load.Load[a], 0);
        for (int p = 1; p <= 9; ++p)
            for (int m = 1; m <= 4; ++m) {
                EXPECT_EQ(load.Point[p].Stress[m], 0);
                EXPECT_EQ(load.Point[p].Strain[m], 0);
            }
    }
}

TEST(ThermalLoad, StageLoadsNumberGaussPointsElementAfterElement) {
    StressStage s;
    s.Control.StageNodeCount = 6;
    s.Control.StageElementCount = 2;
    s.Control.GaussPerElement = 9;
    s.Control.AnalysisType = 2;
    s.NodeCoord.ReDim(6, 2);
    for (int n = 1; n <= 6; ++n) {
        // Two rows of three nodes: 1 to 3 at y = 0 and 4 to 6 at y = 400. Node 5 gives 4 % 3 = 1
        // and 4 / 3 = 1, hence (500, 400); the integer division is intended.
        s.NodeCoord(n, 1) = 500.0 * ((n - 1) % 3);
        s.NodeCoord(n, 2) = 400.0 * ((n - 1) / 3);
    }
    s.ElementNode.ReDim(2, 4);
    // The elements share the side between nodes 2 and 5.
    const int corners[2][4] = {{1, 2, 5, 4}, {2, 3, 6, 5}};
    for (int e = 1; e <= 2; ++e)
        for (int k = 1; k <= 4; ++k) s.ElementNode(e, k) = corners[e - 1][k - 1];
    s.ElementMaterial.ReDim(2, 4);
    // The two elements differ in nu, expansion and modulus, so values taken from the wrong element
    // cannot match.
    s.ElementMaterial(1, 2) = 0.2;
    s.ElementMaterial(1, 4) = 1e-5;
    s.ElementMaterial(2, 2) = 0.25;
    s.ElementMaterial(2, 4) = 0.8e-5;
    Array<double> temp, young;
    temp.ReDim(6);
    for (int n = 1; n <= 6; ++n) temp(n) = 3.0 * n;
    young.ReDim(2);
    young(1) = 20000;
    young(2) = 31000;

    const std::vector<ElementGeometry> geometry = CalcStageGeometry(s, SetGaussPoints(3));
    StepThermalLoad load;
    CalcThermalLoad(s, geometry, temp, young, load);
    // Two elements of 9 points each. The loops below read up to point 18, so a wrong size has to
    // stop the test here.
    ASSERT_EQ(load.GpInitStress.UBound(2), 18);
    // Element 2 has nodes 2, 3, 6, 5, whose increments 3n are 6, 9, 18, 15 in local order. Its
    // points are 10 to 18 of the stage.
    const ElementThermalLoad second = CalcElementThermalLoad(geometry[2], {0, 6, 9, 18, 15}, 31000, 0.25, 0.8e-5, 2);
    for (int a = 1; a <= 8; ++a) EXPECT_EQ(load.ElementLoad(2, a), second.Load[a]);
    for (int p = 1; p <= 9; ++p)
        for (int m = 1; m <= 4; ++m) {
            EXPECT_EQ(load.GpInitStress(m, 9 + p), second.Point[p].Stress[m]);
            EXPECT_EQ(load.GpInitStrain(m, 9 + p), second.Point[p].Strain[m]);
        }
}

TEST(ThermalLoad, ReadsOneIncrementRecordPerCall) {
    // Head line: index and day; then the increments ten to a line.
    std::istringstream del(
        "         1     0.250\r\n"
        "  1.000E+00  2.000E+00  3.000E+00  4.000E+00  5.000E+00  6.000E+00  7.000E+00  8.000E+00  9.000E+00  1.000E+01\r\n"
        " -1.100E+01  1.200E+01\r\n"
        "         2     0.500\r\n"
        "  2.000E+00  2.000E+00  2.000E+00  2.000E+00  2.000E+00  2.000E+00  2.000E+00  2.000E+00  2.000E+00  2.000E+00\r\n"
        "  2.000E+00  2.500E+00\r\n");
    FreeFormatReader reader(del);
    Array<double> temp;
    // Twelve values fill one line of ten and one of two. The call must take both, or the next one
    // would start on leftover values instead of a head line.
    ReadTemperatureIncrements(reader, 12, temp);
    EXPECT_EQ(temp(1), 1);
    EXPECT_EQ(temp(11), -11);
    EXPECT_EQ(temp(12), 12);
    ReadTemperatureIncrements(reader, 12, temp);
    EXPECT_EQ(temp(12), 2.5);
    // The third call finds the input used up and must throw instead of returning the old
    // increments.
    EXPECT_THROW(ReadTemperatureIncrements(reader, 12, temp), RunTimeError);
}

TEST(ThermalLoad, ListingPrintsTheXAndYLoadsOfEachElement) {
    Array<double> load;
    load.ReDim(2, 8);
    for (int a = 1; a <= 8; ++a) {
        // Odd places are x loads (1.5, 4.5, 7.5, 10.5) and even ones y loads (-500 to -2000), so
        // the listing has to separate the pairs into two lines. Element 2 shows that zero loads
        // are still printed.
        load(1, a) = a % 2 == 1 ? 1.5 * a : -250.0 * a;
        load(2, a) = 0;
    }
    std::ostringstream sot;
    PrintThermalLoads(sot, load, 2);
    EXPECT_EQ(sot.str(),
              "***** 節点荷重 *****\r\n"
              "\r\n"
              "ELEMENT No.    1\r\n"
              "  1.50E+00  4.50E+00  7.50E+00  1.05E+01\r\n"
              " -5.00E+02 -1.00E+03 -1.50E+03 -2.00E+03\r\n"
              "\r\n"
              "ELEMENT No.    2\r\n"
              "  0.00E+00  0.00E+00  0.00E+00  0.00E+00\r\n"
              "  0.00E+00  0.00E+00  0.00E+00  0.00E+00\r\n");
}

}  // namespace
