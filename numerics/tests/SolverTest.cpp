/*
 * Tests the three equation solvers, chosen by option: 0 band Gauss, 1 band LDL^T and 2 ICCG. The
 * accuracy tests build a band system, form its right-hand side from a known solution, then factor,
 * solve and compare. Small systems are checked against hand values, larger ones by relative error,
 * and the Plain functions are references whose results must agree bit for bit. Other tests provoke
 * failures and check the SolverError, its equation and the message shown. Factor comes before
 * Solve, and one factor can serve several right-hand sides.
 */
#include "numerics/BandStorage.h"
#include "numerics/EquationSolver.h"
#include "numerics/SolverError.h"
#include "numerics/testing/TestSystems.h"
#include "platform/ErrorTraps.h"
#include "platform/testing/ScriptedPlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// ---- The band loops as written for the whole band --------------------------
// References for the envelope-restricted solvers, which must give the same
// bits: elimination and decomposition loop over every position of the band.

void PlainSolveBand(Array<double> a, Array<double>& b, int n, int w) {
    // The matrix arrives by value because elimination uses it up as work space, while b is turned
    // into the solution in place.
    for (int k = 1; k <= n - 1; ++k) {
        const int imax = std::min(k + w - 1, n);
        for (int i = k + 1; i <= imax; ++i) {
            // By symmetry a(k, i) stands in for the entry a(i, k) to be eliminated. For rows (4,
            // 1, 0) and (1, 4, 1), k = 1 gives c = 1 / 4, so a(2, 2) becomes 4 - 0.25 = 3.75 and
            // b(2) = 6 becomes 6 - 0.25 * 5 = 4.75.
            const double c = a(k, i - k + 1) / a(k, 1);
            b(i) = b(i) - c * b(k);
            for (int j = i; j <= imax; ++j) a(i, j - i + 1) = a(i, j - i + 1) - c * a(k, j - k + 1);
        }
    }
    b(n) = b(n) / a(n, 1);
    // Back substitution runs upwards because row i needs the finished b(j) of the rows below it.
    for (int i = n - 1; i >= 1; --i) {
        const int jmax = std::min(i + w - 1, n);
        for (int j = i + 1; j <= jmax; ++j) b(i) = b(i) - a(i, j - i + 1) * b(j);
        b(i) = b(i) / a(i, 1);
    }
}

void PlainDecomposeBand(Array<double>& a, Array<double>& p, int n, int w) {
    // p holds reciprocal pivots, so later steps multiply instead of dividing. Column j is worked
    // on only after columns 1 to j - 1 are final.
    p(1) = 1 / a(1, 1);
    for (int j = 2; j <= n; ++j) {
        const int k0 = std::max(1, j - w + 1);
        for (int i = 2; i <= j - 1; ++i) {
            double s = 0;
            // Here a(k, i - k + 1) is already a scaled factor entry, since column i is finished,
            // while a(k, j - k + 1) in column j still carries its pivot. Their product is
            // therefore l * d * l without another multiplication.
            for (int k = k0; k <= i - 1; ++k) s += a(k, i - k + 1) * a(k, j - k + 1);
            // i starts at 2 whatever the width, so a position further from the diagonal than the
            // band reaches has to be passed over.
            if (j - i + 1 <= w) a(i, j - i + 1) = a(i, j - i + 1) - s;
        }
        double s = 0;
        for (int k = k0; k <= j - 1; ++k) {
            // The unscaled t is kept because the pivot needs t times the scaled entry. For (4, 1)
            // and (1, 4), t = 1 is scaled to 0.25, s is 0.25 and d = 3.75.
            const double t = a(k, j - k + 1);
            a(k, j - k + 1) = t * p(k);
            s += t * a(k, j - k + 1);
        }
        const double d = a(j, 1) - s;
        p(j) = 1 / d;
        a(j, 1) = d;
    }
}

void PlainSubstituteBand(const Array<double>& a, Array<double>& b, const Array<double>& p, int n, int w) {
    // Forward substitution, scaling by the reciprocal pivots and back substitution must run in
    // this order, each on the result of the one before.
    for (int i = 2; i <= n; ++i) {
        double s = 0;
        for (int k = std::max(1, i - w + 1); k <= i - 1; ++k) s += a(k, i - k + 1) * b(k);
        b(i) = b(i) - s;
    }
    for (int i = 1; i <= n; ++i) b(i) = p(i) * b(i);
    // This pass goes by columns: once b(i) is final, its share is taken from the b(k) above it. A
    // zero b(i) has no share to take.
    for (int i = n; i >= 2; --i) {
        const double t = b(i);
        if (t == 0) continue;
        for (int k = std::max(1, i - w + 1); k <= i - 1; ++k) b(k) = b(k) - t * a(k, i - k + 1);
    }
}

// The incomplete factor as written for compressed rows: every row j within
// the band below pivot i looked up by FindCSRIndex, and the columns of rows
// i and j matched by searching row j from the last match.
void PlainIncompleteFactor(const CsrMatrix& m, int w, std::vector<double>& F, std::vector<double>& D) {
    const int n = m.EquationCount;
    F.assign(m.CsrValue.size(), 0.0);
    D.assign(static_cast<std::size_t>(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i) {
        const int dpi = m.DiagonalPosition(i);
        double s = 0;
        // Row i's off-diagonal entries were set while the earlier pivots were handled, so they are
        // complete here.
        for (int t = m.CsrRowPtr[i]; t < dpi; ++t) s += F[t] * D[m.CsrColumn[t]] * F[t];
        F[dpi] = m.CsrValue[dpi] - s;
        D[i] = 1 / F[dpi];
        for (int j = i + 1; j <= std::min(i + w - 1, n); ++j) {
            const int position = m.FindCSRIndex(j, i);
            // A row that does not store column i gets no entry, which keeps the factor on the
            // pattern of the matrix.
            if (position < 1 || m.CsrValue[position] == 0) continue;
            s = 0;
            int start = m.CsrRowPtr[j];
            for (int t = m.CsrRowPtr[i]; t < dpi; ++t) {
                const int c = m.CsrColumn[t];
                for (int u = start; u < m.DiagonalPosition(j); ++u) {
                    // Columns ascend in both rows, so a search can stop past c and the next one
                    // can start after the last match. With columns 1, 4 in row i and 1, 3, 4 in
                    // row j, the match at 1 moves start to the 3, and the search for 4 passes only
                    // that entry.
                    if (m.CsrColumn[u] > c) break;
                    if (m.CsrColumn[u] == c) {
                        s += D[c] * F[t] * F[u];
                        start = u + 1;
                        break;
                    }
                }
            }
            // F keeps entries not yet divided by the pivot, which is why D appears in the sums
            // above.
            F[position] = m.CsrValue[position] - s;
        }
    }
}

// Unlike ==, this tells 0.0 from -0.0 and accepts two NaNs with the same bits.
bool SameBits(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }

// The first equation whose solutions differ in any bit, 0 when none does.
int FirstDifference(const Array<double>& x, const Array<double>& y, int n) {
    for (int i = 1; i <= n; ++i)
        if (!SameBits(x(i), y(i))) return i;
    return 0;
}

BandSystem Tridiagonal414() {
    // Rows (4, 1, 0), (1, 4, 1), (0, 1, 4).
    BandSystem s;
    s.EquationCount = 3;
    s.HalfBandWidth = 2;
    s.Band.ReDim(3, 2);
    for (int i = 1; i <= 3; ++i) s.Band(i, 1) = 4;
    s.Band(1, 2) = 1;
    s.Band(2, 2) = 1;
    return s;
}

BandSystem Dense(const std::vector<std::vector<double>>& rows) {
    BandSystem s;
    s.EquationCount = static_cast<int>(rows.size());
    // The half bandwidth equals the number of equations, so the whole upper triangle fits; what
    // the rows hold below the diagonal is not read.
    s.HalfBandWidth = s.EquationCount;
    s.Band.ReDim(s.EquationCount, s.HalfBandWidth);
    for (int i = 1; i <= s.EquationCount; ++i)
        for (int j = i; j <= s.EquationCount; ++j) s.Band(i, j - i + 1) = rows[i - 1][j - 1];
    return s;
}

Array<double> Vector(const std::vector<double>& values) {
    Array<double> v;
    v.ReDim(static_cast<int>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) v(static_cast<int>(i) + 1) = values[i];
    return v;
}

Array<double> Solve(int option, const BandSystem& s, Array<double> rhs) {
    EquationSolver solver(option);
    solver.Factor(s.Band, s.EquationCount, s.HalfBandWidth);
    solver.Solve(rhs);
    return rhs;
}

const char* const OptionName[] = {"band Gauss", "band LDL^T", "ICCG"};

// ---- Hand-computed systems ---------------------------------------------------

TEST(Solvers, TheTridiagonalExampleGivesOnes) {
    const BandSystem s = Tridiagonal414();
    for (int option = 0; option <= 2; ++option) {
        // For x = (1, 1, 1) the rows give 4 + 1 = 5, 1 + 4 + 1 = 6 and 1 + 4 = 5.
        const Array<double> x = Solve(option, s, Vector({5, 6, 5}));
        for (int i = 1; i <= 3; ++i) EXPECT_NEAR(x(i), 1, 1e-12) << OptionName[option] << " x" << i;
    }
}

TEST(BandLDLT, TheTridiagonalExampleFactorsToTheHandPivots) {
    BandLDLT ldlt;
    ldlt.DecomposeBand(Tridiagonal414().Band, 3, 2);
    // The pivots are 4, then 4 - 1 / 4 = 3.75, then 4 - 1 / 3.75, about 3.733. FactorEntry(i, j)
    // with i < j returns l(j, i), and BandPivot returns the reciprocal of the pivot.
    const double d3 = 4 - 1 / 3.75;
    EXPECT_DOUBLE_EQ(ldlt.FactorEntry(1, 1), 4);
    EXPECT_DOUBLE_EQ(ldlt.FactorEntry(2, 2), 3.75);
    EXPECT_DOUBLE_EQ(ldlt.FactorEntry(3, 3), d3);
    EXPECT_DOUBLE_EQ(ldlt.FactorEntry(1, 2), 0.25) << "l(2, 1)";
    EXPECT_DOUBLE_EQ(ldlt.FactorEntry(2, 3), 1 / 3.75) << "l(3, 2)";
    EXPECT_EQ(ldlt.FactorEntry(1, 3), 0) << "outside the envelope";
    EXPECT_DOUBLE_EQ(ldlt.BandPivot(1), 0.25);
    EXPECT_DOUBLE_EQ(ldlt.BandPivot(2), 1 / 3.75);
    EXPECT_DOUBLE_EQ(ldlt.BandPivot(3), 1 / d3);
}

TEST(Solvers, OneEquationAndADiagonalMatrixDivideByTheDiagonal) {
    const BandSystem one = Dense({{8}});
    BandSystem diagonal;
    diagonal.EquationCount = 4;
    diagonal.HalfBandWidth = 1;
    diagonal.Band.ReDim(4, 1);
    for (int i = 1; i <= 4; ++i) diagonal.Band(i, 1) = 2.0 * i;
    for (int option = 0; option <= 2; ++option) {
        EXPECT_DOUBLE_EQ(Solve(option, one, Vector({6}))(1), 0.75) << OptionName[option];
        const Array<double> x = Solve(option, diagonal, Vector({2, -4, 3, 8}));
        const double expected[] = {1, -1, 0.5, 1};
        for (int i = 1; i <= 4; ++i) EXPECT_DOUBLE_EQ(x(i), expected[i - 1]) << OptionName[option] << " x" << i;
    }
}

// ---- Known solutions of larger systems ---------------------------------------

struct SystemCase {
    std::string name;
    BandSystem system;
};

std::vector<SystemCase> SpdSystems() {
    std::vector<SystemCase> cases;
    cases.push_back({"2 equations, full band", RandomBandSystem(2, 2, 0, 1)});
    cases.push_back({"5 equations, full band", RandomBandSystem(5, 5, 0, 2)});
    cases.push_back({"16 equations", RandomBandSystem(16, 4, 0.3, 3)});
    cases.push_back({"17 equations", RandomBandSystem(17, 5, 0.3, 4)});
    // The width of 60 exceeds the 40 equations, so the loops have to be cut at row n as well as at
    // the band edge.
    cases.push_back({"40 equations, band wider than needed", RandomBandSystem(40, 60, 0.2, 5)});
    cases.push_back({"300 equations, sparse band", RandomBandSystem(300, 30, 0.8, 6)});
    cases.push_back({"thermal step, rows", ThermalStepSystem(RowByRowMesh(12, 9), 1)});
    cases.push_back({"thermal step, two blocks", ThermalStepSystem(TwoBlockMesh(6, 7, 10), 24)});
    cases.push_back({"thermal step, 3000 nodes in two blocks", ThermalStepSystem(TwoBlockMesh(24, 25, 59), 24)});
    return cases;
}

TEST(Solvers, AllThreeRecoverAKnownSolution) {
    for (const auto& c : SpdSystems()) {
        const int n = c.system.EquationCount;
        const Array<double> exact = KnownSolution(n);
        const Array<double> b = BandTimes(c.system, exact);
        for (int option = 0; option <= 2; ++option) {
            const Array<double> x = Solve(option, c.system, b);
            // ICCG stops at a residual of 1e-6 of the scaled right-hand side.
            const double tolerance = option == 2 ? 1e-5 : 1e-12;
            EXPECT_LE(RelativeError(x, exact, n), tolerance) << c.name << ", " << OptionName[option];
        }
    }
}

TEST(Solvers, AFactorServesFurtherRightHandSidesAndTheBandIsKept) {
    const BandSystem s = ThermalStepSystem(TwoBlockMesh(5, 6, 8), 6);
    const int n = s.EquationCount;
    const Array<double> exact = KnownSolution(n);
    Array<double> other = KnownSolution(n);
    for (int i = 1; i <= n; ++i) other(i) = 30 - other(i) * 0.5;
    const Array<double> b1 = BandTimes(s, exact);
    const Array<double> b2 = BandTimes(s, other);
    for (int option = 0; option <= 2; ++option) {
        EquationSolver kept(option);
        Array<double> band = s.Band;
        kept.Factor(band, n, s.HalfBandWidth);
        EXPECT_TRUE(band == s.Band) << OptionName[option] << " changed the band";
        Array<double> x1 = b1, x2 = b2;
        kept.Solve(x1);
        kept.Solve(x2);
        // The second solve must not feel the first: each result has to match, bit for bit, that of
        // a fresh solver given a single right-hand side.
        EXPECT_EQ(FirstDifference(x1, Solve(option, s, b1), n), 0) << OptionName[option];
        EXPECT_EQ(FirstDifference(x2, Solve(option, s, b2), n), 0) << OptionName[option];
        EXPECT_LE(RelativeError(x2, other, n), option == 2 ? 1e-5 : 1e-12) << OptionName[option];
    }
}

// ---- Same bits as the loops over the whole band ------------------------------

std::vector<SystemCase> EnvelopeSystems() {
    std::vector<SystemCase> cases;
    // Two-block numbering and random zeros make rows begin at different distances from the
    // diagonal, which is where envelope loops leave work out.
    cases.push_back({"two blocks", ThermalStepSystem(TwoBlockMesh(9, 10, 11), 24)});
    cases.push_back({"rows", ThermalStepSystem(RowByRowMesh(15, 12), 0.5)});
    cases.push_back({"random, half zeros", RandomBandSystem(200, 40, 0.5, 7)});
    cases.push_back({"random, mostly zeros", RandomBandSystem(150, 70, 0.95, 8)});
    return cases;
}

TEST(Solvers, EnvelopeLoopsGiveTheBitsOfTheWholeBandLoops) {
    for (const auto& c : EnvelopeSystems()) {
        const int n = c.system.EquationCount;
        const int w = c.system.HalfBandWidth;
        const Array<double> b = BandTimes(c.system, KnownSolution(n));

        Array<double> plain = b;
        PlainSolveBand(c.system.Band, plain, n, w);
        EXPECT_EQ(FirstDifference(Solve(0, c.system, b), plain, n), 0) << c.name << ", band Gauss";

        Array<double> factor = c.system.Band;
        Array<double> pivot;
        pivot.ReDim(n);
        PlainDecomposeBand(factor, pivot, n, w);
        plain = b;
        PlainSubstituteBand(factor, plain, pivot, n, w);
        // BandLDLT is used directly because the factor and pivots are compared too, not just the
        // solution.
        BandLDLT ldlt;
        ldlt.DecomposeBand(c.system.Band, n, w);
        Array<double> x = b;
        ldlt.SubstituteBand(x);
        EXPECT_EQ(FirstDifference(x, plain, n), 0) << c.name << ", band LDL^T";
        int pivotDiffers = 0, factorDiffers = 0;
        for (int i = 1; i <= n; ++i) {
            if (!SameBits(ldlt.BandPivot(i), pivot(i))) ++pivotDiffers;
            // Only entries that are non-zero in the reference count; FactorEntry gives 0 outside
            // the envelope.
            for (int j = i; j <= std::min(n, i + w - 1); ++j)
                if (!SameBits(ldlt.FactorEntry(i, j), factor(i, j - i + 1)) && factor(i, j - i + 1) != 0) ++factorDiffers;
        }
        EXPECT_EQ(pivotDiffers, 0) << c.name;
        EXPECT_EQ(factorDiffers, 0) << c.name;
    }
}

TEST(ICCG, IncompleteFactorGivesTheBitsOfTheRowByRowSearch) {
    for (const auto& c : EnvelopeSystems()) {
        ICCG iccg;
        iccg.Prepare(c.system.Band, c.system.EquationCount, c.system.HalfBandWidth);
        std::vector<double> F, D;
        // The reference starts from iccg.Matrix(), which Prepare has already scaled, so both
        // factors are formed from the same numbers.
        PlainIncompleteFactor(iccg.Matrix(), c.system.HalfBandWidth, F, D);
        ASSERT_EQ(F.size(), iccg.ICFactor().size()) << c.name;
        // The whole vectors are compared, so the unused position 0 must be 0.0 in both.
        EXPECT_EQ(std::memcmp(F.data(), iccg.ICFactor().data(), F.size() * sizeof(double)), 0) << c.name;
        ASSERT_EQ(D.size(), iccg.ICDiag().size()) << c.name;
        EXPECT_EQ(std::memcmp(D.data(), iccg.ICDiag().data(), D.size() * sizeof(double)), 0) << c.name;
    }
}

// ---- Compressed rows and the iterations ---------------------------------------

TEST(BandToCSR, KeepsTheNonZeroLowerTriangleRowByRow) {
    // Row 8 of the lower triangle stores columns 3, 5 and 8 only.
    BandSystem s;
    s.EquationCount = 8;
    s.HalfBandWidth = 6;
    s.Band.ReDim(8, 6);
    for (int i = 1; i <= 8; ++i) s.Band(i, 1) = 10;
    // An entry a(i, j) goes to band column j - i + 1: for a(3, 8) that is 6, the last one.
    s.Band(3, 6) = -1;  // a(3, 8)
    s.Band(5, 4) = -2;  // a(5, 8)
    s.Band(1, 2) = -3;  // a(1, 2)
    const CsrMatrix m = BandToCSR(s.Band, 8, 6);
    EXPECT_EQ(m.CsrCount, 8 + 3);
    // The extra pointer past the last row lets row 8 find its end by the same rule as the others.
    EXPECT_EQ(m.CsrRowPtr[9], m.CsrCount + 1);
    const int t5 = m.FindCSRIndex(8, 5);
    ASSERT_GT(t5, 0);
    EXPECT_EQ(m.CsrColumn[t5], 5);
    EXPECT_EQ(m.CsrValue[t5], -2);
    EXPECT_EQ(m.FindCSRIndex(8, 4), 0) << "stops at column 5";
    EXPECT_EQ(m.FindCSRIndex(8, 9), 0) << "stops at the diagonal";
    EXPECT_EQ(m.DiagonalPosition(8), m.FindCSRIndex(8, 8));
    EXPECT_EQ(m.CsrColumn[m.CsrRowPtr[8]], 3);
    EXPECT_EQ(m.FindCSRIndex(2, 1), m.CsrRowPtr[2]);
    // a(2, 7) needs band column 7 - 2 + 1 = 6, so it lies inside the band and is missing only
    // because it is zero.
    EXPECT_EQ(m.FindCSRIndex(7, 2), 0) << "a zero inside the band is not stored";
}

TEST(ICCG, IterationLimitIsAThirdButAtLeastNForSmallSystems) {
    struct Case {
        int n, limit;
    } cases[] = {{1, 1}, {5, 5}, {16, 16}, {17, 17}, {50, 50}, {151, 50}, {152, 51}, {300, 100}, {3000, 1000}};
    // A third of 50 would be 17, fewer than n for a small system, so 50 stays 50; 151 / 3 = 50.33
    // rounds to 50 and 152 / 3 = 50.67 to 51.
    for (const auto& c : cases) EXPECT_EQ(ICCG::IterationLimit(c.n), c.limit) << c.n << " equations";
}

TEST(ICCG, AnExactlyZeroResidualEndsTheSolveAtOnce) {
    // With a diagonal matrix the preconditioner is exact: one step leaves
    // no residual at all.
    BandSystem s;
    s.EquationCount = 30;
    s.HalfBandWidth = 3;
    s.Band.ReDim(30, 3);
    for (int i = 1; i <= 30; ++i) s.Band(i, 1) = 1.5 + i;
    ICCG iccg;
    iccg.Prepare(s.Band, 30, 3);
    Array<double> x = BandTimes(s, KnownSolution(30));
    // One iteration is fewer than FirstConvergenceTest: the zero residual ends the solve without
    // waiting for the tolerance test.
    EXPECT_EQ(iccg.SolveICCG(x), 1);
    EXPECT_LE(RelativeError(x, KnownSolution(30), 30), 1e-12);
}

TEST(ICCG, ConvergenceIsTestedFromTheSixthIterationOrTheNthOfASmallerSystem) {
    // Well-conditioned systems whose residual meets the tolerance after one
    // or two steps: stopping there leaves the solution about 1e-6 off.
    struct Case {
        int n, w;
        double zeroShare;
        unsigned seed;
        int fewest;
    } cases[] = {{40, 5, 0.3, 3, 6}, {200, 12, 0.2, 5, 6}, {3, 3, 0.0, 7, 3}, {5, 5, 0.0, 8, 5}};
    // fewest is the smaller of 6 and n, so the system of 3 equations may stop after 3 iterations.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        const BandSystem s = RandomBandSystem(c.n, c.w, c.zeroShare, c.seed);
        ICCG iccg;
        iccg.Prepare(s.Band, c.n, c.w);
        Array<double> x = BandTimes(s, KnownSolution(c.n));
        EXPECT_GE(iccg.SolveICCG(x), c.fewest);
        // The bound is tighter than the error of about 1e-6 that an early stop leaves, so it
        // confirms the effect of the extra iterations.
        EXPECT_LE(RelativeError(x, KnownSolution(c.n), c.n), 1e-7);
    }
}

TEST(ICCG, AZeroRightHandSideHasTheZeroSolution) {
    const BandSystem s = RandomBandSystem(20, 4, 0.2, 9);
    ICCG iccg;
    iccg.Prepare(s.Band, 20, 4);
    Array<double> x;
    x.ReDim(20);
    // ReDim leaves x zero, so the residual is zero before the first step and no iteration is
    // counted.
    EXPECT_EQ(iccg.SolveICCG(x), 0);
    for (int i = 1; i <= 20; ++i) EXPECT_TRUE(SameBits(x(i), 0.0)) << i;
}

TEST(ICCG, ASlowSystemEndsWithTheNonConvergenceMessage) {
    // A line of 300 nodes, odd nodes numbered first: no odd node touches
    // another, so the incomplete factor is a mere diagonal and the
    // iterations need about n / 2 = 150 steps, past the limit of 100.
    const int n = 300;
    BandSystem s;
    s.EquationCount = n;
    // Neighbours 1 and 2 on the line become equations 1 and 151, the widest gap of 150, and the
    // diagonal adds one.
    s.HalfBandWidth = n / 2 + 1;
    s.Band.ReDim(n, s.HalfBandWidth);
    auto equation = [&](int k) { return k % 2 == 1 ? (k + 1) / 2 : n / 2 + k / 2; };
    for (int k = 1; k <= n; ++k) s.Band(equation(k), 1) = 2;
    for (int k = 1; k < n; ++k) BandEntry(s.Band, equation(k), equation(k + 1)) = -1;
    ICCG iccg;
    iccg.Prepare(s.Band, n, s.HalfBandWidth);
    Array<double> x = BandTimes(s, KnownSolution(n));
    try {
        iccg.SolveICCG(x);
        FAIL() << "converged";
    } catch (const SolverError& e) {
        EXPECT_EQ(e.Failure(), SolverFailure::NotConverged);
        EXPECT_EQ(e.Text(), "ソルバー計算が収束しません！");
        EXPECT_EQ(e.Title(), "計算エラ－");
    }
}

// ---- Failures ------------------------------------------------------------------

TEST(Solvers, ABadPivotIsASolverErrorNamingTheEquation) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        BandSystem system;
        SolverFailure failure[3];  // band Gauss, band LDL^T, ICCG
        int equation;
    } cases[] = {
        {"singular", Dense({{1, 1}, {1, 1}}),
         {SolverFailure::ZeroPivot, SolverFailure::ZeroPivot, SolverFailure::ZeroPivot}, 2},
        {"zero diagonal", Dense({{1, 0}, {0, 0}}),
         {SolverFailure::ZeroPivot, SolverFailure::ZeroPivot, SolverFailure::ZeroPivot}, 2},
        {"negative diagonal", Dense({{1, 0}, {0, -2}}),
         {SolverFailure::NegativePivot, SolverFailure::NegativePivot, SolverFailure::NegativePivot}, 2},
        {"not a number", Dense({{1, 0}, {0, nan}}),
         {SolverFailure::NotFinite, SolverFailure::NotFinite, SolverFailure::NotFinite}, 2},
    };
    for (const auto& c : cases) {
        for (int option = 0; option <= 2; ++option) {
            try {
                EquationSolver solver(option);
                // The error has to come from Factor, before a right-hand side exists. In the
                // singular system the second pivot is 1 - 1 * 1 / 1 = 0.
                solver.Factor(c.system.Band, c.system.EquationCount, c.system.HalfBandWidth);
                ADD_FAILURE() << c.name << ", " << OptionName[option] << ": no error";
            } catch (const SolverError& e) {
                EXPECT_EQ(e.Failure(), c.failure[option]) << c.name << ", " << OptionName[option];
                EXPECT_EQ(e.Equation(), c.equation) << c.name << ", " << OptionName[option];
                EXPECT_EQ(e.Title(), "計算エラ－");
            }
        }
    }
}

TEST(Solvers, AnIndefiniteMatrixNeverGivesANumber) {
    // d(2) = 1 - 4 < 0: the direct solvers refuse the pivot; the
    // conjugate gradients find p^T A p < 0 at once and say so.
    const BandSystem s = Dense({{1, 2}, {2, 1}});
    for (int option = 0; option <= 2; ++option) {
        Array<double> x = Vector({1, 0});
        try {
            EquationSolver solver(option);
            solver.Factor(s.Band, 2, 2);
            // The second pivot of the incomplete factor is 1 - 2 * 2 = -3, which is not zero, so
            // Prepare accepts it and ICCG fails only here.
            solver.Solve(x);
            ADD_FAILURE() << OptionName[option] << " solved " << x(1) << ", " << x(2);
        } catch (const SolverError& e) {
            EXPECT_EQ(e.Failure(), option == 2 ? SolverFailure::NotConverged : SolverFailure::NegativePivot)
                << OptionName[option];
        }
    }
}

TEST(Solvers, ARightHandSideThatIsNotANumberIsRefused) {
    const BandSystem s = Tridiagonal414();
    for (int option = 0; option <= 2; ++option) {
        try {
            Solve(option, s, Vector({5, std::numeric_limits<double>::infinity(), 5}));
            ADD_FAILURE() << OptionName[option];
        } catch (const SolverError& e) {
            EXPECT_EQ(e.Failure(), SolverFailure::NotFinite) << OptionName[option];
            // An infinite value spreads to other equations during a solve, so which one is named
            // is left open.
            EXPECT_GE(e.Equation(), 1) << OptionName[option];
        }
    }
}

TEST(Solvers, TheZeroPivotMessageIsShownOnceWithItsEquation) {
    // The incomplete factor of the scaled matrix (1 1; 1 1) has pivot
    // 1 - 1 = 0 in row 2.
    const BandSystem s = Dense({{4, 2}, {2, 1}});
    ScriptedPlatform platform;
    // Scaling by 1 / 2 and 1 / 1 turns the off-diagonal 2 into 2 * 0.5 * 1 = 1. The trap catches
    // the error, shows its message on the scripted platform and returns false.
    const bool done = RunWithRunTimeErrorTrap(platform, [&] { Solve(2, s, Vector({1, 1})); });
    EXPECT_FALSE(done);
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(platform.Messages[0].Text, "０で割りました！\r方程式番号 = 2");
    EXPECT_EQ(platform.Messages[0].Title, "計算エラ－");
    EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Exclamation);
}

TEST(BandLDLT, TheEquationBarCountsEveryEquation) {
    struct Case {
        const char* name;
        BandSystem system;
    } cases[] = {{"one equation", Dense({{3}})}, {"two blocks", ThermalStepSystem(TwoBlockMesh(3, 4, 5), 24)}};
    for (const auto& c : cases) {
        ScriptedPlatform platform;
        BandLDLT ldlt;
        ldlt.DecomposeBand(c.system.Band, c.system.EquationCount, c.system.HalfBandWidth,
                           EquationBar(platform.Progress()));
        const int n = c.system.EquationCount;
        // The bar gets maximum n and n - 1 updates, the last one at n: the two-block mesh has 4 *
        // 6 + 4 * 6 = 48 nodes, so 47 updates.
        EXPECT_EQ(platform.ProgressLog.Max[ProgressBarKind::Equation], n) << c.name;
        EXPECT_EQ(platform.ProgressLog.Updates[ProgressBarKind::Equation], n - 1) << c.name;
        // A single equation causes no update, so there is no last value to check.
        if (n > 1) {
            EXPECT_EQ(platform.ProgressLog.Value[ProgressBarKind::Equation], n) << c.name;
        }
        EXPECT_EQ(platform.ProgressLog.Updates.count(ProgressBarKind::Time), 0u) << c.name;
    }
}

}  // namespace
