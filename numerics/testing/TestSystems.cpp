/*
 * Builds symmetric band systems whose solution can be known in advance. A mesh function numbers
 * the nodes and elements, ThermalStepSystem assembles that mesh into a band and then fixes its
 * bottom nodes, and RandomBandSystem fills a band directly. KnownSolution supplies x, BandTimes
 * turns it into the matching right-hand side, and RelativeError measures how far a solver's answer
 * is from x. Equation, node and element numbers start at 1, and only the upper half of a matrix is
 * stored.
 */
#include "TestSystems.h"

#include "numerics/BandStorage.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// Elements of a block row by row, corners through the block's node labels
// label(i, j) of column i and row j.
template <typename Label>
void AddBlockElements(QuadMesh& mesh, int nx, int ny, Label label) {
    for (int j = 1; j <= ny; ++j)
        for (int i = 1; i <= nx; ++i) {
            // The count goes up first, so elements are numbered from 1 and a second call on the
            // same mesh carries on after the first block.
            const int e = ++mesh.ElementCount;
            mesh.ElementNode(e, 1) = label(i, j);
            mesh.ElementNode(e, 2) = label(i + 1, j);
            mesh.ElementNode(e, 3) = label(i + 1, j + 1);
            mesh.ElementNode(e, 4) = label(i, j + 1);
        }
}

}  // namespace

QuadMesh RowByRowMesh(int nx, int ny) {
    QuadMesh mesh;
    mesh.NodeCount = (nx + 1) * (ny + 1);
    mesh.ElementNode.ReDim(nx * ny, 4);
    auto label = [&](int i, int j) { return (nx + 1) * (j - 1) + i; };
    AddBlockElements(mesh, nx, ny, label);
    for (int i = 1; i <= nx + 1; ++i) mesh.BottomNodes.push_back(label(i, 1));
    return mesh;
}

QuadMesh TwoBlockMesh(int nx1, int nx2, int ny) {
    QuadMesh mesh;
    const int firstBlock = (nx1 + 1) * (ny + 1);
    mesh.NodeCount = firstBlock + nx2 * (ny + 1);
    mesh.ElementNode.ReDim((nx1 + nx2) * ny, 4);
    auto label1 = [&](int i, int j) { return (nx1 + 1) * (j - 1) + i; };
    // Column 1 of block 2 is the last column of block 1. With nx1 = nx2 = ny = 1, firstBlock is 4,
    // label2(1, 2) is 4 and the new nodes label2(2, 1) and label2(2, 2) are 5 and 6.
    auto label2 = [&](int i, int j) { return i == 1 ? label1(nx1 + 1, j) : firstBlock + nx2 * (j - 1) + (i - 1); };
    AddBlockElements(mesh, nx1, ny, label1);
    AddBlockElements(mesh, nx2, ny, label2);
    for (int i = 1; i <= nx1 + 1; ++i) mesh.BottomNodes.push_back(label1(i, 1));
    for (int i = 2; i <= nx2 + 1; ++i) mesh.BottomNodes.push_back(label2(i, 1));
    return mesh;
}

BandSystem ThermalStepSystem(const QuadMesh& mesh, double dtHours) {
    // Conduction and consistent capacity of a square bilinear element: K is
    // independent of the size, C grows with the area.
    static const int laplace[4][4] = {{4, -1, -2, -1}, {-1, 4, -1, -2}, {-2, -1, 4, -1}, {-1, -2, -1, 4}};
    static const int mass[4][4] = {{4, 2, 1, 2}, {2, 4, 2, 1}, {1, 2, 4, 2}, {2, 1, 2, 4}};
    const double conductivity = 2.7 * 3.6;  // kJ/m h °C
    const double capacity = 2400 * 1.15;    // kJ/m3 °C
    const double side = 0.5;                // m

    BandSystem s;
    s.EquationCount = mesh.NodeCount;
    s.HalfBandWidth = CalcBandWidth(mesh.ElementNode, mesh.ElementCount, 4, 1);
    s.Band.ReDim(s.EquationCount, s.HalfBandWidth);
    Array<int> equation;
    equation.ReDim(4);
    Array<double> m;
    m.ReDim(4, 4);
    for (int a = 1; a <= 4; ++a)
        for (int b = 1; b <= 4; ++b)
            m(a, b) = capacity * side * side / 36 * mass[a - 1][b - 1] / dtHours +
                      0.5 * conductivity / 6 * laplace[a - 1][b - 1];
    for (int e = 1; e <= mesh.ElementCount; ++e) {
        for (int k = 1; k <= 4; ++k) equation(k) = mesh.ElementNode(e, k);
        AssembleBand(equation, 4, m, s.Band);
    }
    // Fixing must follow assembly, which would otherwise add to the cleared entries again. The
    // column of the node lies on a slant at Band(node - k, k + 1), its row at Band(node, k + 1);
    // clearing both keeps the matrix symmetric.
    for (int node : mesh.BottomNodes) {
        for (int k = 1; k < s.HalfBandWidth; ++k) {
            if (node - k >= 1) s.Band(node - k, k + 1) = 0;
            if (node + k <= s.EquationCount) s.Band(node, k + 1) = 0;
        }
        s.Band(node, 1) = 1;
    }
    return s;
}

BandSystem RandomBandSystem(int n, int w, double zeroShare, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    std::uniform_real_distribution<double> share(0.0, 1.0);
    BandSystem s;
    s.EquationCount = n;
    s.HalfBandWidth = w;
    s.Band.ReDim(n, w);
    std::vector<double> rowSum(static_cast<std::size_t>(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i)
        for (int c = 2; c <= w && i + c - 1 <= n; ++c) {
            // A skipped entry draws no value, so the order of these draws decides which matrix a
            // seed gives.
            if (share(random) < zeroShare) continue;
            const double v = value(random);
            s.Band(i, c) = v;
            rowSum[i] += std::abs(v);
            rowSum[i + c - 1] += std::abs(v);
        }
    // The diagonal exceeds the sum of the row's other magnitudes by at least 0.5.
    for (int i = 1; i <= n; ++i) s.Band(i, 1) = rowSum[i] + 0.5 + share(random);
    return s;
}

Array<double> BandTimes(const BandSystem& system, const Array<double>& x) {
    const int n = system.EquationCount;
    const int w = system.HalfBandWidth;
    Array<double> b;
    b.ReDim(n);
    for (int i = 1; i <= n; ++i)
        for (int c = 1; c <= w && i + c - 1 <= n; ++c) {
            const int j = i + c - 1;
            b(i) += system.Band(i, c) * x(j);
            // A stored entry stands for both a(i, j) and a(j, i); the diagonal must count once.
            if (j != i) b(j) += system.Band(i, c) * x(i);
        }
    return b;
}

Array<double> KnownSolution(int n) {
    Array<double> x;
    x.ReDim(n);
    for (int i = 1; i <= n; ++i) x(i) = 2 + 15 * std::sin(0.37 * i) - 3 * std::cos(1.3 * i);
    return x;
}

double RelativeError(const Array<double>& x, const Array<double>& y, int n) {
    double error = 0;
    double size = 0;
    for (int i = 1; i <= n; ++i) {
        error = std::max(error, std::abs(x(i) - y(i)));
        size = std::max(size, std::abs(y(i)));
    }
    // With y zero throughout there is nothing to divide by, so the absolute error is returned.
    return size > 0 ? error / size : error;
}
