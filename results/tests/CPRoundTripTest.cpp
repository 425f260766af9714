// The CP method's result files, as its analysis writes them, read by the
// result and time-history windows' readers: every value comes back to the
// digits it was printed with, at the step and node it belongs to.
#include "cpmethod/CPMethodAnalysis.h"
#include "cpmethod/tests/CPProjectFiles.h"
#include "history/HistoryData.h"
#include "platform/Files.h"
#include "platform/NumberScanner.h"
#include "platform/testing/ScriptedPlatform.h"
#include "platform/testing/TempFolder.h"
#include "results/ResultView.h"
#include "results/tests/ResultFixtures.h"
#include "stress/tests/StressProjectFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

using namespace cp_files;
using result_files::Capacities;

// A value as a ".cst" node line prints it: three significant digits.
double Printed(double v) {
    // Going through text gives the very rounding a reader meets: 1.2345 becomes "1.23E+00" and
    // comes back as 1.23.
    char text[32];
    std::snprintf(text, sizeof text, "%.2E", v);
    return std::strtod(text, nullptr);
}

// Two decimals, as ".cmx" prints an extreme and its day.
double TwoDecimals(double v) {
    // 12.3456 becomes "12.35" and comes back as 12.35.
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return std::strtod(text, nullptr);
}

// What the run held in memory at one CP step, unrounded. The vectors are as long as the model was
// at that step: 12 nodes in steps 1 to 3, 20 afterwards.
struct Step {
    std::vector<double> Stress, Strength, Crack;  // node n at [n - 1]
    double Day = 0;
};

// Lift 1: two rows of three elements (12 nodes); lift 2: two more rows (20
// nodes).  Three CP steps in lift 1, four in lift 2, temperatures falling.
class CPRoundTripTest : public ::testing::Test {
protected:
    // Writes the input files, runs the analysis on them and keeps its unrounded values, so that
    // the test can compare them with what the readers find in the files.
    void SetUp() override {
        base = (temp.Path() / "dam").string();
        Section s;
        // Nodes are numbered from 1 along each row, four to a row, rows from the bottom: 5 x 4 =
        // 20 nodes.
        for (int r = 0; r <= 4; ++r)
            for (int c = 0; c <= 3; ++c) s.Node.push_back({500.0 * c, 400.0 * r});
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c) {
                // The element's lower left node; the others follow counter-clockwise. Row 1,
                // column 2 gives 4 + 2 + 1 = 7 and the nodes 7, 8, 12, 11.
                const int ll = 4 * r + c + 1;
                Element e;
                e.Node = {ll, ll + 1, ll + 5, ll + 4};
                e.Lift = r < 2 ? 1 : 2;
                e.Fc91 = 30;
                e.Coef = {4.5, 0.95, 0.44, 0.5, 4700, 0.5};
                s.Elements.push_back(e);
            }
        // The 3 + 4 = 7 steps fix the length of the inputs below: eight hours, for steps 0 to 7,
        // and seven temperature records.
        s.LiftSteps = {3, 4};
        std::vector<double> hours;
        for (int k = 0; k <= 7; ++k) hours.push_back(24.0 * k);
        std::vector<std::vector<double>> dT;
        for (int k = 1; k <= 7; ++k) {
            std::vector<double> record;
            // A record holds one value per node placed by then. Each step lies 1 degree below the
            // one before: node 1 goes from 1.9 at step 1 to -4.1 at step 7.
            for (int n = 1; n <= (k <= 3 ? 12 : 20); ++n) record.push_back(3.0 - k - 0.1 * n);
            dT.push_back(record);
        }
        Write(".cpm", Cpm(s));
        Write(".csp", Csp(hours));
        Write(".cdt", Cdt(dT));
        Write(".rnm", Rnm({{0.5, 0.4, 0.6}, {0.3, 0.4, 0.6}}));
        Write(".wc1", stress_files::Wc1({0.73, 0.73, 0.73, 0.865, 1.0, 1.0, 1.0}));

        CPMethodRun run(base, progress);
        // The observer has to be in place before Run, since the node values are gathered step by
        // step while the model grows.
        run.SetStepObserver([&](const CPMethodRun& r) {
            Step st;
            st.Day = r.Inputs().StepTime(r.StepNo()) / 24;
            for (int n = 1; n <= r.Model().NodeCount; ++n) {
                st.Stress.push_back(r.NodeStress()(n));
                st.Strength.push_back(r.NodeTensileStrength()(n));
                st.Crack.push_back(r.NodeCrackIndex()(n));
            }
            steps.push_back(std::move(st));
        });
        run.Run();
        // Taken after Run, when the extremes cover all steps, and kept in the fixture because the
        // run ends with SetUp.
        extremes = run.Extremes();
    }

    void Write(const std::string& ext, const std::string& text) const {
        std::ofstream(base + ext, std::ios::binary) << text;
    }

    TempFolder temp{"cpround"};
    ScriptedProgress progress;
    std::string base;
    std::vector<Step> steps;
    NodeExtremes extremes;
};

TEST_F(CPRoundTripTest, ResultAndHistoryReadersGetBackWhatTheRunWrote) {
    // A fatal check, because the loops below index steps by k - 1 up to 7.
    ASSERT_EQ(steps.size(), 7u);
    const std::string cst = ReadWholeFile(base + ".cst");
    ResultView stress, crack;
    {
        // Each reading gets its own scanner, so that it starts at the beginning of the text; the
        // flag selects whether the stresses or the crack indices are wanted.
        NumberScanner in(cst, base + ".cst");
        ReadCPMStress(in, Capacities(), true, stress);
    }
    {
        NumberScanner in(cst, base + ".cst");
        ReadCPMStress(in, Capacities(), false, crack);
    }
    // The time-history window keeps the table of its word only.
    const char* const words[] = {"CPMStress", "CPMTensileStrength", "CPMCrackIndex"};
    HistoryData history[3];
    for (int w = 0; w < 3; ++w) {
        // The word must be set before the reading, which picks the table to keep by it.
        history[w].HistoryMode = words[w];
        NumberScanner in(cst, base + ".cst");
        ReadCPMStressData(in, Capacities(), history[w]);
    }

    EXPECT_EQ(stress.StepCount, 7);
    EXPECT_EQ(stress.NodeCount, 20);
    // Column 1 counts the steps of the lift alone (3, then 4), while columns 2 and 3 count the
    // nodes and elements of the whole model up to that lift (12 and 6, then 20 and 12).
    EXPECT_EQ(stress.CPLiftTable(1, 1), 3);
    EXPECT_EQ(stress.CPLiftTable(1, 2), 12);
    EXPECT_EQ(stress.CPLiftTable(1, 3), 6);
    EXPECT_EQ(stress.CPLiftTable(2, 1), 4);
    EXPECT_EQ(stress.CPLiftTable(2, 2), 20);
    EXPECT_EQ(stress.CPLiftTable(2, 3), 12);
    for (int k = 1; k <= 7; ++k) {
        const Step& st = steps[static_cast<std::size_t>(k - 1)];
        EXPECT_DOUBLE_EQ(stress.StepDay(k), Printed(st.Day)) << "step " << k;
        EXPECT_DOUBLE_EQ(history[0].StepDay(k), Printed(st.Day)) << "step " << k;
        for (int n = 1; n <= static_cast<int>(st.Stress.size()); ++n) {
            const std::size_t i = static_cast<std::size_t>(n - 1);
            SCOPED_TRACE("step " + std::to_string(k) + " node " + std::to_string(n));
            // The view's tables hold floats, so the expected number is narrowed too; 0.1 as a
            // double would not equal 0.1 as a float. The history tables below are compared as
            // doubles.
            EXPECT_EQ(stress.NodeStress.At(n, k), static_cast<float>(Printed(st.Stress[i])));
            EXPECT_EQ(crack.NodeCrackIndex.At(n, k), static_cast<float>(Printed(st.Crack[i])));
            EXPECT_EQ(history[0].Value(n, k), Printed(st.Stress[i]));
            EXPECT_EQ(history[1].Value(n, k), Printed(st.Strength[i]));
            EXPECT_EQ(history[2].Value(n, k), Printed(st.Crack[i]));
        }
    }

    const std::string cmx = ReadWholeFile(base + ".cmx");
    ResultView max;
    NumberScanner in(cmx, base + ".cmx");
    ReadMaxStress(in, Capacities(), max);
    EXPECT_EQ(max.MaxListNodeCount, 20);
    EXPECT_EQ(max.MaxListElementCount, 12);
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE("node " + std::to_string(n));
        // Column 1 is the extreme and column 2 its day, both printed with two decimals.
        EXPECT_DOUBLE_EQ(max.MaxStressNode(n, 1), TwoDecimals(extremes.MaxStressHist(n, 1)));
        EXPECT_DOUBLE_EQ(max.MaxStressNode(n, 2), TwoDecimals(extremes.MaxStressHist(n, 2)));
        EXPECT_DOUBLE_EQ(max.MinCrackNode(n, 1), TwoDecimals(extremes.MinCrackIndexHist(n, 1)));
        EXPECT_DOUBLE_EQ(max.MinCrackNode(n, 2), TwoDecimals(extremes.MinCrackIndexHist(n, 2)));
    }
}

}  // namespace
