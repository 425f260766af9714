// The mechanics of the compensation-plane method on the section model of one
// lift: each node's tributary area, the plane strain (an axial strain and a
// curvature about the E-weighted centroid) fitted to the free thermal strain
// of a step, and the Young's modulus and tensile strength of the concrete by
// its age.
//
// Nodes and elements are numbered from 1 (index 0 holds nothing); lengths in
// mm, areas in mm2, moduli and strengths in N/mm2, ages in days, times in
// hours.  The functions hold no state: the CP analysis calls them at every
// step, and anything else that fits a plane to a strain distribution (the
// restraint-chart generator) calls the same ones.
#pragma once

#include "platform/Array.h"

#include <array>
#include <stdexcept>

// ---- Node areas ------------------------------------------------------------

// The area of a quadrilateral with corners (x[k], y[k]) in order: the
// magnitude of its shoelace area, so a clockwise element counts like a
// counter-clockwise one and a non-convex one gets its true area.
double QuadrilateralArea(const std::array<double, 4>& x, const std::array<double, 4>& y);

// ElementArea(e) for e = 1..elementCount, and a quarter of it added to the
// NodeArea of each of its four corners ElementNode(e, 1..4).  The caller sets
// NodeArea to 0 first; afterwards the node areas add up to the section's.
void CalcCPMNodeArea(int elementCount, const Array<int>& ElementNode, const Array<double>& NodeX,
                     const Array<double>& NodeY, Array<double>& ElementArea, Array<double>& NodeArea);

// ---- The plane strain of a step --------------------------------------------

// Why a section gives no plane: no node has both a modulus and an area
// (Σ E A = 0), or all that have one lie at one height (Σ (y − yG)² E A = 0).
class CPSectionError : public std::runtime_error {
public:
    enum class Kind { NoStiffness, FlatSection };
    CPSectionError(Kind kind, const char* what) : std::runtime_error(what), kind_(kind) {}
    Kind Reason() const { return kind_; }

private:
    Kind kind_;
};

struct CPAxialFit {
    double AxialStrain = 0;  // ε0
    double CentroidY = 0;    // yG, mm
};

// Over the nodes n = 1..nodeCount, with A = NodeArea, E = NodeE,
// α = NodeAlpha, ΔT = NodeTemp:
//   ε0 = Σ α E ΔT A / Σ E A   the E-weighted mean of the free strain
//   yG = Σ E A y / Σ E A      the height of the E-weighted centroid
// Raises CPSectionError(NoStiffness) when Σ E A is not positive.
CPAxialFit CalcCPAxialStrain(int nodeCount, const Array<double>& NodeArea, const Array<double>& NodeE,
                             const Array<double>& NodeAlpha, const Array<double>& NodeTemp,
                             const Array<double>& NodeY);

// φ = Σ (α ΔT − ε0) E (y − yG) A / Σ (y − yG)² E A, the curvature (1/mm) of
// the least-squares plane through the free strain with the fit's ε0 and yG.
// Raises CPSectionError(FlatSection) when the denominator is not positive.
double CalcCPCurvature(int nodeCount, const Array<double>& NodeArea, const Array<double>& NodeE,
                       const Array<double>& NodeAlpha, const Array<double>& NodeTemp, const Array<double>& NodeY,
                       const CPAxialFit& fit);

// ---- Concrete by its age -----------------------------------------------------

// The age in days at CP step k of the concrete of section lift `lift`:
// (CPStepTime(k) − CPStepTime(K0)) / 24, K0 = CPLiftStep(1) + ... +
// CPLiftStep(lift − 1), the CP step at which the lift is placed.
double CPElementAge(const Array<double>& CPStepTime, const Array<int>& CPLiftStep, int lift, int k);

// The strength-development coefficients a..f of an element.
using StrengthCoefficients = std::array<double, 6>;

// E = ψ(t) e fc^f with fc = t / (a + b t) fc'(91) and ψ the correction
// factor YoungCorrection(1..7) by age (ψ(1) up to one day, ψ(7) beyond seven,
// linear between whole days).
double CPYoungModulus(double fc91, const StrengthCoefficients& coef, double age, const Array<double>& YoungCorrection);

// ft = c fc^d with fc = t / (a + b t) fc'(91).
double CPTensileStrength(double fc91, const StrengthCoefficients& coef, double age);
