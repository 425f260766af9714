#include "cpmethod/RestraintModel.h"

#include "numerics/BandLDLT.h"
#include "numerics/BandStorage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The whole model as one band system, solved directly: every freedom of both
// bodies numbered column by column, the concrete's interface node sharing
// the rock's x freedom always and its y freedom where the tie is closed.
class DirectModel {
public:
    DirectModel(const RestraintModel& model, double ecEr, const std::vector<bool>& closed) : model_(model) {
        const GridRegion& concrete = model.Mesh().Concrete;
        const GridRegion& rock = model.Mesh().Rock;
        const bool rigid = ecEr == 0;
        const int top = rock.RowCount() - 1;
        concreteEq_.assign(concrete.ColumnCount(), std::vector<int>(2 * concrete.RowCount(), 0));
        rockEq_.assign(rock.ColumnCount(), std::vector<int>(2 * rock.RowCount(), 0));
        int n = 0;
        for (int c = 0; c < rock.ColumnCount(); ++c) {
            for (int r = 0; r < rock.RowCount(); ++r)
                for (int d = 0; d < 2; ++d) {
                    const bool fixed = rigid || r == 0 || (d == 0 && (c == 0 || c == rock.ColumnCount() - 1));
                    rockEq_[c][ColumnDof(r, d)] = fixed ? 0 : ++n;
                }
            if (c >= concrete.ColumnCount()) continue;
            for (int r = 0; r < concrete.RowCount(); ++r)
                for (int d = 0; d < 2; ++d) {
                    int& eq = concreteEq_[c][ColumnDof(r, d)];
                    if (d == 0 && c == 0) eq = 0;
                    else if (r == 0 && (d == 0 || closed[c])) eq = rockEq_[c][ColumnDof(top, d)];
                    else eq = ++n;
                }
        }
        n_ = n;
        int w = 1;
        auto widen = [&](const std::vector<std::vector<int>>& eq, const GridRegion& g) {
            for (int c = 0; c + 1 < g.ColumnCount(); ++c)
                for (int r = 0; r + 1 < g.RowCount(); ++r) {
                    int lo = n + 1, hi = 0;
                    for (int cc = c; cc <= c + 1; ++cc)
                        for (int rr = r; rr <= r + 1; ++rr)
                            for (int d = 0; d < 2; ++d)
                                if (int e = eq[cc][ColumnDof(rr, d)]; e > 0) lo = std::min(lo, e), hi = std::max(hi, e);
                    if (hi > 0) w = std::max(w, hi - lo + 1);
                }
        };
        widen(concreteEq_, concrete);
        widen(rockEq_, rock);
        band_.ReDim(n, w);
        w_ = w;
        Assemble(concreteEq_, concrete, 1);
        if (!rigid) Assemble(rockEq_, rock, 1 / ecEr);
    }

    // Concrete displacements under a load combination of the concrete's
    // three loads, at the concrete's kept freedoms.
    std::vector<double> Solve(const std::vector<GridLoad>& loads, const std::vector<double>& factor) const {
        Array<double> rhs;
        rhs.ReDim(n_);
        const GridRegion& concrete = model_.Mesh().Concrete;
        for (std::size_t l = 0; l < loads.size(); ++l)
            for (int c = 0; c < concrete.ColumnCount(); ++c)
                for (int f = 0; f < 2 * concrete.RowCount(); ++f)
                    if (int e = concreteEq_[c][f]; e > 0) rhs(e) += factor[l] * loads[l].Value[c][f];
        BandLDLT ldlt;
        ldlt.DecomposeBand(band_, n_, w_);
        ldlt.SubstituteBand(rhs);
        const GridFreedoms& kept = model_.ConcreteFreedoms();
        std::vector<double> out(kept.KeptCount(), 0.0);
        for (int c = 0; c < kept.ColumnCount(); ++c)
            for (int f = 0; f < 2 * concrete.RowCount(); ++f)
                if (kept.Role(c, f) >= 0 && concreteEq_[c][f] > 0) out[kept.Role(c, f)] = rhs(concreteEq_[c][f]);
        return out;
    }

private:
    void Assemble(const std::vector<std::vector<int>>& eq, const GridRegion& g, double modulus) {
        Array<int> equation;
        equation.ReDim(8);
        Array<double> m;
        m.ReDim(8, 8);
        for (int c = 0; c + 1 < g.ColumnCount(); ++c)
            for (int r = 0; r + 1 < g.RowCount(); ++r) {
                const RectangleMatrix k = RectangleStiffness(g.X[c + 1] - g.X[c], g.Y[r + 1] - g.Y[r], g.RowWidth[r]);
                const int corner[4][2] = {{c, r}, {c + 1, r}, {c + 1, r + 1}, {c, r + 1}};
                for (int a = 0; a < 8; ++a) equation(a + 1) = eq[corner[a / 2][0]][ColumnDof(corner[a / 2][1], a % 2)];
                for (int a = 0; a < 8; ++a)
                    for (int b = 0; b < 8; ++b) m(a + 1, b + 1) = modulus * k[a][b];
                AssembleBand(equation, 8, m, band_);
            }
    }

    const RestraintModel& model_;
    std::vector<std::vector<int>> concreteEq_, rockEq_;
    Array<double> band_;
    int n_ = 0, w_ = 0;
};

std::vector<GridLoad> ConcreteLoads(const RestraintModel& model) {
    const GridRegion& g = model.Mesh().Concrete;
    std::vector<double> uniform(g.RowCount(), 1.0), linear(g.RowCount());
    const double yG = model.FitResponse(std::vector<double>(model.ConcreteFreedoms().KeptCount(), 0.0)).CentroidY;
    for (int r = 0; r < g.RowCount(); ++r) linear[r] = g.Y[r] - yG;
    return {FreeStrainLoad(g, uniform), FreeStrainLoad(g, linear), SelfWeightLoad(g)};
}

// The condensed interface solve against the direct band solve of the whole
// model: bonded on rock, on a rigid base, and with some ties open.
TEST(RestraintModel, CondensedSolveEqualsDirectBandSolve) {
    struct Case {
        int type;
        double lengthRatio, ecEr;
        int openFromColumn;  // ties open from this interface column on; 0: all closed
    } cases[] = {{0, 3, 4, 0}, {1, 0.5, 20, 0}, {2, 2, 0, 0}, {0, 1.5, 6, 5}, {1, 2.5, 0, 7}};
    for (const Case& k : cases) {
        SCOPED_TRACE("type " + std::to_string(k.type) + " L/H " + std::to_string(k.lengthRatio) + " Ec/Er " +
                     std::to_string(k.ecEr));
        RestraintModel model(k.type, k.lengthRatio);
        const int columns = model.Mesh().Concrete.ColumnCount();
        std::vector<bool> closed(columns, true);
        if (k.openFromColumn > 0)
            for (int c = k.openFromColumn; c < columns; ++c) closed[c] = false;
        DenseMatrix loads(3, 3);
        for (int l = 0; l < 3; ++l) loads(l, l) = 1;
        const auto condensed = model.Respond(k.ecEr, closed, loads);
        DirectModel direct(model, k.ecEr, closed);
        const std::vector<GridLoad> gridLoads = ConcreteLoads(model);
        for (int l = 0; l < 3; ++l) {
            std::vector<double> factor(3, 0.0);
            factor[l] = 1;
            const std::vector<double> expected = direct.Solve(gridLoads, factor);
            double scale = 0, error = 0;
            for (std::size_t a = 0; a < expected.size(); ++a) {
                scale = std::max(scale, std::abs(expected[a]));
                error = std::max(error, std::abs(expected[a] - condensed[l].Concrete[a]));
            }
            EXPECT_GT(scale, 0);
            EXPECT_LE(error, 1e-8 * scale) << "load " << l;
        }
    }
}

}  // namespace
