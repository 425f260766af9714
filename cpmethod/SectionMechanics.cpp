/*
 * Turns a section's elements into node areas, fits a plane to the free strain in two steps, and
 * gives the concrete's stiffness and tensile strength from its age. CalcCPAxialStrain must run
 * before CalcCPCurvature, which takes its centroid and mean strain as the reference for the moment
 * sums. Both must be given the same node arrays.
 */
#include "SectionMechanics.h"

#include "stress/MaterialLaw.h"

#include <cmath>

// For the corners (0,0), (2,0), (2,1), (0,1) this is 0.5 * |2 * 1 - (-2) * 1| = 2.
double QuadrilateralArea(const std::array<double, 4>& x, const std::array<double, 4>& y) {
    // The shoelace sum of a quadrilateral is half the cross product of its
    // diagonals; differences of coordinates keep it exact for an element far
    // from the origin.
    return 0.5 * std::abs((x[2] - x[0]) * (y[3] - y[1]) - (x[3] - x[1]) * (y[2] - y[0]));
}

void CalcCPMNodeArea(int elementCount, const Array<int>& ElementNode, const Array<double>& NodeX,
                     const Array<double>& NodeY, Array<double>& ElementArea, Array<double>& NodeArea) {
    for (int e = 1; e <= elementCount; ++e) {
        std::array<double, 4> x{}, y{};
        for (int k = 0; k < 4; ++k) {
            const int n = ElementNode(e, k + 1);
            x[k] = NodeX(n);
            y[k] = NodeY(n);
        }
        ElementArea(e) = QuadrilateralArea(x, y);
        // Adds to what is there, since a node collects a share from each element that meets at it.
        for (int k = 1; k <= 4; ++k) NodeArea(ElementNode(e, k)) += ElementArea(e) / 4;
    }
}

CPAxialFit CalcCPAxialStrain(int nodeCount, const Array<double>& NodeArea, const Array<double>& NodeE,
                             const Array<double>& NodeAlpha, const Array<double>& NodeTemp,
                             const Array<double>& NodeY) {
    double sumEA = 0, sumStrain = 0, sumY = 0;
    for (int n = 1; n <= nodeCount; ++n) {
        const double ea = NodeE(n) * NodeArea(n);
        sumEA += ea;
        sumStrain += NodeAlpha(n) * NodeTemp(n) * ea;
        sumY += ea * NodeY(n);
    }
    // Written as a negation so that a NaN sum is refused as well as zero or a negative one.
    if (!(sumEA > 0)) throw CPSectionError(CPSectionError::Kind::NoStiffness, "sum of E A is not positive");
    return {sumStrain / sumEA, sumY / sumEA};
}

double CalcCPCurvature(int nodeCount, const Array<double>& NodeArea, const Array<double>& NodeE,
                       const Array<double>& NodeAlpha, const Array<double>& NodeTemp, const Array<double>& NodeY,
                       const CPAxialFit& fit) {
    double moment = 0, inertia = 0;
    for (int n = 1; n <= nodeCount; ++n) {
        const double ea = NodeE(n) * NodeArea(n);
        const double lever = NodeY(n) - fit.CentroidY;
        moment += (NodeAlpha(n) * NodeTemp(n) - fit.AxialStrain) * ea * lever;
        inertia += lever * lever * ea;
    }
    if (!(inertia > 0)) throw CPSectionError(CPSectionError::Kind::FlatSection, "sum of (y - yG)^2 E A is not positive");
    return moment / inertia;
}

// With 3 and 4 steps in the first two lifts, lift 3 is placed at step 7. For lift 1 the sum is
// empty and CPStepTime(0) is read, so that entry must hold the starting time.
double CPElementAge(const Array<double>& CPStepTime, const Array<int>& CPLiftStep, int lift, int k) {
    int placing = 0;
    for (int i = 1; i < lift; ++i) placing += CPLiftStep(i);
    return (CPStepTime(k) - CPStepTime(placing)) / 24;
}

double CPYoungModulus(double fc91, const StrengthCoefficients& coef, double age, const Array<double>& YoungCorrection) {
    const double fc = CompressiveStrength(age, coef[0], coef[1], fc91);
    // The correction scales the modulus, not fc, so CPTensileStrength works from the same fc
    // without it.
    return CorrectionFactor(YoungCorrection, age) * coef[4] * std::pow(fc, coef[5]);
}

double CPTensileStrength(double fc91, const StrengthCoefficients& coef, double age) {
    const double fc = CompressiveStrength(age, coef[0], coef[1], fc91);
    return coef[2] * std::pow(fc, coef[3]);
}
