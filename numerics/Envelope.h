// The envelope of a symmetric band matrix, for the direct solvers.
//
// The upper triangle is kept by columns, each from its first non-zero entry
// down to the diagonal.  Elimination never creates an entry above a column's
// first non-zero entry, so the factors fit in the same columns, and a loop
// over a column's envelope skips exactly the products with entries that are
// zero in the band and stay zero.  Such products add nothing, so the
// envelope loops give the bits the plain band loops give: summing an exact
// zero into a sum changes at most the sign of a sum that is zero itself.
//
// The mesh generator numbers nodes block by block, so a few elements where
// blocks meet set a wide half bandwidth while most columns stay short: the
// envelope is what keeps the direct solvers fast on such meshes.
#pragma once

#include "platform/Array.h"

#include <cstddef>
#include <vector>

class Envelope {
public:
    // Takes the upper triangle of the band (n equations, half bandwidth w);
    // the band array is left as it was.
    void Load(const Array<double>& band, int n, int w);

    int EquationCount() const { return n_; }
    // First row of column j's envelope (j itself for a column that is zero
    // above the diagonal).
    int First(int j) const { return first_[j]; }
    // Column j: Column(j)[i - First(j)] is a(i, j) for i = First(j)..j.
    double* Column(int j) { return values_.data() + start_[j]; }
    const double* Column(int j) const { return values_.data() + start_[j]; }
    double Diagonal(int j) const { return Column(j)[j - first_[j]]; }

private:
    int n_ = 0;
    std::vector<int> first_;
    std::vector<std::size_t> start_;
    std::vector<double> values_;
};

// The last column c in 2..last of a band row with row[c] != 0, or 1.  Most
// of a wide band is zero, so the scan tests the bits of eight entries at
// once.
int LastNonZero(const double* row, int last);

// Raises the SolverError of a pivot that is zero, negative or not a number;
// the matrices of both analyses are symmetric positive definite.
void CheckPivot(double pivot, int equation);

// Raises the SolverError of the first equation whose solution is not finite.
void CheckSolution(const Array<double>& x, int n);
