#include "BandLDLT.h"

#include "BandStorage.h"

#include <algorithm>

FactorProgress EquationBar(ProgressWindow& window) {
    return {[&window](int max) { window.SetMax(ProgressBarKind::Equation, max); },
            [&window](int value) { window.SetValue(ProgressBarKind::Equation, value); }};
}

// Column j is finished in three moves (Crout): reduce its entries above the
// diagonal by the finished columns, divide them by the pivots to get
// l(j, k) while summing d(k) l(j, k)^2, and form the pivot d(j).  Every sum
// runs over k ascending exactly as over the whole band; the terms skipped
// lie outside an envelope and are products with exact zeros.
void BandLDLT::DecomposeBand(const Array<double>& band, int n, int w, const FactorProgress& progress) {
    factor_.Load(band, n, w);
    n = factor_.EquationCount();
    reciprocalPivot_.assign(n + 1, 0.0);
    if (progress.SetMax) progress.SetMax(n);
    if (n == 0) return;
    double* p = reciprocalPivot_.data();

    CheckPivot(factor_.Diagonal(1), 1);
    p[1] = 1 / factor_.Diagonal(1);
    for (int j = 2; j <= n; ++j) {
        const int fj = factor_.First(j);
        double* cj = factor_.Column(j);  // cj[k - fj] = a(k, j)
        for (int i = std::max(2, fj + 1); i < j; ++i) {
            const int fi = factor_.First(i);
            const int k0 = std::max(fi, fj);
            const double* x = factor_.Column(i) + (k0 - fi);
            const double* y = cj + (k0 - fj);
            double s = 0;
            for (int m = 0; m < i - k0; ++m) s += x[m] * y[m];
            cj[i - fj] -= s;
        }
        double s = 0;
        for (int k = fj; k < j; ++k) {
            const double t = cj[k - fj];
            cj[k - fj] = t * p[k];
            s += t * cj[k - fj];
        }
        const double d = cj[j - fj] - s;
        CheckPivot(d, j);
        p[j] = 1 / d;
        cj[j - fj] = d;
        if (progress.SetValue) progress.SetValue(j);
    }
}

void BandLDLT::SubstituteBand(Array<double>& rhs) const {
    const int n = factor_.EquationCount();
    CheckRhsShape(rhs, n);
    if (n == 0) return;
    double* b = rhs.Data();
    const double* p = reciprocalPivot_.data();
    // L y = b, each sum formed first and subtracted once.
    ForwardBySums(factor_, b);
    for (int i = 1; i <= n; ++i) b[i] = p[i] * b[i];
    // L^T x = y by columns; a zero entry of the solution has nothing to
    // subtract.
    BackByColumns(factor_, b);
    CheckSolution(rhs, n);
}

double BandLDLT::FactorEntry(int i, int j) const {
    if (i > j || i < factor_.First(j)) return 0;
    return factor_.Column(j)[i - factor_.First(j)];
}
