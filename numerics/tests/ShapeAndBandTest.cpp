/*
 * Checks the element shape functions and the band storage helpers against values worked out by
 * hand. The assembly test runs in the order an analysis needs: CalcBandWidth finds the width from
 * the element nodes, the band is dimensioned to it, and AssembleBand adds each element matrix.
 * Further tests cover a pair that does not fit the band and arrays too small for the system.
 * Arrays are dimensioned from 0 but used from 1, so several tests also check that index 0 keeps
 * its content.
 */
#include "numerics/BandStorage.h"
#include "numerics/QuadShapeFunction.h"
#include "numerics/SolverError.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(QuadShapeFunction, ValuesAndDerivativesAtCornersCentreAndInside) {
    struct Case {
        const char* name;
        double xi, eta;
        double n[4];
        double dXi[4];
        double dEta[4];
    } cases[] = {
        {"corner 1", -1, -1, {1, 0, 0, 0}, {-0.5, 0.5, 0, 0}, {-0.5, 0, 0, 0.5}},
        {"corner 2", 1, -1, {0, 1, 0, 0}, {-0.5, 0.5, 0, 0}, {0, -0.5, 0.5, 0}},
        {"corner 3", 1, 1, {0, 0, 1, 0}, {0, 0, 0.5, -0.5}, {0, -0.5, 0.5, 0}},
        {"corner 4", -1, 1, {0, 0, 0, 1}, {0, 0, 0.5, -0.5}, {-0.5, 0, 0, 0.5}},
        {"centre", 0, 0, {0.25, 0.25, 0.25, 0.25}, {-0.25, 0.25, 0.25, -0.25}, {-0.25, -0.25, 0.25, 0.25}},
        // (1 - 0.3)(1 + 0.6)/4 = 0.28 and so on.
        {"inside", 0.3, -0.6, {0.28, 0.52, 0.13, 0.07}, {-0.4, 0.4, 0.1, -0.1}, {-0.175, -0.325, 0.325, 0.175}},
    };
    for (const auto& c : cases) {
        const QuadShape s = QuadShapeFunction(c.xi, c.eta);
        // The four functions add up to 1 at every point, so their derivatives add up to 0. At the
        // inside point dN1/dxi is (-0.6 - 1) / 4 = -0.4, balanced by the 0.4 of dN2/dxi.
        double sum = 0, sumXi = 0, sumEta = 0;
        for (int k = 1; k <= 4; ++k) {
            EXPECT_NEAR(s.ShapeValue[k], c.n[k - 1], 1e-15) << c.name << " N" << k;
            EXPECT_NEAR(s.ShapeDeriv[1][k], c.dXi[k - 1], 1e-15) << c.name << " dN" << k << "/dxi";
            EXPECT_NEAR(s.ShapeDeriv[2][k], c.dEta[k - 1], 1e-15) << c.name << " dN" << k << "/deta";
            sum += s.ShapeValue[k];
            sumXi += s.ShapeDeriv[1][k];
            sumEta += s.ShapeDeriv[2][k];
        }
        EXPECT_NEAR(sum, 1, 1e-15) << c.name;
        EXPECT_NEAR(sumXi, 0, 1e-15) << c.name;
        EXPECT_NEAR(sumEta, 0, 1e-15) << c.name;
    }
}

TEST(QuadShapeFunction, WritesTheWorkArraysFromIndexOneOnly) {
    Array<double> value, deriv;
    value.ReDim(4);
    deriv.ReDim(2, 4);
    // Values and derivatives lie between -1 and 1 at this point, so a -7 found afterwards marks a
    // position that was not written.
    value.Fill(-7);
    deriv.Fill(-7);
    QuadShapeFunction(0.3, -0.6, value, deriv);
    EXPECT_EQ(value(0), -7);
    for (int r = 0; r <= 2; ++r) EXPECT_EQ(deriv(r, 0), -7);
    for (int k = 0; k <= 4; ++k) EXPECT_EQ(deriv(0, k), -7);
    const QuadShape s = QuadShapeFunction(0.3, -0.6);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(value(k), s.ShapeValue[k]);
        EXPECT_EQ(deriv(1, k), s.ShapeDeriv[1][k]);
        EXPECT_EQ(deriv(2, k), s.ShapeDeriv[2][k]);
    }
}

Array<int> Elements(const std::vector<std::vector<int>>& rows) {
    Array<int> a;
    a.ReDim(static_cast<int>(rows.size()), 4);
    for (int e = 1; e <= static_cast<int>(rows.size()); ++e)
        for (int k = 1; k <= 4; ++k) a(e, k) = rows[e - 1][k - 1];
    return a;
}

TEST(CalcBandWidth, WidestElementPlusDiagonalTimesDegreesOfFreedom) {
    struct Case {
        const char* name;
        std::vector<std::vector<int>> elements;
        int dof;
        int expected;
    } cases[] = {
        {"no elements, thermal", {}, 1, 1},
        {"no elements, stress", {}, 2, 2},
        {"nodes 1 2 5 4, thermal", {{1, 2, 5, 4}}, 1, 5},
        {"nodes 1 2 5 4, stress", {{1, 2, 5, 4}}, 2, 10},
        {"spread per element, not across", {{1, 2, 3, 4}, {9, 10, 11, 12}}, 1, 4},
        {"widest element wins wherever it is", {{1, 2, 3, 4}, {5, 6, 20, 7}, {8, 9, 10, 11}}, 1, 16},
        {"numbered clockwise", {{4, 5, 2, 1}}, 2, 10},
    };
    // The width is (highest - lowest node + 1) times the degrees of freedom: nodes 5 6 20 7 give
    // 20 - 5 + 1 = 16, and nodes 1 2 5 4 with two give 5 * 2 = 10. With no elements only the
    // diagonal's share remains, 1 or 2.
    for (const auto& c : cases) {
        const Array<int> elementNode = Elements(c.elements);
        EXPECT_EQ(CalcBandWidth(elementNode, static_cast<int>(c.elements.size()), 4, c.dof), c.expected) << c.name;
    }
}

// The upper half band of the conduction matrix (times 6) of a 2 x 2 mesh of
// unit squares, nodes 1..9 row by row: corner nodes 4, edge nodes 8, the
// centre 16; -1 along an outer edge, -2 along an inner edge and across every
// element's diagonal.
TEST(AssembleBand, TwoByTwoMeshOfUnitSquaresGivesTheHandTable) {
    const Array<int> elementNode = Elements({{1, 2, 5, 4}, {2, 3, 6, 5}, {4, 5, 8, 7}, {5, 6, 9, 8}});
    const int w = CalcBandWidth(elementNode, 4, 4, 1);
    ASSERT_EQ(w, 5);
    static const int laplace[4][4] = {{4, -1, -2, -1}, {-1, 4, -1, -2}, {-2, -1, 4, -1}, {-1, -2, -1, 4}};
    Array<double> m;
    m.ReDim(4, 4);
    for (int a = 1; a <= 4; ++a)
        for (int b = 1; b <= 4; ++b) m(a, b) = laplace[a - 1][b - 1];
    Array<double> band;
    band.ReDim(9, w);
    Array<int> equation;
    equation.ReDim(4);
    for (int e = 1; e <= 4; ++e) {
        for (int k = 1; k <= 4; ++k) equation(k) = elementNode(e, k);
        AssembleBand(equation, 4, m, band);
    }
    // Row i lists nodes i to i + 4. Row 2 has 8 on the diagonal, -1 to node 3 on the outer edge,
    // -2 to node 4 across element 1, -2 to node 5 on the inner edge and -2 to node 6 across
    // element 2. Positions past node 9 stay 0.
    const double expected[10][5] = {
        {},
        {4, -1, 0, -1, -2},
        {8, -1, -2, -2, -2},
        {4, 0, -2, -1, 0},
        {8, -2, 0, -1, -2},
        {16, -2, -2, -2, -2},
        {8, 0, -2, -1, 0},
        {4, -1, 0, 0, 0},
        {8, -1, 0, 0, 0},
        {4, 0, 0, 0, 0},
    };
    for (int i = 1; i <= 9; ++i)
        for (int c = 1; c <= w; ++c) EXPECT_EQ(band(i, c), expected[i][c - 1]) << "row " << i << " column " << c;
    for (int c = 0; c <= w; ++c) EXPECT_EQ(band(0, c), 0) << "row 0 is unused";
    for (int i = 0; i <= 9; ++i) EXPECT_EQ(band(i, 0), 0) << "column 0 is unused";
}

TEST(AssembleBand, SkipsSupportedDirectionsAndOrdersEachPair) {
    // Equations of a two-node stress element whose node 1 is fixed in x:
    // local 1..4 = (0, 3, 1, 2).
    Array<int> equation;
    equation.ReDim(4);
    equation(1) = 0;
    equation(2) = 3;
    equation(3) = 1;
    equation(4) = 2;
    Array<double> m;
    m.ReDim(4, 4);
    // The value 10 * a + b names its own source, and m is not symmetric, so reading m(b, a)
    // instead would show.
    for (int a = 1; a <= 4; ++a)
        for (int b = 1; b <= 4; ++b) m(a, b) = 10 * a + b;
    Array<double> band;
    band.ReDim(3, 3);
    AssembleBand(equation, 4, m, band);
    // Upper triangle of m only: (2,3) -> a(1,3), (2,4) -> a(2,3), (3,4) -> a(1,2).
    EXPECT_EQ(band(3, 1), 22);
    EXPECT_EQ(band(1, 1), 33);
    EXPECT_EQ(band(2, 1), 44);
    // Local 2 and 3 are equations 3 and 1. The pair is swapped to row 1, column 3 - 1 + 1 = 3,
    // while the value still comes from m(2, 3).
    EXPECT_EQ(band(1, 3), 23);
    EXPECT_EQ(band(2, 2), 24);
    EXPECT_EQ(band(1, 2), 34);
}

TEST(BandEntry, APairOutsideTheBandIsASolverErrorNotAWrite) {
    Array<double> band;
    band.ReDim(6, 2);
    // Equations 4 and 3 go to row 3, column 4 - 3 + 1 = 2, the last one. Equations 5 and 2 would
    // need column 4 of row 2, and the error names the smaller equation.
    BandEntry(band, 4, 3) = 5;
    EXPECT_EQ(band(3, 2), 5);
    try {
        BandEntry(band, 5, 2) += 1;
        FAIL() << "no error";
    } catch (const SolverError& e) {
        EXPECT_EQ(e.Failure(), SolverFailure::OutsideBand);
        EXPECT_EQ(e.Equation(), 2);
    }
    // Once the one accepted entry is cleared, a band of zeros shows that the refused pair wrote
    // nowhere, column 0 included.
    band(3, 2) = 0;
    for (int i = 0; i <= 6; ++i)
        for (int c = 0; c <= 2; ++c) EXPECT_EQ(band(i, c), 0) << "row " << i << " column " << c;
}

TEST(CheckBandShape, AnArrayTooSmallForTheSystemIsSubscriptOutOfRange) {
    Array<double> band, rhs;
    band.ReDim(4, 2);
    rhs.ReDim(4);
    EXPECT_NO_THROW(CheckBandShape(band, 4, 2));
    EXPECT_NO_THROW(CheckRhsShape(rhs, 4));
    struct Case {
        const char* name;
        int n, w;
    } cases[] = {{"too many equations", 5, 2}, {"too wide", 4, 3}, {"no diagonal", 4, 0}};
    // The band has 4 rows and 2 columns: each case breaks one bound, and a width of 0 fails
    // because the diagonal needs column 1.
    for (const auto& c : cases) {
        try {
            CheckBandShape(band, c.n, c.w);
            ADD_FAILURE() << c.name;
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.Number(), Err::SubscriptOutOfRange) << c.name;
        }
    }
    EXPECT_THROW(CheckRhsShape(rhs, 5), RunTimeError);
}

}  // namespace
