#include "ICCG.h"

#include "BandStorage.h"
#include "Envelope.h"
#include "SolverError.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

int CsrMatrix::FindCSRIndex(int i, int j) const {
    for (int t = CsrRowPtr[i]; t <= DiagonalPosition(i); ++t) {
        if (CsrColumn[t] == j) return t;
        if (CsrColumn[t] > j) return 0;
    }
    return 0;
}

CsrMatrix BandToCSR(const Array<double>& band, int n, int w) {
    CheckBandShape(band, n, w);
    CsrMatrix csr;
    csr.EquationCount = std::max(n, 0);
    csr.CsrRowPtr.assign(static_cast<std::size_t>(csr.EquationCount) + 2, 0);
    if (csr.EquationCount == 0) {
        csr.CsrRowPtr[1] = 1;
        csr.CsrValue.assign(1, 0.0);
        csr.CsrColumn.assign(1, 0);
        return csr;
    }
    // Row i of the lower triangle is column i of the stored upper one. The
    // band is read row by row, as it lies in memory, and each of its entries
    // a(j, i) appended to row i: rows j ascend, so each row's columns do.
    const std::size_t stride = static_cast<std::size_t>(band.UBound(2)) + 1;
    auto bandRow = [&](int j) { return band.Data() + static_cast<std::size_t>(j) * stride; };
    std::vector<int>& rowPtr = csr.CsrRowPtr;
    std::vector<int> rowEnd(static_cast<std::size_t>(n) + 1, 1);
    for (int j = 1; j <= n; ++j) {
        const double* a = bandRow(j);
        rowEnd[j] = LastNonZero(a, std::min(w, n - j + 1));
        for (int c = 1; c <= rowEnd[j]; ++c)
            if (a[c] != 0.0) ++rowPtr[j + c];  // counts of row i kept at i + 1
    }
    rowPtr[1] = 1;
    for (int i = 1; i <= n; ++i) rowPtr[i + 1] += rowPtr[i];
    csr.CsrCount = rowPtr[static_cast<std::size_t>(n) + 1] - 1;
    csr.CsrValue.assign(static_cast<std::size_t>(csr.CsrCount) + 1, 0.0);
    csr.CsrColumn.assign(static_cast<std::size_t>(csr.CsrCount) + 1, 0);
    std::vector<int> next(rowPtr.begin(), rowPtr.end() - 1);
    for (int j = 1; j <= n; ++j) {
        const double* a = bandRow(j);
        for (int c = 1; c <= rowEnd[j]; ++c) {
            if (a[c] == 0.0) continue;
            const int t = next[j + c - 1]++;
            csr.CsrValue[t] = a[c];
            csr.CsrColumn[t] = j;
        }
    }
    return csr;
}

int ICCG::IterationLimit(int n) {
    constexpr int SmallSystem = 50;
    return std::max((n + 1) / 3, std::min(n, SmallSystem));
}

void ICCG::Prepare(const Array<double>& band, int n, int w) {
    csr_ = BandToCSR(band, n, w);
    n = csr_.EquationCount;
    std::vector<double>& value = csr_.CsrValue;
    const std::vector<int>& column = csr_.CsrColumn;
    const std::vector<int>& rowPtr = csr_.CsrRowPtr;

    // Scale to a unit diagonal: s(i) = 1 / sqrt(a(i, i)).
    scale_.assign(static_cast<std::size_t>(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i) {
        const int dp = csr_.DiagonalPosition(i);
        // A zero diagonal is not stored, so the row ends before column i.
        const double diagonal = dp >= rowPtr[i] && column[dp] == i ? value[dp] : 0.0;
        CheckPivot(diagonal, i);
        scale_[i] = 1 / std::sqrt(diagonal);
        value[dp] = 1;
    }
    for (int i = 1; i <= n; ++i)
        for (int t = rowPtr[i]; t < csr_.DiagonalPosition(i); ++t) {
            if (!std::isfinite(value[t])) throw SolverError(SolverFailure::NotFinite, i);
            value[t] = scale_[i] * value[t] * scale_[column[t]];
        }

    // Rows that store each column below the diagonal, with the position,
    // in ascending row: the column of the factor below pivot i.
    std::vector<int> belowStart(static_cast<std::size_t>(n) + 2, 0);
    for (int j = 1; j <= n; ++j)
        for (int t = rowPtr[j]; t < csr_.DiagonalPosition(j); ++t) ++belowStart[column[t] + 1];
    for (int i = 1; i <= n; ++i) belowStart[i + 1] += belowStart[i];
    std::vector<int> belowPosition(static_cast<std::size_t>(belowStart[n + 1]));
    std::vector<int> belowRow(belowPosition.size());
    {
        std::vector<int> next(belowStart.begin(), belowStart.end() - 1);
        for (int j = 1; j <= n; ++j)
            for (int t = rowPtr[j]; t < csr_.DiagonalPosition(j); ++t) {
                const int u = next[column[t]]++;
                belowRow[u] = j;
                belowPosition[u] = t;
            }
    }

    // Incomplete factorisation F D F^T on the stored pattern, row by row:
    // first the pivot of row i, then the entries of column i below it.
    icFactor_.assign(static_cast<std::size_t>(csr_.CsrCount) + 1, 0.0);
    icDiag_.assign(static_cast<std::size_t>(n) + 1, 0.0);
    std::vector<double>& F = icFactor_;
    std::vector<double>& D = icDiag_;
    for (int i = 1; i <= n; ++i) {
        const int dpi = csr_.DiagonalPosition(i);
        double s = 0;
        for (int t = rowPtr[i]; t < dpi; ++t) s += F[t] * D[column[t]] * F[t];
        F[dpi] = value[dpi] - s;
        // A negative pivot is let through: it leaves the preconditioner
        // indefinite, yet the residual test still tells a good solution.
        if (F[dpi] == 0.0) throw SolverError(SolverFailure::ZeroPivot, i);
        if (!std::isfinite(F[dpi])) throw SolverError(SolverFailure::NotFinite, i);
        D[i] = 1 / F[dpi];
        for (int b = belowStart[i]; b < belowStart[i + 1]; ++b) {
            const int j = belowRow[b];
            const int position = belowPosition[b];
            if (value[position] == 0.0) continue;
            // Walk row i's columns c < i and row j's together: F(i, c) and
            // F(j, c) meet where both rows store column c.
            const int dpj = csr_.DiagonalPosition(j);
            int u = rowPtr[j];
            s = 0;
            for (int t = rowPtr[i]; t < dpi; ++t) {
                const int c = column[t];
                while (u < dpj && column[u] < c) ++u;
                if (u < dpj && column[u] == c) {
                    s += D[c] * F[t] * F[u];
                    ++u;
                }
            }
            F[position] = value[position] - s;
        }
    }
}

void ICCG::ApplyICPreconditioner(const std::vector<double>& r, std::vector<double>& z) const {
    const int n = csr_.EquationCount;
    const std::vector<int>& column = csr_.CsrColumn;
    const std::vector<int>& rowPtr = csr_.CsrRowPtr;
    const std::vector<double>& F = icFactor_;
    z = r;
    for (int i = 1; i <= n; ++i) {
        const int dp = csr_.DiagonalPosition(i);
        for (int t = rowPtr[i]; t < dp; ++t) z[i] = z[i] - F[t] * z[column[t]];
        z[i] = z[i] / F[dp];
    }
    for (int i = 1; i <= n; ++i) z[i] = z[i] / icDiag_[i];
    for (int i = n; i >= 1; --i) {
        const int dp = csr_.DiagonalPosition(i);
        z[i] = z[i] / F[dp];
        for (int t = rowPtr[i]; t < dp; ++t) z[column[t]] = z[column[t]] - F[t] * z[i];
    }
}

int ICCG::SolveICCG(Array<double>& rhs) const {
    const int n = csr_.EquationCount;
    CheckRhsShape(rhs, n);
    if (n == 0) return 0;
    CheckSolution(rhs, n);
    double* b = rhs.Data();
    const std::vector<double>& value = csr_.CsrValue;
    const std::vector<int>& column = csr_.CsrColumn;
    const std::vector<int>& rowPtr = csr_.CsrRowPtr;
    const std::size_t size = static_cast<std::size_t>(n) + 1;
    std::vector<double> r(size), p(size), q(size), z(size);

    for (int i = 1; i <= n; ++i) b[i] = scale_[i] * b[i];
    double norm = 0;
    for (int i = 1; i <= n; ++i) {
        r[i] = b[i];
        norm += b[i] * b[i];
    }
    norm = std::sqrt(norm);
    // b now holds the iterate x, from zero; a zero right-hand side is
    // solved already.
    for (int i = 1; i <= n; ++i) b[i] = 0;
    if (norm == 0) return 0;
    const double tolerance = 1e-6 * norm;

    ApplyICPreconditioner(r, p);
    const int limit = IterationLimit(n);
    // A residual small early on may still leave the solution short of the
    // printed digits (a step of a heat run can meet the tolerance in two
    // iterations); the test starts at the sixth, or at the n-th of a smaller
    // system.
    const int firstTest = std::min(FirstConvergenceTest, n);
    auto residualNorm = [&] {
        double sum = 0;
        for (int i = 1; i <= n; ++i) sum += r[i] * r[i];
        return std::sqrt(sum);
    };
    int k = 1;
    bool converged = false;
    for (; k <= limit; ++k) {
        double rho = 0;
        for (int i = 1; i <= n; ++i) rho += p[i] * r[i];
        std::fill(q.begin(), q.end(), 0.0);
        for (int i = 1; i <= n; ++i) {
            const int dp = csr_.DiagonalPosition(i);
            for (int t = rowPtr[i]; t < dp; ++t) {
                const int c = column[t];
                q[i] = q[i] + p[c] * value[t];
                q[c] = q[c] + p[i] * value[t];
            }
            q[i] = q[i] + p[i] * value[dp];
        }
        double pq = 0;
        for (int i = 1; i <= n; ++i) pq += q[i] * p[i];
        // p^T A p is positive for a positive definite matrix.  Zero means the
        // direction vanished: the solve ends here, converged if the residual
        // allows.  Anything else is a breakdown that no iteration mends.
        if (pq == 0) {
            converged = residualNorm() <= tolerance;
            break;
        }
        if (!(pq > 0) || !std::isfinite(pq)) break;
        const double alpha = rho / pq;
        for (int i = 1; i <= n; ++i) {
            b[i] = b[i] + alpha * p[i];
            r[i] = r[i] - alpha * q[i];
        }
        ApplyICPreconditioner(r, z);
        double qz = 0;
        for (int i = 1; i <= n; ++i) qz += q[i] * z[i];
        const double beta = -qz / pq;
        double residual = 0;
        for (int i = 1; i <= n; ++i) {
            p[i] = beta * p[i] + z[i];
            residual += r[i] * r[i];
        }
        residual = std::sqrt(residual);
        if (residual == 0 || (k >= firstTest && residual <= tolerance)) {
            converged = true;
            break;
        }
        if (!std::isfinite(residual)) break;
    }
    if (!converged) throw SolverError(SolverFailure::NotConverged, 0);
    for (int i = 1; i <= n; ++i) b[i] = scale_[i] * b[i];
    CheckSolution(rhs, n);
    return k;
}
