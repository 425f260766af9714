// The linear system of one thermal step, theta method with theta 0.5:
//   (C/Δt + θK) T_new = (C/Δt − θK) T_old + F
// with K the conductivity (and heat-transfer) matrix, C the consistent
// capacity matrix and F the heat loads, all in the band layout of
// numerics/BandStorage.h: (1..n, 1..w), column 1 the diagonal.
//
// The steps are kept apart so that a run can keep what does not change from
// one step to the next (the element terms of a stage, the step matrices and
// their factor while Δt and the heat-transfer coefficients stay the same) and
// still compute every value with the same operations in the same order.
#pragma once

#include "ThermalElement.h"
#include "platform/Array.h"

#include <array>
#include <vector>

// Adds the upper triangle of a symmetric element matrix: the term of local
// nodes i <= j goes to the pair of their global nodes, lower number first.
void AssembleElementMatrix(const ElementMatrix& m, const std::array<int, 5>& nodes, Array<double>& band);
void AssembleEdgeMatrix(const std::array<std::array<double, 3>, 3>& m, int node1, int node2, Array<double>& band);

// LHS = C/Δt + θK and RHS = C/Δt − θK, entry by entry.
void FormStepMatrices(const Array<double>& BandK, const Array<double>& BandC, double DeltaTime, int n, int w,
                      Array<double>& BandLHS, Array<double>& BandRHS);

// RhsVec(i) = LoadVec(i) + (RHS T_old)(i), the full symmetric product read
// from the upper band: the diagonal and upper part of row i, then the lower
// part from the rows above.
void FormRightHandSide(const Array<double>& BandRHS, const Array<double>& TempOld, const Array<double>& LoadVec,
                       int n, int w, Array<double>& RhsVec);

// What imposing the fixed temperatures does to a right-hand side: in order,
// subtract Coupling × Value from row Row, or (SetValue) put Value in row Row.
struct FixedTemperatureLoad {
    struct Operation {
        int Row;
        double Coupling;
        double Value;
        bool SetValue;
    };
    std::vector<Operation> Operations;

    void ApplyTo(Array<double>& RhsVec) const;
};

// Makes row and column of every fixed node those of the identity, in list
// order (a node listed twice ends with its last temperature), and returns
// what this does to the right-hand side: each known temperature's coupling
// moves to its neighbours' rows, and the node's own row gets its temperature.
// The matrix stays symmetric for every solver.
FixedTemperatureLoad ApplyFixedTemperature(Array<double>& BandLHS, const Array<int>& FixTempNode,
                                           const Array<double>& FixTempValue, int fixCount, int n, int w);
