// The bilinear 4-node quadrilateral of the stress analysis in plane stress
// or plane strain: the Gauss rule, the elasticity matrix, the Jacobian, the
// strain-displacement matrix, the element stiffness and its addition to the
// stage's band system.
//
// Element freedoms are a = 2k - 1 (x) and a = 2k (y) for local node k = 1..4;
// strain and stress components 1 x, 2 y, 3 shear (engineering strain).  Like
// the shape functions, the small matrices here are indexed from 1.
//
// Only the elasticity matrix changes with the age of the concrete, and it is
// Young's modulus times a matrix of Poisson's ratio alone.  So a run works out
// the geometry of every element once per stage (CalcElementGeometry), forms
// each element's stiffness once with E = 1, and at every step scales it by
// the element's modulus of that step while assembling (AssembleStiffness).
#pragma once

#include "numerics/QuadShapeFunction.h"
#include "platform/Array.h"
#include "platform/RunTime.h"

#include <array>
#include <vector>

struct StressStage;

// Gauss-Legendre points of one natural coordinate, 1..Count.
struct GaussRule {
    int Count = 0;
    std::array<double, 4> Abscissa{};
    std::array<double, 4> Weight{};
};

// The 2- and 3-point rules, with the abscissae and weights as stored decimals
// (the 3-point weights sum to 2.000000000000001).  Any other count gives an
// empty rule.
GaussRule SetGaussPoints(int GaussPerDirection);

using DMatrix = std::array<std::array<double, 4>, 4>;  // (1..3, 1..3)

// Elasticity matrix for Young's modulus E and Poisson's ratio nu:
// AnalysisType 1 plane stress, 2 plane strain; any other type a zero matrix.
DMatrix CalcDMatrix(double E, double nu, int AnalysisType);

// Corner coordinates of one element, local nodes 1..4, mm.
struct ElementNodeXY {
    std::array<double, 5> X{};
    std::array<double, 5> Y{};
};
ElementNodeXY ElementNodesOf(const StressStage& stage, int e);

struct JacobResult {
    double Det = 0;        // signed: negative where the corners run clockwise
    double X = 0, Y = 0;   // the point in mm
    std::array<std::array<double, 3>, 3> Jacobian{};     // J11 dx/dxi, J12 dy/dxi, J21 dx/deta, J22 dy/deta
    std::array<std::array<double, 3>, 3> JacobianInv{};  // zero when Det is 0
    std::array<double, 5> dNdx{};  // dN_k/dx
    std::array<double, 5> dNdy{};  // dN_k/dy
};

// The Jacobian at a point of the shape functions.  The inverse is taken with
// the signed determinant, so that the x and y derivatives are right for
// either orientation of the corners.
JacobResult Jacob(const QuadShape& shape, const ElementNodeXY& xy);

struct GaussPointGeometry {
    double X = 0, Y = 0;  // mm
    // |det J| W_i W_j, times the thickness when the thickness is not 0
    // (0 stands for unit thickness).
    double Weight = 0;
    std::array<double, 5> N{};     // shape values
    std::array<double, 5> dNdx{};  // dN_k/dx
    std::array<double, 5> dNdy{};  // dN_k/dy
};

// What an element's integration needs of its shape, for all its points.
// Points are p = (i - 1) n + j, i counting the xi points (outer) and j the
// eta points: with 3 points point 1 lies nearest local node 1, 7 nearest
// node 2, 9 nearest node 3 and 3 nearest node 4.
struct ElementGeometry {
    int PointCount = 0;
    std::array<GaussPointGeometry, 10> Point{};  // 1..PointCount
};

// An element whose Jacobian determinant is 0 at a point, or changes sign
// between its points (its corners cross over), has no meaningful stiffness.
class DegenerateElementError : public UserMessageError {
public:
    DegenerateElementError(int element, double det);
    int Element() const { return element_; }

private:
    int element_;
};

// Raises DegenerateElementError naming `element`.
ElementGeometry CalcElementGeometry(const ElementNodeXY& xy, double thickness, const GaussRule& rule, int element);
ElementGeometry CalcElementGeometry(const StressStage& stage, int e, const GaussRule& rule);
// Elements 1..StageElementCount at their own index (index 0 is empty).
std::vector<ElementGeometry> CalcStageGeometry(const StressStage& stage, const GaussRule& rule);

using BMatrix = std::array<std::array<double, 9>, 4>;  // (1..3, 1..8)

// B(1, 2k-1) = dN_k/dx, B(2, 2k) = dN_k/dy, B(3, 2k-1) = dN_k/dy,
// B(3, 2k) = dN_k/dx.
BMatrix CalcBMatrix(const GaussPointGeometry& point);

// D B at a point.
BMatrix CalcDBMatrix(const DMatrix& D, const BMatrix& B);

using ElementMatrix = std::array<std::array<double, 9>, 9>;  // (1..8, 1..8)
using ElementVector = std::array<double, 9>;                 // (1..8)
using ElementEquations = std::array<int, 9>;                 // (1..8), 0 = fixed direction

// K = sum over the points of B^T D B w, the whole symmetric matrix (it is
// formed once per stage; the assembly takes its upper triangle).
ElementMatrix CalcElementStiffness(const ElementGeometry& geometry, const DMatrix& D);

// The global equation of each element freedom, from the stage's EquationNo.
ElementEquations ElementEquation(const StressStage& stage, int e);

// Adds factor times the upper triangle of k into the band (column 1 the
// diagonal) and the loads into the right-hand side, skipping fixed
// directions.  A pair of equations beyond the half bandwidth raises the
// band's SolverError.
void AssembleStiffness(const ElementEquations& equation, const ElementMatrix& k, double factor,
                       const ElementVector& load, Array<double>& StiffBand, Array<double>& LoadVector);
