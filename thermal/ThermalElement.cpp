/*
 * Integrates the local matrices of one quadrilateral or one heat-transfer edge by Gauss
 * quadrature, keeping no state between calls. A rule is built first and passed to both
 * integrations, which walk its points and add up weighted products of shape values and
 * derivatives. The quadrilateral also hands back its load weights, so a step's heat becomes nodal
 * loads by a plain sum, without a second integration. A determinant that is not positive ends the
 * work with an exception, and no partly summed matrix is returned.
 */
#include "ThermalElement.h"

#include "numerics/QuadShapeFunction.h"
#include "numerics/SolverError.h"

#include <cassert>
#include <cmath>
#include <utility>

// The weights of each rule add up to 2, the length of [-1, 1], but for rounding in the last digit:
// 0.5556 + 0.8889 + 0.5556 for three points.
GaussRule SetThermalGaussPoints(int GaussPerDirection) {
    assert(GaussPerDirection >= 1 && GaussPerDirection <= 3);
    GaussRule rule;
    rule.Count = GaussPerDirection;
    switch (GaussPerDirection) {
    case 1:
        rule.Abscissa[1] = 0;
        rule.Weight[1] = 2;
        break;
    case 2:
        rule.Abscissa[1] = -0.577350269189626;
        rule.Abscissa[2] = 0.577350269189626;
        rule.Weight[1] = 1;
        rule.Weight[2] = 1;
        break;
    default:
        rule.Abscissa[1] = -0.774596669241483;
        rule.Abscissa[2] = 0;
        rule.Abscissa[3] = 0.774596669241483;
        rule.Weight[1] = 0.555555555555556;
        rule.Weight[2] = 0.888888888888889;
        rule.Weight[3] = 0.555555555555556;
        break;
    }
    return rule;
}

JacobianError::JacobianError(std::string text)
    : UserMessageError(std::move(text), SolverErrorTitle, MsgIcon::Exclamation) {}

JacobianError JacobianError::Element(int lift, int element) {
    return JacobianError("リフト " + std::to_string(lift) + " の要素 " + std::to_string(element) +
                         " の面積がゼロです。\r節点の座標を確認してください。計算を中止しました。");
}

JacobianError JacobianError::Edge(int lift, int edge, int element) {
    return JacobianError("リフト " + std::to_string(lift) + " の熱伝達境界 " + std::to_string(edge) + "（要素 " +
                         std::to_string(element) + "）の長さがゼロです。\r節点の座標を確認してください。計算を中止しました。");
}

namespace {

// Derivatives of the shape functions by x and y at one point, and |det J|.
// J(r, d) = Σ_k ∂N_k/∂r x_d(k); the inverse uses |det J|, so a clockwise
// element flips the signs of all derivatives and leaves their products.
double ThermalJacob(const ElementNodeData& xy, const QuadShape& shape,
                    std::array<std::array<double, 5>, 3>& ShapeDerivXY) {
    double J[3][3] = {};
    for (int r = 1; r <= 2; ++r)
        for (int d = 1; d <= 2; ++d) {
            double sum = 0;
            for (int k = 1; k <= 4; ++k) sum += shape.ShapeDeriv[r][k] * xy[d][k];
            J[r][d] = sum;
        }
    const double detJ = std::abs(J[1][1] * J[2][2] - J[1][2] * J[2][1]);
    // The negated comparison also catches a NaN, before the divisions. ShapeDerivXY is then left
    // as it was, with the values of the point before, so the caller has to test the result first.
    if (!(detJ > 0)) return detJ;
    double inv[3][3];
    inv[1][1] = J[2][2] / detJ;
    inv[2][2] = J[1][1] / detJ;
    inv[1][2] = -J[1][2] / detJ;
    inv[2][1] = -J[2][1] / detJ;
    // Chain rule through the inverse. For a 2 m by 1 m rectangle along the axes, J has 1 and 0.5
    // on its diagonal and detJ = 0.5, so the inverse has 1 and 2.
    for (int d = 1; d <= 2; ++d)
        for (int k = 1; k <= 4; ++k) {
            double sum = 0;
            for (int r = 1; r <= 2; ++r) sum += inv[d][r] * shape.ShapeDeriv[r][k];
            ShapeDerivXY[d][k] = sum;
        }
    return detJ;
}

}  // namespace

ThermalElementMatrices CalcThermalElementMatrix(int lift, int element, const ElementNodeData& xy,
                                                const ThermalMaterial& material, const GaussRule& rule) {
    const double k = ConductivityFactor * material.Conductivity;
    const double rho = material.Density;
    const double c = material.SpecificHeat;
    const double t = material.Thickness;
    ThermalElementMatrices m;
    std::array<std::array<double, 5>, 3> dN{};
    int g = 0;
    for (int a = 1; a <= rule.Count; ++a)
        for (int b = 1; b <= rule.Count; ++b) {
            ++g;
            const QuadShape shape = QuadShapeFunction(rule.Abscissa[a], rule.Abscissa[b]);
            const double detJ = ThermalJacob(xy, shape, dN);
            if (!(detJ > 0)) throw JacobianError::Element(lift, element);
            double w = detJ * rule.Weight[a] * rule.Weight[b];
            if (t != 0) w = w * t;
            // The shape values add up to 1 at a point, so the capacity terms sum to ρ c times the
            // volume: 2 m2 with density 2400, specific heat 1 and no thickness give 4800.
            for (int i = 1; i <= 4; ++i) {
                m.LoadWeight[g][i] = w * shape.ShapeValue[i];
                for (int j = 1; j <= 4; ++j) {
                    m.Conductivity[i][j] += (dN[1][i] * dN[1][j] + dN[2][i] * dN[2][j]) * w * k;
                    m.Capacity[i][j] += shape.ShapeValue[i] * shape.ShapeValue[j] * w * rho * c;
                }
            }
        }
    m.PointCount = g;
    return m;
}

// deltaTime divides, so it must be above 0. Specific heat 1, density 2400 and a rise of 5 °C in 2
// hours give 6000.
double AdiabaticHeat(const ThermalMaterial& material, double riseIncrement, double deltaTime) {
    return material.SpecificHeat * material.Density * riseIncrement / deltaTime;
}

std::array<double, 5> HeatGenerationLoad(const ThermalElementMatrices& element, double q) {
    std::array<double, 5> fe{};
    for (int g = 1; g <= element.PointCount; ++g)
        for (int k = 1; k <= 4; ++k) fe[k] += element.LoadWeight[g][k] * q;
    return fe;
}

// The second test overrides the first, so their order matters. With starts 5 and 10, step 4 takes
// coef[1], step 5 coef[2] and step 10 coef[3]; with starts 9999 and 10, coef[1] passes straight to
// coef[3].
double EdgeCoefficient(int step1, int step2, const std::array<double, 4>& coef, int currentStep) {
    double h = coef[1];
    if (step1 != PeriodNotUsed && currentStep >= step1) h = coef[2];
    if (step2 != PeriodNotUsed && currentStep >= step2) h = coef[3];
    return h;
}

EdgeMatrices CalcHeatTransferEdge(int lift, int edge, int element, double length, double thickness,
                                  double coefficient, double ambient, const GaussRule& rule) {
    const double h = ConductivityFactor * coefficient;
    // The edge's own coordinate runs from 0 at its first node to `length`.
    const double x[3] = {0, 0, length};
    const double deriv[3] = {0, -0.5, 0.5};
    EdgeMatrices m;
    for (int g = 1; g <= rule.Count; ++g) {
        const double xi = rule.Abscissa[g];
        const double N[3] = {0, (1 - xi) / 2, (1 + xi) / 2};
        double detJ = 0;
        for (int k = 1; k <= 2; ++k) detJ += deriv[k] * x[k];
        if (!(detJ > 0)) throw JacobianError::Edge(lift, edge, element);
        double w = detJ * rule.Weight[g];
        if (thickness != 0) w = w * thickness;
        for (int i = 1; i <= 2; ++i) {
            // Since N[1] + N[2] = 1, a row of Stiffness times the ambient equals Load[i]: an edge
            // whose nodes are at ambient temperature exchanges no heat. Both sums must therefore
            // use the same w and h.
            m.Load[i] += w * N[i] * h * ambient;
            for (int k = 1; k <= 2; ++k) m.Stiffness[i][k] += N[i] * N[k] * w * h;
        }
    }
    return m;
}
