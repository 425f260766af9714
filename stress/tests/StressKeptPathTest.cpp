// The kept path of the stress run (geometry and stiffness once per stage,
// the factor kept while no modulus changes) against the plain path that
// works everything out afresh at every step: every result file byte for
// byte and every total bit for bit, with each solver, on two-lift projects.
#include "stress/StressAnalysis.h"

#include "StressProjectFiles.h"
#include "StressTestSupport.h"
#include "platform/testing/ScriptedPlatform.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

namespace {

using namespace stress_files;

// Two element rows per lift on a ground row of fixed modulus, three columns,
// the inner nodes pushed off the grid; the ground held at its foot.  Lift 1
// of concrete by the formulas (or of direct-input table 1), lift 2 of
// table 2.
Model TwoLifts(bool formulas) {
    Model m;
    m.LiftCount = 2;
    const int columns = 3, rows = 5;  // ground, two rows of lift 1, two of lift 2
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c) {
            const bool inner = r > 0 && r < rows && c > 0 && c < columns;
            m.Node.push_back({1000.0 * c + (inner ? 37.0 * r : 0), 600.0 * r + (inner ? 21.0 * c : 0)});
        }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const int ll = r * (columns + 1) + c + 1;
            Element e;
            e.Node = {ll, ll + 1, ll + columns + 2, ll + columns + 1};
            e.Lift = r == 0 ? 0 : r <= 2 ? 1 : 2;
            e.Material = {30, 0.2, 0, 1e-5};
            if (r == 0) {
                e.Code = -1;
                e.Material[0] = 25000;
            } else if (r <= 2 && formulas) {
                e.Code = 0;
                e.Coef = {4.5, 0.95, 0.44, 0.5, 4700, 0.5};
            } else {
                e.Code = r <= 2 ? 1 : 2;
            }
            m.Elements.push_back(e);
        }
    for (int c = 0; c <= columns; ++c) m.Support.push_back({c + 1, c == 0 ? 1 : 0, 1});
    return m;
}

class StressKeptPathTest : public ::testing::Test {
protected:
    struct Result {
        std::string Files;
        std::vector<std::uint64_t> Totals;  // every step's stresses and displacements, as bits
        int Factors = 0;
    };

    Result Run(int solver, bool plain) {
        Result r;
        StressRun run(project.Base(), solver, progress);
        run.SetPlain(plain);
        run.SetStepObserver([&](const StressRun& s) {
            for (const Array<double>* a : {&s.GpStressTotal(), &s.GpStrainTotal(), &s.ElementDispTotal()})
                for (std::size_t i = 0; i < a->Size(); ++i) r.Totals.push_back(std::bit_cast<std::uint64_t>(a->Data()[i]));
        });
        run.Run();
        r.Factors = run.FactorCount();
        for (const char* extension : {".sot", ".sre", ".sra", ".dis", ".fem", ".fmx"})
            r.Files += std::string(extension) + "\n" + FileText(project.Base() + extension);
        return r;
    }

    // The project with increments that vary from node to node, the
    // correction factors and the tables.
    void WriteProject(const Model& m, const Schedule& s, const std::vector<double>& dT,
                      const std::vector<std::vector<std::array<double, 2>>>& tables) const {
        WriteFileText(project.Base() + ".sdt", Sdt(m));
        WriteFileText(project.Base() + ".stp", Stp(m, s));
        std::vector<std::vector<double>> increments;
        for (int k = 1; k <= s.StepCount(); ++k) {
            std::vector<double> record;
            for (int n = 1; n <= m.StageNodes(s.LiftOfStep(k)); ++n) record.push_back(dT[k - 1] * (1 + 0.05 * (n % 7)));
            increments.push_back(record);
        }
        WriteFileText(project.Base() + ".del", Del(s, increments));
        WriteFileText(project.Base() + ".wc1", Wc1({0.73, 0.73, 0.73, 0.865, 1.0, 1.0, 1.0}));
        for (std::size_t t = 0; t < tables.size(); ++t)
            if (!tables[t].empty()) WriteFileText(project.Base() + ".yg" + std::to_string(t + 1), Yg(tables[t]));
    }

    // Both paths with every solver: the same files and totals; the plain
    // path factors `plainFactors` times, the kept one `keptFactors` times
    // (at most as often as the plain one when not given).
    void ExpectPathsAgree(int plainFactors, int keptFactors = -1) {
        for (int solver = 0; solver <= 2; ++solver) {
            const Result plain = Run(solver, true);
            const Result kept = Run(solver, false);
            EXPECT_TRUE(plain.Files == kept.Files) << "solver " << solver;
            EXPECT_TRUE(plain.Totals == kept.Totals) << "solver " << solver;
            EXPECT_EQ(plain.Factors, plainFactors) << "solver " << solver;
            if (keptFactors >= 0) {
                EXPECT_EQ(kept.Factors, keptFactors) << "solver " << solver;
            } else {
                EXPECT_LE(kept.Factors, plain.Factors) << "solver " << solver;
            }
        }
    }

    TempProject project;
    ScriptedProgress progress;
};

TEST_F(StressKeptPathTest, TwoLiftProjectsWriteTheSameBytesWithEverySolver) {
    const Schedule s{{0, 4}, {0, 24, 48, 72, 96, 120, 168, 240, 336, 480}};
    const std::vector<double> dT = {14, 9, -3, -6, 11, 4, -8, -5, -2};
    // Table 1 holds its modulus from step 2 to 4 and from step 6 on, table 2
    // from step 7 on: steps where no modulus changes keep the factor.
    const std::vector<std::array<double, 2>> table1 = {{4000, 0.6}, {9000, 1.1}, {9000, 1.3}, {9000, 1.4}, {12000, 1.6},
                                                       {15000, 1.8}, {15000, 1.9}, {15000, 2.0}, {15000, 2.1}};
    const std::vector<std::array<double, 2>> table2 = {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {3000, 0.5},
                                                       {7000, 0.9}, {11000, 1.2}, {11000, 1.3}, {11000, 1.4}};
    struct Case {
        const char* name;
        bool formulas;
        int maxKeptFactors;
    };
    for (const Case& c : {Case{"formulas and tables", true, 9}, Case{"tables", false, 5}}) {
        SCOPED_TRACE(c.name);
        WriteProject(TwoLifts(c.formulas), s, dT, {table1, table2});
        ExpectPathsAgree(s.StepCount(), c.maxKeptFactors);
    }
}

// The upper row of the two-lift project a lift of its own, placed on the
// day of the one below: its placing gives a step of no length, which forms
// and factors nothing on either path, and the paths still agree.
TEST_F(StressKeptPathTest, AStepOfNoLengthFactorsNothingAndWritesTheSameBytes) {
    Model m = TwoLifts(true);
    m.LiftCount = 3;
    for (int e = 13; e <= 15; ++e) m.Elements[e - 1].Lift = 3;
    const Schedule s{{0, 4, 5}, {0, 24, 48, 72, 96, 96, 168, 240, 336, 480}};
    const std::vector<double> dT = {14, 9, -3, -6, 0, 4, -8, -5, -2};
    WriteProject(m, s, dT, {{}, std::vector<std::array<double, 2>>(9, {11000, 1.4})});
    ExpectPathsAgree(s.StepCount() - 1);
}

}  // namespace
