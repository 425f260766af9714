/*
 * Checks RestraintModel and GradedDivision against answers reached by another route or known in
 * advance. DirectModel solves concrete and rock as one band system, which the condensed solve must
 * match; CalcCPMNodeArea supplies the fit's weights a second time; the other tests use limiting
 * cases, equilibrium, contact signs and mesh refinement. A test builds a model from a section type
 * and a length ratio, solves it for a stiffness ratio Ec/Er, where 0 stands for a rigid base, and
 * compares displacements, forces or restraint values.
 */
#include "cpmethod/RestraintModel.h"
#include "cpmethod/SectionMechanics.h"

#include "numerics/BandLDLT.h"
#include "numerics/BandStorage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace {

// The whole model as one band system, solved directly: every freedom of both
// bodies numbered column by column, the concrete's interface node sharing
// the rock's x freedom always and its y freedom where the tie is closed.
class DirectModel {
public:
    // Numbers the freedoms first, then measures the band width from the numbers, and only then
    // assembles, because the band array needs both its length and its width beforehand. Equation
    // numbers start at 1 and 0 marks a held freedom. Going column by column, rock below concrete,
    // keeps the numbers within one element close together and so the band narrow.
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
                    // The rock is held in both directions along its bottom row and in x on its two
                    // end columns. With a rigid base every rock freedom gets 0, so a concrete
                    // freedom that shares its number becomes fixed as well.
                    const bool fixed = rigid || r == 0 || (d == 0 && (c == 0 || c == rock.ColumnCount() - 1));
                    rockEq_[c][ColumnDof(r, d)] = fixed ? 0 : ++n;
                }
            // Concrete column c stands on rock column c, and the rock may run on beyond the
            // block's end. Those further columns have rock freedoms only.
            if (c >= concrete.ColumnCount()) continue;
            for (int r = 0; r < concrete.RowCount(); ++r)
                for (int d = 0; d < 2; ++d) {
                    int& eq = concreteEq_[c][ColumnDof(r, d)];
                    // The order of these cases matters. The symmetry plane at column 0 holds x
                    // over the full height. An interface node then takes the number the rock's top
                    // node received just above in this same pass, so the rock must be numbered
                    // first. An open tie falls through to the last case and gets a y freedom of
                    // its own, while its x stays shared.
                    if (d == 0 && c == 0) eq = 0;
                    else if (r == 0 && (d == 0 || closed[c])) eq = rockEq_[c][ColumnDof(top, d)];
                    else eq = ++n;
                }
        }
        n_ = n;
        // Band width counted with the diagonal: an element whose equations run from 7 to 12 needs
        // 12 - 7 + 1 = 6.
        int w = 1;
        auto widen = [&](const std::vector<std::vector<int>>& eq, const GridRegion& g) {
            for (int c = 0; c + 1 < g.ColumnCount(); ++c)
                for (int r = 0; r + 1 < g.RowCount(); ++r) {
                    // The starting values lie outside the range of equation numbers, so an element
                    // with all its freedoms held leaves hi at 0 and has no say in the width.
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
        // Moduli are relative to the concrete's 1, so Ec/Er = 4 gives the rock 0.25. On a rigid
        // base the rock has no equations, and skipping it also avoids the division by zero.
        if (!rigid) Assemble(rockEq_, rock, 1 / ecEr);
    }

    // Concrete displacements under a load combination of the concrete's
    // three loads, at the concrete's kept freedoms.
    std::vector<double> Solve(const std::vector<GridLoad>& loads, const std::vector<double>& factor) const {
        Array<double> rhs;
        rhs.ReDim(n_);
        const GridRegion& concrete = model_.Mesh().Concrete;
        // Loads on held freedoms are dropped. A load on a tied interface node goes into the
        // equation shared with the rock, which is how it reaches the rock without a load vector
        // for that grid.
        for (std::size_t l = 0; l < loads.size(); ++l)
            for (int c = 0; c < concrete.ColumnCount(); ++c)
                for (int f = 0; f < 2 * concrete.RowCount(); ++f)
                    if (int e = concreteEq_[c][f]; e > 0) rhs(e) += factor[l] * loads[l].Value[c][f];
        // The factors are local, so each call decomposes the band again and one DirectModel can
        // serve several load combinations. The substitution leaves the displacements in rhs.
        BandLDLT ldlt;
        ldlt.DecomposeBand(band_, n_, w_);
        ldlt.SubstituteBand(rhs);
        const GridFreedoms& kept = model_.ConcreteFreedoms();
        // The result follows the numbering of the model's kept freedoms, so it can be compared
        // entry by entry with the condensed response. A kept freedom that is held here, such as a
        // tied node on a rigid base, stays at 0.
        std::vector<double> out(kept.KeptCount(), 0.0);
        for (int c = 0; c < kept.ColumnCount(); ++c)
            for (int f = 0; f < 2 * concrete.RowCount(); ++f)
                if (kept.Role(c, f) >= 0 && concreteEq_[c][f] > 0) out[kept.Role(c, f)] = rhs(concreteEq_[c][f]);
        return out;
    }

private:
    // Adds one rectangle per grid cell to the band. Local freedom a belongs to corner a / 2 and
    // direction a % 2, with the corners taken round the cell from (c, r): a = 5 is the y freedom
    // of corner (c + 1, r + 1). The element matrix counts from 0 and the band arrays from 1, hence
    // the + 1 in both copies.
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

    // Held by reference and read again in Solve, so the model must outlive this object.
    const RestraintModel& model_;
    // Equation number by column and ColumnDof, 0 where the freedom is held.
    std::vector<std::vector<int>> concreteEq_, rockEq_;
    Array<double> band_;
    int n_ = 0, w_ = 0;
};

// Builds the unit loads in the order uniform strain, linear strain, self-weight. The comparison
// below pairs them by position with the load columns given to Respond, so the order must not
// change.
std::vector<GridLoad> ConcreteLoads(const RestraintModel& model) {
    const GridRegion& g = model.Mesh().Concrete;
    std::vector<double> uniform(g.RowCount(), 1.0), linear(g.RowCount());
    // The fit of a zero displacement field is made only to obtain the centroid height. Measuring
    // the linear strain from there makes it zero at the centroid.
    const double yG = model.FitResponse(std::vector<double>(model.ConcreteFreedoms().KeptCount(), 0.0)).CentroidY;
    for (int r = 0; r < g.RowCount(); ++r) linear[r] = g.Y[r] - yG;
    return {FreeStrainLoad(g, uniform), FreeStrainLoad(g, linear), SelfWeightLoad(g)};
}

// The condensed interface solve against the direct band solve of the whole
// model: bonded on rock, on a rigid base, and with some ties open.
TEST(RestraintModel, CondensedSolveEqualsDirectBandSolve) {
    // The last two cases open the ties from column 5 and column 7 to the block end, one on rock
    // and one on a rigid base.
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
        // With the identity as load matrix, condensed[l] is the response to load l alone.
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
            // Without this check an all-zero solution on both sides would pass, since the error
            // bound is relative to scale.
            EXPECT_GT(scale, 0);
            EXPECT_LE(error, 1e-8 * scale) << "load " << l;
        }
    }
}

// Label for failure messages; Where(0, 2, 0) gives "type 0, L/H 2, Ec/Er 0". Tests that involve no
// stiffness ratio pass 0.
std::string Where(int type, double lengthRatio, double ecEr) {
    char text[96];
    std::snprintf(text, sizeof text, "type %d, L/H %g, Ec/Er %g", type, lengthRatio, ecEr);
    return text;
}

TEST(ChartMesh, ElementsGrowByNoMoreThanTheRatioFromTheirFineEnds) {
    // The intervals cover ordinary grading, one shorter than the coarse size, one with equal fine
    // and coarse sizes, and one whose coarse limit exceeds the whole interval, so that only the
    // growth ratio limits the elements.
    struct Case {
        double a, b, fine, coarse;
    } cases[] = {{0, 50, 1.0 / 16, 0.25, }, {0, 0.125, 1.0 / 64, 0.25}, {2, 3, 0.1, 0.1}, {0, 400, 1.0 / 16, 1e9}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.b));
        const std::vector<double> x = GradedDivision(k.a, k.b, k.fine, k.coarse, 1.25);
        // Fatal, because the checks below index the second and the last but one point.
        ASSERT_GE(x.size(), 2u);
        // The end points are compared exactly: they must be the given values, not sums of steps
        // with rounding in them.
        EXPECT_EQ(x.front(), k.a);
        EXPECT_EQ(x.back(), k.b);
        EXPECT_LE(x[1] - x[0], k.fine * (1 + 1e-9));
        EXPECT_LE(x.back() - x[x.size() - 2], k.fine * (1 + 1e-9));
        for (std::size_t i = 1; i < x.size(); ++i) {
            const double h = x[i] - x[i - 1];
            EXPECT_GT(h, 0);
            EXPECT_LE(h, k.coarse * (1 + 1e-9));
            if (i > 1) {
                // Taking the larger of ratio and 1 / ratio tests growth and shrinkage alike: an
                // element of 0.08 after one of 0.1 has ratio 0.8, whose inverse 1.25 is just
                // allowed.
                const double ratio = h / (x[i - 1] - x[i - 2]);
                EXPECT_LE(std::max(ratio, 1 / ratio), 1.25 + 1e-6) << "element " << i;
            }
        }
    }
}

// The fit's weights are the CP section's node areas: the concrete's cross-
// section as one rectangle per row of cells (height by out-of-plane width),
// summed per height.
TEST(RestraintModel, WeightsAreTheSectionNodeAreas) {
    const double sectionArea[] = {1.0, 3.0 / 3 + 2.0 / 3, 3.0 / 5 + 4.0 / 5};
    for (int type = 0; type <= 2; ++type)
        for (double lengthRatio : {0.25, 2.0}) {
            SCOPED_TRACE(Where(type, lengthRatio, 0));
            const RestraintModel model(type, lengthRatio);
            const GridRegion& g = model.Mesh().Concrete;
            const int cells = g.RowCount() - 1;
            // Nodes: two per height and width, so rows of one width share them.
            std::map<std::pair<int, double>, int> nodeOf;
            Array<double> nodeX, nodeY, elementArea, nodeArea;
            Array<int> elementNode;
            // Four nodes per cell is the upper limit, reached when no cell shares a node; nodes
            // counts those really used.
            nodeX.ReDim(4 * cells);
            nodeY.ReDim(4 * cells);
            elementNode.ReDim(cells, 4);
            std::vector<int> levelOf(4 * cells + 1);
            int nodes = 0;
            // Returns the node at this level, width and side, creating it on first use. Level and
            // side are packed into one number, so the right side of level 3 is 7. Widths are
            // compared exactly. Where the width changes between two rows of cells, the level has
            // separate nodes for each width.
            auto node = [&](int level, double width, int side) {
                const auto key = std::make_pair(2 * level + side, width);
                if (auto it = nodeOf.find(key); it != nodeOf.end()) return it->second;
                ++nodes;
                nodeX(nodes) = side == 0 ? -width / 2 : width / 2;
                nodeY(nodes) = g.Y[level];
                levelOf[nodes] = level;
                return nodeOf[key] = nodes;
            };
            // The corners go round the rectangle: bottom left, bottom right, top right, top left.
            for (int r = 0; r < cells; ++r) {
                const double w = g.RowWidth[r];
                elementNode(r + 1, 1) = node(r, w, 0);
                elementNode(r + 1, 2) = node(r, w, 1);
                elementNode(r + 1, 3) = node(r + 1, w, 1);
                elementNode(r + 1, 4) = node(r + 1, w, 0);
            }
            elementArea.ReDim(cells);
            nodeArea.ReDim(nodes);
            CalcCPMNodeArea(cells, elementNode, nodeX, nodeY, elementArea, nodeArea);
            // A level between rows of different width collects four node areas here, other levels
            // two.
            std::vector<double> perLevel(g.RowCount(), 0.0);
            for (int n = 1; n <= nodes; ++n) perLevel[levelOf[n]] += nodeArea(n);

            double total = 0;
            for (int r = 0; r < g.RowCount(); ++r) {
                EXPECT_NEAR(model.RowWeights()[r], perLevel[r], 1e-14) << "row " << r;
                total += model.RowWeights()[r];
            }
            // The closed-form area is a second check, independent of the node area routine.
            EXPECT_NEAR(total, sectionArea[type], 1e-12);
        }
}

// A block held only against rigid motion (its symmetry plane and one
// interface node) expands freely: nothing is restrained.  The uniform strain
// is a state the elements hold exactly.
TEST(RestraintModel, FreeBlockIsNotRestrained) {
    for (int type = 0; type <= 2; ++type)
        for (double lengthRatio : {0.5, 4.0}) {
            SCOPED_TRACE(Where(type, lengthRatio, 0));
            const RestraintModel model(type, lengthRatio);
            const CondensedGrid& concrete = model.CondensedConcrete();
            // The y freedom of the interface node on the symmetry plane. The plane already stops
            // horizontal movement and rotation; without this support the block could still shift
            // vertically and the stiffness would be singular.
            const int held = model.ConcreteFreedoms().KeptIndex(0, 0, 1);
            const int n = concrete.Stiffness.Rows;
            DenseMatrix k(n - 1, n - 1), f(n - 1, 2);
            // Closes the gap left by the removed freedom: with held = 4, index 3 stays 3 and 5
            // becomes 4. It must not be called with held itself, which would collide with its
            // neighbour, so both loops skip that index.
            auto reduced = [&](int a) { return a < held ? a : a - 1; };
            for (int a = 0; a < n; ++a) {
                if (a == held) continue;
                for (int b = 0; b < n; ++b)
                    if (b != held) k(reduced(a), reduced(b)) = concrete.Stiffness(a, b);
                for (int l = 0; l < 2; ++l) f(reduced(a), l) = concrete.Load(a, l);
            }
            // The solution replaces the right-hand sides in f.
            CholeskySolve(k, f);
            for (int l = 0; l < 2; ++l) {
                // The fit expects all kept freedoms, so the removed one is put back with its
                // displacement of 0.
                std::vector<double> kept(n, 0.0);
                for (int a = 0; a < n; ++a)
                    if (a != held) kept[a] = f(reduced(a), l);
                const PlaneStrainFit fit = model.FitResponse(kept);
                // The imposed strain or curvature is 1, so 1 minus the fitted value is the
                // restrained share. The other component of the fit must vanish, as the two loads
                // are uncoupled about the centroid.
                if (l == RestraintModel::UniformStrain) {
                    EXPECT_NEAR(1 - fit.AxialStrain, 0, 1e-6) << "RN";
                    EXPECT_NEAR(fit.Curvature, 0, 1e-6);
                } else {
                    // Free bending asks v to vary as x^2, which bilinear
                    // elements follow with a little parasitic shear: about
                    // 0.001 here, a tenth of what the charts allow.
                    EXPECT_NEAR(1 - fit.Curvature, 0, 0.002) << "RM1";
                    EXPECT_NEAR(fit.AxialStrain, 0, 0.002);
                }
            }
        }
}

TEST(RestraintModel, OnARigidBaseRNTendsToOneAsTheBlockGrowsLong) {
    // Each RN must exceed the one before, so the length ratios have to stay in ascending order.
    // Starting at 0 also requires the first RN to be positive.
    double previous = 0;
    for (double lengthRatio : {1.0, 2.0, 5.0, 10.0, 20.0, 40.0}) {
        RestraintModel model(0, lengthRatio);
        const double rn = model.Solve(0, false).RN;
        EXPECT_GT(rn, previous) << Where(0, lengthRatio, 0);
        previous = rn;
    }
    EXPECT_GT(previous, 0.999);
    EXPECT_LE(previous, 1 + 1e-6);
}

// Under its weight alone the block presses on the rock at every interface
// node, and the ties carry the weight of the half block.
TEST(RestraintModel, SelfWeightAloneKeepsTheInterfaceClosed) {
    const double sectionArea[] = {1.0, 5.0 / 3, 7.0 / 5};
    struct Case {
        int type;
        double lengthRatio, ecEr;
    } cases[] = {{0, 0.25, 0}, {0, 8, 50}, {1, 1, 2}, {1, 20, 0}, {2, 3, 10}, {2, 0.5, 50}};
    for (const Case& k : cases) {
        SCOPED_TRACE(Where(k.type, k.lengthRatio, k.ecEr));
        const RestraintModel model(k.type, k.lengthRatio);
        const std::vector<double> force = model.WeightTieForces(k.ecEr);
        double total = 0;
        for (std::size_t c = 0; c < force.size(); ++c) {
            EXPECT_GT(force[c], 0) << "interface node column " << c;
            total += force[c];
        }
        // With unit height and unit weight the half block weighs area times half the length: type
        // 2 at L/H = 3 gives 1.4 * 3 / 2 = 2.1.
        EXPECT_NEAR(total, sectionArea[k.type] * k.lengthRatio / 2, 1e-9);
    }
}

// The cooling block of RM2 lifts off at its ends: every tie that holds is in
// compression, every gap is open, and the open ties run from the block end.
TEST(RestraintModel, ACoolingBlockLiftsAtItsEndsAndThePressedTiesCarryIt) {
    struct Case {
        int type;
        double lengthRatio, ecEr;
    } cases[] = {{0, 5, 0}, {0, 5, 10}, {1, 3, 2}, {2, 8, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(Where(k.type, k.lengthRatio, k.ecEr));
        RestraintModel model(k.type, k.lengthRatio);
        // Solve comes first because the tie state examined below is the one it ends with.
        model.Solve(k.ecEr);
        const std::vector<bool>& closed = model.ClosedTies();
        const int columns = static_cast<int>(closed.size());
        const auto firstOpen = std::find(closed.begin(), closed.end(), false) - closed.begin();
        EXPECT_LT(firstOpen, columns) << "the ends lift";
        // Repeated as a fatal check, since firstOpen equals columns when no tie is open and would
        // then index past the end of X.
        ASSERT_LT(firstOpen, columns);
        // X runs from the symmetry plane to L / 2, so L / 4 is the middle of the modelled half: at
        // L/H = 8 the first open tie must lie beyond 2.
        EXPECT_GT(model.Mesh().Concrete.X[firstOpen], k.lengthRatio / 4) << "the middle half stays down";
        for (int c = firstOpen; c < columns; ++c) EXPECT_FALSE(closed[c]) << "one run to the block end";

        // Cooling curl and weight are combined in one load column, with the weight scaled by 1 /
        // CurlOverWeight against a linear strain of -1.
        DenseMatrix curl(3, 1);
        curl(RestraintModel::LinearStrain, 0) = -1;
        curl(RestraintModel::SelfWeight, 0) = 1 / CurlOverWeight;
        const auto response = model.Respond(k.ecEr, closed, curl)[0];
        const CondensedGrid& concrete = model.CondensedConcrete();
        const GridFreedoms& kept = model.ConcreteFreedoms();
        const int rockTop = model.Mesh().Rock.RowCount() - 1;
        for (int c = 0; c < columns; ++c) {
            const int v = kept.KeptIndex(c, 0, 1);
            double force = 0;
            // The tie force follows from equilibrium of the interface node: stiffness row times
            // displacements, less the load applied there. What remains is the push from below,
            // positive in compression.
            for (int b = 0; b < concrete.Stiffness.Cols; ++b) force += concrete.Stiffness(v, b) * response.Concrete[b];
            force -= concrete.Load(v, RestraintModel::LinearStrain) * -1 +
                     concrete.Load(v, RestraintModel::SelfWeight) / CurlOverWeight;
            // The contact conditions in both directions: a closed tie may only press, and an open
            // one carries nothing and must not let the concrete sink below the rock.
            if (closed[c]) {
                EXPECT_GE(force, 0) << "column " << c;
            } else {
                EXPECT_NEAR(force, 0, 1e-9) << "column " << c;
                // A rigid base does not move, so the rock's displacements are read only when there
                // is rock.
                const double rockV =
                    k.ecEr == 0 ? 0 : response.Rock[model.RockFreedoms().KeptIndex(c, rockTop, 1)];
                EXPECT_GE(response.Concrete[v] - rockV, 0) << "column " << c;
            }
        }
    }
}

// One more refinement of the concrete, or twice the rock, moves no chart
// point by more than 0.01.
TEST(RestraintModel, RefiningOrDoublingTheRockMovesPointsByAtMostOneHundredth) {
    struct Case {
        int type;
        double lengthRatio;
    } cases[] = {{0, 0.25}, {0, 3}, {0, 12}, {1, 1}, {1, 6}, {2, 0.5}, {2, 4}};
    // Each variant changes one option, so a failure points either to the concrete's mesh or to the
    // extent of the rock.
    ChartMeshOptions refined, deeper;
    refined.RowsPerHeight *= 2;
    deeper.RockFactor *= 2;
    for (const Case& k : cases) {
        RestraintModel model(k.type, k.lengthRatio), fine(k.type, k.lengthRatio, refined),
            deep(k.type, k.lengthRatio, deeper);
        for (double ecEr : {0.0, 2.0, 10.0, 50.0}) {
            SCOPED_TRACE(Where(k.type, k.lengthRatio, ecEr));
            const RestraintValues v = model.Solve(ecEr), f = fine.Solve(ecEr), d = deep.Solve(ecEr);
            for (const RestraintValues& other : {f, d}) {
                EXPECT_NEAR(other.RN, v.RN, 0.01);
                EXPECT_NEAR(other.RM1, v.RM1, 0.01);
                EXPECT_NEAR(other.RM2, v.RM2, 0.01);
            }
        }
    }
}

}  // namespace
