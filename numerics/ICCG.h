// Compressed rows and the incomplete-Cholesky conjugate gradient solver
// (solver option 2).
//
// BandToCSR keeps the non-zero entries of the lower triangle row by row;
// Prepare scales the rows to a unit diagonal and forms the incomplete
// factor on that pattern (no fill-in); SolveICCG then solves any number of
// right-hand sides by preconditioned conjugate gradients while the matrix is
// unchanged.
#pragma once

#include "platform/Array.h"

#include <vector>

// The lower triangle in compressed rows, positions counted from 1 like the
// equations.  Row i holds its entries in ascending column, the diagonal
// last, at positions CsrRowPtr[i] .. CsrRowPtr[i + 1] - 1.
struct CsrMatrix {
    int EquationCount = 0;
    int CsrCount = 0;
    std::vector<double> CsrValue;  // 1..CsrCount
    std::vector<int> CsrColumn;    // 1..CsrCount
    std::vector<int> CsrRowPtr;    // 1..EquationCount + 1

    int DiagonalPosition(int i) const { return CsrRowPtr[i + 1] - 1; }

    // Position of column j in row i, 0 when row i does not store it.  Scans
    // row i from its first entry and stops at the first column above j.
    int FindCSRIndex(int i, int j) const;
};

// Entries of the band (n equations, half bandwidth w) that are exactly zero
// are not stored.
CsrMatrix BandToCSR(const Array<double>& band, int n, int w);

class ICCG {
public:
    // Takes the matrix, scales it and forms the incomplete factor.  A
    // diagonal that is zero, negative or not finite, or a zero pivot of the
    // factor, raises a SolverError naming its equation.
    void Prepare(const Array<double>& band, int n, int w);

    // Replaces rhs(1..n) by the solution and returns the iterations taken.
    // Converged means a residual norm at most 1e-6 times that of the scaled
    // right-hand side, tested from iteration FirstConvergenceTest on (from
    // iteration n for a smaller system); an exactly zero residual, or a
    // vanishing p^T A p with the residual within the tolerance, ends the
    // solve at once.  A solve that does not get there within the limit, or
    // breaks down, raises SolverFailure::NotConverged.
    static constexpr int FirstConvergenceTest = 6;
    int SolveICCG(Array<double>& rhs) const;

    // After Prepare: the scaled matrix, the incomplete factor F on its
    // positions and the reciprocal pivots 1 / F(i, i).
    const CsrMatrix& Matrix() const { return csr_; }
    const std::vector<double>& ICFactor() const { return icFactor_; }
    const std::vector<double>& ICDiag() const { return icDiag_; }
    int EquationCount() const { return csr_.EquationCount; }

    // Iterations allowed for n equations: the integer nearest to n / 3, but
    // never fewer than n for a small system, which conjugate gradients
    // solves in at most n steps.
    static int IterationLimit(int n);

private:
    // z = (F D F^T)^-1 r with F the incomplete factor and D its reciprocal
    // pivots.
    void ApplyICPreconditioner(const std::vector<double>& r, std::vector<double>& z) const;

    CsrMatrix csr_;
    std::vector<double> scale_;     // 1 / sqrt of each row's diagonal
    std::vector<double> icFactor_;  // F on the positions of the matrix
    std::vector<double> icDiag_;    // 1 / F's diagonal entry of each row
};
