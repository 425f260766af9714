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

namespace {

// The two forms differ only in where a row's running value starts and how
// it is finished.
struct SumsForm {
    static double Start(double) { return 0; }
    static double Add(double s, double l, double x) { return s + l * x; }
    static double Finish(double bi, double s) { return bi - s; }
};
struct TermsForm {
    static double Start(double bi) { return bi; }
    static double Add(double s, double l, double x) { return s - l * x; }
    static double Finish(double, double s) { return s; }
};

template <typename Form>
void ForwardRows(const Envelope& f, double* b) {
    const int n = f.EquationCount();
    // One row alone: its terms from k = `from` up to i - 1 added to `s`.
    const auto addRange = [&](int i, int from, double s) {
        const int fi = f.First(i);
        const double* c = f.Column(i);
        for (int k = std::max(from, fi); k < i; ++k) s = Form::Add(s, c[k - fi], b[k]);
        return s;
    };
    int i = 2;
    for (; i + 3 <= n; i += 4) {
        const int f0 = f.First(i), f1 = f.First(i + 1), f2 = f.First(i + 2), f3 = f.First(i + 3);
        // The columns all four rows reach below row i, taken together; each
        // row first takes alone the columns before them.
        const int k0 = std::min(std::max({f0, f1, f2, f3}), i);
        double s0 = Form::Start(b[i]), s1 = Form::Start(b[i + 1]), s2 = Form::Start(b[i + 2]),
               s3 = Form::Start(b[i + 3]);
        const double* c0 = f.Column(i);
        const double* c1 = f.Column(i + 1);
        const double* c2 = f.Column(i + 2);
        const double* c3 = f.Column(i + 3);
        for (int k = f0; k < k0; ++k) s0 = Form::Add(s0, c0[k - f0], b[k]);
        for (int k = f1; k < k0; ++k) s1 = Form::Add(s1, c1[k - f1], b[k]);
        for (int k = f2; k < k0; ++k) s2 = Form::Add(s2, c2[k - f2], b[k]);
        for (int k = f3; k < k0; ++k) s3 = Form::Add(s3, c3[k - f3], b[k]);
        c0 += k0 - f0;
        c1 += k0 - f1;
        c2 += k0 - f2;
        c3 += k0 - f3;
        const double* x = b + k0;
        for (int m = 0; m < i - k0; ++m) {
            s0 = Form::Add(s0, c0[m], x[m]);
            s1 = Form::Add(s1, c1[m], x[m]);
            s2 = Form::Add(s2, c2[m], x[m]);
            s3 = Form::Add(s3, c3[m], x[m]);
        }
        // The rows' own triangle, each on the rows just finished.
        b[i] = Form::Finish(b[i], s0);
        s1 = addRange(i + 1, i, s1);
        b[i + 1] = Form::Finish(b[i + 1], s1);
        s2 = addRange(i + 2, i, s2);
        b[i + 2] = Form::Finish(b[i + 2], s2);
        s3 = addRange(i + 3, i, s3);
        b[i + 3] = Form::Finish(b[i + 3], s3);
    }
    for (; i <= n; ++i) b[i] = Form::Finish(b[i], addRange(i, 1, Form::Start(b[i])));
}

// Column i alone over b(from..to - 1).
void SubtractColumn(const Envelope& f, int i, int from, int to, double* b) {
    const double t = b[i];
    if (t == 0) return;
    const int fi = f.First(i);
    const double* c = f.Column(i);
    for (int k = std::max(from, fi); k < to; ++k) b[k] -= t * c[k - fi];
}

}  // namespace

void BackByColumns(const Envelope& f, double* b) {
    int i = f.EquationCount();
    for (; i - 3 >= 2; i -= 4) {
        // The four columns' own triangle first: each finishes the next x.
        SubtractColumn(f, i, i - 3, i, b);
        SubtractColumn(f, i - 1, i - 3, i - 1, b);
        SubtractColumn(f, i - 2, i - 3, i - 2, b);
        const int j = i - 3;  // the last of the four; b(1..j - 1) remains
        const double t0 = b[i], t1 = b[i - 1], t2 = b[i - 2], t3 = b[j];
        const int f0 = f.First(i), f1 = f.First(i - 1), f2 = f.First(i - 2), f3 = f.First(j);
        const int k0 = std::min(std::max({f0, f1, f2, f3}), j);
        if (t0 == 0 || t1 == 0 || t2 == 0 || t3 == 0 || k0 == j) {
            for (int c = i; c >= j; --c) SubtractColumn(f, c, 1, j, b);
            continue;
        }
        // Rows some of the four do not reach, column after column; then the
        // rows all four reach, the four terms of a row one after the other.
        const double* c0 = f.Column(i);
        const double* c1 = f.Column(i - 1);
        const double* c2 = f.Column(i - 2);
        const double* c3 = f.Column(j);
        for (int k = f0; k < k0; ++k) b[k] -= t0 * c0[k - f0];
        for (int k = f1; k < k0; ++k) b[k] -= t1 * c1[k - f1];
        for (int k = f2; k < k0; ++k) b[k] -= t2 * c2[k - f2];
        for (int k = f3; k < k0; ++k) b[k] -= t3 * c3[k - f3];
        c0 += k0 - f0;
        c1 += k0 - f1;
        c2 += k0 - f2;
        c3 += k0 - f3;
        double* x = b + k0;
        for (int m = 0; m < j - k0; ++m) {
            double v = x[m];
            v -= t0 * c0[m];
            v -= t1 * c1[m];
            v -= t2 * c2[m];
            v -= t3 * c3[m];
            x[m] = v;
        }
    }
    for (; i >= 2; --i) SubtractColumn(f, i, 1, i, b);
}

void ForwardBySums(const Envelope& f, double* b) { ForwardRows<SumsForm>(f, b); }
void ForwardByTerms(const Envelope& f, double* b) { ForwardRows<TermsForm>(f, b); }
