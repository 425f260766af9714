// Symmetric positive definite band systems for the solver tests and
// benchmarks: the thermal step matrix of a quadrilateral mesh numbered row
// by row or block by block as the mesh generator numbers it, and random
// diagonally dominant band matrices.
#pragma once

#include "platform/Array.h"

#include <cstdint>
#include <vector>

struct QuadMesh {
    int NodeCount = 0;
    int ElementCount = 0;
    Array<int> ElementNode;  // (element, 1..4) counter-clockwise from lower left
    std::vector<int> BottomNodes;  // nodes on the lowest row
};

// A grid of nx x ny unit squares, nodes numbered row by row from the bottom.
QuadMesh RowByRowMesh(int nx, int ny);

// Two blocks side by side, nx1 and nx2 squares wide and ny high, each
// numbered row by row, block 1 first; the nodes block 2 shares with block 1
// keep block 1's numbers and the rest close up without gaps.
QuadMesh TwoBlockMesh(int nx1, int nx2, int ny);

struct BandSystem {
    int EquationCount = 0;
    int HalfBandWidth = 0;
    Array<double> Band;  // (0..n, 0..w)
};

// C / dt + K / 2 of heat conduction in concrete on squares of 0.5 m, with
// the bottom row held at a fixed temperature (row and column cleared, 1 on
// the diagonal), as a thermal step assembles it.
BandSystem ThermalStepSystem(const QuadMesh& mesh, double dtHours);

// A random symmetric band matrix whose off-diagonal entries are exactly
// zero with probability zeroShare; its diagonal dominates, so it is
// positive definite.
BandSystem RandomBandSystem(int n, int w, double zeroShare, std::uint32_t seed);

// b = A x for a band system; x and b indexed 1..n.
Array<double> BandTimes(const BandSystem& system, const Array<double>& x);

// A known solution 1..n with values of both signs.
Array<double> KnownSolution(int n);

// max |x - y| / max |y| over 1..n.
double RelativeError(const Array<double>& x, const Array<double>& y, int n);
