/*
 * Sizes, fills and checks the half band: its width follows from node numbers, assembly reaches
 * entries through BandEntry, and the shape checks precede work on raw storage.
 */
#include "BandStorage.h"

#include "SolverError.h"

#include <algorithm>
#include <climits>
#include <utility>

int CalcBandWidth(const Array<int>& ElementNode, int StageElementCount, int NodesPerElement, int DofPerNode) {
    int spread = 0;
    for (int e = 1; e <= StageElementCount; ++e) {
        int largest = 0;
        int smallest = INT_MAX;
        for (int k = 1; k <= NodesPerElement; ++k) {
            const int m = ElementNode(e, k);
            largest = std::max(largest, m);
            smallest = std::min(smallest, m);
        }
        spread = std::max(spread, largest - smallest);
    }
    // Nodes 3 and 8 in one element with 2 equations per node give (5 + 1) * 2 = 12, the span of
    // equations 5 to 16.
    return (spread + 1) * DofPerNode;
}

double& BandEntry(Array<double>& band, int i, int j) {
    if (i > j) std::swap(i, j);
    // i is now the lower equation: the pair 9, 4 belongs in row 4, column 6.
    if (j - i + 1 > band.UBound(2)) throw SolverError(SolverFailure::OutsideBand, i);
    return band(i, j - i + 1);
}

void AssembleBand(const Array<int>& ElementEquation, int ElementDof, const Array<double>& m, Array<double>& band) {
    for (int a = 1; a <= ElementDof; ++a) {
        const int r = ElementEquation(a);
        if (r == 0) continue;
        // Starting at a takes each pair once; BandEntry's swap covers r > c.
        for (int b = a; b <= ElementDof; ++b) {
            const int c = ElementEquation(b);
            if (c == 0) continue;
            BandEntry(band, r, c) += m(a, b);
        }
    }
}

void CheckBandShape(const Array<double>& band, int n, int w) {
    if (n <= 0) return;
    // Rank is tested before UBound(2), which needs a second dimension.
    if (w < 1 || band.Rank() != 2 || band.UBound(1) < n || band.UBound(2) < w)
        throw RunTimeError(Err::SubscriptOutOfRange);
}

void CheckRhsShape(const Array<double>& rhs, int n) {
    if (n <= 0) return;
    if (rhs.Rank() != 1 || rhs.UBound(1) < n) throw RunTimeError(Err::SubscriptOutOfRange);
}
