/*
 * Tests the four-node plane element from quadrature rule and elasticity matrix through geometry
 * and stiffness to the banded equation system. Stiffness chains the first steps for the later
 * tests, and expected values come from hand calculation, a closed formula or physical properties
 * such as symmetry, rigid movement and rotation. Element indices start at 1, and freedom 2k-1 is x
 * and 2k is y of local node k.
 */
#include "stress/ElementStiffness.h"

#include "numerics/SolverError.h"
#include "stress/StressModel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Takes ordinary 0-based lists and shifts them to slots 1 to 4, the node numbers used by the
// element code.
ElementNodeXY Corners(std::array<double, 4> x, std::array<double, 4> y) {
    ElementNodeXY xy;
    for (int k = 1; k <= 4; ++k) {
        xy.X[k] = x[k - 1];
        xy.Y[k] = y[k - 1];
    }
    return xy;
}

const ElementNodeXY kUnitSquare = Corners({0, 1, 1, 0}, {0, 0, 1, 1});
// A general convex quadrilateral, counter-clockwise from its lower left.
const ElementNodeXY kQuad = Corners({100, 1300, 1150, 250}, {-50, 100, 900, 700});

// Uses three Gauss points in each direction; the final 1 passed to the geometry is merely the
// element number that an error would report.
ElementMatrix Stiffness(const ElementNodeXY& xy, double E, double nu, int type, double thickness = 0) {
    return CalcElementStiffness(CalcElementGeometry(xy, thickness, SetGaussPoints(3), 1), CalcDMatrix(E, nu, type));
}

double Largest(const ElementMatrix& K) {
    double m = 0;
    for (int a = 1; a <= 8; ++a)
        for (int b = 1; b <= 8; ++b) m = std::max(m, std::abs(K[a][b]));
    return m;
}

// EXPECT_EQ pins the stored 15-decimal constants themselves. A computed 1/√3 or 5/9 differs in the
// last bits and would fail, so refining the constants means changing this test.
TEST(GaussRule, TwoAndThreePointRulesAsStored) {
    const GaussRule two = SetGaussPoints(2);
    EXPECT_EQ(two.Count, 2);
    EXPECT_EQ(two.Abscissa[1], -0.577350269189626);
    EXPECT_EQ(two.Abscissa[2], 0.577350269189626);
    EXPECT_EQ(two.Weight[1], 1);
    EXPECT_EQ(two.Weight[2], 1);
    const GaussRule three = SetGaussPoints(3);
    EXPECT_EQ(three.Count, 3);
    EXPECT_EQ(three.Abscissa[1], -0.774596669241483);
    EXPECT_EQ(three.Abscissa[2], 0);
    EXPECT_EQ(three.Weight[1], 0.555555555555556);
    EXPECT_EQ(three.Weight[2], 0.888888888888889);
    EXPECT_EQ(three.Weight[3], 0.555555555555556);
    // A count without a stored rule yields an empty rule, not an exception.
    EXPECT_EQ(SetGaussPoints(4).Count, 0);
}

TEST(DMatrix, PlaneStressAndPlaneStrainByHand) {
    struct Case {
        const char* name;
        double E, nu;
        int type;
        double d11, d12, d33;
    } cases[] = {
        {"plane stress, nu 0", 30000, 0, 1, 30000, 0, 15000},
        {"plane strain, nu 0", 30000, 0, 2, 30000, 0, 15000},
        // E / (1 - nu^2) = 16/15; nu c = 4/15; (1 - nu) c / 2 = 0.4
        {"plane stress, nu 0.25", 1, 0.25, 1, 16.0 / 15, 4.0 / 15, 0.4},
        // E (1 - nu) / ((1 + nu)(1 - 2 nu)) = 0.75 / 0.625 = 1.2; c nu / (1 - nu) = 0.4; c (1 - 2 nu) / (2 (1 - nu)) = 0.4
        {"plane strain, nu 0.25", 1, 0.25, 2, 1.2, 0.4, 0.4},
        {"unknown analysis type", 1, 0.25, 3, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const DMatrix D = CalcDMatrix(c.E, c.nu, c.type);
        EXPECT_NEAR(D[1][1], c.d11, 1e-12 * c.E) << c.name;
        EXPECT_NEAR(D[2][2], c.d11, 1e-12 * c.E) << c.name;
        EXPECT_NEAR(D[1][2], c.d12, 1e-12 * c.E) << c.name;
        EXPECT_NEAR(D[2][1], c.d12, 1e-12 * c.E) << c.name;
        EXPECT_NEAR(D[3][3], c.d33, 1e-12 * c.E) << c.name;
        EXPECT_EQ(D[1][3], 0) << c.name;
        EXPECT_EQ(D[3][1], 0) << c.name;
    }
}

TEST(ElementGeometry, UnitSquarePointsAndWeights) {
    const ElementGeometry g = CalcElementGeometry(kUnitSquare, 0, SetGaussPoints(3), 1);
    ASSERT_EQ(g.PointCount, 9);
    const GaussRule rule = SetGaussPoints(3);
    for (int p = 1; p <= 9; ++p) {
        // Undoes the numbering p = 3(i - 1) + j, with i along x and j along y: p = 7 gives i = 3
        // and j = 1, the point near node 2. Over the nine points the weights add up to 1, the
        // square's area, so the thickness of 0 passed above counts as 1.
        const int i = (p - 1) / 3 + 1, j = (p - 1) % 3 + 1;
        // det J = 0.25 everywhere
        EXPECT_NEAR(g.Point[p].Weight, 0.25 * rule.Weight[i] * rule.Weight[j], 1e-16) << p;
    }
    EXPECT_NEAR(g.Point[5].X, 0.5, 1e-15);
    EXPECT_NEAR(g.Point[5].Y, 0.5, 1e-15);
    // The corner points: 1 nearest node 1, 7 node 2, 9 node 3, 3 node 4.
    const struct {
        int point;
        double x, y;
    } corners[] = {{1, 0, 0}, {7, 1, 0}, {9, 1, 1}, {3, 0, 1}};
    // Maps the abscissa from the range -1..1 to the square's 0..1: about 0.1127 on the near side
    // and 0.8873 on the far one.
    const double near = (1 - 0.774596669241483) / 2;
    for (const auto& c : corners) {
        EXPECT_NEAR(g.Point[c.point].X, c.x == 0 ? near : 1 - near, 1e-15) << c.point;
        EXPECT_NEAR(g.Point[c.point].Y, c.y == 0 ? near : 1 - near, 1e-15) << c.point;
    }
}

// The unit square's stiffness in plane stress with exact integration:
// E t / (1 - nu^2) times the entries k1..k8 below, arranged as in any
// textbook on the bilinear element.
ElementMatrix UnitSquarePlaneStress(double E, double nu) {
    const double k[9] = {0,
                         0.5 - nu / 6,
                         (1 + nu) / 8,
                         -0.25 - nu / 12,
                         (-1 + 3 * nu) / 8,
                         -0.25 + nu / 12,
                         -(1 + nu) / 8,
                         nu / 6,
                         (1 - 3 * nu) / 8};
    // Each number picks one of k1..k8 for its row and column, which is why k[0] is a filler. With
    // nu 0.2 and E 30000 the factor is 31250 and k1 is 0.46667, so K(1,1) is about 14583.3.
    const int pattern[8][8] = {{1, 2, 3, 4, 5, 6, 7, 8}, {2, 1, 8, 7, 6, 5, 4, 3}, {3, 8, 1, 6, 7, 4, 5, 2},
                               {4, 7, 6, 1, 8, 3, 2, 5}, {5, 6, 7, 8, 1, 2, 3, 4}, {6, 5, 4, 3, 2, 1, 8, 7},
                               {7, 4, 5, 2, 3, 8, 1, 6}, {8, 3, 2, 5, 4, 7, 6, 1}};
    ElementMatrix K{};
    for (int a = 1; a <= 8; ++a)
        for (int b = 1; b <= 8; ++b) K[a][b] = E / (1 - nu * nu) * k[pattern[a - 1][b - 1]];
    return K;
}

// On a square the integrand is a polynomial of degree 2 in each direction, which the three-point
// rule integrates exactly, so only rounding separates the two matrices. The plane-strain case
// feeds the plane-stress formula with 31250 and 0.25.
TEST(ElementStiffness, UnitSquareKnownValues) {
    struct Case {
        const char* name;
        int type;
        ElementMatrix expected;
    } cases[] = {
        {"plane stress", 1, UnitSquarePlaneStress(30000, 0.2)},
        // Plane strain is plane stress with E / (1 - nu^2) and nu / (1 - nu).
        {"plane strain", 2, UnitSquarePlaneStress(30000 / (1 - 0.04), 0.2 / 0.8)},
    };
    for (const Case& c : cases) {
        const ElementMatrix K = Stiffness(kUnitSquare, 30000, 0.2, c.type);
        for (int a = 1; a <= 8; ++a)
            for (int b = 1; b <= 8; ++b) EXPECT_NEAR(K[a][b], c.expected[a][b], 1e-9) << c.name << " " << a << "," << b;
    }
}

TEST(ElementStiffness, SymmetricWithTheRigidMovementsInItsNullSpace) {
    for (int type : {1, 2}) {
        const ElementMatrix K = Stiffness(kQuad, 25000, 0.18, type);
        const double scale = Largest(K);
        std::array<ElementVector, 3> rigid{};
        for (int k = 1; k <= 4; ++k) {
            rigid[0][2 * k - 1] = 1;                // x translation
            rigid[1][2 * k] = 1;                    // y translation
            rigid[2][2 * k - 1] = -kQuad.Y[k];      // turn about the origin
            rigid[2][2 * k] = kQuad.X[k];
        }
        for (int a = 1; a <= 8; ++a) {
            for (int b = 1; b <= 8; ++b) EXPECT_NEAR(K[a][b], K[b][a], 1e-12 * scale) << type;
            for (int m = 0; m < 3; ++m) {
                double f = 0;
                for (int b = 1; b <= 8; ++b) f += K[a][b] * rigid[m][b];
                // Forces from a rigid movement should vanish. The turn has displacements as large
                // as the coordinates, up to 1300, so its rounding error is allowed to be that much
                // larger.
                EXPECT_NEAR(f, 0, 1e-9 * scale * (m == 2 ? 1300 : 1)) << "type " << type << " mode " << m << " row " << a;
            }
        }
    }
}

TEST(ElementStiffness, UnchangedByMovingOrTurningTheElement) {
    const ElementMatrix K = Stiffness(kQuad, 25000, 0.18, 2);
    const double scale = Largest(K);

    ElementNodeXY moved = kQuad;
    for (int k = 1; k <= 4; ++k) {
        moved.X[k] += 5000;
        moved.Y[k] -= 2500;
    }
    const ElementMatrix Km = Stiffness(moved, 25000, 0.18, 2);
    for (int a = 1; a <= 8; ++a)
        for (int b = 1; b <= 8; ++b) EXPECT_NEAR(Km[a][b], K[a][b], 1e-10 * scale);

    // Turned by theta, the stiffness in the turned axes is R K R^T with R the
    // rotation of each node's (x, y) pair.
    const double theta = 0.7, c = std::cos(theta), s = std::sin(theta);
    ElementNodeXY turned;
    for (int k = 1; k <= 4; ++k) {
        turned.X[k] = c * kQuad.X[k] - s * kQuad.Y[k];
        turned.Y[k] = s * kQuad.X[k] + c * kQuad.Y[k];
    }
    const ElementMatrix Kt = Stiffness(turned, 25000, 0.18, 2);
    ElementMatrix R{};
    for (int k = 1; k <= 4; ++k) {
        R[2 * k - 1][2 * k - 1] = c;
        R[2 * k - 1][2 * k] = -s;
        R[2 * k][2 * k - 1] = s;
        R[2 * k][2 * k] = c;
    }
    for (int a = 1; a <= 8; ++a) {
        for (int b = 1; b <= 8; ++b) {
            double rkr = 0;
            for (int i = 1; i <= 8; ++i)
                for (int j = 1; j <= 8; ++j) rkr += R[a][i] * K[i][j] * R[b][j];
            EXPECT_NEAR(Kt[a][b], rkr, 1e-10 * scale) << a << "," << b;
        }
    }
}

TEST(ElementStiffness, AClockwiseCopyHasTheSameStiffness) {
    // Corners 1, 4, 3, 2 of the same element: local node k of the copy is
    // node order[k] of the original.
    const int order[5] = {0, 1, 4, 3, 2};
    ElementNodeXY clockwise;
    for (int k = 1; k <= 4; ++k) {
        clockwise.X[k] = kQuad.X[order[k]];
        clockwise.Y[k] = kQuad.Y[order[k]];
    }
    const ElementMatrix K = Stiffness(kQuad, 25000, 0.18, 2);
    // Reversed corner order makes the Jacobian determinant negative; the test demands that this
    // neither refuses the element nor changes the sign of its stiffness.
    const ElementMatrix Kc = Stiffness(clockwise, 25000, 0.18, 2);
    // Maps a freedom of the copy to one of the original: a = 3 is x of the copy's node 2, order[2]
    // is 4, and the result is 7, x of node 4.
    const auto freedom = [&](int a) { return 2 * (order[(a + 1) / 2] - 1) + (a % 2 == 1 ? 1 : 2); };
    for (int a = 1; a <= 8; ++a)
        for (int b = 1; b <= 8; ++b) EXPECT_NEAR(Kc[a][b], K[freedom(a)][freedom(b)], 1e-10 * Largest(K));
}

TEST(ElementStiffness, ThicknessZeroMeansUnitThickness) {
    const ElementMatrix K0 = Stiffness(kQuad, 25000, 0.18, 1, 0);
    const ElementMatrix K1 = Stiffness(kQuad, 25000, 0.18, 1, 1);
    const ElementMatrix K2 = Stiffness(kQuad, 25000, 0.18, 1, 2);
    for (int a = 1; a <= 8; ++a) {
        for (int b = 1; b <= 8; ++b) {
            // Exact equality is asked for because 0 has to act as 1 itself; doubling the thickness
            // may differ by rounding.
            EXPECT_EQ(K0[a][b], K1[a][b]);
            EXPECT_NEAR(K2[a][b], 2 * K1[a][b], 1e-12 * Largest(K1));
        }
    }
}

TEST(ElementStiffness, FlatOrCrossedElementsAreRefusedByNumber) {
    struct Case {
        const char* name;
        ElementNodeXY xy;
    } cases[] = {
        {"all corners on one line", Corners({0, 1, 2, 3}, {0, 0, 0, 0})},
        {"all corners on one point", Corners({5, 5, 5, 5}, {2, 2, 2, 2})},
        {"corners crossed over (bow tie)", Corners({0, 1, 0, 1}, {0, 0, 1, 1})},
    };
    // For the bow tie det J is -η/4, with η the second local coordinate: positive in the lower
    // half, zero on the middle row of Gauss points and negative above, so no single orientation
    // fits.
    for (const Case& c : cases) {
        try {
            CalcElementGeometry(c.xy, 0, SetGaussPoints(3), 17);
            ADD_FAILURE() << c.name;
        } catch (const DegenerateElementError& e) {
            EXPECT_EQ(e.Element(), 17) << c.name;
            // rfind with start 0 can match only at the beginning, so this tests the prefix and
            // leaves the rest of the message free.
            EXPECT_EQ(e.Text().rfind("要素 17 の形が正しくありません", 0), 0u) << c.name << ": " << e.Text();
        }
    }
}

// A stage of two elements side by side, nodes 1-2-3 below and 4-5-6 above.
StressStage TwoElementStage() {
    StressStage s;
    s.Control.StageNodeCount = 6;
    s.Control.StageElementCount = 2;
    s.NodeCoord.ReDim(6, 2);
    for (int n = 1; n <= 6; ++n) {
        s.NodeCoord(n, 1) = 1000.0 * ((n - 1) % 3);
        s.NodeCoord(n, 2) = 1000.0 * ((n - 1) / 3);
    }
    s.ElementNode.ReDim(2, 4);
    const int corners[2][4] = {{1, 2, 5, 4}, {2, 3, 6, 5}};
    for (int e = 1; e <= 2; ++e)
        for (int k = 1; k <= 4; ++k) s.ElementNode(e, k) = corners[e - 1][k - 1];
    // Node 1 fixed in both directions, node 3 in y: equations run
    // 2x 1, 2y 2, 3x 3, 4x 4, 4y 5, 5x 6, 5y 7, 6x 8, 6y 9.
    s.EquationNo.ReDim(6, 2);
    // Numbers go to the free directions in node order; a fixed one is passed over and keeps the 0
    // that ElementEquation is expected to hand on.
    int eq = 0;
    for (int n = 1; n <= 6; ++n)
        for (int d = 1; d <= 2; ++d)
            if (!(n == 1 || (n == 3 && d == 2))) s.EquationNo(n, d) = ++eq;
    s.EquationCount = eq;
    // The farthest pair is 1 and 9 in the second element, which needs 9 columns counted from the
    // diagonal, so 10 leaves one to spare.
    s.HalfBandWidth = 10;
    return s;
}

TEST(AssembleStiffness, AddsTheUpperTriangleByEquationAndSkipsFixedDirections) {
    const StressStage stage = TwoElementStage();
    const ElementEquations eq1 = ElementEquation(stage, 1);
    const ElementEquations expected1 = {0, 0, 0, 1, 2, 6, 7, 4, 5};
    EXPECT_EQ(eq1, expected1);

    Array<double> band, rhs;
    band.ReDim(9, 10);
    rhs.ReDim(9);
    ElementMatrix K{};
    for (int a = 1; a <= 8; ++a)
        for (int b = 1; b <= 8; ++b) K[a][b] = 10 * a + b;  // not symmetric: shows which half is taken
    ElementVector load{};
    for (int a = 1; a <= 8; ++a) load[a] = a;
    // The factor 2 applies to the stiffness alone: the right-hand side checked below receives the
    // loads unscaled.
    AssembleStiffness(eq1, K, 2.0, load, band, rhs);

    // Pair (equation r, equation c), r <= c, from freedoms a <= b.
    EXPECT_EQ(band(1, 1), 2 * 33);          // 2x with itself: column 1
    EXPECT_EQ(band(1, 2), 2 * 34);          // 2x-2y
    EXPECT_EQ(band(1, 6), 2 * 35);          // 2x (freedom 3) - 5x (freedom 5)
    EXPECT_EQ(band(4, 3), 2 * 57);          // 5x (freedom 5) - 4x (freedom 7): K(5, 7) at row 4, column 6 - 4 + 1
    EXPECT_EQ(band(6, 1), 2 * 55);
    EXPECT_EQ(rhs(1), 3);
    EXPECT_EQ(rhs(2), 4);
    EXPECT_EQ(rhs(6), 5);
    EXPECT_EQ(rhs(4), 7);
    double total = 0;
    for (int i = 1; i <= 9; ++i)
        for (int j = 1; j <= 10; ++j) total += band(i, j);
    // Freedoms 1 and 2 (node 1, fixed) add nothing: the sum over a <= b of
    // the other six freedoms.
    double expectedTotal = 0;
    for (int a = 3; a <= 8; ++a)
        for (int b = a; b <= 8; ++b) expectedTotal += 2 * K[a][b];
    EXPECT_EQ(total, expectedTotal);
}

TEST(AssembleStiffness, ARepeatedCornerMeetsOnTheDiagonalFromBothSides) {
    // A triangle given as a quadrilateral whose corners 3 and 4 are one node.
    ElementEquations eq = {0, 1, 2, 3, 4, 5, 6, 5, 6};
    // The determinant vanishes only on the collapsed edge, where no Gauss point lies, so the
    // triangle is accepted as an element.
    const ElementMatrix K = Stiffness(Corners({0, 1, 0.5, 0.5}, {0, 0, 1, 1}), 1, 0.2, 1);
    Array<double> band, rhs;
    band.ReDim(6, 6);
    rhs.ReDim(6);
    // Corners 3 and 4 share equations 5 and 6, so the pair (5,7) and its mirror (7,5) both fall on
    // the diagonal and K(5,7) must count twice. Freedoms 6 and 7 give equations 6 and 5, a pair
    // that has to be turned round to land at row 5, column 2.
    AssembleStiffness(eq, K, 1.0, ElementVector{}, band, rhs);
    // The node's own x-x entry: K(5,5) + K(5,7) + K(7,5) + K(7,7).
    EXPECT_NEAR(band(5, 1), K[5][5] + 2 * K[5][7] + K[7][7], 1e-12);
    // Its x-y entry: K(5,6) + K(5,8) + K(7,6) + K(7,8).
    EXPECT_NEAR(band(5, 2), K[5][6] + K[5][8] + K[7][6] + K[7][8], 1e-12);
}

TEST(AssembleStiffness, APairBeyondTheBandIsASolverError) {
    const StressStage stage = TwoElementStage();
    Array<double> band, rhs;
    // Three columns hold equation differences up to 2. Element 1 pairs equations 1 and 4, which
    // would need column 4; the error is expected even though the matrix is zero, so the position
    // decides, not the value.
    band.ReDim(9, 3);
    rhs.ReDim(9);
    EXPECT_THROW(AssembleStiffness(ElementEquation(stage, 1), ElementMatrix{}, 1.0, ElementVector{}, band, rhs), SolverError);
}

}  // namespace
