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

// Forward substitution with the unit lower factor kept in the columns of
// `f`, l(k, i) = Column(i)[k - First(i)], over b(1..n) (b points at b(0)).
// Both forms give each b(i) its terms in order of k ascending, as the
// row-by-row loops do; rows are taken four at a time so that the four sums
// advance together instead of each waiting on its own last addition.
//   ForwardBySums:  b(i) - (sum of l(k, i) b(k)), the sum formed first
//   ForwardByTerms: b(i) less l(k, i) b(k), one term after the other
void ForwardBySums(const Envelope& f, double* b);
void ForwardByTerms(const Envelope& f, double* b);

// Back substitution with the transposed factor by columns from the last:
// column i takes x(i) l(k, i) from every b(k) of its envelope, skipping an
// x(i) of zero.  Each b(k) gets its terms in order of i descending, as
// column after column does, but four columns go over b at once: b is read
// and stored a quarter as often, and a store is not read back at once at
// an offset the processor cannot forward.
void BackByColumns(const Envelope& f, double* b);
