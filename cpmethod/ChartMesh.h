// The finite-element model behind the restraint charts: a concrete block on
// an elastic rock, seen in elevation (x along the length, y up), half of it
// beside the symmetry plane at mid-length.
//
// Lengths are in units of H, the height of all the concrete above the rock.
// Both bodies are structured grids of rectangles: node columns share their x
// from left to right, node rows their y from the bottom up, and every row of
// cells has one out-of-plane width.  The rock's top row of nodes meets the
// concrete's bottom row node for node under the block.
#pragma once

#include <functional>
#include <vector>

// One horizontal band of the section, bottom up.
struct ChartLayer {
    double Height = 0;
    double Width = 0;  // out of plane
};

struct ChartSection {
    std::vector<ChartLayer> Layers;  // heights add up to 1
    double RockWidth = 0;
};

// Structure type 0: a slab-like block on rock; 1: a wall's first lift on its
// footing, three times as wide; 2: a wall's second lift above the first.
ChartSection ChartSectionOf(int structureType);

struct ChartMeshOptions {
    int RowsPerHeight = 16;
    // Depth of the rock and its margin beside the block end, over max(L, 3H).
    double RockFactor = 4;
    // Largest ratio of two neighbouring element sizes.
    double Growth = 1.25;
};

struct GridRegion {
    std::vector<double> X;         // node columns, left to right
    std::vector<double> Y;         // node rows, bottom up
    std::vector<double> RowWidth;  // out-of-plane width of each row of cells
    int ColumnCount() const { return static_cast<int>(X.size()); }
    int RowCount() const { return static_cast<int>(Y.size()); }
};

struct ChartMesh {
    GridRegion Concrete;  // x from 0 (mid-length) to L/2, y from 0 to 1
    GridRegion Rock;      // x from 0 to L/2 plus the margin, y from minus the depth to 0
};

// Nodes from a to b spaced by the element size h(x) the function asks for
// there: the count is the fewest that keeps every element within h, and the
// nodes are spread evenly in the measure of h, so a size that grows by no
// more than a factor g per size gives elements that grow by no more than g.
std::vector<double> DivideBySize(double a, double b, const std::function<double(double)>& size);

// Elements of `fine` at both ends growing by `growth` to at most `coarse`
// in between.
std::vector<double> GradedDivision(double a, double b, double fine, double coarse, double growth);

// Elements H/n (n = RowsPerHeight) at mid-length and at the block end, growing
// to 4H/n in between; rows of H/n, but for blocks shorter than H both start
// from L/n at the interface, where such a block's restraint acts, and grow
// away from it.  The rock is graded from the interface down and from the
// block end out.
ChartMesh BuildChartMesh(int structureType, double lengthRatio, const ChartMeshOptions& options = {});
