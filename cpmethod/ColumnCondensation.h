// Condensation of a structured grid of plane-stress rectangles onto a few
// kept freedoms, by block-tridiagonal elimination over its node columns.
//
// A rectangle couples only the two node columns it lies between, so the
// stiffness of the freedoms left to eliminate (the interior ones) is block
// tridiagonal with one block per column.  Its block L D L^T factor, taken
// column by column from the left, needs only the block of the column before;
// the kept freedoms and the loads ride along as right-hand sides, and what
// each eliminated column leaves on them is subtracted at once:
//   S = K_kk - K_ki K_ii^-1 K_ik,   G = f_k - K_ki K_ii^-1 f_i.
// Kept freedoms are numbered column by column, so the right-hand sides of a
// column are non-zero in a leading part only, which the sweep keeps to.
#pragma once

#include "ChartMesh.h"

#include <array>
#include <vector>

// A dense row-major matrix.
struct DenseMatrix {
    int Rows = 0, Cols = 0;
    std::vector<double> Value;
    DenseMatrix() = default;
    DenseMatrix(int rows, int cols) : Rows(rows), Cols(cols), Value(static_cast<std::size_t>(rows) * cols) {}
    double& operator()(int i, int j) { return Value[static_cast<std::size_t>(i) * Cols + j]; }
    double operator()(int i, int j) const { return Value[static_cast<std::size_t>(i) * Cols + j]; }
    double* Row(int i) { return Value.data() + static_cast<std::size_t>(i) * Cols; }
    const double* Row(int i) const { return Value.data() + static_cast<std::size_t>(i) * Cols; }
};

// Replaces a symmetric positive definite matrix by its lower Cholesky factor
// L (L L^T = A; the upper part is left as it was).  A pivot that is not
// positive raises std::runtime_error.
void CholeskyFactor(DenseMatrix& a);
// b := L^-1 b, for the first `cols` columns of b.
void ForwardSubstitute(const DenseMatrix& factor, DenseMatrix& b, int cols);
// b := L^-T b.
void BackSubstitute(const DenseMatrix& factor, DenseMatrix& b);
// Solves A x = b for every column of b, which becomes x; A is left factored.
void CholeskySolve(DenseMatrix& a, DenseMatrix& b);

// Freedom 2 r + d of a node column: node row r, direction d (0 x, 1 y).
inline int ColumnDof(int row, int direction) { return 2 * row + direction; }

// What becomes of each freedom of a grid.
class GridFreedoms {
public:
    static constexpr int Interior = -1;
    static constexpr int Fixed = -2;

    explicit GridFreedoms(const GridRegion& grid);

    void Fix(int column, int row, int direction) { role_[column][ColumnDof(row, direction)] = Fixed; }
    void Keep(int column, int row, int direction) { role_[column][ColumnDof(row, direction)] = 0; }
    // Numbers the kept freedoms column by column, rows bottom up, x before y.
    void NumberKept();

    // Interior, Fixed or the kept freedom's number.
    int Role(int column, int dof) const { return role_[column][dof]; }
    int KeptIndex(int column, int row, int direction) const { return role_[column][ColumnDof(row, direction)]; }
    int KeptCount() const { return keptCount_; }
    int ColumnCount() const { return static_cast<int>(role_.size()); }

private:
    std::vector<std::vector<int>> role_;
    int keptCount_ = 0;
};

// The stiffness of a rectangle of unit modulus, Poisson's ratio 0.2, plane
// stress, 2 x 2 Gauss points; corners counter-clockwise from the lower left,
// freedoms 2 k + d (0-based).
using RectangleMatrix = std::array<std::array<double, 8>, 8>;
RectangleMatrix RectangleStiffness(double dx, double dy, double width);

// Nodal loads of a grid: Value[column][ColumnDof(row, direction)].
struct GridLoad {
    std::vector<std::vector<double>> Value;
};

// The nodal loads of a free strain e(x, y) = e(y), the same in x and y, given
// at the node rows: the integral of B^T D e.
GridLoad FreeStrainLoad(const GridRegion& grid, const std::vector<double>& strainAtRow);
// The nodal loads of a unit weight per volume acting downwards.
GridLoad SelfWeightLoad(const GridRegion& grid);

struct CondensedGrid {
    DenseMatrix Stiffness;  // S, kept by kept
    DenseMatrix Load;       // G, kept by load
};

// Condenses a grid of unit modulus onto its kept freedoms.  A singular
// interior (a part that can move freely) raises std::runtime_error.
CondensedGrid CondenseGrid(const GridRegion& grid, const GridFreedoms& freedoms, const std::vector<GridLoad>& loads);
