// The FEM stress branch after the thermal one, with no window: the mesh read
// back from the thermal deck, supports and stress materials given through
// the functions the mesh window and its dialogs call, the stress deck saved
// and analysed by the menu commands' functions.
#include "StressRoadProject.h"

#include "app/ThermalDeck.h"
#include "platform/TextIO.h"
#include "stress/StressAnalysis.h"
#include "stress/MaterialFiles.h"
#include "stress/StressDeck.h"
#include "thermal/HydrationHeat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

// What the run leaves after a step, at full precision.
struct StressSnapshot {
    int Step = 0;
    double Day = 0;
    std::vector<double> NodeStress, CrackIndex;  // nodes 1..n at n - 1
    std::vector<std::array<double, 5>> Point;    // sx, sy, txy, sz, s1 at (element - 1) * 9 + p - 1
    std::vector<std::array<double, 8>> Displacement;  // corners 1..4, x then y, of element e at e - 1

    double Sx(int e, int p) const { return Point[(e - 1) * 9 + p - 1][0]; }
};

std::vector<StressSnapshot> RunStress(const ProgramData& Data, ScriptedProgress& progress) {
    std::vector<StressSnapshot> steps;
    StressRun run(Data.ProjectBase, Data.StressSolver, progress);
    run.SetStepObserver([&](const StressRun& r) {
        StressSnapshot s;
        s.Step = r.CurrentStep();
        s.Day = r.Day();
        const StressControl& control = r.Stage().Control;
        for (int n = 1; n <= control.StageNodeCount; ++n) {
            s.NodeStress.push_back(r.NodeStress()(n));
            s.CrackIndex.push_back(r.NodeCrackIndex()(n));
        }
        for (int e = 1; e <= control.StageElementCount; ++e) {
            for (int p = 1; p <= 9; ++p) {
                const GaussPointResult& g = r.PointResult(e, p);
                s.Point.push_back({g.Stress[1], g.Stress[2], g.Stress[3], g.Stress[4], g.Principal.S1});
            }
            std::array<double, 8> u{};
            for (int k = 1; k <= 4; ++k)
                for (int d = 1; d <= 2; ++d) u[2 * (k - 1) + d - 1] = r.ElementDispTotal()(d, k, e);
            s.Displacement.push_back(u);
        }
        steps.push_back(std::move(s));
    });
    run.Run();
    return steps;
}

const StressSnapshot& OnDay(const std::vector<StressSnapshot>& steps, double day) {
    for (const StressSnapshot& s : steps)
        if (std::abs(s.Day - day) < 1e-9) return s;
    ADD_FAILURE() << "no step on day " << day;
    return steps.front();
}

TEST_F(StressRoad, TwoLiftWallFromTheThermalDeckToStresses) {
    BuildTwoLiftWall();
    SaveTempData(Data);
    RunThermal();

    OpenFEMMesh();
    ASSERT_EQ(Data.NodeCount, 63);
    EXPECT_EQ(Data.DofPerNode, 2);
    // The slab rests on rock that holds it in both directions.
    Supports({{-100, -100, 4100, 100, 3}});
    EXPECT_EQ(Data.FixNodeCount, 9);
    OpenStressMaterials();
    CementMaterial(-100, -100, 4100, 1100, "普通ポルトランドセメント", 24, 0.2, 10e-6);
    CementMaterial(-100, 900, 4100, 3100, "中庸熱ポルトランドセメント", 24, 0.2, 10e-6);
    EndMeshInput(Data);
    const auto xy = NodeCoordinates();
    const int slabElement = ElementAt(0, 0), wallElement = ElementAt(0, 1000);
    SaveStressData(Data);
    EXPECT_TRUE(Data.WorkFlow.IsEnabled(WorkFlowItem::mnuFEMCalcStart));

    // The deck's stages: the slab, then slab and wall, both on the 9 supports;
    // 24 N/mm2 at 28 days is 26.66 and 27.63 N/mm2 at 91 days.
    const std::vector<std::string> sdt = FileLines(".sdt");
    const int stage2 = 1 + 2 + 27 + 16 + 9;
    ASSERT_EQ(sdt.size(), static_cast<std::size_t>(stage2 + 2 + 63 + 48 + 9));
    EXPECT_EQ(sdt[0], "    2");
    EXPECT_EQ(sdt[1], "   27   16    9    4    2");
    EXPECT_EQ(sdt[2], "    4    3    9    2    3    2");
    EXPECT_EQ(sdt[stage2], "   63   48    9    4    2");
    EXPECT_NE(sdt[3 + 27 + slabElement - 1].find("       1       0       2.666E+01       2.000E-01"), std::string::npos);
    EXPECT_NE(sdt[stage2 + 2 + 63 + wallElement - 1].find("       2       0       2.763E+01"), std::string::npos);
    EXPECT_EQ(sdt[stage2 - 9], "    1    1    1");

    // "ＦＥＭ温度応力解析"; then the same run again, watched step by step.
    StressAnalysis(Data, platform);
    EXPECT_EQ(platform.OnlyMessage(), "計算終了");
    const std::string fem = File(".fem");
    const std::vector<StressSnapshot> steps = RunStress(Data, platform.ProgressLog);
    ASSERT_EQ(steps.size(), static_cast<std::size_t>(Data.StepCount));
    EXPECT_EQ(File(".fem"), fem);
    const int top = NodeAt(2000, 3000), side = NodeAt(0, 2000), slabCore = NodeAt(2000, 500);
    const int core = ElementAt(2000, 2000);  // its corner 1 is the wall's hottest point
    for (const StressSnapshot& s : steps) {
        SCOPED_TRACE("day " + std::to_string(s.Day));
        for (std::size_t k = 0; k < s.NodeStress.size(); ++k) {
            ASSERT_TRUE(std::isfinite(s.NodeStress[k]) && std::isfinite(s.CrackIndex[k]));
            EXPECT_LT(s.NodeStress[k], 5.0);
            EXPECT_GE(s.NodeStress[k], 0.0);
            EXPECT_GT(s.CrackIndex[k], 0.0);
            if (s.NodeStress[k] == 0) {
                EXPECT_EQ(s.CrackIndex[k], 20.0) << "no tension";
            }
            // A symmetric wall on a symmetric support has symmetric stresses.
            const int mirror = NodeAt(4000 - xy[k].first, xy[k].second);
            EXPECT_NEAR(s.NodeStress[k], s.NodeStress[mirror - 1], 1e-9);
        }
        for (const auto& point : s.Point)
            for (double v : point) ASSERT_TRUE(std::isfinite(v) && std::abs(v) < 10.0);
        for (std::size_t e = 0; e < s.Displacement.size(); ++e) {
            if (xy[Data.ElementNode(static_cast<int>(e) + 1, 1) - 1].second != 0) continue;
            for (int a : {0, 1, 2, 3}) EXPECT_EQ(s.Displacement[e][a], 0.0) << "supported corners of " << e + 1;
        }
    }

    // The slab alone: held at its base, it goes into tension inside as it
    // cools in the days before the wall.
    EXPECT_GT(OnDay(steps, 7).NodeStress[slabCore - 1], OnDay(steps, 4).NodeStress[slabCore - 1]);
    EXPECT_GT(OnDay(steps, 7).NodeStress[slabCore - 1], 1.5);

    // While the wall's core heats (its peak is on day 10), the cooler
    // surfaces are pulled into tension and the core is pressed.
    const StressSnapshot& peak = OnDay(steps, 10);
    EXPECT_GT(peak.NodeStress[top - 1], 1.0);
    EXPECT_GT(peak.NodeStress[side - 1], 0.8);
    EXPECT_LT(peak.CrackIndex[top - 1], 1.5);
    EXPECT_LT(peak.Sx(core, 1), -0.5);
    // Taking the curing mat off (15 July, day 14) cools the top at once: its
    // tension jumps.
    EXPECT_GT(OnDay(steps, 14).NodeStress[top - 1], OnDay(steps, 13).NodeStress[top - 1] + 0.5);

    // Cooled down, the wall contracts on the slab that holds it: the stresses
    // turn over, the core in tension and the surfaces pressed.
    const StressSnapshot& end = steps.back();
    EXPECT_GT(end.Sx(core, 1), 1.0);
    EXPECT_EQ(end.NodeStress[top - 1], 0.0);
    EXPECT_EQ(end.CrackIndex[top - 1], 20.0);

    // The all-period extremes, over both lifts, as ".fmx" prints them.
    std::ifstream fmx(Path(".fmx"));
    FreeFormatReader extremes(fmx);
    EXPECT_EQ(extremes.Int(), 63);
    EXPECT_EQ(extremes.Int(), 48);
    for (int n = 1; n <= 63; ++n) {
        EXPECT_EQ(extremes.Int(), n);
        const double maxStress = extremes.Number(), maxDay = extremes.Number();
        extremes.Number();
        extremes.Number();
        if (n != top && n != slabCore) continue;
        const StressSnapshot* highest = nullptr;
        for (const StressSnapshot& s : steps)
            if (static_cast<int>(s.NodeStress.size()) >= n && (!highest || s.NodeStress[n - 1] > highest->NodeStress[n - 1]))
                highest = &s;
        EXPECT_NEAR(maxStress, highest->NodeStress[n - 1], 0.005 + 1e-9) << n;
        EXPECT_NEAR(maxDay, highest->Day, 0.005 + 1e-9) << n;
    }
}

// The insulated lift of the thermal road, held only against moving as a
// rigid body: it expands freely with the adiabatic rise.  In plane strain
// the free in-plane strain is (1 + nu) alpha dT, and no in-plane stress
// arises.
TEST_F(StressRoad, InsulatedLiftExpandsFreely) {
    BuildInsulatedLift();
    SaveTempData(Data);
    RunThermal();

    OpenFEMMesh();
    Supports({{-10, -10, 10, 10, 3}, {1990, -10, 2010, 10, 2}});
    ASSERT_EQ(Data.FixNodeCount, 2);
    OpenStressMaterials();
    const double nu = 0.2, alpha = 10e-6;
    CementMaterial(-100, -100, 2100, 1100, "普通ポルトランドセメント", 24, nu, alpha);
    EndMeshInput(Data);
    SaveStressData(Data);

    // The temperature rise the stress run reads: the sum of the increments
    // of ".del", one record per step.  Written to four significant digits,
    // the increments of a uniform field may differ by a unit of their last
    // digit from node to node; the sum of those units bounds what the
    // rounding can do.
    std::vector<double> rise = {0}, rounding = {0};
    {
        std::ifstream del(Path(".del"));
        FreeFormatReader reader(del);
        for (int s = 1; s <= Data.StepCount; ++s) {
            EXPECT_EQ(reader.Int(), s);
            reader.Number();  // day
            double sum = 0, largest = 0;
            for (int n = 1; n <= 15; ++n) {
                const double increment = reader.Number();
                sum += increment;
                largest = std::max(largest, std::abs(increment));
            }
            const double unit = largest < 1e-9 ? 1e-12 : std::pow(10.0, std::floor(std::log10(largest)) - 3);
            rise.push_back(rise.back() + sum / 15);
            rounding.push_back(rounding.back() + unit);
        }
    }

    const std::vector<StressSnapshot> steps = RunStress(Data, platform.ProgressLog);
    ASSERT_EQ(steps.size(), static_cast<std::size_t>(Data.StepCount));
    const double young91 = 4700 * std::sqrt(26.66);  // e fc'(91)^f, the stiffest the concrete gets
    const int right = ElementAt(1500, 0), upper = ElementAt(0, 500);
    for (const StressSnapshot& s : steps) {
        SCOPED_TRACE("day " + std::to_string(s.Day));
        const double dT = rise[s.Step];
        EXPECT_NEAR(dT, TypedRise::At(s.Day), 5e-5 + rounding[s.Step]) << "the increments add up to the curve";
        // Free expansion: no in-plane stress but what the rounding of the
        // increments makes; the out-of-plane stress is the restrained
        // expansion, -E alpha dT summed over the steps with the modulus of
        // each age.
        const double noise = 2 * young91 * alpha * rounding[s.Step] + 1e-9;
        for (const auto& point : s.Point) {
            for (int m : {0, 1, 2, 4}) EXPECT_NEAR(point[m], 0.0, noise);
            EXPECT_LE(point[3], noise);
            EXPECT_GE(point[3], -young91 * alpha * dT - noise);
        }
        for (std::size_t n = 0; n < s.NodeStress.size(); ++n) {
            EXPECT_LE(s.NodeStress[n], noise);
            if (s.NodeStress[n] == 0) {
                EXPECT_EQ(s.CrackIndex[n], 20.0);
            }
        }
        // In plane strain the free in-plane strain is (1 + nu) alpha dT.
        const double strain = (1 + nu) * alpha * dT, slack = (1 + nu) * alpha * rounding[s.Step] + 1e-12;
        EXPECT_NEAR(s.Displacement[right - 1][2], strain * 2000, 2000 * slack) << "x of (2000, 0)";
        EXPECT_NEAR(s.Displacement[right - 1][3], 0.0, 1e-12) << "y of (2000, 0)";
        EXPECT_NEAR(s.Displacement[upper - 1][7], strain * 1000, 1000 * slack) << "y of (0, 1000)";
        EXPECT_NEAR(s.Displacement[upper - 1][6], 0.0, 1000 * slack) << "x of (0, 1000)";
    }
}

// The seed corpora of the fuzz targets (fuzz/corpus): the insulated lift's
// project as the windows and analyses wrote it, cut into the inputs each
// target takes.  The road itself is checked above; this writes the seeds
// only when TSA_FUZZ_SEEDS names the corpus folder.
TEST_F(StressRoad, SeedsOfTheFuzzTargets) {
    const char* folder = std::getenv("TSA_FUZZ_SEEDS");
    if (!folder) GTEST_SKIP() << "TSA_FUZZ_SEEDS not set";
    BuildInsulatedLift();
    SaveTempData(Data);
    RunThermal();
    OpenFEMMesh();
    Supports({{-10, -10, 10, 10, 3}, {1990, -10, 2010, 10, 2}});
    OpenStressMaterials();
    CementMaterial(-100, -100, 2100, 1100, "普通ポルトランドセメント", 24, 0.2, 10e-6);
    EndMeshInput(Data);
    SaveStressData(Data);
    RunStress(Data, platform.ProgressLog);
    {
        Array<double> table;
        table.ReDim(3, 2);
        for (int s = 1; s <= 3; ++s) table(s, 1) = 20000 + 1000 * s, table(s, 2) = 1.5 + 0.25 * s;
        std::ofstream yg(Path(".yg1"), std::ios::binary);
        WriteManualModulus(yg, table, 3);
    }
    {
        // The composition the composite-model benchmark uses, as its window writes it.
        std::istringstream typed("300\r\n50\r\n9\r\n9\r\n55\r\n19\r\n4.3\r\n100\r\n0\r\n0\r\n0\r\n3380\r\n0\r\n0\r\n0\r\n2\r\n");
        const int admix = ReadCementComposition(Data, typed);
        std::ofstream a01(Path(".a01"), std::ios::binary);
        WriteCementComposition(a01, Data, admix);
    }

    const std::string sep(1, '\x1e');
    auto file = [&](const std::string& ext) { return ReadWholeFile(Path(ext)); };
    auto join = [&](std::initializer_list<const char*> exts) {
        std::string text;
        bool first = true;
        for (const char* ext : exts) {
            if (!first) text += sep;
            text += file(ext);
            first = false;
        }
        return text;
    };
    auto seed = [&](const std::string& target, const std::string& name, const std::string& text) {
        const std::filesystem::path dir = std::filesystem::path(folder) / target;
        std::filesystem::create_directories(dir);
        std::ofstream(dir / name, std::ios::binary) << text;
    };
    seed("fuzz_free_format", "number", std::string(1, '\0') + " -12.5D+03 ");
    seed("fuzz_free_format", "wk5", std::string(1, '\1') + file(".wk5"));
    seed("fuzz_free_format", "lf2", std::string(1, '\1') + file(".lf2"));
    seed("fuzz_block_files", "project", join({".wk1", ".wk2", ".wk3"}));
    seed("fuzz_mesh", "project", join({".wme", ".wk4", ".lf2"}));
    seed("fuzz_schedule", "project", join({".wk4", ".wk5", ".wk8", ".wk9", ".lf2"}));
    seed("fuzz_model_work", "project", join({".ini", ".lf1", ".lf2", ".mat", ".wk6", ".wk7"}));
    seed("fuzz_decks", "thermal", std::string(1, '\0') + join({".dat", ".stp"}));
    seed("fuzz_decks", "stress", std::string(1, '\1') + join({".sdt", ".stp"}));
    seed("fuzz_materials", "project", join({".wc1", ".yg1"}));
    seed("fuzz_composition", "project",
         file(".a01") + sep + ReadWholeFile(JoinPath(ExecutableFolder(), HydrationConstantsFileName)));
    for (int solver = 0; solver < 3; ++solver) {
        seed("fuzz_thermal_run", "solver" + std::to_string(solver), std::string(1, char(solver)) + join({".dat", ".stp"}));
        seed("fuzz_stress_run", "solver" + std::to_string(solver),
             std::string(1, char(solver)) + join({".sdt", ".stp", ".del", ".wc1", ".yg1"}));
    }
    const std::pair<int, const char*> results[] = {{0, ".dat"}, {1, ".sdt"}, {3, ".tmp"},  {4, ".dis"},
                                                   {5, ".sre"}, {6, ".fem"}, {8, ".mtp"},  {9, ".fmx"},
                                                   {10, ".stp"}, {12, ".tmp"}, {13, ".fem"}};
    for (const auto& [choice, ext] : results)
        seed("fuzz_results", std::to_string(choice) + ext, std::string(1, char(choice)) + file(ext));
}

}  // namespace
