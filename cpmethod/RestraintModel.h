// The external restraint coefficients of one structure type and one L/H, by
// the finite-element model of ChartMesh.h, for any Ec/Er.
//
// Both bodies are condensed once onto the interface (the concrete with its
// three loads: a uniform free strain, a free strain growing linearly with y
// about the centroid, and its weight; the rock with unit modulus, scaled by
// Er later), so each Ec/Er and each step of the contact problem is a dense
// solve of interface size.  The concrete also keeps the x freedoms of the node
// column next to the symmetry plane, where the strain is read.
//
// RN and RM1 come from the block bonded to the rock.  RM2 is the bending
// coefficient of a block that cools (curvature -1, its ends curling up) under
// its weight, on an interface that carries no tension: each interface node
// is a concrete and a rock node with a vertical tie that holds while its
// force is compressive and is restored where a gap would close; the
// horizontal ties always hold.  The response to the weight alone is taken
// off before the fit.
#pragma once

#include "ChartMesh.h"
#include "ColumnCondensation.h"

#include <vector>

struct RestraintValues {
    double RN = 0, RM1 = 0, RM2 = 0;
};

// A strain distribution over the concrete's node rows reduced to a plane:
// axial strain about the centroid and curvature.
struct PlaneStrainFit {
    double CentroidY = 0;
    double AxialStrain = 0;
    double Curvature = 0;
};

// Curvature load over the weight pressure: a free curvature k gives the
// stress Ec k H at the distance H, a column of concrete H high weighs
// rho g H; their ratio is this for the weight the RM2 problem carries.
inline constexpr double CurlOverWeight = 30;

class RestraintModel {
public:
    enum Load { UniformStrain = 0, LinearStrain = 1, SelfWeight = 2 };

    RestraintModel(int structureType, double lengthRatio, const ChartMeshOptions& options = {});

    // The coefficients at Ec/Er = ecEr (0: a rigid base).  RM2 is left 0
    // unless asked for; its contact problem starts from the ties of the last
    // call that asked for it.
    RestraintValues Solve(double ecEr, bool withRM2 = true);

    // The kept displacements of both bodies for each column of `loads`
    // (load combinations, 3 by n), the vertical ties holding where `closed`
    // (one flag per interface node column).
    struct InterfaceResponse {
        std::vector<double> Concrete, Rock;
    };
    std::vector<InterfaceResponse> Respond(double ecEr, const std::vector<bool>& closed,
                                           const DenseMatrix& loads) const;

    // The vertical tie force at each interface node, compression positive,
    // under the concrete's weight alone on a bonded interface.
    std::vector<double> WeightTieForces(double ecEr) const;

    // The fit of the x strain at the node column next to the symmetry plane,
    // from the concrete's kept displacements.
    PlaneStrainFit FitResponse(const std::vector<double>& keptDisplacement) const;

    // The weight E A of each concrete node row (E = 1).
    const std::vector<double>& RowWeights() const { return rowWeight_; }

    const ChartMesh& Mesh() const { return mesh_; }
    const GridFreedoms& ConcreteFreedoms() const { return concreteFreedoms_; }
    const GridFreedoms& RockFreedoms() const { return rockFreedoms_; }
    const CondensedGrid& CondensedConcrete() const { return concrete_; }
    // Per interface node column, whether its vertical tie held in the last
    // RM2 problem.
    const std::vector<bool>& ClosedTies() const { return closed_; }

private:
    std::vector<double> TieForces(const InterfaceResponse& s, const DenseMatrix& loads, int column) const;
    double RowStrain(const std::vector<double>& kept, int row) const;

    ChartMesh mesh_;
    GridFreedoms concreteFreedoms_;
    GridFreedoms rockFreedoms_;
    CondensedGrid concrete_;
    CondensedGrid rock_;
    std::vector<double> rowWeight_;
    // Per interface column: the kept numbers of its x and y freedoms in the
    // concrete and the rock (-1 for x at the symmetry plane).
    std::vector<int> concreteU_, concreteV_, rockU_, rockV_;
    std::vector<bool> closed_;
};
