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

// The node pairs of a stage that its elements and heat-transfer edges
// couple, upper triangle, row by row in ascending column: everywhere else K
// and C, and so both step matrices, hold exact zeros.
//
// A step may thus keep its matrices as values at these positions ("slots")
// and still give the band loops' bits: a band loop adds the product of such
// a zero as ±0, and a sum that starts at +0 never becomes -0 (only -0 + -0
// is -0), so leaving those products out changes no sum.  The temperatures
// multiplied are finite: every solver refuses a solution that is not.
class StepPattern {
public:
    // Pairs farther apart than the half bandwidth w raise the SolverError of
    // BandEntry, as assembling them into the band would.
    void Build(const Array<int>& ElementNode, int elementCount, const Array<int>& ConvEdge, int edgeCount, int n,
               int w);

    int SlotCount() const { return static_cast<int>(column_.size()); }

    // AssembleElementMatrix and AssembleEdgeMatrix into values at the slots,
    // term by term in the same order.
    void AddElement(int element, const ElementMatrix& m, std::vector<double>& values) const;
    void AddEdge(int edge, const std::array<std::array<double, 3>, 3>& m, std::vector<double>& values) const;

    // LHS = C/Δt + θK and RHS = C/Δt − θK, slot by slot.
    static void FormStepValues(const std::vector<double>& K, const std::vector<double>& C, double DeltaTime,
                               std::vector<double>& LHS, std::vector<double>& RHS);

    // The band of the values: zero everywhere else.
    void ToBand(const std::vector<double>& values, Array<double>& band) const;

    // FormRightHandSide from the values of RHS at the slots, in two parts:
    // the product of RHS and TempOld, product(i) for row i (it does not
    // depend on the loads, so it may be formed while they are), and then
    // RhsVec(i) = LoadVec(i) + product(i).  The same operations in the same
    // order as the band loop.
    void RightHandProduct(const std::vector<double>& RHS, const Array<double>& TempOld,
                          std::vector<double>& product) const;
    void FormRightHandSide(const std::vector<double>& product, const Array<double>& LoadVec,
                           Array<double>& RhsVec) const;

private:
    int Slot(int i, int j) const;

    int n_ = 0;
    std::vector<int> rowStart_;  // rows 1..n + 1: slots of row i from rowStart_[i]
    std::vector<int> column_;    // the column of each slot
    // Column j's slots above the diagonal, rows descending: the order in
    // which the band loop reads the lower part of row j.
    std::vector<int> upperStart_;
    std::vector<int> upperSlot_;
    std::vector<int> upperRow_;  // the row of each of them
    std::vector<std::array<int, 10>> elementSlots_;  // by element, i <= j as AssembleElementMatrix goes
    std::vector<std::array<int, 3>> edgeSlots_;      // by edge, as AssembleEdgeMatrix goes
};

// Drops the operations that subtract an exact zero coupling from a row no
// fixed temperature has been put into yet: such a row never holds -0 (see
// StepPattern), so subtracting ±0 leaves it as it is.
void PruneZeroCouplings(FixedTemperatureLoad& load);
