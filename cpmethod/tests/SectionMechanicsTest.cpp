#include "cpmethod/SectionMechanics.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

namespace {

// A section in the arrays the analysis keeps: nodes 1..n, elements 1..m.
struct Section {
    Array<double> X, Y;
    Array<int> Corner;
    Array<double> ElementArea, NodeArea;
    int Nodes = 0, Elements = 0;

    Section(const std::vector<std::array<double, 2>>& nodes, const std::vector<std::array<int, 4>>& elements)
        : Nodes(static_cast<int>(nodes.size())), Elements(static_cast<int>(elements.size())) {
        X.ReDim(Nodes);
        Y.ReDim(Nodes);
        for (int n = 1; n <= Nodes; ++n) {
            X(n) = nodes[n - 1][0];
            Y(n) = nodes[n - 1][1];
        }
        Corner.ReDim(Elements, 4);
        for (int e = 1; e <= Elements; ++e)
            for (int k = 1; k <= 4; ++k) Corner(e, k) = elements[e - 1][k - 1];
        ElementArea.ReDim(Elements);
        NodeArea.ReDim(Nodes);
        CalcCPMNodeArea(Elements, Corner, X, Y, ElementArea, NodeArea);
    }
};

Array<double> Values(int n, double v) {
    Array<double> a;
    a.ReDim(n);
    for (int i = 1; i <= n; ++i) a(i) = v;
    return a;
}

Array<double> DefaultCorrection() {
    Array<double> psi;
    psi.ReDim(7);
    const double values[7] = {0.73, 0.73, 0.73, 0.865, 1.0, 1.0, 1.0};
    for (int i = 1; i <= 7; ++i) psi(i) = values[i - 1];
    return psi;
}

TEST(SectionMechanics, NodeAreasOfTwoSquaresAreQuartersOfTheirElements) {
    // 20 x 10 mm: two 10 mm squares side by side.
    const Section s({{0, 0}, {10, 0}, {20, 0}, {0, 10}, {10, 10}, {20, 10}}, {{1, 2, 5, 4}, {2, 3, 6, 5}});
    EXPECT_DOUBLE_EQ(s.ElementArea(1), 100);
    EXPECT_DOUBLE_EQ(s.ElementArea(2), 100);
    const double expected[7] = {0, 25, 50, 25, 25, 50, 25};
    for (int n = 1; n <= 6; ++n) EXPECT_DOUBLE_EQ(s.NodeArea(n), expected[n]) << "node " << n;
}

TEST(SectionMechanics, ElementAreaIsTheShoelaceMagnitudeOfAnyQuadrilateral) {
    const struct {
        const char* name;
        std::array<double, 4> x, y;
        double area;
    } cases[] = {
        {"counter-clockwise trapezoid", {0, 30, 25, 5}, {0, 0, 20, 20}, 500},
        {"the same clockwise", {0, 5, 25, 30}, {0, 20, 20, 0}, 500},
        // A dart with its reflex corner at 4: the two triangles over the
        // diagonal 1-3 would give 450 + 150.
        {"non-convex, reflex corner off the diagonal", {0, 30, 30, 20}, {0, 0, 30, 10}, 300},
        {"far from the origin", {1e7, 1e7 + 10, 1e7 + 10, 1e7}, {5e6, 5e6, 5e6 + 0.5, 5e6 + 0.5}, 5},
        {"flat", {0, 10, 20, 30}, {0, 0, 0, 0}, 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(QuadrilateralArea(c.x, c.y), c.area) << c.name;
}

// A trapezoid of three elements, one of them clockwise, so that the node
// areas differ: the fit must not depend on them where the answer does not.
Section Trapezoid() {
    return Section({{0, 0}, {20, 0}, {40, 0}, {5, 15}, {20, 15}, {35, 15}, {10, 30}, {30, 30}},
                   {{1, 2, 5, 4}, {2, 3, 6, 5}, {4, 7, 8, 6}});
}

TEST(SectionMechanics, UniformIncrementGivesAxialStrainAndNoCurvature) {
    Section s = Trapezoid();
    const Array<double> E = Values(s.Nodes, 25000), alpha = Values(s.Nodes, 1e-5), dT = Values(s.Nodes, 7.5);
    const CPAxialFit fit = CalcCPAxialStrain(s.Nodes, s.NodeArea, E, alpha, dT, s.Y);
    EXPECT_NEAR(fit.AxialStrain, 7.5e-5, 1e-18);
    EXPECT_NEAR(CalcCPCurvature(s.Nodes, s.NodeArea, E, alpha, dT, s.Y, fit), 0, 1e-20);
}

TEST(SectionMechanics, LinearIncrementIsFittedWithoutResidual) {
    Section s = Trapezoid();
    const double alpha = 1.2e-5, gradient = 0.4;  // °C per mm
    const Array<double> E = Values(s.Nodes, 30000), a = Values(s.Nodes, alpha);
    Array<double> dT;
    dT.ReDim(s.Nodes);
    for (int n = 1; n <= s.Nodes; ++n) dT(n) = 3 + gradient * s.Y(n);
    const CPAxialFit fit = CalcCPAxialStrain(s.Nodes, s.NodeArea, E, a, dT, s.Y);
    const double phi = CalcCPCurvature(s.Nodes, s.NodeArea, E, a, dT, s.Y, fit);
    EXPECT_NEAR(phi, alpha * gradient, 1e-18);
    for (int n = 1; n <= s.Nodes; ++n)
        EXPECT_NEAR(alpha * dT(n) - fit.AxialStrain - phi * (s.Y(n) - fit.CentroidY), 0, 1e-18) << "node " << n;
}

TEST(SectionMechanics, StifferUpperHalfRaisesTheCentroid) {
    // A column of four 10 mm squares; E = 1 at y = 0 and 10, 2 from y = 20 up.
    // Node E A per height (two nodes each): 50, 100, 200, 200, 100, so
    // yG = (1000 + 4000 + 6000 + 4000) / 650 = 300 / 13 above the centre 20.
    Section s({{0, 0}, {10, 0}, {0, 10}, {10, 10}, {0, 20}, {10, 20}, {0, 30}, {10, 30}, {0, 40}, {10, 40}},
              {{1, 2, 4, 3}, {3, 4, 6, 5}, {5, 6, 8, 7}, {7, 8, 10, 9}});
    Array<double> E;
    E.ReDim(s.Nodes);
    for (int n = 1; n <= s.Nodes; ++n) E(n) = s.Y(n) < 20 ? 1 : 2;
    const Array<double> zero = Values(s.Nodes, 0);
    const CPAxialFit uniform = CalcCPAxialStrain(s.Nodes, s.NodeArea, Values(s.Nodes, 1), zero, zero, s.Y);
    const CPAxialFit upper = CalcCPAxialStrain(s.Nodes, s.NodeArea, E, zero, zero, s.Y);
    EXPECT_DOUBLE_EQ(uniform.CentroidY, 20);
    EXPECT_DOUBLE_EQ(upper.CentroidY, 300.0 / 13);
}

// The reason a fit gave, or nothing when it raised none.
template <typename Fit>
std::optional<CPSectionError::Kind> FailureOf(Fit fit) {
    try {
        fit();
    } catch (const CPSectionError& e) {
        return e.Reason();
    }
    return std::nullopt;
}

TEST(SectionMechanics, SectionWithoutAPlaneIsReported) {
    Section s({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{1, 2, 3, 4}});
    const Array<double> alpha = Values(4, 1e-5), dT = Values(4, 1);
    EXPECT_EQ(FailureOf([&] { CalcCPAxialStrain(4, s.NodeArea, Values(4, 0), alpha, dT, s.Y); }),
              CPSectionError::Kind::NoStiffness);
    // Only the bottom nodes are stiff: every E A lies at one height.
    Array<double> E = Values(4, 0);
    E(1) = E(2) = 20000;
    const CPAxialFit fit = CalcCPAxialStrain(4, s.NodeArea, E, alpha, dT, s.Y);
    EXPECT_DOUBLE_EQ(fit.CentroidY, 0);
    EXPECT_EQ(FailureOf([&] { CalcCPCurvature(4, s.NodeArea, E, alpha, dT, s.Y, fit); }),
              CPSectionError::Kind::FlatSection);
}

TEST(SectionMechanics, CorrectionFactorByAge) {
    // With f = 0 the modulus is psi(t) x e.
    const StrengthCoefficients coef{4.5, 0.95, 0.44, 0.5, 1.0, 0.0};
    const Array<double> psi = DefaultCorrection();
    const struct {
        double t, psi;
    } cases[] = {{0.5, 0.73}, {3.25, 0.76375}, {7, 1.0}, {10, 1.0}};
    for (const auto& c : cases) EXPECT_NEAR(CPYoungModulus(30, coef, c.t, psi), c.psi, 1e-15) << "t = " << c.t;
}

TEST(SectionMechanics, ModulusAndTensileStrengthOfOrdinaryCement) {
    const StrengthCoefficients coef{4.5, 0.95, 0.44, 0.5, 4700, 0.5};
    const Array<double> psi = DefaultCorrection();
    const struct {
        double t, E, ft;
    } cases[] = {{1, 8049.763, 1.032322}, {3.25, 12867.733, 1.577269}};
    for (const auto& c : cases) {
        EXPECT_NEAR(CPYoungModulus(30, coef, c.t, psi), c.E, 5e-4) << "t = " << c.t;
        EXPECT_NEAR(CPTensileStrength(30, coef, c.t), c.ft, 5e-7) << "t = " << c.t;
    }
}

TEST(SectionMechanics, AgeCountsFromThePlacingOfTheElementsLift) {
    // Lift 1 has CP steps 1..3, lift 2 steps 4..7.
    Array<int> liftStep;
    liftStep.ReDim(2);
    liftStep(1) = 3;
    liftStep(2) = 4;
    Array<double> time;
    time.ReDim(7);
    const double hours[8] = {0, 6, 12, 72, 78, 90, 120, 200};
    for (int k = 0; k <= 7; ++k) time(k) = hours[k];
    // At the first step of lift 2: its hours less those of lift 1's last step.
    EXPECT_DOUBLE_EQ(CPElementAge(time, liftStep, 2, 4), (78.0 - 72.0) / 24);
    EXPECT_DOUBLE_EQ(CPElementAge(time, liftStep, 1, 4), 78.0 / 24);
    EXPECT_DOUBLE_EQ(CPElementAge(time, liftStep, 2, 7), (200.0 - 72.0) / 24);
}

}  // namespace
