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
    upper_.Load(band, n, w);
    multiplier_.LoadShape(upper_);
    n = upper_.EquationCount();
    for (int j = 1; j <= n; ++j) {
        const int fj = upper_.First(j);
        double* uj = upper_.Column(j);  // uj[k - fj] = a(k, j)
        for (int i = fj + 1; i <= j; ++i) {
            if (i == j) {
                // Row j is reduced above the diagonal: its multipliers.
                double* cj = multiplier_.Column(j);
                for (int k = fj; k < j; ++k) cj[k - fj] = uj[k - fj] / upper_.Diagonal(k);
            }
            const int fi = upper_.First(i);
            const int k0 = std::max(fi, fj);
            const double* c = multiplier_.Column(i) + (k0 - fi);
            const double* u = uj + (k0 - fj);
            double x = uj[i - fj];
            for (int m = 0; m < i - k0; ++m) x = x - c[m] * u[m];
            uj[i - fj] = x;
        }
        CheckPivot(uj[j - fj], j);
    }

    rowStart_.assign(static_cast<std::size_t>(n) + 2, 0);
    for (int j = 1; j <= n; ++j)
        for (int i = upper_.First(j); i < j; ++i) ++rowStart_[static_cast<std::size_t>(i) + 1];
    for (int i = 1; i <= n; ++i) rowStart_[static_cast<std::size_t>(i) + 1] += rowStart_[i];
    rowColumn_.resize(rowStart_[static_cast<std::size_t>(n) + 1]);
    rowValue_.resize(rowColumn_.size());
    std::vector<std::size_t> next(rowStart_.begin(), rowStart_.end() - 1);
    for (int j = 1; j <= n; ++j) {
        const double* uj = upper_.Column(j);
        for (int i = upper_.First(j); i < j; ++i) {
            const std::size_t t = next[i]++;
            rowColumn_[t] = j;
            rowValue_[t] = uj[i - upper_.First(j)];
        }
    }
}

void BandGauss::Solve(Array<double>& rhs) const {
    const int n = upper_.EquationCount();
    CheckRhsShape(rhs, n);
    if (n == 0) return;
    double* b = rhs.Data();
    // Forward: b(i) loses c(k, i) b(k) pivot after pivot.
    for (int i = 2; i <= n; ++i) {
        const int fi = multiplier_.First(i);
        const double* c = multiplier_.Column(i);
        const double* bk = b + fi;
        double x = b[i];
        for (int m = 0; m < i - fi; ++m) x = x - c[m] * bk[m];
        b[i] = x;
    }
    // Back substitution, row by row from the last.
    b[n] = b[n] / upper_.Diagonal(n);
    for (int i = n - 1; i >= 1; --i) {
        double x = b[i];
        for (std::size_t t = rowStart_[i]; t < rowStart_[static_cast<std::size_t>(i) + 1]; ++t)
            x = x - rowValue_[t] * b[rowColumn_[t]];
        b[i] = x / upper_.Diagonal(i);
    }
    CheckSolution(rhs, n);
}

void SolveBand(const Array<double>& band, Array<double>& rhs, int n, int w) {
    BandGauss gauss;
    gauss.Eliminate(band, n, w);
    gauss.Solve(rhs);
}
