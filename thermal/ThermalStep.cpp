#include "ThermalStep.h"

#include "numerics/BandStorage.h"

#include <cstddef>
#include <utility>

namespace {

// Row-major band storage: entry (i, j) at i * (w + 1) + j.
inline std::size_t At(int i, int j, int w) {
    return static_cast<std::size_t>(i) * static_cast<std::size_t>(w + 1) + static_cast<std::size_t>(j);
}

}  // namespace

void AssembleElementMatrix(const ElementMatrix& m, const std::array<int, 5>& nodes, Array<double>& band) {
    for (int i = 1; i <= 4; ++i)
        for (int j = i; j <= 4; ++j) BandEntry(band, nodes[i], nodes[j]) += m[i][j];
}

void AssembleEdgeMatrix(const std::array<std::array<double, 3>, 3>& m, int node1, int node2, Array<double>& band) {
    const int nodes[3] = {0, node1, node2};
    for (int i = 1; i <= 2; ++i)
        for (int k = i; k <= 2; ++k) BandEntry(band, nodes[i], nodes[k]) += m[i][k];
}

void FormStepMatrices(const Array<double>& BandK, const Array<double>& BandC, double DeltaTime, int n, int w,
                      Array<double>& BandLHS, Array<double>& BandRHS) {
    CheckBandShape(BandK, n, w);
    CheckBandShape(BandC, n, w);
    CheckBandShape(BandLHS, n, w);
    CheckBandShape(BandRHS, n, w);
    const double* K = BandK.Data();
    const double* C = BandC.Data();
    double* L = BandLHS.Data();
    double* R = BandRHS.Data();
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= w; ++j) {
            const std::size_t a = At(i, j, w);
            L[a] = C[a] / DeltaTime + Theta * K[a];
            R[a] = C[a] / DeltaTime - Theta * K[a];
        }
}

void FormRightHandSide(const Array<double>& BandRHS, const Array<double>& TempOld, const Array<double>& LoadVec,
                       int n, int w, Array<double>& RhsVec) {
    CheckBandShape(BandRHS, n, w);
    CheckRhsShape(TempOld, n);
    CheckRhsShape(LoadVec, n);
    CheckRhsShape(RhsVec, n);
    const double* R = BandRHS.Data();
    const double* T = TempOld.Data();
    const double* F = LoadVec.Data();
    double* b = RhsVec.Data();
    for (int i = 1; i <= n; ++i) {
        double s1 = 0;
        for (int j = 1; j <= w && i + j - 1 <= n; ++j) s1 += R[At(i, j, w)] * T[i + j - 1];
        double s2 = 0;
        for (int k = 1; k <= w - 1 && i - k >= 1; ++k) s2 += T[i - k] * R[At(i - k, k + 1, w)];
        b[i] = F[i] + (s1 + s2);
    }
}

void FixedTemperatureLoad::ApplyTo(Array<double>& RhsVec) const {
    for (const Operation& op : Operations) {
        if (op.SetValue)
            RhsVec(op.Row) = op.Value;
        else
            RhsVec(op.Row) -= op.Coupling * op.Value;
    }
}

FixedTemperatureLoad ApplyFixedTemperature(Array<double>& BandLHS, const Array<int>& FixTempNode,
                                           const Array<double>& FixTempValue, int fixCount, int n, int w) {
    FixedTemperatureLoad load;
    for (int i = 1; i <= fixCount; ++i) {
        const int node = FixTempNode(i);
        const double value = FixTempValue(i);
        for (int k = 1; k <= w - 1; ++k) {
            if (const int r = node - k; r >= 1) {
                load.Operations.push_back({r, BandLHS(r, k + 1), value, false});
                BandLHS(r, k + 1) = 0;
            }
            if (const int r = node + k; r <= n) {
                load.Operations.push_back({r, BandLHS(node, k + 1), value, false});
                BandLHS(node, k + 1) = 0;
            }
        }
        BandLHS(node, 1) = 1;
        load.Operations.push_back({node, 0, value, true});
    }
    return load;
}
