// Band Gauss elimination without pivoting (solver option 0, the default).
//
// Eliminate reduces a symmetric band matrix to its upper triangle U and
// keeps U with the row multipliers; Solve then reduces any right-hand side
// with the same multipliers and substitutes back, for as many right-hand
// sides as the matrix stays unchanged.
#pragma once

#include "Envelope.h"
#include "platform/Array.h"

#include <cstddef>
#include <vector>

class BandGauss {
public:
    // Eliminates the band (n equations, half bandwidth w), which is left as
    // it was.  A zero, negative or non-finite pivot raises a SolverError
    // naming its equation.
    void Eliminate(const Array<double>& band, int n, int w);

    // Replaces rhs(1..n) by the solution; a value that is not finite raises
    // a SolverError.
    void Solve(Array<double>& rhs) const;

    int EquationCount() const { return multiplier_.EquationCount(); }

private:
    // Column i holds, once eliminated, the multipliers c(k, i) = U(k, i) /
    // U(k, k) of row i, k < i, and the pivot U(i, i).
    Envelope multiplier_;
    // U above the diagonal by rows, for the back substitution: row i holds
    // U(i, j), j > i, in ascending j.
    std::vector<std::size_t> rowStart_;
    std::vector<int> rowColumn_;
    std::vector<double> rowValue_;
};

// One solve in the band procedure's terms: rhs(1..n) becomes the solution.
void SolveBand(const Array<double>& band, Array<double>& rhs, int n, int w);
