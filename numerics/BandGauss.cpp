#include "BandGauss.h"

#include "BandStorage.h"

#include <algorithm>

// The elimination subtracts, from every entry a(i, j) below pivot row k,
// c(k, i) a(k, j), one pivot after the other.  Taken column by column each
// entry gets the same subtractions in the same order of k, and the
// multiplier c(k, i) = a(k, i) / a(k, k) is formed from the same finished
// row k; so the bits are those of the row-by-row elimination over the whole
// band, whose extra terms are products with exact zeros.
void BandGauss::Eliminate(const Array<double>& band, int n, int w) {
    Envelope& a = multiplier_;
    a.Load(band, n, w);
    n = a.EquationCount();

    rowStart_.assign(static_cast<std::size_t>(n) + 2, 0);
    for (int j = 1; j <= n; ++j)
        for (int k = a.First(j); k < j; ++k) ++rowStart_[static_cast<std::size_t>(k) + 1];
    for (int k = 1; k <= n; ++k) rowStart_[static_cast<std::size_t>(k) + 1] += rowStart_[k];
    rowColumn_.resize(rowStart_[static_cast<std::size_t>(n) + 1]);
    rowValue_.resize(rowColumn_.size());
    std::vector<std::size_t> next(rowStart_.begin(), rowStart_.end() - 1);
    std::vector<double> c;

    for (int j = 1; j <= n; ++j) {
        const int fj = a.First(j);
        double* u = a.Column(j);  // u[k - fj] = a(k, j)
        for (int i = fj + 1; i < j; ++i) {
            const int fi = a.First(i);
            const int k0 = std::max(fi, fj);
            const double* ci = a.Column(i) + (k0 - fi);
            const double* uk = u + (k0 - fj);
            double x = u[i - fj];
            for (int m = 0; m < i - k0; ++m) x = x - ci[m] * uk[m];
            u[i - fj] = x;
        }
        // Row j is now reduced above the diagonal: its multipliers, then
        // its pivot.
        c.resize(static_cast<std::size_t>(j - fj));
        for (int k = fj; k < j; ++k) c[k - fj] = u[k - fj] / a.Diagonal(k);
        double x = u[j - fj];
        for (int m = 0; m < j - fj; ++m) x = x - c[m] * u[m];
        CheckPivot(x, j);
        for (int k = fj; k < j; ++k) {
            const std::size_t t = next[k]++;
            rowColumn_[t] = j;
            rowValue_[t] = u[k - fj];
            u[k - fj] = c[k - fj];
        }
        u[j - fj] = x;
    }
}

void BandGauss::Solve(Array<double>& rhs) const {
    const Envelope& a = multiplier_;
    const int n = a.EquationCount();
    CheckRhsShape(rhs, n);
    if (n == 0) return;
    double* b = rhs.Data();
    // Forward: b(i) loses c(k, i) b(k) pivot after pivot.
    ForwardByTerms(a, b);
    // Back substitution, row by row from the last.
    b[n] = b[n] / a.Diagonal(n);
    for (int i = n - 1; i >= 1; --i) {
        double x = b[i];
        for (std::size_t t = rowStart_[i]; t < rowStart_[static_cast<std::size_t>(i) + 1]; ++t)
            x = x - rowValue_[t] * b[rowColumn_[t]];
        b[i] = x / a.Diagonal(i);
    }
    CheckSolution(rhs, n);
}

void SolveBand(const Array<double>& band, Array<double>& rhs, int n, int w) {
    BandGauss gauss;
    gauss.Eliminate(band, n, w);
    gauss.Solve(rhs);
}
