/*
 * Computes the restraint coefficients by finite elements. The constructor fixes and numbers the
 * freedoms, then condenses both bodies onto the interface; Respond joins the two small stiffnesses
 * for one Ec/Er and one pattern of vertical ties, and solves. Solve fits a plane to the strains of
 * those responses and turns it into coefficients, repeating Respond for RM2 until the ties settle.
 * The tie pattern closed_ is the only state that changes after construction, so the number of
 * rounds a call needs can depend on the call before.
 */
#include "RestraintModel.h"

#include "SectionMechanics.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// The plane fitted to a strain over node rows of weights E A, by the CP
// method's own section mechanics: each row is a node of unit modulus and
// expansion coefficient whose "temperature increment" is the strain.
PlaneStrainFit FitRows(const std::vector<double>& y, const std::vector<double>& weight,
                       const std::vector<double>& strain) {
    const int count = static_cast<int>(y.size());
    Array<double> area, modulus, alpha, value, height;
    for (Array<double>* a : {&area, &modulus, &alpha, &value, &height}) a->ReDim(count);
    for (int r = 0; r < count; ++r) {
        area(r + 1) = weight[r];
        modulus(r + 1) = 1;
        alpha(r + 1) = 1;
        value(r + 1) = strain[r];
        height(r + 1) = y[r];
    }
    const CPAxialFit axial = CalcCPAxialStrain(count, area, modulus, alpha, value, height);
    // The two fit types list their members in different order: the centroid comes first here, the
    // axial strain first in CPAxialFit.
    return {axial.CentroidY, axial.AxialStrain, CalcCPCurvature(count, area, modulus, alpha, value, height, axial)};
}

}  // namespace

// The freedoms are built from mesh_, so mesh_ must stay declared before them in the class: members
// are initialized in the order of declaration.
RestraintModel::RestraintModel(int structureType, double lengthRatio, const ChartMeshOptions& options)
    : mesh_(BuildChartMesh(structureType, lengthRatio, options)),
      concreteFreedoms_(mesh_.Concrete),
      rockFreedoms_(mesh_.Rock) {
    const GridRegion& concrete = mesh_.Concrete;
    const GridRegion& rock = mesh_.Rock;
    const int interfaceColumns = concrete.ColumnCount();
    const int rows = concrete.RowCount();

    // The concrete: symmetry at mid-length; kept are the interface and the x
    // freedoms of the next node column.
    for (int r = 0; r < rows; ++r) concreteFreedoms_.Fix(0, r, 0);
    for (int c = 0; c < interfaceColumns; ++c) {
        if (c > 0) concreteFreedoms_.Keep(c, 0, 0);
        concreteFreedoms_.Keep(c, 0, 1);
    }
    // Starts at row 1 because the x freedom of column 1 on the interface row is already kept by
    // the loop above.
    for (int r = 1; r < rows; ++r) concreteFreedoms_.Keep(1, r, 0);
    // The kept freedoms must all be marked before they are numbered, and numbered before KeptIndex
    // is asked for them below.
    concreteFreedoms_.NumberKept();

    // The rock: symmetry, rollers at the far side, fixed bottom; kept is its
    // surface under the block.
    const int rockTop = rock.RowCount() - 1;
    for (int r = 0; r < rock.RowCount(); ++r) {
        rockFreedoms_.Fix(0, r, 0);
        rockFreedoms_.Fix(rock.ColumnCount() - 1, r, 0);
    }
    for (int c = 0; c < rock.ColumnCount(); ++c) {
        rockFreedoms_.Fix(c, 0, 0);
        rockFreedoms_.Fix(c, 0, 1);
    }
    for (int c = 0; c < interfaceColumns; ++c) {
        if (c > 0) rockFreedoms_.Keep(c, rockTop, 0);
        rockFreedoms_.Keep(c, rockTop, 1);
    }
    rockFreedoms_.NumberKept();
    // The concrete's bottom row and the rock's top row are paired by column number, so both grids
    // must have their first interfaceColumns columns at the same x.
    for (int c = 0; c < interfaceColumns; ++c) {
        concreteU_.push_back(concreteFreedoms_.KeptIndex(c, 0, 0));
        concreteV_.push_back(concreteFreedoms_.KeptIndex(c, 0, 1));
        rockU_.push_back(rockFreedoms_.KeptIndex(c, rockTop, 0));
        rockV_.push_back(rockFreedoms_.KeptIndex(c, rockTop, 1));
    }

    // Weights of the node rows: a cross-section rectangle per row of cells,
    // a quarter to each of its corners.
    rowWeight_.assign(rows, 0.0);
    for (int r = 0; r + 1 < rows; ++r) {
        // Half of each cell row's area goes to the node row below it and half to the one above: at
        // width 1 and heights 0, 0.5 and 1 the weights are 0.25, 0.5 and 0.25.
        const double area = (concrete.Y[r + 1] - concrete.Y[r]) * concrete.RowWidth[r];
        rowWeight_[r] += area / 2;
        rowWeight_[r + 1] += area / 2;
    }
    // Only the centroid is wanted here; it does not depend on the strain, so zeros do.
    const double centroidY = FitRows(concrete.Y, rowWeight_, std::vector<double>(rows, 0.0)).CentroidY;

    std::vector<double> uniform(rows, 1.0), linear(rows);
    for (int r = 0; r < rows; ++r) linear[r] = concrete.Y[r] - centroidY;
    // The order of the three loads must match the enum Load, whose values index the rows of every
    // load matrix.
    concrete_ = CondenseGrid(concrete, concreteFreedoms_,
                             {FreeStrainLoad(concrete, uniform), FreeStrainLoad(concrete, linear),
                              SelfWeightLoad(concrete)});
    rock_ = CondenseGrid(rock, rockFreedoms_, {});
    closed_.assign(interfaceColumns, true);
}

// Ties are imposed by sharing unknowns, not by added equations, so the matrix stays symmetric for
// the Cholesky solve. At least one vertical tie must hold, as nothing else stops the block from
// moving vertically.
std::vector<RestraintModel::InterfaceResponse> RestraintModel::Respond(double ecEr, const std::vector<bool>& closed,
                                                                       const DenseMatrix& loads) const {
    const bool rigid = ecEr == 0;
    const double er = rigid ? 0 : 1 / ecEr;
    const int columns = static_cast<int>(concreteV_.size());
    const int concreteKept = concreteFreedoms_.KeptCount();
    const int rockKept = rockFreedoms_.KeptCount();

    // Unknowns: the concrete's kept freedoms, but that a tie makes a rock
    // freedom the same unknown, and a rigid base makes it none.
    std::vector<int> concreteMap(concreteKept, -1), rockMap(rockKept, -1);
    int size = 0;
    for (int k = 0; k < concreteKept; ++k) concreteMap[k] = size++;
    for (int c = 0; c < columns; ++c) {
        if (rigid) {
            if (concreteU_[c] >= 0) concreteMap[concreteU_[c]] = -1;
            if (closed[c]) concreteMap[concreteV_[c]] = -1;
        } else {
            // The concrete's numbers are already given and are copied to the tied rock freedoms.
            // An open vertical tie is marked -2 and gets a number of its own after all the
            // concrete's.
            if (rockU_[c] >= 0) rockMap[rockU_[c]] = concreteMap[concreteU_[c]];
            rockMap[rockV_[c]] = closed[c] ? concreteMap[concreteV_[c]] : -2;
        }
    }
    if (rigid) {
        size = 0;
        // Closes the holes left by the dropped freedoms: 0, -1, 2, -1, 4 becomes 0, -1, 1, -1, 2.
        for (int& m : concreteMap)
            if (m >= 0) m = size++;
    } else {
        for (int& m : rockMap)
            if (m == -2) m = size++;
    }

    const int rhsCount = loads.Cols;
    DenseMatrix k(size, size), f(size, rhsCount);
    for (int a = 0; a < concreteKept; ++a) {
        const int ia = concreteMap[a];
        if (ia < 0) continue;
        for (int b = 0; b < concreteKept; ++b)
            if (concreteMap[b] >= 0) k(ia, concreteMap[b]) += concrete_.Stiffness(a, b);
        for (int j = 0; j < rhsCount; ++j)
            for (int l = 0; l < loads.Rows; ++l) f(ia, j) += concrete_.Load(a, l) * loads(l, j);
    }
    // Every kept rock freedom lies on the interface and has a number by now, so no check for -1 is
    // needed. Where a number is shared, the two stiffnesses add up and the tie force cancels out.
    if (!rigid)
        for (int a = 0; a < rockKept; ++a)
            for (int b = 0; b < rockKept; ++b) k(rockMap[a], rockMap[b]) += er * rock_.Stiffness(a, b);
    CholeskySolve(k, f);

    // Spreads the solution back over the kept freedoms: those held by a rigid base stay 0, and a
    // tied rock freedom gets the concrete's displacement.
    std::vector<InterfaceResponse> out(rhsCount);
    for (int j = 0; j < rhsCount; ++j) {
        out[j].Concrete.assign(concreteKept, 0.0);
        out[j].Rock.assign(rockKept, 0.0);
        for (int a = 0; a < concreteKept; ++a)
            if (concreteMap[a] >= 0) out[j].Concrete[a] = f(concreteMap[a], j);
        if (!rigid)
            for (int a = 0; a < rockKept; ++a) out[j].Rock[a] = f(rockMap[a], j);
    }
    return out;
}

// Takes the tie forces from the concrete's side alone, so it also serves a rigid base, where there
// is no rock solution. At an open tie the balance gives 0 up to rounding.
std::vector<double> RestraintModel::TieForces(const InterfaceResponse& s, const DenseMatrix& loads, int column) const {
    // The concrete's equilibrium S w = G q + r: r is what the rock does to it.
    std::vector<double> force(concreteV_.size());
    for (std::size_t c = 0; c < concreteV_.size(); ++c) {
        const int a = concreteV_[c];
        double r = 0;
        for (int b = 0; b < concreteFreedoms_.KeptCount(); ++b) r += concrete_.Stiffness(a, b) * s.Concrete[b];
        for (int l = 0; l < loads.Rows; ++l) r -= concrete_.Load(a, l) * loads(l, column);
        force[c] = r;
    }
    return force;
}

// The x displacement is 0 on the symmetry plane, so the displacement of column 1 over its distance
// from the plane is the mean strain between them.
double RestraintModel::RowStrain(const std::vector<double>& kept, int row) const {
    return kept[concreteFreedoms_.KeptIndex(1, row, 0)] / mesh_.Concrete.X[1];
}

PlaneStrainFit RestraintModel::FitResponse(const std::vector<double>& keptDisplacement) const {
    std::vector<double> strain(mesh_.Concrete.RowCount());
    for (int r = 0; r < mesh_.Concrete.RowCount(); ++r) strain[r] = RowStrain(keptDisplacement, r);
    return FitRows(mesh_.Concrete.Y, rowWeight_, strain);
}

// Uses the full weight, not the 1 / CurlOverWeight share of the RM2 problem, and leaves closed_
// alone.
std::vector<double> RestraintModel::WeightTieForces(double ecEr) const {
    DenseMatrix loads(3, 1);
    loads(SelfWeight, 0) = 1;
    const auto solution = Respond(ecEr, std::vector<bool>(concreteV_.size(), true), loads);
    return TieForces(solution[0], loads, 0);
}

RestraintValues RestraintModel::Solve(double ecEr, bool withRM2) {
    // Bonded: the uniform and linear free strains, and the weight for RM2.
    DenseMatrix loads(3, 3);
    loads(UniformStrain, 0) = 1;
    loads(LinearStrain, 1) = 1;
    loads(SelfWeight, 2) = 1 / CurlOverWeight;
    const auto bonded = Respond(ecEr, std::vector<bool>(concreteV_.size(), true), loads);
    RestraintValues values;
    // The free strain imposed has size 1, so the fitted part is what the rock lets through: a
    // fitted axial strain of 0.3 gives RN = 0.7.
    values.RN = 1 - FitResponse(bonded[0].Concrete).AxialStrain;
    values.RM1 = 1 - FitResponse(bonded[1].Concrete).Curvature;
    if (!withRM2) return values;

    // Cooling, curvature -1, with the weight; the ties by active set.
    const double curvature = -1;
    // One column that combines both loads: contact is not linear, so the curl and the weight
    // cannot be solved apart and added.
    DenseMatrix curl(3, 1);
    curl(LinearStrain, 0) = curvature;
    curl(SelfWeight, 0) = 1 / CurlOverWeight;
    std::vector<InterfaceResponse> solution;
    constexpr int MaxRounds = 200;
    for (int round = 0;; ++round) {
        if (round == MaxRounds) throw std::runtime_error("the interface ties do not settle");
        solution = Respond(ecEr, closed_, curl);
        const std::vector<double> force = TieForces(solution[0], curl, 0);
        // The largest force and displacement of this round set the tolerances, so that rounding
        // noise about zero does not flip ties back and forth.
        double forceScale = 0, gapScale = 0;
        for (std::size_t c = 0; c < force.size(); ++c) {
            forceScale = std::max(forceScale, std::abs(force[c]));
            gapScale = std::max(gapScale, std::abs(solution[0].Concrete[concreteV_[c]]));
        }
        bool changed = false;
        for (std::size_t c = 0; c < closed_.size(); ++c) {
            // Tension opens a tie. All ties are judged on the same solution, and the flips take
            // effect together in the next round.
            if (closed_[c] && force[c] < -1e-10 * forceScale) {
                closed_[c] = false;
                changed = true;
            } else if (!closed_[c]) {
                const double rockV = ecEr == 0 ? 0 : solution[0].Rock[rockV_[c]];
                // An open node whose concrete has sunk below the rock surface is tied again.
                if (solution[0].Concrete[concreteV_[c]] - rockV < -1e-10 * gapScale) {
                    closed_[c] = true;
                    changed = true;
                }
            }
        }
        if (!changed) break;
    }
    // The last round changed no tie, so solution belongs to the final closed_. With the weight's
    // share removed, a fitted curvature of -0.4 gives RM2 = 1 - 0.4 = 0.6.
    std::vector<double> difference = solution[0].Concrete;
    for (std::size_t a = 0; a < difference.size(); ++a) difference[a] -= bonded[2].Concrete[a];
    values.RM2 = 1 - FitResponse(difference).Curvature / curvature;
    return values;
}
