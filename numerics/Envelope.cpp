#include "Envelope.h"

#include "BandStorage.h"
#include "SolverError.h"

#include <algorithm>
#include <cmath>

void Envelope::Load(const Array<double>& band, int n, int w) {
    CheckBandShape(band, n, w);
    n_ = std::max(n, 0);
    first_.assign(n_ + 1, 0);
    start_.assign(n_ + 1, 0);
    // Row r of the band starts at r * stride; a(k, j) is at column j - k + 1.
    const std::size_t stride = n_ > 0 ? static_cast<std::size_t>(band.UBound(2)) + 1 : 0;
    const double* a = band.Data();
    auto at = [&](int k, int j) { return a[static_cast<std::size_t>(k) * stride + static_cast<std::size_t>(j - k + 1)]; };
    std::size_t size = 0;
    for (int j = 1; j <= n_; ++j) {
        int first = std::max(1, j - w + 1);
        while (first < j && at(first, j) == 0.0) ++first;
        first_[j] = first;
        start_[j] = size;
        size += static_cast<std::size_t>(j - first + 1);
    }
    values_.resize(size);
    for (int j = 1; j <= n_; ++j) {
        double* column = Column(j);
        for (int k = first_[j]; k <= j; ++k) column[k - first_[j]] = at(k, j);
    }
}

void Envelope::LoadShape(const Envelope& other) {
    n_ = other.n_;
    first_ = other.first_;
    start_ = other.start_;
    values_.assign(other.values_.size(), 0.0);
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
