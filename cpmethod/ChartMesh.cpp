#include "ChartMesh.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace {

// The size of an element at distance d from where it is `fine`, growing by
// `growth` per element.  With h = h0 + g d and nodes evenly spread in
// s = integral of dx / h, successive elements grow by exp(g ds) <= exp(g):
// so g = ln(growth).  The first element is h0 (exp(g ds) - 1) / g at most,
// which h0 = fine g / (growth - 1) keeps within `fine`.
struct GrowingSize {
    double Start, Slope;
    GrowingSize(double fine, double growth)
        : Start(fine * std::log(growth) / (growth - 1)), Slope(std::log(growth)) {}
    double operator()(double distance) const { return Start + Slope * distance; }
};

}  // namespace

ChartSection ChartSectionOf(int structureType) {
    switch (structureType) {
    case 0: return {{{1.0, 1.0}}, 1.0};
    case 1: return {{{1.0 / 3, 3.0}, {2.0 / 3, 1.0}}, 3.0};
    case 2: return {{{1.0 / 5, 3.0}, {2.0 / 5, 1.0}, {2.0 / 5, 1.0}}, 3.0};
    default: assert(false && "structure types are 0, 1 and 2"); return {};
    }
}

std::vector<double> DivideBySize(double a, double b, const std::function<double(double)>& size) {
    // The measure s(x) by small steps, each a fraction of the local size.
    std::vector<double> xs{a}, ss{0};
    double x = a, s = 0;
    while (x < b) {
        const double dx = std::min(size(x) / 64, b - x);
        s += dx / size(x + dx / 2);
        x = (b - x - dx <= 1e-12 * (b - a)) ? b : x + dx;
        xs.push_back(x);
        ss.push_back(s);
    }
    const int count = std::max(1, static_cast<int>(std::ceil(s - 1e-9)));
    std::vector<double> nodes(count + 1);
    nodes.front() = a;
    nodes.back() = b;
    std::size_t k = 1;
    for (int i = 1; i < count; ++i) {
        const double target = s * i / count;
        while (ss[k] < target) ++k;
        const double t = (target - ss[k - 1]) / (ss[k] - ss[k - 1]);
        nodes[i] = xs[k - 1] + t * (xs[k] - xs[k - 1]);
    }
    return nodes;
}

std::vector<double> GradedDivision(double a, double b, double fine, double coarse, double growth) {
    const GrowingSize grow(fine, growth);
    return DivideBySize(a, b, [&](double x) { return std::min({coarse, grow(x - a), grow(b - x)}); });
}

ChartMesh BuildChartMesh(int structureType, double lengthRatio, const ChartMeshOptions& options) {
    const ChartSection section = ChartSectionOf(structureType);
    const double n = options.RowsPerHeight;
    const double half = lengthRatio / 2;
    const double fine = std::min(1.0, lengthRatio) / n;
    const GrowingSize grow(fine, options.Growth);
    ChartMesh mesh;

    GridRegion& concrete = mesh.Concrete;
    concrete.X = GradedDivision(0, half, fine, 4 / n, options.Growth);
    // Rows: fine at the interface, H/n higher up; each layer keeps its
    // boundaries as node rows.
    concrete.Y = {0};
    double bottom = 0;
    for (const ChartLayer& layer : section.Layers) {
        const double top = bottom + layer.Height;
        const std::vector<double> rows =
            DivideBySize(bottom, top, [&](double y) { return std::min(1 / n, grow(y)); });
        for (std::size_t i = 1; i < rows.size(); ++i) {
            concrete.Y.push_back(rows[i]);
            concrete.RowWidth.push_back(layer.Width);
        }
        bottom = top;
    }
    concrete.Y.back() = 1;

    // The rock: under the block it takes the concrete's columns; beyond the
    // block end, and downwards, it grows from the sizes at the interface.
    GridRegion& rock = mesh.Rock;
    const double margin = options.RockFactor * std::max(lengthRatio, 3.0);
    const GrowingSize growSide(concrete.X.back() - concrete.X[concrete.X.size() - 2], options.Growth);
    rock.X = concrete.X;
    const std::vector<double> side = DivideBySize(half, half + margin, [&](double x) { return growSide(x - half); });
    rock.X.insert(rock.X.end(), side.begin() + 1, side.end());
    const GrowingSize growDown(concrete.Y[1], options.Growth);
    rock.Y = DivideBySize(-margin, 0, [&](double y) { return growDown(-y); });
    rock.RowWidth.assign(rock.Y.size() - 1, section.RockWidth);
    return mesh;
}
