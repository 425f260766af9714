/*
 * Turns a stage's four-node elements into terms of its banded equation system. Corner coordinates
 * pass through the shape functions and the Jacobian at each Gauss point, leaving integration
 * weights and x, y derivatives that CalcElementStiffness sums into an 8 by 8 matrix.
 * AssembleStiffness then places that matrix by equation number. Geometry has to come first,
 * because flat or crossed elements are refused there and the later steps use its values without
 * testing them again. Results are handed on by value; only the assembly writes into arrays of its
 * caller.
 */
#include "ElementStiffness.h"

#include "StressModel.h"
#include "numerics/SolverError.h"

#include <charconv>
#include <cmath>
#include <string>
#include <utility>

namespace {

// Gives six significant digits, so -0.00001234567 becomes "-1.23457e-05". Text of that precision
// is far shorter than 32 characters, which is why the error code of to_chars is not looked at.
std::string ShortNumber(double value) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 6);
    return std::string(buf, r.ptr);
}

}  // namespace

// Slot 0 is padding, so loops run from 1 to Count. An empty rule makes CalcElementGeometry return
// no points, and the stiffness summed from that is zero.
GaussRule SetGaussPoints(int GaussPerDirection) {
    GaussRule rule;
    if (GaussPerDirection == 2) {
        rule.Count = 2;
        rule.Abscissa = {0, -0.577350269189626, 0.577350269189626, 0};
        rule.Weight = {0, 1, 1, 0};
    } else if (GaussPerDirection == 3) {
        rule.Count = 3;
        rule.Abscissa = {0, -0.774596669241483, 0, 0.774596669241483};
        rule.Weight = {0, 0.555555555555556, 0.888888888888889, 0.555555555555556};
    }
    return rule;
}

// With E = 1 and nu = 0.2, plane stress gives c = 1.0417, D12 = 0.2083 and D33 = 0.4167; plane
// strain gives 1.1111, 0.2778 and the same D33, which is E / (2 (1 + nu)) in both cases. Plane
// strain needs nu below 0.5, since 1 - 2 nu is a divisor.
DMatrix CalcDMatrix(double E, double nu, int AnalysisType) {
    DMatrix D{};
    if (AnalysisType == 1) {
        const double c = E / (1 - nu * nu);
        D[1][1] = D[2][2] = c;
        D[1][2] = D[2][1] = nu * c;
        D[3][3] = (1 - nu) * c / 2;
    } else if (AnalysisType == 2) {
        const double c = E * (1 - nu) / ((1 + nu) * (1 - 2 * nu));
        D[1][1] = D[2][2] = c;
        D[1][2] = D[2][1] = c * nu / (1 - nu);
        D[3][3] = c * (1 - 2 * nu) / (2 * (1 - nu));
    }
    return D;
}

ElementNodeXY ElementNodesOf(const StressStage& stage, int e) {
    ElementNodeXY xy;
    for (int k = 1; k <= 4; ++k) {
        const int n = stage.ElementNode(e, k);
        xy.X[k] = stage.NodeCoord(n, 1);
        xy.Y[k] = stage.NodeCoord(n, 2);
    }
    return xy;
}

// For an upright rectangle of 200 by 100 mm numbered counterclockwise from its lower left corner,
// J11 = 100, J22 = 50, the other two terms are 0 and Det = 5000; dN/dx is then dN/dxi divided by
// 100.
JacobResult Jacob(const QuadShape& shape, const ElementNodeXY& xy) {
    JacobResult r;
    auto& J = r.Jacobian;
    for (int k = 1; k <= 4; ++k) {
        r.X += shape.ShapeValue[k] * xy.X[k];
        r.Y += shape.ShapeValue[k] * xy.Y[k];
        J[1][1] += shape.ShapeDeriv[1][k] * xy.X[k];
        J[1][2] += shape.ShapeDeriv[1][k] * xy.Y[k];
        J[2][1] += shape.ShapeDeriv[2][k] * xy.X[k];
        J[2][2] += shape.ShapeDeriv[2][k] * xy.Y[k];
    }
    r.Det = J[1][1] * J[2][2] - J[1][2] * J[2][1];
    // Leaves the inverse and the derivatives at zero instead of dividing by zero. A determinant
    // that is not a number passes this test, so the caller has to check Det before using the rest.
    if (r.Det == 0) return r;
    // The signed determinant: with its absolute value the x and y
    // derivatives of a clockwise element would change sign, and with them
    // its thermal loads and strains (the stiffness would not show it).
    auto& inv = r.JacobianInv;
    inv[1][1] = J[2][2] / r.Det;
    inv[1][2] = -J[1][2] / r.Det;
    inv[2][1] = -J[2][1] / r.Det;
    inv[2][2] = J[1][1] / r.Det;
    for (int k = 1; k <= 4; ++k) {
        r.dNdx[k] = inv[1][1] * shape.ShapeDeriv[1][k] + inv[1][2] * shape.ShapeDeriv[2][k];
        r.dNdy[k] = inv[2][1] * shape.ShapeDeriv[1][k] + inv[2][2] * shape.ShapeDeriv[2][k];
    }
    return r;
}

DegenerateElementError::DegenerateElementError(int element, double det)
    : UserMessageError("要素 " + std::to_string(element) + " の形が正しくありません（ヤコビアンの行列式 " +
                           ShortNumber(det) + "）。\r要素の節点の座標と並び順を確かめてください。",
                       SolverErrorTitle),
      element_(element) {}

// Point has slots 1 to 9, so rule.Count may be at most 3.
ElementGeometry CalcElementGeometry(const ElementNodeXY& xy, double thickness, const GaussRule& rule, int element) {
    ElementGeometry g;
    double firstDet = 0;
    int p = 0;
    for (int i = 1; i <= rule.Count; ++i) {
        for (int j = 1; j <= rule.Count; ++j) {
            ++p;
            const QuadShape shape = QuadShapeFunction(rule.Abscissa[i], rule.Abscissa[j]);
            const JacobResult jac = Jacob(shape, xy);
            // Zero, not a number, or of the other sign than at the first
            // point: the element is flat or its corners cross over.
            if (!(std::isfinite(jac.Det) && jac.Det != 0) || (p > 1 && (jac.Det > 0) != (firstDet > 0)))
                throw DegenerateElementError(element, jac.Det);
            // The first point fixes the sign the others must share, so an element that is
            // clockwise throughout is accepted.
            if (p == 1) firstDet = jac.Det;
            GaussPointGeometry& point = g.Point[p];
            point.X = jac.X;
            point.Y = jac.Y;
            // The magnitude keeps the weight positive for clockwise corners too. In the 200 by 100
            // mm rectangle the 2-point rule gives four weights of 5000, which add up to the area
            // of 20000 before the thickness is applied.
            point.Weight = std::abs(jac.Det) * rule.Weight[i] * rule.Weight[j];
            if (thickness != 0) point.Weight *= thickness;
            point.N = shape.ShapeValue;
            point.dNdx = jac.dNdx;
            point.dNdy = jac.dNdy;
        }
    }
    g.PointCount = p;
    return g;
}

// Column 3 of the element's material serves as the thickness, and e also becomes the number named
// in a refusal.
ElementGeometry CalcElementGeometry(const StressStage& stage, int e, const GaussRule& rule) {
    return CalcElementGeometry(ElementNodesOf(stage, e), stage.ElementMaterial(e, 3), rule, e);
}

// One extra slot lets elements keep their own numbers as indices. The first degenerate element
// ends the whole stage by its exception.
std::vector<ElementGeometry> CalcStageGeometry(const StressStage& stage, const GaussRule& rule) {
    std::vector<ElementGeometry> geometry(static_cast<std::size_t>(stage.Control.StageElementCount) + 1);
    for (int e = 1; e <= stage.Control.StageElementCount; ++e) geometry[e] = CalcElementGeometry(stage, e, rule);
    return geometry;
}

BMatrix CalcBMatrix(const GaussPointGeometry& point) {
    BMatrix B{};
    for (int k = 1; k <= 4; ++k) {
        // Columns of the x and y freedoms of node k: node 3 has 5 and 6. Entries not set below
        // stay zero, as x displacement gives no y strain and y displacement no x strain.
        const int a = 2 * k - 1, b = 2 * k;
        B[1][a] = point.dNdx[k];
        B[2][b] = point.dNdy[k];
        B[3][a] = point.dNdy[k];
        B[3][b] = point.dNdx[k];
    }
    return B;
}

// Column a of the product is the stress at the point caused by a unit displacement of freedom a
// alone.
BMatrix CalcDBMatrix(const DMatrix& D, const BMatrix& B) {
    BMatrix DB{};
    for (int m = 1; m <= 3; ++m)
        for (int a = 1; a <= 8; ++a) DB[m][a] = D[m][1] * B[1][a] + D[m][2] * B[2][a] + D[m][3] * B[3][a];
    return DB;
}

// The point weight already contains the determinant and the thickness, so neither may be
// multiplied in again here.
ElementMatrix CalcElementStiffness(const ElementGeometry& geometry, const DMatrix& D) {
    ElementMatrix K{};
    for (int p = 1; p <= geometry.PointCount; ++p) {
        const GaussPointGeometry& point = geometry.Point[p];
        const BMatrix B = CalcBMatrix(point);
        const BMatrix DB = CalcDBMatrix(D, B);
        for (int a = 1; a <= 8; ++a)
            for (int b = 1; b <= 8; ++b)
                K[a][b] += (B[1][a] * DB[1][b] + B[2][a] * DB[2][b] + B[3][a] * DB[3][b]) * point.Weight;
    }
    return K;
}

// Slots follow the column order of CalcBMatrix: node 3 in direction y is slot 6. Both must change
// together, or stiffness terms land on the wrong equations.
ElementEquations ElementEquation(const StressStage& stage, int e) {
    ElementEquations equation{};
    for (int k = 1; k <= 4; ++k)
        for (int d = 1; d <= 2; ++d) equation[(k - 1) * 2 + d] = stage.EquationNo(stage.ElementNode(e, k), d);
    return equation;
}

void AssembleStiffness(const ElementEquations& equation, const ElementMatrix& k, double factor,
                       const ElementVector& load, Array<double>& StiffBand, Array<double>& LoadVector) {
    // All eight equation numbers are checked before anything is written, so an equation beyond the
    // band's rows leaves both arrays unchanged. The width is checked only pair by pair, after the
    // loads are in, so that failure leaves a partly added element behind. The factor scales the
    // stiffness and not the loads.
    const int rows = StiffBand.UBound(1);
    const int width = StiffBand.UBound(2);
    for (int a = 1; a <= 8; ++a)
        if (equation[a] > rows) throw RunTimeError(Err::SubscriptOutOfRange);
    for (int a = 1; a <= 8; ++a)
        if (equation[a] != 0) LoadVector(equation[a]) += load[a];

    // Checked once per element above and per pair below, the band is then
    // written through its storage: this runs for every element at every step.
    double* band = StiffBand.Data();
    // Each row of the storage also holds an unused column 0. With width 10 the stride is 11, and
    // equations 3 and 5 meet at 3 * 11 + 3 = 36.
    const std::size_t stride = static_cast<std::size_t>(width) + 1;
    for (int a = 1; a <= 8; ++a) {
        for (int b = a; b <= 8; ++b) {
            int r = equation[a], c = equation[b];
            if (r == 0 || c == 0) continue;
            // Local order says nothing about global order. Equations 7 and 4 go to row 4, band
            // column 4; symmetry lets the same term serve either way round.
            if (r > c) std::swap(r, c);
            if (c - r + 1 > width) throw SolverError(SolverFailure::OutsideBand, r);
            // Two freedoms of one equation (an element with a corner node
            // repeated) meet on the diagonal from both sides of it.
            const double term = a != b && r == c ? 2 * k[a][b] : k[a][b];
            band[static_cast<std::size_t>(r) * stride + static_cast<std::size_t>(c - r + 1)] += factor * term;
        }
    }
}
