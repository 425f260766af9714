// The example project of examples/wall1: how it is made, and that it runs
// through both analyses with figures one can check by hand.
//
// It is made by the road a user takes through the input windows, here
// through the functions those windows call:
//   road_tests --gtest_also_run_disabled_tests --gtest_filter='ExampleProject.DISABLED_Make'
// writes it into examples/wall1 of the source tree (or into $TSA_EXAMPLE_OUT),
// work files and decks only: the user runs the analyses.
#include "StressRoadProject.h"

#include "app/ThermalDeck.h"
#include "platform/TextIO.h"
#include "project/ProjectNaming.h"
#include "stress/MaterialLaw.h"
#include "stress/StressAnalysis.h"
#include "stress/StressDeck.h"
#include "thermal/tests/Ringing.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

// What the analyses write; the example ships without them.
const std::set<std::string> kResultExtensions = {".out", ".tmp", ".del", ".qdt", ".mtp", ".tsl",
                                                 ".sot", ".sre", ".sra", ".dis", ".fem", ".fmx", ".fsl"};

const fs::path kExample = fs::path(TSA_EXAMPLES_DIR) / "wall1";

// The example: a 6 m wide block on rock, placed in two lifts a week apart.
//   rock    0 .. 2000 mm, 16 x 4 elements, 18 °C, its base held at 18 °C
//   lift 1  2000 .. 3500 mm, 16 x 4, ordinary cement 300 kg/m3, placed
//           12 May 2025 at 20 °C: Q∞ = 46 °C, r = 1.104 /day
//   lift 2  3500 .. 5300 mm, 16 x 3, moderate-heat cement 280 kg/m3,
//           placed 19 May at 22 °C: Q∞ = 37.56 °C, r = 0.7366 /day
// Forms on the sides for three days, a curing mat on each top until the
// next lift or for two weeks, Tokyo's air, steps up to 11 June.  The rock
// is held at its base and sideways at its sides; both concretes have
// 24 N/mm2 at 28 days, Poisson's ratio 0.2 and 10e-6 /°C.
//
// Steps and elements keep the rule for steps at every change of the
// schedule, so that no temperature rings (a = 4.0 k / (ρ c) = 0.00391 m2/h
// for the concrete, 0.00673 for the rock).  "超詳細" starts every lift with
// an hour's step, keeps to 6 h up to the 84th hour and then to 12 h:
//   - the placings: steps of 1 to 6 h against Δx²/a of 36 h (375 mm of
//     concrete, the finest rows), 92 h (600 mm) and 37 h (500 mm of rock);
//     no step is longer than 12 h, a third of the shortest;
//   - the forms stripped on the third day of each lift, 8 -> 14 W/m2°C at
//     the 375 mm wide side columns: 6 h steps against the face's
//     ρ c Δx / (4.0 h + 4.0 k / Δx) = 1035 / (56 + 28.8) = 12.2 h;
//   - the mat taken off lift 2 on 2 June, 5 -> 14 W/m2°C: 12 h steps against
//     1656 / (56 + 18) = 22.4 h at its 600 mm rows, which is why lift 2 has
//     three rows and not six: rows of 300 mm settle within 9.0 h, and their
//     top would ring by about 1 °C from step to step under 12 h steps.
class ExampleProject : public StressRoad {
protected:
    static constexpr double W = 6000;

    void Build() {
        Data.ProjectBase = (dir_ / "wall1").string();
        MeshBlocks({{0, 0, W, 2000, 16, 4}, {0, 2000, W, 3500, 16, 4}, {0, 3500, W, 5300, 16, 3}});
        ASSERT_EQ(Data.ElementCount, 176);

        OpenMeshWindow("InitialTemp");
        DragBand(-100, -100, W + 100, 5400);
        AssignInitialTemp(Data, 18, false);
        DragBand(-100, 2100, W + 100, 5400);
        AssignInitialTemp(Data, 20, false);
        DragBand(-100, 3600, W + 100, 5400);
        AssignInitialTemp(Data, 22, false);
        DragBand(-100, -100, W + 100, 100);
        AssignInitialTemp(Data, 18, true);
        EndMeshInput(Data);

        const AdiabaticRise lower = CalcAdiabaticTemperatureRise("普通ポルトランドセメント", 300, 20);
        const AdiabaticRise upper = CalcAdiabaticTemperatureRise("中庸熱ポルトランドセメント", 280, 22);
        // The cement table by placing temperature gives Q∞ = a C + b, r = g C + h.
        ASSERT_NEAR(lower.FinalTemp, 46, 1e-12);
        ASSERT_NEAR(lower.RiseRate, 1.104, 1e-12);
        ASSERT_NEAR(upper.FinalTemp, 37.56, 1e-12);
        ASSERT_NEAR(upper.RiseRate, 0.7366, 1e-12);
        OpenMeshWindow("Lift");
        DragBand(-100, -100, W + 100, 2100);
        AddElementPicks(Data);
        AssignLift(Data, {0, false, D(2025, 5, 12), 0, 0, 0, 0, false});
        DragBand(-100, 1900, W + 100, 3600);
        AddElementPicks(Data);
        AssignLift(Data, {1, true, D(2025, 5, 12), lower.FinalTemp, lower.RiseRate, 0, 1, false});
        DragBand(-100, 3400, W + 100, 5400);
        AddElementPicks(Data);
        AssignLift(Data, {2, true, D(2025, 5, 19), upper.FinalTemp, upper.RiseRate, 0, 1, false});
        EndMeshInput(Data);

        OpenMeshWindow("ThermalMaterial");
        DragBand(-100, -100, W + 100, 2100);
        AssignThermalMaterial(Data, 3.5, 2600, 0.8);
        DragBand(-100, 1900, W + 100, 5400);
        AssignThermalMaterial(Data, 2.7, 2400, 1.15);
        EndMeshInput(Data);

        MakeSteps(StepScheme::SuperDetailed, D(2025, 6, 11));
        ASSERT_EQ(PlaceTable[12].Name, "東京");
        AmbientAt(PlaceTable[12]);

        OpenHeatTransferWindow();
        const HeatTransferPeriods form1 = {{8, 14, 0}, D(2025, 5, 15), std::nullopt};
        const HeatTransferPeriods mat = {{5, 0, 0}, std::nullopt, std::nullopt};
        EXPECT_EQ(BoundarySides(-100, 1900, 100, 3600, form1), 4);
        EXPECT_EQ(BoundarySides(W - 100, 1900, W + 100, 3600, form1), 4);
        EXPECT_EQ(BoundarySides(-100, 3400, W + 100, 3600, mat), 16);
        ASSERT_FALSE(NextHeatTransLift(Data));
        const HeatTransferPeriods exposed = {{14, 0, 0}, std::nullopt, std::nullopt};
        const HeatTransferPeriods form2 = {{8, 14, 0}, D(2025, 5, 22), std::nullopt};
        const HeatTransferPeriods top = {{5, 14, 0}, D(2025, 6, 2), std::nullopt};
        EXPECT_EQ(BoundarySides(-100, 1900, 100, 3600, exposed), 4);
        EXPECT_EQ(BoundarySides(W - 100, 1900, W + 100, 3600, exposed), 4);
        EXPECT_EQ(BoundarySides(-100, 3400, 100, 5400, form2), 3);
        EXPECT_EQ(BoundarySides(W - 100, 3400, W + 100, 5400, form2), 3);
        EXPECT_EQ(BoundarySides(-100, 5200, W + 100, 5400, top), 16);
        ASSERT_TRUE(NextHeatTransLift(Data));
        EndHeatTransferInput(Data);

        Data.CompositeHeatModel = 0;
        CalcHeatRise(Data);
        Data.WorkFlow.TemperatureRiseConfirmed();
        SaveTempData(Data);

        OpenFEMMesh();
        Supports({{-100, -100, W + 100, 100, 3}, {-100, 400, 100, 2100, 1}, {W - 100, 400, W + 100, 2100, 1}});
        OpenStressMaterials();
        RockMaterial(-100, -100, W + 100, 2100, 15000, 0.25, 10e-6);
        CementMaterial(-100, 1900, W + 100, 3600, "普通ポルトランドセメント", 24, 0.2, 10e-6);
        CementMaterial(-100, 3400, W + 100, 5400, "中庸熱ポルトランドセメント", 24, 0.2, 10e-6);
        EndMeshInput(Data);
        SaveStressData(Data);
    }

    // A copy of the example, opened as File Open opens it.
    void OpenExample() {
        for (const auto& entry : fs::directory_iterator(kExample)) {
            EXPECT_EQ(kResultExtensions.count(entry.path().extension().string()), 0u)
                << entry.path() << " is a result";
            fs::copy_file(entry.path(), dir_ / entry.path().filename());
        }
        Data.ProjectBase.clear();
        platform.AnswerFile((dir_ / "wall1.dat").string());
        NameOpenProject(Data, platform);
        Data.WorkFlow.AfterFileOpen();
        ASSERT_EQ(Data.ProjectBase, (dir_ / "wall1").string());
        ReadProjectMesh();
    }

};

TEST_F(ExampleProject, DISABLED_Make) {
    ASSERT_NO_FATAL_FAILURE(Build());
    const char* out = std::getenv("TSA_EXAMPLE_OUT");
    const fs::path target = out ? fs::path(out) : kExample;
    fs::remove_all(target);
    fs::create_directories(target);
    for (const auto& entry : fs::directory_iterator(dir_)) {
        if (kResultExtensions.count(entry.path().extension().string())) continue;
        fs::copy_file(entry.path(), target / entry.path().filename());
    }
}

// Opened as File Open opens it and analysed as the two menu commands do;
// the figures below are worked out by hand from the project's data.
TEST_F(ExampleProject, RunsThroughBothAnalyses) {
    ASSERT_NO_FATAL_FAILURE(OpenExample());
    ASSERT_EQ(Data.ElementCount, 176);
    // Lift 2's three rows have no node at mid-height: its "core" is the
    // inner node a row above lift 1.
    const int base = NodeAt(3000, 0), core1 = NodeAt(3000, 2750), core2 = NodeAt(3000, 4100), top2 = NodeAt(3000, 5300);
    ASSERT_TRUE(base && core1 && core2 && top2);
    const auto xy = NodeCoordinates();

    // ---- "温度解析" ----
    const TemperatureHistory thermal = RunThermal();
    // "超詳細" gives each lift 24 steps over its first 84 h (six of 1 h, three
    // of 2, four of 3, three of 4, eight of 6), then steps of 12 h: lift 1,
    // 168 h to lift 2, 24 + 84 / 12 = 31 steps; lift 2, 552 h to 11 June,
    // 24 + 468 / 12 = 63 steps.
    ASSERT_EQ(thermal.Step.size(), 31u + 63u);
    // Lift 1: placed at 20 °C, Q∞ = 46 °C and r = 1.104 /day for ordinary
    // cement at 300 kg/m3 and 20 °C; lift 2: 22 °C, Q∞ = 37.56 °C, r = 0.7366.
    const auto adiabatic = [](double q, double r, double day) { return q * (1 - std::exp(-r * day)); };
    // In its first hour the core of a 1.5 m lift heats as if insulated:
    // 20 + 46 (1 - e^(-1.104 / 24)) = 22.07 °C.
    EXPECT_NEAR(thermal.Temp[0][core1 - 1], 20 + adiabatic(46, 1.104, 1.0 / 24), 0.1);
    double peak1 = 0, peak2 = 0;
    for (const std::vector<double>& t : thermal.Temp) {
        EXPECT_EQ(t[base - 1], 18.0) << "the rock's base is held";
        peak1 = std::max(peak1, t[core1 - 1]);
        if (t.size() >= static_cast<std::size_t>(core2)) peak2 = std::max(peak2, t[core2 - 1]);
    }
    // A core never gets hotter than insulated concrete would, and lifts this
    // thick keep more than half of their heat through the peak.
    EXPECT_LT(peak1, 20 + 46);
    EXPECT_GT(peak1, 20 + 46 / 2.0);
    EXPECT_LT(peak2, 22 + 37.56);
    EXPECT_GT(peak2, 22 + 37.56 / 2);
    // A month on, lift 1's core has given off more than half of its rise.
    EXPECT_LT(thermal.Temp.back()[core1 - 1] - 20, (peak1 - 20) / 2);

    // ---- "ＦＥＭ温度応力解析" ----
    StressAnalysis(Data, platform);
    EXPECT_EQ(platform.OnlyMessage(), "計算終了");
    // fc(t) = t / (a + b t) fc'(91) and ft = 0.44 fc^0.5, with fc'(91) as the
    // deck holds it, 24 N/mm2 at 28 days converted: ordinary cement
    // (a 4.5, b 0.95) 26.66, moderate-heat (6.2, 0.93) 27.63 N/mm2.
    const auto tensile = [](double a, double b, double fc91, double age) {
        return 0.44 * std::sqrt(age / (a + b * age) * fc91);
    };
    int steps = 0;
    StressRun run(Data.ProjectBase, Data.StressSolver, platform.ProgressLog);
    run.SetStepObserver([&](const StressRun& r) {
        ++steps;
        const int nodes = r.Stage().Control.StageNodeCount;
        for (int n = 1; n <= nodes; ++n) {
            ASSERT_TRUE(std::isfinite(r.NodeStress()(n)));
            if (r.NodeStress()(n) == 0) {
                EXPECT_EQ(r.NodeCrackIndex()(n), 20.0) << "no tension at " << n;
            }
            // The block and its supports are symmetric about x = 3000.
            const int mirror = NodeAt(W - xy[n - 1].first, xy[n - 1].second);
            EXPECT_NEAR(r.NodeStress()(n), r.NodeStress()(mirror), 1e-6) << n;
        }
    });
    run.Run();
    EXPECT_EQ(steps, 31 + 63);
    // Day 30: lift 1 is 30 days old, lift 2 23 days.
    ASSERT_NEAR(run.Day(), 30, 1e-9);
    const double ft1 = tensile(4.5, 0.95, 26.66, 30), ft2 = tensile(6.2, 0.93, 27.63, 23);
    EXPECT_NEAR(ft1, 2.1661, 1e-4);
    EXPECT_NEAR(ft2, 2.1117, 1e-4);
    EXPECT_NEAR(run.NodeTensileStrength()(core1), ft1, 1e-9);
    EXPECT_NEAR(run.NodeTensileStrength()(core2), ft2, 1e-9);
    // Cooled down, lift 1 shrinks on the rock that holds it: its core is in
    // tension, close to what it can bear; the index is strength / stress.
    const double sigma1 = run.NodeStress()(core1);
    EXPECT_GT(sigma1, 1.5);
    EXPECT_LT(sigma1, 3.0);
    EXPECT_NEAR(run.NodeCrackIndex()(core1), ft1 / sigma1, 1e-9);
    EXPECT_EQ(run.NodeStress()(top2), 0.0) << "the top of lift 2 is pressed at the end";
}

// No node's temperature turns round at every step: three successive
// differences of one node alternating in sign, each over 0.2 °C, are the
// ringing of steps too long at a change, which the figures and pictures of
// the example would show as if it were the concrete's.
TEST_F(ExampleProject, NoTemperatureRingsFromStepToStep) {
    ASSERT_NO_FATAL_FAILURE(OpenExample());
    const auto xy = NodeCoordinates();
    const TemperatureHistory thermal = RunThermal();
    ASSERT_GT(thermal.Temp.size(), 3u);
    const Ringing ringing = LargestRinging(thermal.Temp);
    if (ringing.Swing > 0) {
        const auto [x, y] = xy.at(ringing.Node - 1);
        const int step = thermal.Step.at(ringing.First);
        EXPECT_LE(ringing.Swing, 0.2) << "node " << ringing.Node << " (" << x << ", " << y << ") from step " << step
                                      << " (" << Data.StepHour(step) << " h) on: " << ringing.Differences[0] << ", "
                                      << ringing.Differences[1] << ", " << ringing.Differences[2] << " °C";
    }
}

}  // namespace
