// The band layout shared by both analyses and all solvers.
//
// A symmetric matrix of n equations is kept as its upper half band in an
// array (0..n, 0..HalfBandWidth): a(i, j) with j >= i at row i, column
// j - i + 1, so column 1 is the diagonal.  Row 0 and column 0 are unused;
// positions past equation n hold 0.  Its right-hand side is an array (0..n)
// that every solver overwrites with the solution.
#pragma once

#include "platform/Array.h"

// Half bandwidth in equations (diagonal included) of a stage: the widest
// node spread of any one element, plus one, times the degrees of freedom per
// node (a node's equations are consecutive).  With no elements it is
// DofPerNode.
int CalcBandWidth(const Array<int>& ElementNode, int StageElementCount, int NodesPerElement, int DofPerNode);

// The stored entry of the pair of equations i and j, in either order.  A
// pair farther apart than the band holds raises a SolverError naming the
// lower equation, never reaching past the array.
double& BandEntry(Array<double>& band, int i, int j);

// Adds the upper triangle of a symmetric element matrix m(1..dof, 1..dof)
// into the band, row by row: m(a, b) for b >= a goes to the pair of
// equations ElementEquation(a), ElementEquation(b).  Equation 0 stands for
// a supported direction and is skipped.
void AssembleBand(const Array<int>& ElementEquation, int ElementDof, const Array<double>& m, Array<double>& band);

// Checks once that a band array and its right-hand side are large enough for
// n equations and half bandwidth w, so the solvers may then loop on the raw
// storage; raises run-time error 9 otherwise.
void CheckBandShape(const Array<double>& band, int n, int w);
void CheckRhsShape(const Array<double>& rhs, int n);
