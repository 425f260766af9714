/*
 * Builds the stiffness and loads of a structured grid and reduces them to the freedoms marked as
 * kept. Cells couple only neighbouring node columns, so CondenseGrid eliminates the interior
 * freedoms column by column and holds just two strips and the factor of the column before, never
 * the full matrix. The load functions return values by column and freedom, the same addressing
 * that GridFreedoms uses for its roles. Roles must be set and then numbered by NumberKept before
 * condensing, since the kept numbers serve as row and column indices of the result.
 */
#include "ColumnCondensation.h"

#include "stress/ElementStiffness.h"
#include "stress/ThermalLoad.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Stiffness and strain load both use this value; they must agree, or the loads would not belong to
// the same material.
constexpr double ChartPoisson = 0.2;
constexpr int PlaneStress = 1;

// The geometry routines count nodes from 1, so slot 0 of each coordinate list is a filler. The
// corners run counter-clockwise from the lower left, the order CellCorners relies on.
ElementGeometry RectangleGeometry(double x0, double y0, double dx, double dy, double width) {
    ElementNodeXY xy;
    xy.X = {0, x0, x0 + dx, x0 + dx, x0};
    xy.Y = {0, y0, y0, y0 + dy, y0 + dy};
    return CalcElementGeometry(xy, width, SetGaussPoints(2), 0);
}

// The cell between node columns `column` and column + 1 and node rows `row`
// and row + 1: its four corners as (column, freedom of that column) pairs,
// counter-clockwise from the lower left.
struct CellCorner {
    int ColumnOffset, Row;
};
std::array<CellCorner, 4> CellCorners(int row) { return {{{0, row}, {1, row}, {1, row + 1}, {0, row + 1}}}; }

// Adds the element vector of every cell into the node columns.
template <typename CellVector>
GridLoad AssembleCellVectors(const GridRegion& grid, CellVector cellVector) {
    GridLoad load;
    load.Value.assign(grid.ColumnCount(), std::vector<double>(2 * grid.RowCount(), 0.0));
    for (int c = 0; c + 1 < grid.ColumnCount(); ++c) {
        for (int r = 0; r + 1 < grid.RowCount(); ++r) {
            const std::array<double, 8> v = cellVector(c, r);
            const auto corners = CellCorners(r);
            // Cells sharing a node add into the same entry, up to four of them for a node inside
            // the grid. Each corner k owns entries 2k (x) and 2k + 1 (y) of the element vector.
            for (int k = 0; k < 4; ++k)
                for (int d = 0; d < 2; ++d)
                    load.Value[c + corners[k].ColumnOffset][ColumnDof(corners[k].Row, d)] += v[2 * k + d];
        }
    }
    return load;
}

// The stiffness of the strip of cells between node columns c and c + 1, as
// its three blocks over the two columns' freedoms.
struct StripBlocks {
    DenseMatrix LeftLeft, LeftRight, RightRight;
};

// The right-to-left block is not stored: the stiffness is symmetric, so it is the transpose of
// LeftRight, and users swap the indices instead.
StripBlocks StripStiffness(const GridRegion& grid, int c) {
    const int size = 2 * grid.RowCount();
    StripBlocks strip{DenseMatrix(size, size), DenseMatrix(size, size), DenseMatrix(size, size)};
    const double dx = grid.X[c + 1] - grid.X[c];
    for (int r = 0; r + 1 < grid.RowCount(); ++r) {
        const RectangleMatrix k = RectangleStiffness(dx, grid.Y[r + 1] - grid.Y[r], grid.RowWidth[r]);
        const auto corners = CellCorners(r);
        for (int a = 0; a < 8; ++a) {
            const CellCorner& ca = corners[a / 2];
            // Splits the element freedom into corner and direction: a = 5 gives corner 2, the
            // upper right one, and direction 1, vertical.
            const int fa = ColumnDof(ca.Row, a % 2);
            for (int b = 0; b < 8; ++b) {
                const CellCorner& cb = corners[b / 2];
                const int fb = ColumnDof(cb.Row, b % 2);
                if (ca.ColumnOffset == 0 && cb.ColumnOffset == 0) strip.LeftLeft(fa, fb) += k[a][b];
                else if (ca.ColumnOffset == 0 && cb.ColumnOffset == 1) strip.LeftRight(fa, fb) += k[a][b];
                else if (ca.ColumnOffset == 1 && cb.ColumnOffset == 1) strip.RightRight(fa, fb) += k[a][b];
            }
        }
    }
    return strip;
}

void RequirePositive(double pivot) {
    // Written as a negated comparison so that a NaN pivot is refused too; infinity needs the
    // second test.
    if (!(pivot > 0) || !std::isfinite(pivot))
        throw std::runtime_error("the stiffness is singular: a part of the model can move freely");
}

}  // namespace

// Replaces the lower triangle by the factor L with a = L L^T. The upper triangle is neither read
// nor cleared, so it still holds old values afterwards. For rows (4, 2) and (2, 5): L11 = 2, L21 =
// 2 / 2 = 1, L22 = sqrt(5 - 1) = 2.
void CholeskyFactor(DenseMatrix& a) {
    const int n = a.Rows;
    for (int j = 0; j < n; ++j) {
        double* rj = a.Row(j);
        double d = rj[j];
        for (int k = 0; k < j; ++k) d -= rj[k] * rj[k];
        RequirePositive(d);
        const double l = std::sqrt(d);
        rj[j] = l;
        for (int i = j + 1; i < n; ++i) {
            double* ri = a.Row(i);
            double s = ri[j];
            for (int k = 0; k < j; ++k) s -= ri[k] * rj[k];
            ri[j] = s / l;
        }
    }
}

// Solves L y = b in place for the first cols columns of b. Row i uses only finished rows above it,
// and the inner loops run along rows.
void ForwardSubstitute(const DenseMatrix& factor, DenseMatrix& b, int cols) {
    for (int i = 0; i < factor.Rows; ++i) {
        double* bi = b.Row(i);
        const double* li = factor.Row(i);
        for (int k = 0; k < i; ++k) {
            const double lik = li[k];
            if (lik == 0) continue;
            const double* bk = b.Row(k);
            for (int c = 0; c < cols; ++c) bi[c] -= lik * bk[c];
        }
        const double inv = 1 / li[i];
        for (int c = 0; c < cols; ++c) bi[c] *= inv;
    }
}

// Solves L^T x = b from the last row up. The transpose is read as factor(k, i), from the lower
// triangle, because the upper one holds no part of the factor.
void BackSubstitute(const DenseMatrix& factor, DenseMatrix& b) {
    for (int i = factor.Rows - 1; i >= 0; --i) {
        double* bi = b.Row(i);
        for (int k = i + 1; k < factor.Rows; ++k) {
            const double lki = factor(k, i);
            if (lki == 0) continue;
            const double* bk = b.Row(k);
            for (int c = 0; c < b.Cols; ++c) bi[c] -= lki * bk[c];
        }
        const double inv = 1 / factor(i, i);
        for (int c = 0; c < b.Cols; ++c) bi[c] *= inv;
    }
}

// Both arguments are overwritten: a by its factor, b by the solution. With rows (4, 2) and (2, 5)
// and b = (6, 9), the forward pass gives (3, 3) and the backward pass (0.75, 1.5).
void CholeskySolve(DenseMatrix& a, DenseMatrix& b) {
    CholeskyFactor(a);
    ForwardSubstitute(a, b, b.Cols);
    BackSubstitute(a, b);
}

GridFreedoms::GridFreedoms(const GridRegion& grid)
    : role_(grid.ColumnCount(), std::vector<int>(2 * grid.RowCount(), Interior)) {}

// Numbers run from 0 through the columns from left to right. CondenseGrid depends on this order:
// the kept freedoms up to a column then form an unbroken range from 0. Negative roles are left
// alone, and a second call gives the same numbers.
void GridFreedoms::NumberKept() {
    keptCount_ = 0;
    for (auto& column : role_)
        for (int& role : column)
            if (role >= 0) role = keptCount_++;
}

RectangleMatrix RectangleStiffness(double dx, double dy, double width) {
    // The cell is placed at the origin because its stiffness depends on its size, not its
    // position. The modulus is 1.
    const ElementMatrix k =
        CalcElementStiffness(RectangleGeometry(0, 0, dx, dy, width), CalcDMatrix(1, ChartPoisson, PlaneStress));
    RectangleMatrix m{};
    for (int a = 0; a < 8; ++a)
        for (int b = 0; b < 8; ++b) m[a][b] = k[a + 1][b + 1];
    return m;
}

GridLoad FreeStrainLoad(const GridRegion& grid, const std::vector<double>& strainAtRow) {
    return AssembleCellVectors(grid, [&](int c, int r) {
        const ElementGeometry g = RectangleGeometry(grid.X[c], grid.Y[r], grid.X[c + 1] - grid.X[c],
                                                    grid.Y[r + 1] - grid.Y[r], grid.RowWidth[r]);
        // Strain varies by node row only, so strainAtRow needs one value per node row. With 1 at
        // row r and 3 at row r + 1 the corners get 1, 1, 3, 3 after the unused slot 0.
        const std::array<double, 5> corner{0, strainAtRow[r], strainAtRow[r], strainAtRow[r + 1], strainAtRow[r + 1]};
        const ElementThermalLoad load = CalcElementThermalLoad(g, corner, 1, ChartPoisson, 1, PlaneStress);
        std::array<double, 8> v{};
        for (int a = 0; a < 8; ++a) v[a] = load.Load[a + 1];
        return v;
    });
}

GridLoad SelfWeightLoad(const GridRegion& grid) {
    return AssembleCellVectors(grid, [&](int c, int r) {
        const ElementGeometry g = RectangleGeometry(grid.X[c], grid.Y[r], grid.X[c + 1] - grid.X[c],
                                                    grid.Y[r + 1] - grid.Y[r], grid.RowWidth[r]);
        std::array<double, 8> v{};
        for (int p = 1; p <= g.PointCount; ++p)
            for (int k = 0; k < 4; ++k) v[2 * k + 1] -= g.Point[p].N[k + 1] * g.Point[p].Weight;
        return v;
    });
}

CondensedGrid CondenseGrid(const GridRegion& grid, const GridFreedoms& freedoms, const std::vector<GridLoad>& loads) {
    const int columns = grid.ColumnCount();
    const int size = 2 * grid.RowCount();
    const int loadCount = static_cast<int>(loads.size());
    const int kept = freedoms.KeptCount();
    CondensedGrid out{DenseMatrix(kept, kept), DenseMatrix(kept, loadCount)};

    // Kept freedoms in the columns up to c: the right-hand sides of column c
    // reach the kept freedoms of column c + 1 and no further.
    std::vector<int> keptUpTo(columns, 0);
    for (int c = 0, count = 0; c < columns; ++c) {
        for (int f = 0; f < size; ++f)
            if (freedoms.Role(c, f) >= 0) count = std::max(count, freedoms.Role(c, f) + 1);
        // With 0, 2 and 0 kept freedoms in three columns this gives 0, 2, 2. The running maximum
        // never falls, so the right-hand sides can only grow wider from column to column.
        keptUpTo[c] = count;
    }
    // A freedom that is neither kept nor Interior enters neither list. Its equation and its
    // couplings are left out, which amounts to holding it at zero displacement.
    auto listOf = [&](int c, bool wantKept) {
        std::vector<int> list;
        for (int f = 0; f < size; ++f) {
            const int role = freedoms.Role(c, f);
            if (wantKept ? role >= 0 : role == GridFreedoms::Interior) list.push_back(f);
        }
        return list;
    };

    StripBlocks left;   // the strip before column c
    StripBlocks right;  // the strip after it
    // What is carried from the eliminated column to the next: its factor, its reduced right-hand
    // sides, its coupling to the next interior, and its interior list.
    DenseMatrix previousFactor, previousV, previousCross;
    std::vector<int> previousInterior;
    for (int c = 0; c < columns; ++c) {
        if (c + 1 < columns) right = StripStiffness(grid, c);
        const std::vector<int> interior = listOf(c, false);
        const std::vector<int> keptHere = listOf(c, true);
        // A node column belongs to the strips on both sides, so its own stiffness is the sum of
        // two blocks; the first and last columns have one.
        auto columnEntry = [&](int fa, int fb) {
            double v = 0;
            if (c > 0) v += left.RightRight(fa, fb);
            if (c + 1 < columns) v += right.LeftLeft(fa, fb);
            return v;
        };

        // Kept with kept, and the loads on kept freedoms, go straight in.
        for (int fa : keptHere) {
            const int ka = freedoms.Role(c, fa);
            for (int fb : keptHere) out.Stiffness(ka, freedoms.Role(c, fb)) += columnEntry(fa, fb);
            // Coupling between neighbouring columns is added once, from the left one, but into
            // both triangles, so that the result is a full symmetric matrix.
            if (c + 1 < columns)
                for (int f = 0; f < size; ++f) {
                    const int kb = freedoms.Role(c + 1, f);
                    if (kb < 0) continue;
                    out.Stiffness(ka, kb) += right.LeftRight(fa, f);
                    out.Stiffness(kb, ka) += right.LeftRight(fa, f);
                }
            for (int l = 0; l < loadCount; ++l) out.Load(ka, l) += loads[l].Value[c][fa];
        }

        // The interior block and its right-hand sides [f_i | K_ik].
        const int m = static_cast<int>(interior.size());
        // Load columns come first, then the kept freedoms up to the next column, so kept freedom q
        // sits at column loadCount + q. The min covers the last column, which has no next one.
        const int width = loadCount + keptUpTo[std::min(c + 1, columns - 1)];
        DenseMatrix block(m, m), rhs(m, width);
        for (int i = 0; i < m; ++i) {
            const int fi = interior[i];
            for (int j = 0; j < m; ++j) block(i, j) = columnEntry(fi, interior[j]);
            for (int l = 0; l < loadCount; ++l) rhs(i, l) = loads[l].Value[c][fi];
            for (int f = 0; f < size; ++f) {
                // LeftRight of the strip before has the earlier column as its rows, so the
                // interior freedom is the second index here but the first in the coupling to the
                // next column.
                if (c > 0 && freedoms.Role(c - 1, f) >= 0)
                    rhs(i, loadCount + freedoms.Role(c - 1, f)) += left.LeftRight(f, fi);
                if (freedoms.Role(c, f) >= 0) rhs(i, loadCount + freedoms.Role(c, f)) += columnEntry(fi, f);
                if (c + 1 < columns && freedoms.Role(c + 1, f) >= 0)
                    rhs(i, loadCount + freedoms.Role(c + 1, f)) += right.LeftRight(fi, f);
            }
        }

        // What the column before left: D_c = A_c - W^T W, z_c = r_c - W^T V
        // with W = L^-1 C and V = L^-1 z of that column.
        if (c > 0 && !previousInterior.empty()) {
            // Works on a copy, since the substitution overwrites it. The interior of this column
            // meets that of the one before only through this block, so a single correction brings
            // in the effect of all columns eliminated so far.
            DenseMatrix w = previousCross;
            ForwardSubstitute(previousFactor, w, w.Cols);
            const int pm = w.Rows;
            for (int k = 0; k < pm; ++k) {
                const double* wk = w.Row(k);
                const double* vk = previousV.Row(k);
                for (int i = 0; i < m; ++i) {
                    const double wki = wk[i];
                    if (wki == 0) continue;
                    double* bi = block.Row(i);
                    for (int j = 0; j < m; ++j) bi[j] -= wki * wk[j];
                    double* ri = rhs.Row(i);
                    for (int j = 0; j < previousV.Cols; ++j) ri[j] -= wki * vk[j];
                }
            }
        }

        // The block must already hold the correction from the column before. A pivot that is not
        // positive here means the interior is not held, and the factorisation throws.
        CholeskyFactor(block);
        ForwardSubstitute(block, rhs, width);
        // S -= V^T V over the kept part, G -= V^T V over kept by loads.
        for (int k = 0; k < m; ++k) {
            const double* vk = rhs.Row(k);
            // Each eliminated freedom subtracts its share from the reduced system. Only the
            // forward half of the solution is needed: K_ki K_ii^-1 K_ik equals V^T V once V = L^-1
            // K_ik, and loads follow in the same way. Interior displacements are not recovered.
            for (int a = loadCount; a < width; ++a) {
                const double va = vk[a];
                if (va == 0) continue;
                double* sa = out.Stiffness.Row(a - loadCount);
                for (int b = loadCount; b < width; ++b) sa[b - loadCount] -= va * vk[b];
                double* ga = out.Load.Row(a - loadCount);
                for (int l = 0; l < loadCount; ++l) ga[l] -= va * vk[l];
            }
        }

        // The coupling of this column's interior with the next one's.
        if (c + 1 < columns) {
            // Taken from the right strip before it is moved into left at the end of the pass.
            const std::vector<int> nextInterior = listOf(c + 1, false);
            previousCross = DenseMatrix(m, static_cast<int>(nextInterior.size()));
            for (int i = 0; i < m; ++i)
                for (int j = 0; j < previousCross.Cols; ++j)
                    previousCross(i, j) = right.LeftRight(interior[i], nextInterior[j]);
        }
        // The factor and the reduced right-hand sides are moved, not copied; block and rhs are
        // built anew in the next pass.
        previousFactor = std::move(block);
        previousV = std::move(rhs);
        previousInterior = interior;
        left = std::move(right);
    }
    return out;
}
