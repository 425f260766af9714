/*
 * Builds and applies the linear system of a time step in two parallel forms. The free functions
 * work on full band arrays; StepPattern keeps just the coupled node pairs as a flat list of values
 * and can expand them into a band. In both, element and edge terms are summed into K and C, these
 * are combined into the step matrices, and the right-hand side is formed from the old temperatures
 * and the loads. Fixed temperatures change the left-hand band once and leave a list of operations
 * to replay on each right-hand side. StepPattern::Build must run before its other members, whose
 * value vectors follow its slot numbering.
 */
#include "ThermalStep.h"

#include "numerics/BandStorage.h"
#include "numerics/SolverError.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <utility>

namespace {

// Row-major band storage: entry (i, j) at i * (w + 1) + j.
inline std::size_t At(int i, int j, int w) {
    // Index 0 exists in both directions but is unused, hence the stride w + 1: with w = 3, entry
    // (2, 1) lies at 2 * 4 + 1 = 9.
    return static_cast<std::size_t>(i) * static_cast<std::size_t>(w + 1) + static_cast<std::size_t>(j);
}

}  // namespace

// Only the ten terms with i <= j are added, since the band holds each symmetric coupling once. The
// terms accumulate, so the band must be zeroed before the first element of a new matrix.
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
    // The loops below index raw pointers with a stride taken from w, so all four arrays must have
    // exactly this shape.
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
            // For C = 8, K = 2, a step of 4 and theta 0.5, the left side gets 2 + 1 = 3 and the
            // right side 2 - 1 = 1. DeltaTime must not be zero.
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
    // With n = 5, w = 3 and row 4, s1 takes entries (4, 1) and (4, 2) times T(4) and T(5), and s2
    // takes (3, 2) and (2, 3) times T(3) and T(2).
    for (int i = 1; i <= n; ++i) {
        double s1 = 0;
        for (int j = 1; j <= w && i + j - 1 <= n; ++j) s1 += R[At(i, j, w)] * T[i + j - 1];
        double s2 = 0;
        for (int k = 1; k <= w - 1 && i - k >= 1; ++k) s2 += T[i - k] * R[At(i - k, k + 1, w)];
        // The two sums are added before the load; StepPattern splits the work at this same point,
        // so regrouping here would make the two forms round differently.
        b[i] = F[i] + (s1 + s2);
    }
}

// The list order matters: a row that first loses a neighbour's coupling may later be overwritten
// with its own fixed temperature.
void FixedTemperatureLoad::ApplyTo(Array<double>& RhsVec) const {
    for (const Operation& op : Operations) {
        if (op.SetValue)
            RhsVec(op.Row) = op.Value;
        else
            RhsVec(op.Row) -= op.Coupling * op.Value;
    }
}

// The couplings are taken from the matrix as it stands, so it must be fully formed and not yet
// factored. With a fixCount of 0 the matrix stays unchanged and the list is empty.
FixedTemperatureLoad ApplyFixedTemperature(Array<double>& BandLHS, const Array<int>& FixTempNode,
                                           const Array<double>& FixTempValue, int fixCount, int n, int w) {
    FixedTemperatureLoad load;
    for (int i = 1; i <= fixCount; ++i) {
        const int node = FixTempNode(i);
        const double value = FixTempValue(i);
        for (int k = 1; k <= w - 1; ++k) {
            if (const int r = node - k; r >= 1) {
                // The coupling is recorded before it is cleared. If nodes 2 and 3 are both fixed
                // in that order, node 2 clears their shared entry, so node 3 later subtracts zero
                // from row 2 and the temperature set there survives.
                load.Operations.push_back({r, BandLHS(r, k + 1), value, false});
                BandLHS(r, k + 1) = 0;
            }
            if (const int r = node + k; r <= n) {
                load.Operations.push_back({r, BandLHS(node, k + 1), value, false});
                BandLHS(node, k + 1) = 0;
            }
        }
        // With all its couplings cleared, the node's equation reads 1 * T = value.
        BandLHS(node, 1) = 1;
        load.Operations.push_back({node, 0, value, true});
    }
    return load;
}

// Collects the coupled pairs, numbers them as slots row by row, then derives the column lists and
// the slot tables that spare assembly a search. Any change to the elements, edges or node count
// needs a new Build, and value vectors made under the old numbering no longer fit.
void StepPattern::Build(const Array<int>& ElementNode, int elementCount, const Array<int>& ConvEdge, int edgeCount,
                        int n, int w) {
    n_ = n;
    // The pairs, each row's columns gathered and then sorted.
    std::vector<std::vector<int>> rows(static_cast<std::size_t>(n) + 1);
    const auto couple = [&](int a, int b) {
        if (a > b) std::swap(a, b);
        // The difference plus one is the band column: with w = 3, nodes 4 and 6 use column 3 and
        // fit, while 4 and 7 would need column 4 and raise the error.
        if (b - a + 1 > w) throw SolverError(SolverFailure::OutsideBand, a);
        rows[a].push_back(b);
    };
    for (int e = 1; e <= elementCount; ++e)
        for (int i = 1; i <= 4; ++i)
            for (int j = i; j <= 4; ++j) couple(ElementNode(e, i), ElementNode(e, j));
    for (int j = 1; j <= edgeCount; ++j) {
        const int n1 = ConvEdge(j, 2), n2 = ConvEdge(j, 3);
        couple(n1, n1);
        couple(n1, n2);
        couple(n2, n2);
    }
    rowStart_.assign(static_cast<std::size_t>(n) + 2, 0);
    column_.clear();
    for (int i = 1; i <= n; ++i) {
        std::vector<int>& r = rows[i];
        std::sort(r.begin(), r.end());
        // Elements sharing a side produce the same pair repeatedly; one slot per pair lets their
        // terms add up in one place. The sorting also serves the binary search in Slot.
        r.erase(std::unique(r.begin(), r.end()), r.end());
        rowStart_[i] = static_cast<int>(column_.size());
        column_.insert(column_.end(), r.begin(), r.end());
    }
    // The extra entry past the last row lets every row, even an empty one, end where the next
    // begins.
    rowStart_[n + 1] = static_cast<int>(column_.size());

    // Column j above the diagonal: the slots (i, j), i < j, rows descending.
    std::vector<std::vector<std::pair<int, int>>> above(static_cast<std::size_t>(n) + 1);
    // Walking the rows from n down to 1 puts each column's slots in descending row order, which
    // keeps the additions in the band loop's order and so the same rounding.
    for (int i = n; i >= 1; --i)
        for (int s = rowStart_[i]; s < rowStart_[i + 1]; ++s)
            if (column_[s] != i) above[column_[s]].push_back({s, i});
    upperStart_.assign(static_cast<std::size_t>(n) + 2, 0);
    upperSlot_.clear();
    upperRow_.clear();
    for (int j = 1; j <= n; ++j) {
        upperStart_[j] = static_cast<int>(upperSlot_.size());
        for (const auto& [slot, row] : above[j]) {
            upperSlot_.push_back(slot);
            upperRow_.push_back(row);
        }
    }
    upperStart_[n + 1] = static_cast<int>(upperSlot_.size());

    // The slots are stored in the order of the i <= j loops; AddElement walks the same loops, so
    // both must change together.
    elementSlots_.assign(static_cast<std::size_t>(elementCount) + 1, {});
    for (int e = 1; e <= elementCount; ++e) {
        int k = 0;
        for (int i = 1; i <= 4; ++i)
            for (int j = i; j <= 4; ++j) elementSlots_[e][k++] = Slot(ElementNode(e, i), ElementNode(e, j));
    }
    edgeSlots_.assign(static_cast<std::size_t>(edgeCount) + 1, {});
    for (int j = 1; j <= edgeCount; ++j) {
        const int n1 = ConvEdge(j, 2), n2 = ConvEdge(j, 3);
        edgeSlots_[j] = {Slot(n1, n1), Slot(n1, n2), Slot(n2, n2)};
    }
}

// Searches the sorted columns of the lower-numbered node's row. The pair must have been registered
// by Build.
int StepPattern::Slot(int i, int j) const {
    if (i > j) std::swap(i, j);
    const auto first = column_.begin() + rowStart_[i], last = column_.begin() + rowStart_[i + 1];
    const auto at = std::lower_bound(first, last, j);
    assert(at != last && *at == j);
    return static_cast<int>(at - column_.begin());
}

// Adds to what is there, so the vector must hold SlotCount() values and start at zero for a new
// matrix.
void StepPattern::AddElement(int element, const ElementMatrix& m, std::vector<double>& values) const {
    const std::array<int, 10>& slot = elementSlots_[element];
    int k = 0;
    for (int i = 1; i <= 4; ++i)
        for (int j = i; j <= 4; ++j) values[slot[k++]] += m[i][j];
}

void StepPattern::AddEdge(int edge, const std::array<std::array<double, 3>, 3>& m,
                          std::vector<double>& values) const {
    const std::array<int, 3>& slot = edgeSlots_[edge];
    values[slot[0]] += m[1][1];
    values[slot[1]] += m[1][2];
    values[slot[2]] += m[2][2];
}

void StepPattern::FormStepValues(const std::vector<double>& K, const std::vector<double>& C, double DeltaTime,
                                 std::vector<double>& LHS, std::vector<double>& RHS) {
    assert(K.size() == C.size());
    LHS.resize(K.size());
    RHS.resize(K.size());
    for (std::size_t a = 0; a < K.size(); ++a) {
        LHS[a] = C[a] / DeltaTime + Theta * K[a];
        RHS[a] = C[a] / DeltaTime - Theta * K[a];
    }
}

// The width comes from the band itself. A slot in row 4, column 6 lands in band column 6 - 4 + 1 =
// 3.
void StepPattern::ToBand(const std::vector<double>& values, Array<double>& band) const {
    band.Fill(0);
    const int w = band.UBound(2);
    double* b = band.Data();
    for (int i = 1; i <= n_; ++i)
        for (int s = rowStart_[i]; s < rowStart_[i + 1]; ++s) b[At(i, column_[s] - i + 1, w)] = values[s];
}

void StepPattern::RightHandProduct(const std::vector<double>& RHS, const Array<double>& TempOld,
                                   std::vector<double>& product) const {
    CheckRhsShape(TempOld, n_);
    product.resize(static_cast<std::size_t>(n_) + 1);
    const double* R = RHS.data();
    const double* T = TempOld.Data();
    const int* col = column_.data();
    const int* up = upperSlot_.data();
    const int* upRow = upperRow_.data();
    double* p = product.data();
    // The first sum covers the diagonal and the columns right of it; the second uses symmetry to
    // read the left part from the rows above. If row 5 couples with 2 and 4, it adds T(4) times
    // slot (4, 5), then T(2) times slot (2, 5).
    for (int i = 1; i <= n_; ++i) {
        double s1 = 0;
        for (int s = rowStart_[i]; s < rowStart_[i + 1]; ++s) s1 += R[s] * T[col[s]];
        // Slots (r, i), r descending: r = i - k with k ascending.
        double s2 = 0;
        for (int u = upperStart_[i]; u < upperStart_[i + 1]; ++u) s2 += T[upRow[u]] * R[up[u]];
        p[i] = s1 + s2;
    }
}

// The product must come from RightHandProduct on the same pattern; it is only read, so it can be
// combined with other loads.
void StepPattern::FormRightHandSide(const std::vector<double>& product, const Array<double>& LoadVec,
                                    Array<double>& RhsVec) const {
    CheckRhsShape(LoadVec, n_);
    CheckRhsShape(RhsVec, n_);
    assert(product.size() == static_cast<std::size_t>(n_) + 1);
    const double* F = LoadVec.Data();
    const double* p = product.data();
    double* b = RhsVec.Data();
    for (int i = 1; i <= n_; ++i) b[i] = F[i] + p[i];
}

// Works on the list before it is replayed and keeps the remaining operations in order.
void PruneZeroCouplings(FixedTemperatureLoad& load) {
    std::vector<char> set;  // rows a fixed temperature was put into, so far
    std::vector<FixedTemperatureLoad::Operation> kept;
    kept.reserve(load.Operations.size());
    for (const FixedTemperatureLoad::Operation& op : load.Operations) {
        const auto row = static_cast<std::size_t>(op.Row);
        if (set.size() <= row) set.resize(row + 1, 0);
        // A set row may hold -0, where subtracting a zero could change the sign, so later
        // operations on it stay. A non-finite temperature also stays, because zero times infinity
        // is NaN, not zero.
        if (op.SetValue)
            set[row] = 1;
        else if (op.Coupling == 0 && std::isfinite(op.Value) && !set[row])
            continue;
        kept.push_back(op);
    }
    load.Operations = std::move(kept);
}
