#include "stress/StressAnalysis.h"

#include "StressProjectFiles.h"
#include "StressTestSupport.h"
#include "numerics/SolverError.h"
#include "platform/RunTime.h"
#include "platform/testing/ScriptedPlatform.h"
#include "project/ProgramData.h"
#include "project/RunRecord.h"
#include "platform/NumberScanner.h"
#include "results/GaussStress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>

namespace {

using namespace stress_files;

// Concrete by the strength formulas: fc'(91) = 30 N/mm2, nu = 0.2,
// alpha = 1e-5 /°C, a = 4.5, b = 0.95, c = 0.44, d = 0.5, e = 4700, f = 0.5.
constexpr double kNu = 0.2;
constexpr double kAlpha = 1e-5;
constexpr std::array<double, 7> kCorrection{0.73, 0.73, 0.73, 0.865, 1.0, 1.0, 1.0};

Element Concrete(std::array<int, 4> nodes, int lift) {
    Element e;
    e.Node = nodes;
    e.Lift = lift;
    e.Code = 0;
    e.Material = {30, kNu, 0, kAlpha};
    e.Coef = {4.5, 0.95, 0.44, 0.5, 4700, 0.5};
    return e;
}

Element FixedModulus(std::array<int, 4> nodes, int lift, double E, double nu = kNu) {
    Element e;
    e.Node = nodes;
    e.Lift = lift;
    e.Code = -1;
    e.Material = {E, nu, 0, kAlpha};
    return e;
}

Element FromTable(std::array<int, 4> nodes, int lift, int table, double nu = kNu) {
    Element e;
    e.Node = nodes;
    e.Lift = lift;
    e.Code = table;
    e.Material = {0, nu, 0, kAlpha};
    return e;
}

// The formulas worked by hand: compressive strength, correction factor
// (linear between whole days, held below 1 and above 7 days), modulus and
// tensile strength at an age of t days.
double HandStrength(double t) { return t / (4.5 + 0.95 * t) * 30; }
double HandCorrection(double t) {
    if (t <= 1) return kCorrection[0];
    if (t >= 7) return kCorrection[6];
    const int i = static_cast<int>(t);
    return kCorrection[i - 1] + (t - i) * (kCorrection[i] - kCorrection[i - 1]);
}
double HandYoung(double t) { return HandCorrection(t) * 4700 * std::sqrt(HandStrength(t)); }
double HandTensile(double t) { return 0.44 * std::sqrt(HandStrength(t)); }

// A 3 x 3 patch on 3000 x 2400 mm whose four inner nodes are pushed off the
// grid, one lift of concrete, every boundary node held both ways.
Model RestrainedPatch() {
    Model m;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) m.Node.push_back({1000.0 * col, 800.0 * row});
    m.Node[5] = {1130, 720};
    m.Node[6] = {1900, 870};
    m.Node[9] = {1050, 1710};
    m.Node[10] = {2080, 1540};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const int ll = 4 * row + col + 1;
            m.Elements.push_back(Concrete({ll, ll + 1, ll + 5, ll + 4}, 1));
        }
    for (int n = 1; n <= 16; ++n)
        if (n != 6 && n != 7 && n != 10 && n != 11) m.Support.push_back({n, 1, 1});
    return m;
}

// What a step left, copied out of the run.
struct StepState {
    int Step = 0, Lift = 0;
    double Day = 0;
    Array<double> Stress, Strain, Disp, NodeStress, NodeTensile, NodeCrack;
};

class StressRunTest : public ::testing::Test {
protected:
    void Write(const std::string& extension, const std::string& text) { WriteFileText(project.Base() + extension, text); }
    std::string Read(const std::string& extension) const { return FileText(project.Base() + extension); }
    bool Exists(const std::string& extension) const { return std::filesystem::exists(project.Base() + extension); }

    void WriteProject(const Model& m, const Schedule& s, const std::vector<double>& dT) {
        Write(".sdt", Sdt(m));
        Write(".stp", Stp(m, s));
        Write(".del", UniformDel(m, s, dT));
        Write(".wc1", Wc1(kCorrection));
    }

    std::vector<StepState> Run(int solver) {
        std::vector<StepState> states;
        StressRun run(project.Base(), solver, progress);
        run.SetStepObserver([&](const StressRun& r) {
            states.push_back({r.CurrentStep(), r.Lift(), r.Day(), r.GpStressTotal(), r.GpStrainTotal(), r.ElementDispTotal(),
                              r.NodeStress(), r.NodeTensileStrength(), r.NodeCrackIndex()});
        });
        run.Run();
        return states;
    }

    // The lines of a result file, without their CR LF.
    std::vector<std::string> Lines(const std::string& extension) const {
        std::vector<std::string> lines;
        const std::string text = Read(extension);
        std::size_t start = 0;
        for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(text.substr(start, end - start));
        EXPECT_EQ(start, text.size()) << extension << ": every line ends with CR LF";
        return lines;
    }

    // The numbers of one line.
    static std::vector<double> Numbers(const std::string& line) {
        std::istringstream in(line);
        std::vector<double> values;
        for (double v; in >> v;) values.push_back(v);
        return values;
    }

    TempProject project;
    ScriptedProgress progress;
};

const char* const kSolverName[] = {"band Gauss", "band LDL^T", "ICCG"};

TEST_F(StressRunTest, RestrainedPatchHeatedThenCooledShowsTheRestrainedStressOfEachAge) {
    const Model m = RestrainedPatch();
    const Schedule s{{0}, {0, 12, 36, 84, 168, 336, 672}};  // ages 0.5, 1.5, 3.5, 7, 14 and 28 days
    const std::vector<double> dT = {15, 10, 5, -8, -12, -6};
    WriteProject(m, s, dT);

    for (int solver = 0; solver <= 2; ++solver) {
        SCOPED_TRACE(kSolverName[solver]);
        const std::vector<StepState> states = Run(solver);
        ASSERT_EQ(states.size(), dT.size());

        // Held all round, every point takes -E alpha dT / (1 - 2 nu) of
        // each step in x, y and z, with the modulus of that step's age.
        double sigma = 0, maxStress = 0, maxDay = 0, minIndex = 10, minDay = 0;
        for (std::size_t i = 0; i < dT.size(); ++i) {
            const StepState& st = states[i];
            const double t = s.Hour[i + 1] / 24;
            sigma += -HandYoung(t) * kAlpha * dT[i] / (1 - 2 * kNu);
            EXPECT_EQ(st.Step, static_cast<int>(i) + 1);
            EXPECT_DOUBLE_EQ(st.Day, t);
            for (int e = 1; e <= 9; ++e) {
                for (int p = 1; p <= 9; ++p) {
                    EXPECT_NEAR(st.Stress(1, p, e), sigma, 1e-9) << "step " << st.Step << " element " << e << " point " << p;
                    EXPECT_NEAR(st.Stress(2, p, e), sigma, 1e-9);
                    EXPECT_NEAR(st.Stress(3, p, e), 0, 1e-9);
                    EXPECT_NEAR(st.Stress(4, p, e), sigma, 1e-9);
                }
                for (int k = 1; k <= 4; ++k)
                    for (int d = 1; d <= 2; ++d) EXPECT_NEAR(st.Disp(d, k, e), 0, 1e-12);
            }
            const double stress = std::max(sigma, 0.0);
            const double index = sigma > 0 ? HandTensile(t) / sigma : 20;
            for (int n = 1; n <= 16; ++n) {
                EXPECT_NEAR(st.NodeStress(n), stress, 1e-9) << "step " << st.Step << " node " << n;
                EXPECT_NEAR(st.NodeTensile(n), HandTensile(t), 1e-12);
                EXPECT_NEAR(st.NodeCrack(n), index, 1e-9);
            }
            if (stress > maxStress) maxStress = stress, maxDay = t;
            if (index < minIndex) minIndex = index, minDay = t;
        }
        EXPECT_LT(states[3].Stress(1, 5, 5), 0) << "compressed while heated young";
        EXPECT_GT(states[5].Stress(1, 5, 5), 0) << "in tension after cooling stiffer";

        // The extremes and their ages, with two decimals.
        const std::vector<std::string> fmx = Lines(".fmx");
        ASSERT_EQ(fmx.size(), 17u);
        EXPECT_EQ(Numbers(fmx[0]), (std::vector<double>{16, 9}));
        for (int n = 1; n <= 16; ++n) {
            const std::vector<double> v = Numbers(fmx[n]);
            ASSERT_EQ(v.size(), 5u);
            EXPECT_EQ(v[0], n);
            EXPECT_NEAR(v[1], maxStress, 0.005) << n;
            EXPECT_NEAR(v[2], maxDay, 0.005) << n;
            EXPECT_NEAR(v[3], minIndex, 0.005) << n;
            EXPECT_NEAR(v[4], minDay, 0.005) << n;
        }
        EXPECT_EQ(progress.Max[ProgressBarKind::Time], 6);
        EXPECT_EQ(progress.Value[ProgressBarKind::Time], 6);
        EXPECT_FALSE(progress.Visible);
    }
}

// The iterative solver against the direct one, on a patch that moves:
// every stress and displacement within 1e-6 of the largest of its table
// (the solver's residual tolerance), and the printed files the same but
// where the tolerance shows in the printed digits.
TEST_F(StressRunTest, ICCGAgreesWithBandLDLTInThePrintedDigits) {
    Model m = RestrainedPatch();
    m.Support.resize(6);  // the bottom row and two side nodes: the rest moves
    const Schedule s{{0}, {0, 12, 36, 84, 168}};
    WriteProject(m, s, {15, 10, -8, -12});
    std::vector<StepState> runs[2];
    std::vector<std::string> lines[2];
    for (int k = 0; k < 2; ++k) {
        runs[k] = Run(k + 1);
        for (const char* result : {".sre", ".sra", ".dis", ".fem", ".fmx"})
            for (const std::string& line : Lines(result)) lines[k].push_back(line);
    }
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (std::size_t i = 0; i < runs[0].size(); ++i)
        for (auto table : {&StepState::Stress, &StepState::Disp, &StepState::NodeStress}) {
            const Array<double>& a = runs[0][i].*table;
            const Array<double>& b = runs[1][i].*table;
            ASSERT_EQ(a.Size(), b.Size());
            double largest = 0, worst = 0;
            for (std::size_t j = 0; j < a.Size(); ++j) {
                largest = std::max(largest, std::abs(a.Data()[j]));
                worst = std::max(worst, std::abs(a.Data()[j] - b.Data()[j]));
            }
            EXPECT_GT(largest, 0);
            EXPECT_LE(worst, 1e-6 * largest) << "step " << runs[0][i].Step;
        }
    ASSERT_EQ(lines[0].size(), lines[1].size());
    // A printed number may differ by one unit of its last printed digit,
    // where the two solutions straddle a rounding boundary, or, printed with
    // an exponent, by the solver's tolerance of the largest such number on
    // its line: a component near zero shows digits the tolerance does not fix.
    int differing = 0;
    for (std::size_t i = 0; i < lines[0].size(); ++i) {
        if (lines[0][i] == lines[1][i]) continue;
        ++differing;
        double largest = 0;  // of the numbers printed with an exponent
        {
            std::istringstream in(lines[0][i]);
            for (std::string t; in >> t;)
                if (t.find_first_of("Ee") != std::string::npos) largest = std::max(largest, std::abs(std::stod(t)));
        }
        std::istringstream ina(lines[0][i]), inb(lines[1][i]);
        std::string a, b;
        while (ina >> a) {
            ASSERT_TRUE(static_cast<bool>(inb >> b)) << lines[0][i];
            if (a == b) continue;
            const std::size_t point = a.find('.'), e = a.find_first_of("Ee");
            ASSERT_NE(point, std::string::npos) << a << " / " << b;
            const int decimals = static_cast<int>((e == std::string::npos ? a.size() : e) - point - 1);
            const int exponent = e == std::string::npos ? 0 : std::stoi(a.substr(e + 1));
            const double unit = std::pow(10.0, exponent - decimals);
            const double allowed = e == std::string::npos ? unit : std::max(unit, 1e-6 * largest);
            EXPECT_LE(std::abs(std::stod(a) - std::stod(b)), 1.001 * allowed) << lines[0][i] << "\n" << lines[1][i];
        }
    }
    EXPECT_LE(differing, static_cast<int>(lines[0].size()) / 50) << "lines that differ";
}

TEST_F(StressRunTest, ConcreteCoolingStifferThanItWasHeatedIsLeftInTension) {
    const Model m = RestrainedPatch();
    const Schedule s{{0}, {0, 24, 336}};  // heated at 1 day, cooled back at 14 days
    WriteProject(m, s, {20, -20});
    const std::vector<StepState> states = Run(0);
    ASSERT_EQ(states.size(), 2u);
    const double heated = -HandYoung(1) * kAlpha * 20 / (1 - 2 * kNu);
    const double residual = (HandYoung(14) - HandYoung(1)) * kAlpha * 20 / (1 - 2 * kNu);
    EXPECT_LT(heated, 0);
    EXPECT_GT(residual, 0);
    EXPECT_NEAR(states[0].Stress(1, 1, 1), heated, 1e-9);
    EXPECT_NEAR(states[1].Stress(1, 1, 1), residual, 1e-9);
    EXPECT_EQ(states[0].NodeStress(1), 0);
    EXPECT_EQ(states[0].NodeCrack(1), 20);
    EXPECT_NEAR(states[1].NodeStress(1), residual, 1e-9);
    EXPECT_NEAR(states[1].NodeCrack(1), HandTensile(14) / residual, 1e-9);
}

// A free body over two lifts on rock: rock (lift 0, fixed modulus), a lift
// of concrete by the formulas and a lift from a direct-input table, held
// only at node 1 (both ways) and node 3 (y), under uniform increments.
TEST_F(StressRunTest, FreeBodyOverTwoLiftsExpandsWithoutStress) {
    Model m;
    m.LiftCount = 2;
    const double ys[4] = {0, 500, 1100, 1700};
    for (double y : ys)
        for (double x : {0.0, 1000.0, 2000.0}) m.Node.push_back({x, y});
    m.Node[4] = {1100, 480};
    m.Node[7] = {950, 1150};
    m.Node[10] = {1050, 1700};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 2; ++col) {
            const int ll = 3 * row + col + 1;
            const std::array<int, 4> corners{ll, ll + 1, ll + 4, ll + 3};
            m.Elements.push_back(row == 0 ? FixedModulus(corners, 0, 15000) : row == 1 ? Concrete(corners, 1) : FromTable(corners, 2, 1));
        }
    m.Support = {{1, 1, 1}, {3, 0, 1}};
    const Schedule s{{0, 2}, {0, 24, 48, 96, 168}};
    const std::vector<double> dT = {12, 6, -5, -9};
    WriteProject(m, s, dT);
    const double tableE[5] = {0, 1000, 2000, 8000, 14000};
    Write(".yg1", Yg({{1000, 0.5}, {2000, 0.8}, {8000, 1.0}, {14000, 1.4}}));

    for (int solver = 0; solver <= 2; ++solver) {
        SCOPED_TRACE(kSolverName[solver]);
        const double tolerance = solver == 2 ? 1e-5 : 1e-9;
        const std::vector<StepState> states = Run(solver);
        ASSERT_EQ(states.size(), 4u);
        for (const StepState& st : states) {
            const int elements = st.Lift == 1 ? 4 : 6;
            for (int e = 1; e <= elements; ++e) {
                const int lift = m.Elements[e - 1].Lift;
                // Free thermal expansion in plane strain: (1 + nu) alpha dT
                // in x and y since the element entered, about node 1 at the
                // origin; no stress in the plane, held out of it.
                double sumDT = 0, sz = 0;
                for (int k = 1; k <= st.Step; ++k) {
                    if (lift == 2 && k <= 2) continue;
                    const double E = lift == 0 ? 15000 : lift == 1 ? HandYoung(s.Hour[k] / 24) : tableE[k];
                    sumDT += dT[k - 1];
                    sz += -E * kAlpha * dT[k - 1];
                }
                const double strain = (1 + kNu) * kAlpha * sumDT;
                for (int k = 1; k <= 4; ++k) {
                    const auto& xy = m.Node[m.Elements[e - 1].Node[k - 1] - 1];
                    EXPECT_NEAR(st.Disp(1, k, e), strain * xy[0], tolerance) << "step " << st.Step << " element " << e << " corner " << k;
                    EXPECT_NEAR(st.Disp(2, k, e), strain * xy[1], tolerance) << "step " << st.Step << " element " << e << " corner " << k;
                }
                for (int p = 1; p <= 9; ++p) {
                    for (int c = 1; c <= 3; ++c)
                        EXPECT_NEAR(st.Stress(c, p, e), 0, 100 * tolerance) << "step " << st.Step << " element " << e << " point " << p;
                    EXPECT_NEAR(st.Stress(4, p, e), sz, 100 * tolerance) << "step " << st.Step << " element " << e << " point " << p;
                    // The stress-producing strain is what the expansion left.
                    for (int c = 1; c <= 4; ++c) EXPECT_NEAR(st.Strain(c, p, e), 0, 1e-3 * tolerance);
                }
            }
            for (int n = 1; n <= (st.Lift == 1 ? 9 : 12); ++n) EXPECT_GE(st.NodeCrack(n), 20) << "step " << st.Step << " node " << n;
        }
        // The second lift's file lines follow its stage.
        const std::vector<std::string> dis = Lines(".dis");
        EXPECT_EQ(dis[1], "    2    9    4");
        EXPECT_EQ(dis[1 + 2 * 5 + 1], "    2   12    6");
    }
}

// Two elements stacked, every node held, so that every value can be worked
// by hand: element 1 (lift 1) from direct-input table 1, element 2 (lift 2)
// of fixed modulus 20000 N/mm2 and no tensile strength; nu = 0.25 so that
// the restrained stress is -E alpha dT / 0.5.
class GoldenProject : public StressRunTest {
protected:
    void SetUp() override {
        m.LiftCount = 2;
        m.Node = {{0, 0}, {1000, 0}, {1000, 500}, {0, 500}, {1000, 1000}, {0, 1000}};
        m.Elements = {FromTable({1, 2, 3, 4}, 1, 1, 0.25), FixedModulus({4, 3, 5, 6}, 2, 20000, 0.25)};
        for (int n = 1; n <= 6; ++n) m.Support.push_back({n, 1, 1});
        WriteProject(m, s, {-10, -6, 10});
        Write(".yg1", Yg({{16000, 1.6}, {20000, 2.0}, {22000, 2.5}}));
        std::filesystem::remove(project.Base() + ".wc1");  // nothing uses the formulas
    }

    Model m;
    const Schedule s{{0, 2}, {0, 24, 48, 72}};
};

TEST_F(GoldenProject, GoldenLinesOfEveryResultFile) {
    Run(0);

    // Element 1: 3.2 after step 1 (E 16000, dT -10), 5.6 after step 2
    // (E 20000, dT -6), 1.2 after step 3 (E 22000, dT +10); element 2 -4.0
    // at step 3.  Strains -(1 + nu) alpha dT summed.
    const std::vector<std::string> sre = Lines(".sre");
    ASSERT_EQ(sre.size(), 3u + 2 * 10 + 19);
    EXPECT_EQ(sre[0], "    2    3    6    2");
    EXPECT_EQ(sre[1], "    0    4    1");
    EXPECT_EQ(sre[2], "    2    6    2");
    EXPECT_EQ(sre[3], "    1  1.00E+00");
    EXPECT_EQ(sre[4], "    1    1   112.702    56.351  3.20E+00  3.20E+00  0.00E+00  3.20E+00  3.20E+00  3.20E+00  0.00E+00");
    EXPECT_EQ(sre[12], "    1    9   887.298   443.649  3.20E+00  3.20E+00  0.00E+00  3.20E+00  3.20E+00  3.20E+00  0.00E+00");
    EXPECT_EQ(sre[13], "    2  2.00E+00");
    EXPECT_EQ(sre[18], "    1    5   500.000   250.000  5.60E+00  5.60E+00  0.00E+00  5.60E+00  5.60E+00  5.60E+00  0.00E+00");
    EXPECT_EQ(sre[23], "    3  3.00E+00");
    EXPECT_EQ(sre[24], "    1    1   112.702    56.351  1.20E+00  1.20E+00  0.00E+00  1.20E+00  1.20E+00  1.20E+00  0.00E+00");
    EXPECT_EQ(sre[33], "    2    1   112.702   556.351 -4.00E+00 -4.00E+00  0.00E+00 -4.00E+00 -4.00E+00 -4.00E+00  0.00E+00");

    const std::vector<std::string> sra = Lines(".sra");
    ASSERT_EQ(sra.size(), 9u + 9 + 18);
    EXPECT_EQ(sra[0], "    1    1   112.702    56.351  1.25E-04  1.25E-04  0.00E+00  0.00E+00");
    EXPECT_EQ(sra[9], "    1    1   112.702    56.351  2.00E-04  2.00E-04  0.00E+00  0.00E+00");
    EXPECT_EQ(sra[18], "    1    1   112.702    56.351  7.50E-05  7.50E-05  0.00E+00  0.00E+00");
    EXPECT_EQ(sra[35], "    2    9   887.298   943.649 -1.25E-04 -1.25E-04  0.00E+00  0.00E+00");

    const std::vector<std::string> dis = Lines(".dis");
    ASSERT_EQ(dis.size(), 1u + 1 + 2 * 2 + 1 + 3);
    EXPECT_EQ(dis[0], "    2    3    6    2");
    EXPECT_EQ(dis[1], "    2    4    1");
    EXPECT_EQ(dis[2], "    1  1.00E+00");
    EXPECT_EQ(dis[3], "    1  0.00E+00  0.00E+00  0.00E+00  0.00E+00  0.00E+00  0.00E+00  0.00E+00  0.00E+00");
    EXPECT_EQ(dis[6], "    1    6    2");
    EXPECT_EQ(dis[7], "    3  3.00E+00");
    EXPECT_EQ(dis[9], "    2  0.00E+00  0.00E+00  0.00E+00  0.00E+00  0.00E+00  0.00E+00  0.00E+00  0.00E+00");

    // Crack index 1.6 / 3.2, then 2.0 / 5.6; at step 3 nodes 1 to 4 take
    // 2.5 / 1.2 from element 1 and nodes 5, 6 have no tension and no
    // strength.
    const std::vector<std::string> fem = Lines(".fem");
    ASSERT_EQ(fem.size(), 3u + 2 * 5 + 7);
    EXPECT_EQ(fem[0], "    2    3    6    2");
    EXPECT_EQ(fem[2], "    2    6    2");
    EXPECT_EQ(fem[3], "    1  1.00E+00");
    EXPECT_EQ(fem[4], "    1  3.20E+00  1.60E+00  5.00E-01");
    EXPECT_EQ(fem[12], "    4  5.60E+00  2.00E+00  3.57E-01");
    EXPECT_EQ(fem[13], "    3  3.00E+00");
    EXPECT_EQ(fem[16], "    3  1.20E+00  2.50E+00  2.08E+00");
    EXPECT_EQ(fem[18], "    5  0.00E+00  0.00E+00  2.00E+01");

    // Nodes 1 to 4 keep their lift-1 extremes as printed; 5 and 6 never
    // see tension.
    const std::vector<std::string> fmx = Lines(".fmx");
    ASSERT_EQ(fmx.size(), 7u);
    EXPECT_EQ(fmx[0], " 6             2 ");
    EXPECT_EQ(fmx[1], "       1      5.60      2.00      0.36      2.00");
    EXPECT_EQ(fmx[4], "       4      5.60      2.00      0.36      2.00");
    EXPECT_EQ(fmx[5], "       5      0.00      0.00     10.00      0.00");

    // The listing: control and model of lift 1, then per step the loads and
    // the stresses.  The loads of a held rectangle under 3.2 N/mm2 are
    // 3.2 x 500 / 2 in x and 3.2 x 1000 / 2 in y at each corner.
    const std::vector<std::string> sot = Lines(".sot");
    const auto at = [&](const std::string& line) {
        return static_cast<std::size_t>(std::find(sot.begin(), sot.end(), line) - sot.begin());
    };
    EXPECT_EQ(sot[0], "節点の総数　－－－－－－－－－    4");
    const std::size_t loads = at("***** 節点荷重 *****");
    ASSERT_LT(loads + 4, sot.size());
    EXPECT_GT(loads, at("***** 方程式番号 *****"));
    EXPECT_EQ(sot[loads + 1], "");
    EXPECT_EQ(sot[loads + 2], "ELEMENT No.    1");
    EXPECT_EQ(sot[loads + 3], "  8.00E+02 -8.00E+02 -8.00E+02  8.00E+02");
    EXPECT_EQ(sot[loads + 4], "  1.60E+03  1.60E+03 -1.60E+03 -1.60E+03");
    EXPECT_EQ(sot[loads + 5], "");
    EXPECT_EQ(sot[loads + 6], "***** Stress *****");
    EXPECT_EQ(sot[loads + 7], "");
    EXPECT_EQ(sot[loads + 8], "ELEMENT No.    1");
    EXPECT_EQ(sot[loads + 9], sre[4]);
    EXPECT_EQ(sot.back(), sre.back());

    // Every Gauss-point line of the listing's stress sections is the line
    // ".sre" holds for that point, in the same order: 9 points of element 1
    // at steps 1 and 2, of elements 1 and 2 at step 3.
    std::vector<std::string> listed, recorded;
    bool inStresses = false;
    for (const std::string& line : sot) {
        if (line == "***** Stress *****") inStresses = true;
        else if (inStresses && Numbers(line).size() == 11) listed.push_back(line);
        else if (!line.empty() && line.rfind("ELEMENT No.", 0) != 0) inStresses = false;
    }
    for (const std::string& line : sre)
        if (Numbers(line).size() == 11) recorded.push_back(line);
    EXPECT_EQ(recorded.size(), 9u * (1 + 1 + 2));
    EXPECT_EQ(listed, recorded);
}

TEST_F(StressRunTest, ALiftWithoutStepsHandsItsExtremesOn) {
    // Three lifts of one held element each; lift 2 is placed at the step of
    // lift 3 and has no step of its own.  Lift 1 reaches 1.2345 N/mm2, which
    // lift 3 compares as the printed 1.23.
    Model m;
    m.LiftCount = 3;
    m.Node = {{0, 0}, {1000, 0}, {1000, 500}, {0, 500}, {1000, 1000}, {0, 1000}, {1000, 1500}, {0, 1500}};
    m.Elements = {FixedModulus({1, 2, 3, 4}, 1, 24690), FixedModulus({4, 3, 5, 6}, 2, 24690), FixedModulus({6, 5, 7, 8}, 3, 24690)};
    for (int n = 1; n <= 8; ++n) m.Support.push_back({n, 1, 1});
    const Schedule s{{0, 1, 1}, {0, 24, 48}};
    WriteProject(m, s, {-3, 0});
    const std::vector<StepState> states = Run(1);
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[1].Lift, 3);
    EXPECT_NEAR(states[1].NodeStress(1), 1.2345, 1e-12);

    const std::vector<std::string> dis = Lines(".dis");
    EXPECT_EQ(dis[1], "    1    4    1");
    EXPECT_EQ(dis[4], "    0    6    2");
    EXPECT_EQ(dis[5], "    1    8    3");
    const std::vector<std::string> fmx = Lines(".fmx");
    ASSERT_EQ(fmx.size(), 9u);
    EXPECT_EQ(fmx[1], "       1      1.23      2.00     10.00      0.00");
    EXPECT_EQ(fmx[5], "       5      0.00      0.00     10.00      0.00");
}

// Lifts placed on one day give the step table a step of no length at each
// placing after the first of the day.  Three rows of the patch, a lift each,
// every node held: each element keeps the restrained stress of its own
// concrete, -E(t) alpha dT / (1 - 2 nu) summed over the steps that take time
// since its placing, t its age then.  A step of no length changes nothing;
// a lift placed at it enters at the next step, of the age that step gives.
TEST_F(StressRunTest, LiftsPlacedOnOneDayEnterAtTheFirstStepThatTakesTime) {
    Model m = RestrainedPatch();
    m.LiftCount = 3;
    for (int e = 1; e <= 9; ++e) m.Elements[e - 1].Lift = (e - 1) / 3 + 1;
    m.Support.clear();
    for (int n = 1; n <= 16; ++n) m.Support.push_back({n, 1, 1});
    const struct {
        const char* name;
        Schedule s;
        std::vector<double> dT;  // of steps 1.., none at a step of no length
    } cases[] = {
        {"three lifts on one day", {{0, 1, 2}, {0, 0, 0, 12, 36, 84}}, {0, 0, 15, 10, -8}},
        {"a pair on one day after the first lift", {{0, 2, 3}, {0, 12, 36, 36, 84, 168}}, {10, 5, 0, -8, -12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteProject(m, c.s, c.dT);
        const std::vector<StepState> states = Run(1);
        ASSERT_EQ(states.size(), c.dT.size());
        // The stress by hand, lift by lift, and the age of each lift's concrete.
        std::vector<double> sigma(4, 0.0);
        for (std::size_t i = 0; i < states.size(); ++i) {
            const StepState& st = states[i];
            const int k = static_cast<int>(i) + 1;
            SCOPED_TRACE("step " + std::to_string(k));
            const bool timed = c.s.Hour[k] != c.s.Hour[k - 1];
            std::vector<double> age(4, 0.0);
            for (int l = 1; l <= 3; ++l) {
                const int placing = c.s.Placing[l - 1];
                if (placing >= k) continue;  // not in the step's stage
                age[l] = (c.s.Hour[k] - c.s.Hour[placing]) / 24;
                if (timed) sigma[l] += -HandYoung(age[l]) * kAlpha * c.dT[i] / (1 - 2 * kNu);
            }
            if (!timed) {
                EXPECT_EQ(c.dT[i], 0);
                // Nothing moves: the totals of the step before, bit for bit.
                const StepState& before = i > 0 ? states[i - 1] : st;
                for (int e = 1; e <= (i > 0 ? 3 * before.Lift : 0); ++e)
                    for (int p = 1; p <= 9; ++p)
                        for (int comp = 1; comp <= 4; ++comp) {
                            EXPECT_EQ(st.Stress(comp, p, e), before.Stress(comp, p, e));
                            EXPECT_EQ(st.Strain(comp, p, e), before.Strain(comp, p, e));
                        }
            }
            const int elements = 3 * st.Lift;
            for (int e = 1; e <= elements; ++e) {
                const int l = (e - 1) / 3 + 1;
                for (int p = 1; p <= 9; ++p) {
                    EXPECT_NEAR(st.Stress(1, p, e), sigma[l], 1e-9) << "element " << e << " point " << p;
                    EXPECT_NEAR(st.Stress(2, p, e), sigma[l], 1e-9) << "element " << e << " point " << p;
                    EXPECT_NEAR(st.Stress(4, p, e), sigma[l], 1e-9) << "element " << e << " point " << p;
                }
            }
            // A node takes the largest stress (never below 0) and strength of
            // the rows around it; concrete of no age has no strength.
            for (int n = 1; n <= 4 * (st.Lift + 1); ++n) {
                const int row = (n - 1) / 4;  // rows of nodes 0..3: the lifts below and above
                double stress = 0, strength = 0;
                for (int l : {row, row + 1})
                    if (l >= 1 && l <= st.Lift) {
                        stress = std::max(stress, sigma[l]);
                        strength = std::max(strength, age[l] > 0 ? HandTensile(age[l]) : 0.0);
                    }
                EXPECT_NEAR(st.NodeStress(n), stress, 1e-9) << "node " << n;
                EXPECT_NEAR(st.NodeTensile(n), strength, 1e-12) << "node " << n;
                if (stress == 0) {
                    EXPECT_EQ(st.NodeCrack(n), 20) << "node " << n;
                } else if (strength > 0) {
                    EXPECT_NEAR(st.NodeCrack(n), strength / stress, 1e-9) << "node " << n;
                }
            }
        }
    }
}

// ---- Refusals and failures ---------------------------------------------------

// A result file of an earlier run, which a refused run must leave alone.
constexpr const char* kOldResult = "an earlier run\r\n";

// A step of no length changes no temperature: increments there belong to
// another thermal run, and are refused before anything is replaced.
TEST_F(StressRunTest, AnIncrementAtAStepOfNoLengthIsRefused) {
    Model m;
    m.LiftCount = 2;
    m.Node = {{0, 0}, {1000, 0}, {1000, 500}, {0, 500}, {1000, 1000}, {0, 1000}};
    m.Elements = {FixedModulus({1, 2, 3, 4}, 1, 20000), FixedModulus({4, 3, 5, 6}, 2, 20000)};
    for (int n = 1; n <= 6; ++n) m.Support.push_back({n, 1, 1});
    const Schedule s{{0, 1}, {0, 0, 24}};
    WriteProject(m, s, {0, 5});
    const std::vector<StepState> states = Run(0);
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0].Stress(1, 1, 1), 0);
    EXPECT_NEAR(states[1].Stress(1, 1, 1), -20000 * kAlpha * 5 / (1 - 2 * kNu), 1e-12);

    WriteProject(m, s, {2, 5});
    for (const char* result : {".sot", ".sre", ".sra", ".dis", ".fem", ".fmx"}) Write(result, kOldResult);
    try {
        Run(0);
        ADD_FAILURE() << "not refused";
    } catch (const UserMessageError& e) {
        EXPECT_EQ(e.Text(), "応力解析を始められません。\r温度増分ファイル(.del)が、ステップデ－タ(.stp)・応力解析デ－タ(.sdt)と合いません。\r"
                            "ステップ 1 は長さ 0 のステップ（0 時間）ですが、第 1 記録の温度増分が 0 ではありません。\r"
                            "温度解析をやりなおしてください。");
    }
    for (const char* result : {".sot", ".sre", ".sra", ".dis", ".fem", ".fmx"}) EXPECT_EQ(Read(result), kOldResult) << result;
}

TEST_F(GoldenProject, InputsThatDoNotBelongTogetherAreRefusedBeforeAnyResultIsReplaced) {
    const std::string sdt = Read(".sdt"), stp = Read(".stp"), del = Read(".del"), yg = Read(".yg1");
    const auto replace = [](std::string text, const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    const std::vector<std::vector<double>> goodRecords = {std::vector<double>(4, -10), std::vector<double>(4, -6),
                                                          std::vector<double>(6, 10)};
    struct Case {
        const char* name;
        std::string extension, text, message;
    } cases[] = {
        {"deck of another lift count", ".sdt", replace(sdt, "    2\r\n", "    3\r\n"), "リフト数"},
        {"stage sizes of another mesh", ".stp", replace(stp, "    2    6    2", "    2    7    2"), "節点数と要素数"},
        {"lifts out of order", ".stp", replace(stp, "    2    6    2", "    4    6    2"), "打設ステップ"},
        {"hours that go back", ".stp", replace(stp, "     48.00", "     12.00"),
         "ステップデ－タ(.stp)のステップ 2 の経過時間 12 時間が、前のステップの 24 時間より前です。\r"
         "温度解析デ－タと応力解析デ－タを保存しなおしてください。"},
        {"increments short of the steps", ".del", Del(s, {goodRecords[0], goodRecords[1]}), "記録が 2 個しかありません"},
        {"increments of another stage", ".del", Del(s, {goodRecords[0], std::vector<double>(6, -6), goodRecords[2]}),
         "第 2 記録の温度増分の数"},
        {"increments of another schedule", ".del", Del({{0, 2}, {0, 24, 60, 72}}, goodRecords), "第 2 記録の見出し"},
        {"more increments than steps", ".del", Del(s, {goodRecords[0], goodRecords[1], goodRecords[2], goodRecords[2]}),
         "より多くの記録"},
        {"table without a modulus", ".yg1", Yg({{16000, 1.6}, {0, 2.0}, {22000, 2.5}}), "ヤング係数 0"},
        {"short table", ".yg1", Yg({{16000, 1.6}, {20000, 2.0}}), ".yg1 の行数 2 が、解析のステップ数 3 と違います。"},
        {"table of more steps", ".yg1", Yg({{16000, 1.6}, {20000, 2.0}, {22000, 2.5}, {23000, 2.6}}),
         ".yg1 の行数 4 が、解析のステップ数 3 と違います。"},
        {"short deck", ".sdt", sdt.substr(0, sdt.size() - 20), ".sdt"},
        // Edited by hand: letters are named by line, never read as a number.
        {"table typed by hand", ".yg1", replace(yg, "2.0000E+04", "2.0000E+O4"),
         "ファイルを読めません（2 行目の「2.0000E+O4」が数値ではありません）。\r" + project.Base() + ".yg1"},
        {"deck typed by hand", ".sdt", replace(sdt, "    2\r\n", "   1B\r\n"),
         "ファイルを読めません（1 行目の「1B」が数値ではありません）。\r" + project.Base() +
             ".sdt\r「ＦＥＭ応力解析」→「応力解析デ－タの保存」で作成しなおしてください。"},
        {"schedule typed by hand", ".stp", replace(stp, "    2    6    2", "    2    6  abc"),
         "ファイルを読めません（6 行目の「abc」が数値ではありません）。\r" + project.Base() +
             ".stp\r「ＦＥＭ温度解析」→「温度解析デ－タの保存」で作成しなおしてください。"},
    };
    for (const Case& c : cases) {
        Write(".sdt", sdt);
        Write(".stp", stp);
        Write(".del", del);
        Write(".yg1", yg);
        Write(c.extension, c.text);
        for (const char* result : {".sot", ".sre", ".sra", ".dis", ".fem", ".fmx"}) Write(result, kOldResult);
        try {
            Run(0);
            ADD_FAILURE() << c.name << ": not refused";
        } catch (const UserMessageError& e) {
            EXPECT_NE(e.Text().find("応力解析を始められません。"), std::string::npos) << c.name << ": " << e.Text();
            EXPECT_NE(e.Text().find(c.message), std::string::npos) << c.name << ": " << e.Text();
        }
        for (const char* result : {".sot", ".sre", ".sra", ".dis", ".fem", ".fmx"}) EXPECT_EQ(Read(result), kOldResult) << c.name;
        EXPECT_EQ(progress.ShowCount, 0) << c.name;
    }
}

// The model moved as a whole: every node inside the Gauss-point field of
// ".sre" runs and its stress records read back as the stress pictures read
// them; a node beyond it is refused before anything is written, naming the
// node and where the origin must go.
TEST_F(GoldenProject, ASectionFarFromItsOriginIsRefusedNamingWhereTheOriginMustBe) {
    const struct {
        double dx, dy;
        const char* refusal;  // none: runs
    } cases[] = {
        {-99999.99, 0, nullptr},
        {998999.99, 0, nullptr},  // the far corner at 999999.99
        {0, 998999.99, nullptr},
        {-100000, 0, "節点 1 のX座標 -100000 mm は、応力の結果ファイル(.sre)のガウス点の座標（-99999.999～999999.999 mm）に入りません。"
                     "\r断面が原点から離れすぎています。座標の原点を断面の左下（X = -100000、Y = 0 mm）に移して、"
                     "「メッシュ作成」からやりなおしてください。"},
        {-150000, 0, "節点 1 のX座標 -150000 mm"},
        {0, 999000, "節点 5 のY座標 1000000 mm は、応力の結果ファイル(.sre)のガウス点の座標（-99999.999～999999.999 mm）に入りません。"
                    "\r断面が原点から離れすぎています。座標の原点を断面の左下（X = 0、Y = 999000 mm）に移して、"},
    };
    const Model origin = m;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
        Model moved = origin;
        for (auto& node : moved.Node) node = {node[0] + c.dx, node[1] + c.dy};
        WriteProject(moved, s, {-10, -6, 10});
        Write(".sre", kOldResult);
        if (c.refusal) {
            try {
                Run(0);
                ADD_FAILURE() << "not refused";
            } catch (const UserMessageError& e) {
                EXPECT_NE(e.Text().find(std::string("応力解析を始められません。\r") + c.refusal), std::string::npos)
                    << e.Text();
            }
            EXPECT_EQ(Read(".sre"), kOldResult);
            continue;
        }
        Run(0);
        NumberScanner in(project.Base() + ".sre");
        in.Skip(4 + 3 + 3);
        const int elements[] = {0, 1, 1, 2};
        for (int j = 1; j <= 3; ++j) EXPECT_NO_THROW(ReadGaussRecord(in, j, elements[j], 0, nullptr, nullptr)) << j;
        EXPECT_TRUE(in.AtEnd());
    }
}

// A disk that fills while the results are written: each result file, the
// listing and the run's record in turn is staged on /dev/full, which takes
// no byte.  The previous results, their listing and their record stay byte
// for byte and no staged file is left behind.
TEST_F(GoldenProject, AFullDiskLeavesThePreviousResultSetWhole) {
    const AnalysisRow& run = RowOf(Analysis::FEMStress);
    std::vector<std::string> results;
    for (const std::string& file : FilesWrittenBy(Analysis::FEMStress))
        if (file != run.KeptList) results.push_back(file);
    Run(0);
    for (std::string_view result : run.Results) Write(std::string(result), kOldResult);
    std::map<std::string, std::string> previous;
    for (const std::string& result : results) previous[result] = Read(result);
    for (const std::string& full : results) {
        SCOPED_TRACE(full);
        std::filesystem::create_symlink("/dev/full", project.Base() + full + ".part");
        try {
            Run(0);
            ADD_FAILURE() << "the run ended well";
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.Number(), Err::DiskFull);
        }
        for (const std::string& result : results) EXPECT_EQ(Read(result), previous[result]) << result;
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(project.Base()).parent_path()))
            EXPECT_NE(entry.path().extension(), ".part") << entry.path();
    }
    Run(0);
    EXPECT_NE(Read(".fem"), kOldResult);
    EXPECT_NE(Read(".sot"), kOldResult);
}

TEST_F(GoldenProject, MissingInputFilesEndTheRunAsMissing) {
    for (const char* missing : {".stp", ".sdt", ".del", ".yg1"}) {
        const std::string kept = Read(missing);
        std::filesystem::remove(project.Base() + missing);
        try {
            Run(0);
            ADD_FAILURE() << missing;
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.Number(), Err::FileNotFound) << missing;
        }
        Write(missing, kept);
    }
}

TEST_F(StressRunTest, ADegenerateElementEndsTheRunAndLeavesThePreviousListingAndResults) {
    Model m;
    m.Node = {{0, 0}, {1000, 0}, {1000, 500}, {0, 500}, {1000, 500}, {0, 500}};  // element 2 is flat
    m.Elements = {FixedModulus({1, 2, 3, 4}, 1, 20000), FixedModulus({4, 3, 5, 6}, 1, 20000)};
    for (int n = 1; n <= 6; ++n) m.Support.push_back({n, 1, 1});
    const Schedule s{{0}, {0, 24}};
    WriteProject(m, s, {5});
    const std::string oldListing = "the listing of an earlier run\r\n";
    std::ofstream(project.Base() + ".sot", std::ios::binary) << oldListing;
    ScriptedPlatform platform;
    ProgramData Data;
    SetDefaults(Data);
    Data.ProjectBase = project.Base();
    try {
        StressAnalysis(Data, platform);
        ADD_FAILURE() << "not stopped";
    } catch (const DegenerateElementError& e) {
        EXPECT_EQ(e.Element(), 2);
    }
    EXPECT_TRUE(platform.Messages.empty()) << "never 計算終了";
    EXPECT_EQ(platform.ProgressLog.ShowCount, 1);
    EXPECT_EQ(platform.ProgressLog.CloseCount, 1);
    EXPECT_FALSE(platform.ProgressLog.Visible);
    EXPECT_EQ(ReadWholeFile(project.Base() + ".sot"), oldListing) << "the listing goes with the results";
    EXPECT_FALSE(std::filesystem::exists(project.Base() + ".sre")) << "no result set replaced";
    EXPECT_FALSE(std::filesystem::exists(project.Base() + ".sot.part"));
}

TEST_F(StressRunTest, ASolverFailureEndsTheRunWithItsMessage) {
    // Node 3 belongs to the stage but to no element: nothing holds it.
    Model m;
    m.Node = {{0, 0}, {1000, 0}, {3000, 3000}, {1000, 500}, {0, 500}};
    m.Elements = {FixedModulus({1, 2, 4, 5}, 1, 20000)};
    m.Support = {{1, 1, 1}, {2, 0, 1}};
    const Schedule s{{0}, {0, 24}};
    WriteProject(m, s, {5});
    for (int solver = 0; solver <= 2; ++solver) {
        SCOPED_TRACE(kSolverName[solver]);
        progress = ScriptedProgress();
        EXPECT_THROW(Run(solver), SolverError);
        EXPECT_FALSE(progress.Visible);
        EXPECT_EQ(progress.CloseCount, 1);
    }
}

// The same element under an increment whose restrained stress (a third of
// it, as above) the listing of extremes ".fmx" ("###0.00" in 10 columns,
// below 10^7) can or cannot hold.
TEST_F(StressRunTest, AStressBeyondTheExtremesFieldEndsTheRunNamingNodeAndStep) {
    const Schedule s{{0}, {0, 24}};
    const struct {
        double young, dT;
        const char* refusal;  // none: runs
    } cases[] = {
        {20000, -2.9e7, nullptr},  // 9.67E+06
        {20000, -3.1e7, "ステップ 1 で節点 1 の最大主応力 10333333.3333333 が、結果ファイルに書ける範囲"
                        "（-999999.99～9999999.99）を越えます。\r計算を中止しました。"},
        // The largest modulus the window takes, cooled by 10 °C: 1.67E+95 N/mm2.
        {9.999e99, -10, "ステップ 1 で要素 1 の応力 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dT);
        Model m;
        m.Node = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        m.Elements = {FixedModulus({1, 2, 3, 4}, 1, c.young)};
        for (int n = 1; n <= 4; ++n) m.Support.push_back({n, 1, 1});
        WriteProject(m, s, {c.dT});
        for (const char* result : {".fem", ".fmx"}) Write(result, kOldResult);
        if (!c.refusal) {
            Run(0);
            NumberScanner fmx(project.Base() + ".fmx");
            fmx.Skip(2);
            for (int n = 1; n <= 4; ++n) {
                fmx.Expect(n);
                for (int k = 0; k < 4; ++k) EXPECT_NO_THROW(fmx.Value(FieldRangeOf("###0.00", 10))) << n;
            }
            continue;
        }
        try {
            Run(0);
            ADD_FAILURE() << "not stopped";
        } catch (const UserMessageError& e) {
            EXPECT_EQ(e.Text().rfind(c.refusal, 0), 0u) << e.Text();
        }
        for (const char* result : {".fem", ".fmx"}) EXPECT_EQ(Read(result), kOldResult) << result;
    }
}

// The values of a step are checked once all are computed: the refusal still
// names the step and the element that holds the value, not the first one.
TEST_F(StressRunTest, AValueBeyondItsFieldIsNamedByItsElementAndStep) {
    // Three held 1 mm elements in a row, the middle one of the largest
    // modulus the window takes: cooled by 10 °C at step 2 it takes
    // 9.999E+99 x 1E-05 x 10 / 0.6 = 1.6665E+96 N/mm2.
    Model m;
    m.Node = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}};
    m.Elements = {FixedModulus({1, 2, 6, 5}, 1, 20000), FixedModulus({2, 3, 7, 6}, 1, 9.999e99),
                  FixedModulus({3, 4, 8, 7}, 1, 20000)};
    for (int n = 1; n <= 8; ++n) m.Support.push_back({n, 1, 1});
    WriteProject(m, Schedule{{0}, {0, 24, 48}}, {0, -10});
    for (const char* result : {".fem", ".fmx"}) Write(result, kOldResult);
    int finished = 0;
    try {
        StressRun run(project.Base(), 0, progress);
        run.SetStepObserver([&](const StressRun&) { ++finished; });
        run.Run();
        ADD_FAILURE() << "not stopped";
    } catch (const UserMessageError& e) {
        EXPECT_EQ(e.Text().rfind("ステップ 2 で要素 2 の応力 1.6665E+96 が、結果ファイルに書ける範囲", 0), 0u) << e.Text();
    }
    EXPECT_EQ(finished, 1);
    for (const char* result : {".fem", ".fmx"}) EXPECT_EQ(Read(result), kOldResult) << result;
}

TEST_F(StressRunTest, AStressThatIsNoLongerANumberEndsTheRunNamingElementAndStep) {
    // A held 1 mm element under increments near the largest number: the
    // restrained stress grows by 3.3e307 N/mm2 a step, far beyond what the
    // result files hold (floats) at step 1.  It must not turn into a crack index.
    Model m;
    m.Node = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    m.Elements = {FixedModulus({1, 2, 3, 4}, 1, 20000)};
    for (int n = 1; n <= 4; ++n) m.Support.push_back({n, 1, 1});
    const Schedule s{{0}, {0, 24, 48, 72, 96, 120, 144, 168}};
    WriteProject(m, s, std::vector<double>(7, -1e308));
    for (const char* result : {".fem", ".fmx"}) Write(result, kOldResult);
    int finished = 0;
    try {
        StressRun run(project.Base(), 0, progress);
        run.SetStepObserver([&](const StressRun&) { ++finished; });
        run.Run();
        ADD_FAILURE() << "not stopped";
    } catch (const UserMessageError& e) {
        EXPECT_EQ(e.Text(), "ステップ 1 で要素 1 の応力 3.33333333333333E+307 が、結果ファイルに書ける範囲"
                            "（-3.40E+38～3.40E+38）を越えます。\r計算を中止しました。"
                            "ヤング係数、圧縮強度、線膨張係数と温度を確かめてください。");
        EXPECT_EQ(e.Title(), SolverErrorTitle);
    }
    EXPECT_EQ(finished, 0);
    // The results of the earlier run stay: no infinite stress, no partial set.
    for (const char* result : {".fem", ".fmx"}) EXPECT_EQ(Read(result), kOldResult) << result;
}

}  // namespace
