/*
 * Runs the CP stress analysis on small meshes written to a temporary folder and compares the node
 * values and result files with figures worked by hand. The fixture writes the section, hours,
 * increments and restraint files; a test adds .yg1 for table concrete and .wc1 for formula
 * concrete. Run copies the state of each step through an observer, and the tests then read .cst
 * and .cmx back from disk. The refusal tests start from a complete project with old results in
 * place, spoil an input, and check that those results survive.
 */
#include "cpmethod/CPMethodAnalysis.h"

#include "cpmethod/tests/CPProjectFiles.h"
#include "platform/Files.h"
#include "platform/testing/ScriptedPlatform.h"
#include "platform/testing/TempFolder.h"
#include "project/ProgramData.h"
#include "stress/tests/StressProjectFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using cp_files::Cdt;
using cp_files::Cpm;
using cp_files::Csp;
using cp_files::Element;
using cp_files::Rnm;
using cp_files::Section;
using stress_files::Wc1;
using stress_files::Yg;

// The coefficients a..f. At age t the strength is t / (a + b t) x Fc91; the tensile strength is
// 0.44 times its square root, and E is 4700 times its square root before correction.
constexpr std::array<double, 6> kOrdinaryCement{4.5, 0.95, 0.44, 0.5, 4700, 0.5};
// Factors on E for young concrete. The hand-worked values below use 0.73 at ages of one and two
// days and 0.865 at four days.
constexpr std::array<double, 7> kDefaultCorrection{0.73, 0.73, 0.73, 0.865, 1.0, 1.0, 1.0};

// Strength and coefficients stay at the defaults of Element, because E and the tensile strength of
// this concrete are read from .yg1, one row per CP step.
Element TableConcrete(std::array<int, 4> corners, int lift = 1, int table = 1) {
    Element e;
    e.Node = corners;
    e.Lift = lift;
    e.Code = table;
    return e;
}

Element FormulaConcrete(std::array<int, 4> corners, int lift = 1) {
    Element e;
    e.Node = corners;
    e.Lift = lift;
    e.Fc91 = 30;
    e.Coef = kOrdinaryCement;
    return e;
}

// One 1000 x 1000 mm element; nodes counter-clockwise from the origin.
Section Square(int steps) {
    Section s;
    s.Node = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
    s.Elements = {TableConcrete({1, 2, 3, 4})};
    s.LiftSteps = {steps};
    return s;
}

// The square with a second one on top in lift 2 (nodes 5, 6 at y = 2000).
Section Column(int steps1, int steps2) {
    Section s = Square(steps1);
    s.Node.push_back({1000, 2000});
    s.Node.push_back({0, 2000});
    // Nodes 4 and 3, the top edge of the square, become the bottom edge here, which keeps the
    // corners counter-clockwise. The two lifts share these nodes.
    s.Elements.push_back(TableConcrete({4, 3, 5, 6}, 2));
    s.LiftSteps.push_back(steps2);
    return s;
}

std::vector<std::array<double, 2>> Rows(int steps, double E, double ft) {
    return std::vector<std::array<double, 2>>(static_cast<std::size_t>(steps), {E, ft});
}

// One value more than there are steps, since the starting hour is included: two steps give 0, 24,
// 48. Step k lies between entries k - 1 and k.
std::vector<double> Hours(int steps, double every = 24) {
    std::vector<double> hours;
    for (int k = 0; k <= steps; ++k) hours.push_back(every * k);
    return hours;
}

// A copy of what the run holds after one step. The vectors have the length of the current lift's
// model, so they grow when a new lift enters.
struct StepState {
    int Lift = 0, Step = 0;
    double Bending = 0, Curvature = 0;
    std::vector<double> Stress, E, Ft;  // node n at [n - 1]
};

class CPRunTest : public ::testing::Test {
public:
    void SetUp() override { base = (temp_.Path() / "dam").string(); }

    void Write(const std::string& ext, const std::string& text) const {
        // Binary mode keeps the line ends exactly as given. The stream is a temporary, so the file
        // is closed before the next statement can read it.
        std::ofstream(base + ext, std::ios::binary) << text;
    }
    std::string Read(const std::string& ext) const { return ReadWholeFile(base + ext); }
    void WriteProject(const Section& s, const std::vector<double>& hours, const std::vector<std::vector<double>>& dT,
                      const std::vector<std::array<double, 3>>& restraint) const {
        Write(".cpm", Cpm(s));
        Write(".csp", Csp(hours));
        Write(".cdt", Cdt(dT));
        Write(".rnm", Rnm(restraint));
    }

    std::vector<StepState> Run() {
        std::vector<StepState> states;
        CPMethodRun run(base, progress);
        // The observer has to be set before Run is called. It copies the values out, because the
        // run goes on working after each call and is gone when this function returns.
        run.SetStepObserver([&](const CPMethodRun& r) {
            StepState st;
            st.Lift = r.Lift();
            st.Step = r.StepNo();
            st.Bending = r.BendingCoefficient();
            st.Curvature = r.Curvature();
            // The run counts nodes from 1 and the vectors from 0, so node 3 is found at Stress[2].
            for (int n = 1; n <= r.Model().NodeCount; ++n) {
                st.Stress.push_back(r.NodeStress()(n));
                st.E.push_back(r.NodeE()(n));
                st.Ft.push_back(r.NodeTensileStrength()(n));
            }
            states.push_back(std::move(st));
        });
        run.Run();
        return states;
    }

    std::vector<std::string> Lines(const std::string& ext) const {
        std::istringstream in(Read(ext));
        std::vector<std::string> lines;
        // Lines are split at the line feed only, so the carriage return stays at the end of each
        // and the expected strings carry it too.
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    std::string base;
    ScriptedProgress progress;
    TempFolder temp_{"cprun"};
};

TEST_F(CPRunTest, UniformIncrementsAreRestrainedByRN) {
    // E 20000, alpha 1e-5, RN 0.5: +10 °C gives -0.5 x 20000 x 1e-4 = -1,
    // then -20 °C gives +2 on top: +1 with the crack index 2 / 1.
    WriteProject(Square(2), Hours(2), {{10, 10, 10, 10}, {-20, -20, -20, -20}}, {{0.5, 0.5, 0.5}});
    Write(".yg1", Yg(Rows(2, 20000, 2.0)));
    const std::vector<StepState> states = Run();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_NEAR(states[0].Stress[2], -1, 1e-12);
    EXPECT_NEAR(states[1].Stress[2], 1, 1e-12);
    // The head gives lifts, steps and nodes, and the lift line its steps, nodes and elements. Each
    // step line gives the time in days, then every node its stress, tensile strength and crack
    // index. In step 1 the nodes are compressed and get the index 20 instead of a ratio.
    EXPECT_EQ(Read(".cst"),
              "    1    2    4\r\n"
              "    2    4    1\r\n"
              "    1  1.00E+00\r\n"
              "    1 -1.00E+00  2.00E+00  2.00E+01\r\n"
              "    2 -1.00E+00  2.00E+00  2.00E+01\r\n"
              "    3 -1.00E+00  2.00E+00  2.00E+01\r\n"
              "    4 -1.00E+00  2.00E+00  2.00E+01\r\n"
              "    2  2.00E+00\r\n"
              "    1  1.00E+00  2.00E+00  2.00E+00\r\n"
              "    2  1.00E+00  2.00E+00  2.00E+00\r\n"
              "    3  1.00E+00  2.00E+00  2.00E+00\r\n"
              "    4  1.00E+00  2.00E+00  2.00E+00\r\n");
    const std::vector<std::string> cmx = Lines(".cmx");
    ASSERT_EQ(cmx.size(), 5u);
    EXPECT_EQ(cmx[0], " 4             1 \r") << "the element count starts in column 15";
    // Node 3 has its largest stress, 1.00, on day 2 and its smallest crack index, 2.00, also on
    // day 2.
    EXPECT_EQ(cmx[3], "       3      1.00      2.00      2.00      2.00\r");
    EXPECT_EQ(progress.Max[ProgressBarKind::Time], 2);
    EXPECT_EQ(progress.Value[ProgressBarKind::Time], 2);
    EXPECT_FALSE(progress.Visible);
    EXPECT_FALSE(std::filesystem::exists(base + ".wc1")) << "no formula element: no correction file is needed";
}

TEST_F(CPRunTest, GradientIsRestrainedByRMAboutTheCentroid) {
    // 0 °C at the bottom, 10 °C at the top: e0 = 5e-5, phi = 1e-7 per mm, no
    // internal stress; the external one is 0.5 + 0.001 (y - 500).
    WriteProject(Square(1), Hours(1), {{0, 0, 10, 10}}, {{0.5, 0.5, 0.5}});
    Write(".yg1", Yg(Rows(1, 20000, 2.0)));
    const std::vector<StepState> states = Run();
    ASSERT_EQ(states.size(), 1u);
    EXPECT_NEAR(states[0].Curvature, 1e-7, 1e-20);
    // The external stress at y = 0 is 0.5 - 0.5 = 0 and at y = 1000 it is 0.5 + 0.5 = 1, in
    // compression because the section is heated.
    const double expected[4] = {0, 0, -1, -1};
    for (int n = 0; n < 4; ++n) EXPECT_NEAR(states[0].Stress[n], expected[n], 1e-12) << "node " << n + 1;
    EXPECT_NE(Read(".cst").find("    3 -1.00E+00  2.00E+00  2.00E+01\r\n"), std::string::npos);
}

TEST_F(CPRunTest, BendingCoefficientSwitchesAtTheFirstTurnOfTheCurvatureInEachLift) {
    // dT = g (y - yG): phi = alpha g, no axial strain, and the top node of a
    // lift-1 step moves by -E RM alpha g 500 = -100 RM g.
    const struct {
        const char* name;
        std::vector<double> lift2Signs;
        std::vector<double> bending;
    } cases[] = {
        {"lift 2 starts on the same side", {1, -1, 1}, {0.2, 0.2, 0.8, 0.8, 0.8, 0.3, 0.9, 0.9}},
        {"lift 2 starts turned", {-1, 1, 1}, {0.2, 0.2, 0.8, 0.8, 0.8, 0.9, 0.9, 0.9}},
    };
    // The curvature turns at step 3 and turns back at step 4. The coefficient goes from 0.2 to 0.8
    // at the first turn and stays there, since only the first turn in a lift counts.
    const std::vector<double> lift1Signs = {1, 1, -1, 1, 1};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<double>> dT;
        // The centroid of the square is at y = 500, so the increments are -500 g at the bottom
        // nodes and 500 g at the top ones.
        for (double g : lift1Signs) dT.push_back({-500 * g, -500 * g, 500 * g, 500 * g});
        // With both lifts the centroid moves up to y = 1000, so the shared nodes 3 and 4 get no
        // increment. A new lift starts from its own first coefficient: on the same side it takes
        // 0.3 and changes at its second step, but if its first step is already turned it takes 0.9
        // at once.
        for (double g : c.lift2Signs) dT.push_back({-1000 * g, -1000 * g, 0, 0, 1000 * g, 1000 * g});
        WriteProject(Column(5, 3), Hours(8), dT, {{0.5, 0.2, 0.8}, {0.4, 0.3, 0.9}});
        Write(".yg1", Yg(Rows(8, 20000, 2.0)));
        const std::vector<StepState> states = Run();
        ASSERT_EQ(states.size(), 8u);
        double top = 0;
        for (std::size_t k = 0; k < states.size(); ++k) {
            EXPECT_EQ(states[k].Bending, c.bending[k]) << "step " << k + 1;
            if (k < 5) {
                // Stress adds up over the steps: -20, then -40, then +80 for the turned step,
                // which leaves +40. Only lift 1 is followed, because the distance of 500 to the
                // centroid holds only there.
                top += -100 * c.bending[k] * lift1Signs[k];
                EXPECT_NEAR(states[k].Stress[2], top, 1e-9) << "step " << k + 1;
            }
        }
        EXPECT_EQ(states[5].Lift, 2);
    }
}

TEST_F(CPRunTest, StressResultsOfTwoLiftsRunOnOverTheSteps) {
    // Three elements across; lift 1 two rows (12 nodes, 6 elements), lift 2
    // two more (20 nodes, 12 elements), numbered row by row.
    Section s;
    for (int r = 0; r <= 4; ++r)
        for (int c = 0; c <= 3; ++c) s.Node.push_back({500.0 * c, 400.0 * r});
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            // The lower left node of the element in row r and column c, with four nodes to a row.
            // For r = 1 and c = 2 it is 7, and the corners are 7, 8, 12, 11.
            const int ll = 4 * r + c + 1;
            s.Elements.push_back(FormulaConcrete({ll, ll + 1, ll + 5, ll + 4}, r < 2 ? 1 : 2));
        }
    s.LiftSteps = {3, 4};
    std::vector<std::vector<double>> dT;
    // Each record must have one value per node of its lift's model: 12 for the three steps of lift
    // 1, then 20.
    for (int k = 1; k <= 7; ++k) dT.push_back(std::vector<double>(k <= 3 ? 12 : 20, 2.0 - k));
    WriteProject(s, Hours(7), dT, {{0.5, 0.4, 0.6}, {0.3, 0.4, 0.6}});
    Write(".wc1", Wc1(kDefaultCorrection));
    const std::vector<StepState> states = Run();
    ASSERT_EQ(states.size(), 7u);

    // At the first step of lift 2 (day 4) its concrete is one day old; the
    // top row of lift 1 is four days old and the stiffer.
    const double young1 = 0.73 * 4700 * std::sqrt(1 / (4.5 + 0.95) * 30);
    const double young4 = 0.865 * 4700 * std::sqrt(4 / (4.5 + 0.95 * 4) * 30);
    // Node 20 is in the top row and belongs to lift 2 alone. Node 9 below is on the joint between
    // the lifts and takes the larger E, that of the older concrete.
    EXPECT_NEAR(states[3].E[19], young1, 1e-9);
    EXPECT_NEAR(states[3].E[8], young4, 1e-9);
    EXPECT_NEAR(states[3].Ft[19], 0.44 * std::sqrt(1 / (4.5 + 0.95) * 30), 1e-12);

    const std::vector<std::string> lines = Lines(".cst");
    // One head line, then for each lift a lift line and, for each step, a step line plus one line
    // per node: 3 x 13 for lift 1 and 4 x 21 for lift 2.
    ASSERT_EQ(lines.size(), 1u + 1 + 3 * 13 + 1 + 4 * 21);
    EXPECT_EQ(lines[0], "    2    7   20\r");
    EXPECT_EQ(lines[1], "    3   12    6\r");
    std::size_t at = 2;
    for (int k = 1; k <= 7; ++k) {
        // The line of lift 2 stands before step 4 and must be passed over here, or each later
        // position would be one line short.
        if (k == 4) {
            EXPECT_EQ(lines[at++], "    4   20   12\r");
        }
        const int nodes = k <= 3 ? 12 : 20;
        EXPECT_EQ(lines[at].substr(0, 5), FormatRight(k, "###", 5)) << "step " << k;
        // The last line of the block must carry the number of the last node, which shows that no
        // node line is missing or extra. The step numbers run from 1 to 7 without starting again
        // in lift 2.
        EXPECT_EQ(lines[at + nodes].substr(0, 5), FormatRight(nodes, "###", 5)) << "step " << k;
        at += 1 + nodes;
    }
}

TEST_F(CPRunTest, NodeTakesTheLargerModulusAndStrengthOfItsElements) {
    // A formula element (E 8049.763, ft 1.032322 at one day) beside a table
    // element (E 50000, ft 0.5): the shared nodes 2 and 5 take 50000 and 1.032322.
    Section s;
    s.Node = {{0, 0}, {1000, 0}, {2000, 0}, {0, 1000}, {1000, 1000}, {2000, 1000}};
    s.Elements = {FormulaConcrete({1, 2, 5, 4}), TableConcrete({2, 3, 6, 5})};
    s.LiftSteps = {1};
    WriteProject(s, Hours(1), {{1, 1, 1, 1, 1, 1}}, {{0.5, 0.5, 0.5}});
    Write(".wc1", Wc1(kDefaultCorrection));
    Write(".yg1", Yg(Rows(1, 50000, 0.5)));
    const std::vector<StepState> states = Run();
    ASSERT_EQ(states.size(), 1u);
    // The larger modulus and the larger strength are chosen separately, so a shared node can take
    // E from the table element and the tensile strength from the formula element.
    const double E[6] = {8049.763, 50000, 50000, 8049.763, 50000, 50000};
    const double ft[6] = {1.032322, 1.032322, 0.5, 1.032322, 1.032322, 0.5};
    for (int n = 0; n < 6; ++n) {
        EXPECT_NEAR(states[0].E[n], E[n], 5e-4) << "node " << n + 1;
        EXPECT_NEAR(states[0].Ft[n], ft[n], 5e-7) << "node " << n + 1;
    }
}

TEST_F(CPRunTest, CompressedNodeKeepsItsStartingExtremes) {
    WriteProject(Square(3), Hours(3), {{5, 5, 5, 5}, {5, 5, 5, 5}, {5, 5, 5, 5}}, {{0.5, 0.5, 0.5}});
    Write(".yg1", Yg(Rows(3, 20000, 2.0)));
    Run();
    const std::vector<std::string> cst = Lines(".cst");
    for (std::size_t i : {3u, 8u, 13u}) EXPECT_EQ(cst[i].substr(25), "  2.00E+01\r") << cst[i];
    // The extremes start at stress 0 and index 10, both on day 0. Compression never exceeds 0, and
    // its index of 20 is not below 10, so neither start value is replaced.
    EXPECT_EQ(Lines(".cmx")[1], "       1      0.00      0.00     10.00      0.00\r");
}

TEST_F(CPRunTest, ExtremesGoOnFromTheTwoDecimalsOfTheLiftBefore) {
    // Lift 1 reaches 1.004 on day 1 (written 1.00); lift 2 lowers it by
    // 0.001 to 1.003, above the 1.00 it goes on from: a new maximum on day 2.
    WriteProject(Column(1, 1), Hours(2), {{-10.04, -10.04, -10.04, -10.04}, {0.01, 0.01, 0.01, 0.01, 0.01, 0.01}},
                 {{0.5, 0.5, 0.5}, {0.5, 0.5, 0.5}});
    Write(".yg1", Yg(Rows(2, 20000, 2.0)));
    const std::vector<StepState> states = Run();
    EXPECT_NEAR(states[1].Stress[0], 1.003, 1e-12);
    // The largest stress and its day come first, then the smallest index and its day. The stress
    // 1.003 beats the carried 1.00 and moves to day 2. The index 2 / 1.003 = 1.994 is not below
    // the carried 1.99, so that stays on day 1.
    EXPECT_EQ(Lines(".cmx")[1], "       1      1.00      2.00      1.99      1.00\r");
}

// Lifts placed on one day: the first lift's only CP step has no length.
// Both squares of formula concrete enter at CP step 2, one day old; uniform
// increments on a section of one modulus are restrained by RN alone:
// -RN E alpha dT a step, E of the age the step gives.
TEST_F(CPRunTest, LiftsPlacedOnOneDayEnterAtTheFirstStepThatTakesTime) {
    Section s = Column(1, 2);
    // Column supplies the nodes and steps with table concrete; both elements are replaced so that
    // age decides E and strength, and no .yg1 is needed.
    s.Elements = {FormulaConcrete({1, 2, 3, 4}), FormulaConcrete({4, 3, 5, 6}, 2)};
    // The first two hours are equal, which gives step 1 no length. Its increments must be 0, as a
    // run with other values there is refused.
    WriteProject(s, {0, 0, 24, 48}, {{0, 0, 0, 0}, std::vector<double>(6, 10), std::vector<double>(6, -20)},
                 {{0.5, 0.5, 0.5}, {0.5, 0.5, 0.5}});
    Write(".wc1", Wc1(kDefaultCorrection));
    const std::vector<StepState> states = Run();
    ASSERT_EQ(states.size(), 3u);
    const auto young = [](double t) { return 0.73 * 4700 * std::sqrt(t / (4.5 + 0.95 * t) * 30); };
    const auto tensile = [](double t) { return 0.44 * std::sqrt(t / (4.5 + 0.95 * t) * 30); };
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(states[0].Stress[n], 0) << "node " << n + 1;
        EXPECT_EQ(states[0].Ft[n], 0) << "concrete of no age, node " << n + 1;
    }
    // Heating by 10 gives compression with the E of day 1. Cooling by 20 adds tension with the
    // larger E of day 2, so the stress ends above 0.
    const double afterHeat = -0.5 * young(1) * 1e-5 * 10, afterCool = afterHeat + 0.5 * young(2) * 1e-5 * 20;
    for (int n = 0; n < 6; ++n) {
        EXPECT_NEAR(states[1].Stress[n], afterHeat, 1e-12) << "node " << n + 1;
        EXPECT_NEAR(states[1].Ft[n], tensile(1), 1e-12) << "node " << n + 1;
        EXPECT_NEAR(states[2].Stress[n], afterCool, 1e-12) << "node " << n + 1;
    }
    const std::vector<std::string> cst = Lines(".cst");
    // Step 1 is written although it has no length: lift 1 takes five lines for its single step,
    // and lift 2 seven lines for each of two steps.
    ASSERT_EQ(cst.size(), 1u + 1 + 5 + 1 + 2 * 7);
    EXPECT_EQ(cst[2], "    1  0.00E+00\r");
    // With stress and tensile strength both 0 no ratio is formed, and the index written is 20.
    EXPECT_EQ(cst[3], "    1  0.00E+00  0.00E+00  2.00E+01\r");
}

// A lift placed on the day of the one before has a step of no length: no
// plane is fitted there, so the first step of the next lift judges the turn
// of its curvature against the last step that took time.
TEST_F(CPRunTest, AStepOfNoLengthLeavesTheTurnOfTheCurvatureToTheStepsAround) {
    Section s = Column(2, 1);
    s.Node.push_back({1000, 3000});
    s.Node.push_back({0, 3000});
    // The third lift stands on the edge of nodes 6 and 5, so these come first and the corners stay
    // counter-clockwise.
    s.Elements.push_back(TableConcrete({6, 5, 7, 8}, 3));
    s.LiftSteps.push_back(2);
    std::vector<std::vector<double>> dT;
    for (double g : {1.0, 1.0}) dT.push_back({-500 * g, -500 * g, 500 * g, 500 * g});
    dT.push_back(std::vector<double>(6, 0));
    // All three lifts have their centroid at y = 1500, so the increments there are g times -1500,
    // -500, 500 and 1500 from the bottom up. The first of these steps is turned against lift 1.
    for (double g : {-1.0, 1.0}) dT.push_back({-1500 * g, -1500 * g, -500 * g, -500 * g, 500 * g, 500 * g, 1500 * g, 1500 * g});
    WriteProject(s, {0, 24, 48, 48, 72, 96}, dT, {{0.5, 0.2, 0.8}, {0.5, 0.2, 0.8}, {0.4, 0.3, 0.9}});
    Write(".yg1", Yg(Rows(5, 20000, 2.0)));
    const std::vector<StepState> states = Run();
    ASSERT_EQ(states.size(), 5u);
    EXPECT_EQ(states[2].Lift, 2);
    // The step of no length changes no stress; lift 2's nodes start at none.
    EXPECT_EQ(states[2].Stress, (std::vector<double>{40, 40, -40, -40, 0, 0}));
    // The step between hours 48 and 48 leaves the four nodes of lift 1 exactly as they were, so
    // equality is tested without a tolerance.
    EXPECT_EQ(std::vector<double>(states[2].Stress.begin(), states[2].Stress.begin() + 4), states[1].Stress);
    EXPECT_EQ(states[3].Lift, 3);
    EXPECT_NEAR(states[3].Curvature, -1e-5, 1e-18) << "alpha times the gradient";
    EXPECT_EQ(states[3].Bending, 0.9) << "turned against the last step of lift 1";
    // The curvature turns back in this step, but the lift has already had its turn and keeps the
    // second coefficient.
    EXPECT_EQ(states[4].Bending, 0.9);
}

// ---- Refusals and failures ----------------------------------------------------------

constexpr const char* kOldResult = "an earlier run\r\n";

// Two lifts of two steps: a formula element below, a table element above.
class CPRefusalTest : public CPRunTest {
public:
    // Formula concrete below and table concrete above make the project need both .wc1 and .yg1, so
    // every input file can be spoiled or removed in turn.
    void SetUp() override {
        CPRunTest::SetUp();
        good = Column(2, 2);
        good.Elements[0] = FormulaConcrete({1, 2, 3, 4});
        // One record per CP step: four values for each step of lift 1 and six for each step of
        // lift 2, matching the nodes of their models.
        dT = {{4, 4, 4, 4}, {2, 2, 2, 2}, {-1, -1, -1, -1, -1, -1}, {-2, -2, -2, -2, -2, -2}};
        WriteGood();
    }
    // Writes every input from good and dT and puts the old result text back. Tests that loop over
    // cases call it each time, so a file spoiled or removed by one case does not reach the next.
    void WriteGood() {
        WriteProject(good, Hours(4), dT, {{0.5, 0.5, 0.5}, {0.5, 0.5, 0.5}});
        Write(".wc1", Wc1(kDefaultCorrection));
        Write(".yg1", Yg(Rows(4, 20000, 2.0)));
        Write(".cst", kOldResult);
        Write(".cmx", kOldResult);
    }
    // The old results must still be there word for word, and no file with the extension .part may
    // be left in the folder.
    void ExpectResultsUntouched() const {
        EXPECT_EQ(Read(".cst"), kOldResult);
        EXPECT_EQ(Read(".cmx"), kOldResult);
        for (const auto& entry : std::filesystem::directory_iterator(temp_.Path()))
            EXPECT_NE(entry.path().extension(), ".part") << entry.path();
    }

    Section good;
    std::vector<std::vector<double>> dT;
};

// The text with the first place of `part` replaced.
std::string Replaced(std::string text, const std::string& part, const std::string& by) {
    const std::size_t at = text.find(part);
    // Reports a text that does not contain the part, which would otherwise be used unchanged and
    // make the test examine the good file.
    EXPECT_NE(at, std::string::npos) << part;
    return at == std::string::npos ? text : text.replace(at, part.size(), by);
}

TEST_F(CPRefusalTest, InputsTheRunCannotComputeAreRefusedBeforeItStarts) {
    // Gives the .cpm text of a changed copy of the good section. The copy keeps one case's change
    // out of the others.
    const auto section = [this](auto change) {
        Section s = good;
        change(s);
        return Cpm(s);
    };
    std::vector<std::vector<double>> longRecord = dT;
    // Record 3 belongs to lift 2, whose model has six nodes, so four values no longer fit.
    longRecord[2].resize(4);
    std::vector<std::array<double, 2>> noStrength = Rows(4, 20000, 2.0);
    // The third row is step 3, the first in which the table element of lift 2 takes part, so the
    // message names element 2 and step 3.
    noStrength[2][1] = 0;
    struct Case {
        const char* name;
        std::string extension, text, message;
    } cases[] = {
        {"material code above ten", ".cpm", section([](Section& s) { s.Elements[1].Code = 11; }),
         "第 2 リフトの要素 2 の材料番号 11 は使えません"},
        {"formula element never given a strength", ".cpm",
         section([](Section& s) { s.Elements[0].Coef = {}; }), "第 1 リフトの要素 1 に強度が設定されていません"},
        {"empty strength box", ".cpm", section([](Section& s) { s.Elements[0].Fc91 = 0; }),
         "第 1 リフトの要素 1 のヤング係数 0 が、ＣＰステップ 1"},
        {"later lift numbered first", ".cpm", section([](Section& s) {
             std::swap(s.Elements[0], s.Elements[1]);
         }),
         "第 1 リフトの要素 1 は第 2 リフトの要素です"},
        {"restraint of fewer lifts", ".rnm", Rnm({{0.5, 0.5, 0.5}}), "外部拘束係数(.rnm)のリフト数 1"},
        // Edited by hand: letters are named by line and field, never read
        // as 0 or 1, and a coefficient held to the range of its box.
        {"restraint typed 0.5B", ".rnm", " 2 \r\n .5  .5  .5\r\n .5  0.5B  .5\r\n",
         "dam.rnm の 3 行目「曲げ拘束係数 RM1」が「0.5B」です。-0.1 から 2.0 の数値でなければなりません。\r"
         "外部拘束係数を入力しなおしてください。"},
        {"restraint of 1e10 lifts", ".rnm", " 1e10 \r\n .5  .5  .5\r\n .5  .5  .5\r\n",
         "dam.rnm の 1 行目「リフト数」が「1e10」です。0 から 20 の整数でなければなりません。"},
        {"restraint left empty", ".rnm", " 2 \r\n .5 , , .5\r\n .5  .5  .5\r\n",
         "dam.rnm の 2 行目「曲げ拘束係数 RM1」が「」です。"},
        {"restraint beyond its box", ".rnm", " 2 \r\n .5  .5  .5\r\n .5  2.5  .5\r\n",
         "dam.rnm の 3 行目「曲げ拘束係数 RM1」が「2.5」です。-0.1 から 2.0 の数値でなければなりません。"},
        {"steps of another cut-out", ".csp", Csp(Hours(5)), "ステップ数が合いません"},
        {"hours that go back", ".csp", Csp({0, 24, 12, 72, 96}),
         "dam.csp の 4 行目「経過時間」が「12.0」です。前のステップの経過時間以上の数値でなければなりません。"},
        {"an increment at a step of no length", ".csp", Csp({0, 24, 48, 48, 96}),
         "ＣＰステップ 3 は長さ 0 のステップ（48 時間）ですが、3 番目の記録の温度増分が 0 ではありません。"},
        {"increments cut short", ".cdt", Cdt({dT[0], dT[1], dT[2]}), "記録が 3 個しかありません"},
        {"increment record of another length", ".cdt", Cdt(longRecord),
         "3 番目の記録の温度増分の数が、第 2 リフトの節点数 6 と合いません"},
        {"increments out of step", ".cdt", Cdt({dT[0], dT[1]}, 1) + Cdt({dT[2], dT[3]}, 4),
         "3 番目の記録のステップ 4 が、前の記録に続いていません"},
        {"more increments than steps", ".cdt", Cdt({dT[0], dT[1], dT[2], dT[3], dT[3]}), "より多くの記録"},
        {"lift count 1e10", ".cpm", "1e10" + Cpm(good).substr(Cpm(good).find_first_of("\r\n")),
         "dam.cpm の 1 行目「リフト数」が「1e10」です。0 から 20 の整数でなければなりません。\r"
         "ＣＰ法の強度設定をやりなおしてください。"},
        {"table of another step count", ".yg1", Yg(Rows(5, 20000, 2.0)), ".yg1 の行数 5 が、解析のステップ数 4 と違います"},
        {"table without tensile strength", ".yg1", Yg(noStrength), "第 2 リフトの要素 2 の引張強度 0 が、ＣＰステップ 3"},
    };
    // Each case replaces a single file of a good project. The message must contain both the
    // general opening and the particular cause, and the test goes on to the next case after a
    // failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteGood();
        Write(c.extension, c.text);
        try {
            Run();
            ADD_FAILURE() << "not refused";
        } catch (const UserMessageError& e) {
            EXPECT_NE(e.Text().find("ＣＰ法の温度応力解析を始められません。"), std::string::npos) << e.Text();
            EXPECT_NE(e.Text().find(c.message), std::string::npos) << e.Text();
        }
        ExpectResultsUntouched();
        // The refusal comes before the progress window has been shown even once.
        EXPECT_EQ(progress.ShowCount, 0);
    }
}

// An increment edited by hand is one whole number, never its leading
// digits.  The check before the run reads the layout of the records only
// (reading every value twice would slow every run for a file a hand seldom
// touches): "999x" stops the run where it reads it, naming the file, the
// line and the text, and the earlier results stay.
TEST_F(CPRefusalTest, AnIncrementThatIsNoNumberStopsTheRunWhereItIsRead) {
    Write(".cdt", Replaced(Cdt(dT), "   2.000", "    999x"));
    try {
        Run();
        ADD_FAILURE() << "not stopped";
    } catch (const UserMessageError& e) {
        EXPECT_EQ(e.Text(), "第 1 リフトのＣＰステップ 2 で、dam.cdt の 4 行目の「999x」が数値ではありません。"
                            "\rＣＰ法の領域を選択しなおし、強度設定からやりなおしてください。\r計算を中止しました。");
    }
    ExpectResultsUntouched();
}

// Each input of the run saved again by a spreadsheet, with a byte-order mark
// before it and empty rows behind it: the run reads it as written.
TEST_F(CPRefusalTest, InputsSavedByASpreadsheetRunAsWritten) {
    ScriptedPlatform platform;
    ProgramData Data;
    Data.ProjectBase = base;
    // A run on the untouched inputs gives the results to compare with. They are read before the
    // loop, because WriteGood puts the old text over them.
    CPMethodAnalysis(Data, platform);
    const std::string cst = Read(".cst"), cmx = Read(".cmx");
    for (const char* extension : {".cpm", ".csp", ".cdt", ".rnm", ".wc1", ".yg1"}) {
        SCOPED_TRACE(extension);
        WriteGood();
        // The three bytes in front are the UTF-8 byte-order mark, and the two rows of commas
        // behind are what empty cells leave. Everything between is the file as first written.
        Write(extension, "\xEF\xBB\xBF" + Read(extension) + ",,,,\r\n,,,,\r\n");
        // Without this the completion message of the earlier run would still be in the list, and
        // the comparison with a single message would not hold.
        platform.Messages.clear();
        CPMethodAnalysis(Data, platform);
        EXPECT_EQ(platform.MessageTexts(), std::vector<std::string>{"計算終了"});
        EXPECT_TRUE(Read(".cst") == cst);
        EXPECT_TRUE(Read(".cmx") == cmx);
    }
}

TEST_F(CPRefusalTest, MissingInputFilesAreNamed) {
    for (const char* missing : {".cpm", ".csp", ".cdt", ".rnm", ".wc1", ".yg1"}) {
        SCOPED_TRACE(missing);
        WriteGood();
        // WriteGood has just restored the file removed in the pass before, so exactly one is
        // missing and the message must give its full path.
        std::filesystem::remove(base + missing);
        try {
            Run();
            ADD_FAILURE() << "not refused";
        } catch (const UserMessageError& e) {
            EXPECT_NE(e.Text().find("ファイルが見つかりません。\r" + base + missing), std::string::npos) << e.Text();
        }
        ExpectResultsUntouched();
    }
}

TEST_F(CPRefusalTest, FailuresDuringTheRunEndItNamingLiftAndStep) {
    const struct {
        const char* name;
        // Each case changes the section or the increments of the running test and writes the
        // project again. These inputs pass the checks before the run and go wrong only in the
        // computation.
        std::function<void(CPRefusalTest&)> arrange;
        const char* message;
    } cases[] = {
        {"flat element",
         [](CPRefusalTest& t) {
             // With all six nodes on one line the elements have no area, so the sum of E x A is 0
             // and no axial strain can be formed.
             t.good.Node = {{0, 0}, {1000, 0}, {2000, 0}, {3000, 0}, {4000, 0}, {5000, 0}};
             t.WriteGood();
         },
         "第 1 リフトのＣＰステップ 1 で、断面のヤング係数と面積の積の和（Σ E A）が 0 になりました。"},
        {"overflow",
         [](CPRefusalTest& t) {
             // alpha dT E A = 1e300 x 20000 x 250000 is beyond the largest number.
             t.dT[3] = std::vector<double>(6, 1e305);
             t.WriteGood();
         },
         "第 2 リフトのＣＰステップ 4 で、断面の軸ひずみ・図心・曲率が有限の数になりません。"},
        {"a stress beyond what .cmx holds",
         [](CPRefusalTest& t) {
             // At step 1 the lower element has E of about 8050, so the stress is 0.5 x 8050 x 1e-5
             // x 1e9, about 4.0e7. That is above the 9999999.99 that can be written.
             for (auto& step : t.dT) std::fill(step.begin(), step.end(), -1e9);
             t.WriteGood();
         },
         "第 1 リフトのＣＰステップ 1 で、節点 1 の応力 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Called again for each case because the one before has changed good or dT. WriteGood
        // alone would write those changed values once more.
        SetUp();
        c.arrange(*this);
        ScriptedPlatform platform;
        ProgramData Data;
        Data.ProjectBase = base;
        try {
            // The error reaches the caller, who has to show it. The platform itself gets no
            // message.
            CPMethodAnalysis(Data, platform);
            ADD_FAILURE() << "not failed";
        } catch (const UserMessageError& e) {
            EXPECT_NE(e.Text().find(c.message), std::string::npos) << e.Text();
            EXPECT_NE(e.Text().find("計算を中止しました。"), std::string::npos) << e.Text();
            // Only the stress case has this second part, the permitted range; the stress value
            // between the two parts is left unchecked.
            if (c.message == std::string("第 1 リフトのＣＰステップ 1 で、節点 1 の応力 ")) {
                EXPECT_NE(e.Text().find(" が、結果ファイルに書ける範囲（-999999.99～9999999.99）を越えます。"), std::string::npos)
                    << e.Text();
            }
        }
        EXPECT_TRUE(platform.Messages.empty()) << "no 計算終了";
        EXPECT_EQ(platform.ProgressLog.ShowCount, 1);
        // The progress window was shown once and must be closed once, even when the run ends with
        // an exception.
        EXPECT_EQ(platform.ProgressLog.CloseCount, 1);
        ExpectResultsUntouched();
    }
}

TEST_F(CPRefusalTest, FinishedRunReplacesTheResultsAndSaysSo) {
    ScriptedPlatform platform;
    ProgramData Data;
    Data.ProjectBase = base;
    CPMethodAnalysis(Data, platform);
    EXPECT_EQ(platform.MessageTexts(), std::vector<std::string>{"計算終了"});
    EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::None);
    EXPECT_EQ(platform.Messages[0].Title, "");
    // The time bar covers the steps of both lifts, 2 + 2 = 4, and has reached its end when the run
    // is finished.
    EXPECT_EQ(platform.ProgressLog.Max[ProgressBarKind::Time], 4);
    EXPECT_EQ(platform.ProgressLog.Value[ProgressBarKind::Time], 4);
    EXPECT_FALSE(platform.ProgressLog.Visible);
    // Two steps of five lines for lift 1 and two of seven for lift 2, plus the head and two lift
    // lines, make 27. The old one-line result is gone.
    EXPECT_EQ(Lines(".cst").size(), 1u + 1 + 2 * 5 + 1 + 2 * 7);
    // One head line and one line for each of the six nodes of the last lift's model.
    EXPECT_EQ(Lines(".cmx").size(), 7u);
}

}  // namespace
