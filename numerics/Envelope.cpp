#include "Envelope.h"

#include "BandStorage.h"
#include "SolverError.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

void Envelope::Load(const Array<double>& band, int n, int w) {
    CheckBandShape(band, n, w);
    n_ = std::max(n, 0);
    first_.assign(n_ + 1, 0);
    start_.assign(n_ + 1, 0);
    // The band is read row by row, as it lies in memory: row k holds
    // a(k, k + c - 1) at column c.
    const std::size_t stride = n_ > 0 ? static_cast<std::size_t>(band.UBound(2)) + 1 : 0;
    auto row = [&](int k) { return band.Data() + static_cast<std::size_t>(k) * stride; };
    // One pass over the whole band finds each row's last non-zero entry and
    // each column's first; the copy then reads the rows only that far.  On
    // a mesh numbered block by block most rows end long before the band.
    std::vector<int> rowEnd(static_cast<std::size_t>(n_) + 1, 1);
    for (int j = 1; j <= n_; ++j) first_[j] = j;
    for (int k = 1; k <= n_; ++k) {
        const double* a = row(k);
        const int end = LastNonZero(a, std::min(w, n_ - k + 1));
        rowEnd[k] = end;
        for (int c = 2; c <= end; ++c)
            if (a[c] != 0.0) first_[k + c - 1] = std::min(first_[k + c - 1], k);
    }
    std::size_t size = 0;
    for (int j = 1; j <= n_; ++j) {
        start_[j] = size;
        size += static_cast<std::size_t>(j - first_[j] + 1);
    }
    values_.assign(size, 0.0);
    for (int k = 1; k <= n_; ++k) {
        const double* a = row(k);
        for (int c = 1; c <= rowEnd[k]; ++c) {
            const int j = k + c - 1;
            if (k >= first_[j]) Column(j)[k - first_[j]] = a[c];
        }
    }
}

int LastNonZero(const double* a, int last) {
    int c = last;
    for (; c >= 9; c -= 8) {
        std::uint64_t bits = 0;
        for (int m = 0; m < 8; ++m) {
            std::uint64_t b;
            std::memcpy(&b, a + c - m, sizeof b);
            bits |= b;
        }
        if (bits != 0) break;
    }
    while (c > 1 && a[c] == 0.0) --c;
    return c;
}

void CheckPivot(double pivot, int equation) {
    if (pivot == 0.0) throw SolverError(SolverFailure::ZeroPivot, equation);
    if (pivot < 0.0) throw SolverError(SolverFailure::NegativePivot, equation);
    if (!std::isfinite(pivot)) throw SolverError(SolverFailure::NotFinite, equation);
}

void CheckSolution(const Array<double>& x, int n) {
    const double* v = x.Data();
    for (int i = 1; i <= n; ++i)
        if (!std::isfinite(v[i])) throw SolverError(SolverFailure::NotFinite, i);
}
