// The thermal branch from the blocks to the analysed temperatures, with no
// window: every input goes through the functions the windows call, the work
// files are written as the windows write them, and the deck is saved and
// analysed by the menu commands' functions.
#include "RoadProject.h"

#include "app/DeckReaders.h"
#include "app/FieldFormat.h"
#include "app/ThermalDeck.h"
#include "schedule/AdiabaticTemperatureRise.h"
#include "thermal/CalcHeatRise.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

DateTime D(int year, int month, int day) { return DateTime::FromDate(year, month, day); }

// Temperatures of every step at full precision, nodes 1..n at index n - 1.
struct TemperatureHistory {
    std::vector<int> Step;
    std::vector<std::vector<double>> Temp;
};

class ThermalRoad : public RoadTest {
protected:
    // Lift 1, a slab 4 m wide and 1 m thick on ground held at 20 °C, placed
    // on 1 July at 25 °C with ordinary cement; lift 2, a wall 2 m thick on
    // top of it, placed a week later at 28 °C with moderate-heat cement.
    // Forms on the sides, a curing mat on top, Tokyo's summer air.
    void BuildTwoLiftWall() {
        MeshBlocks({{0, 0, 4000, 1000, 8, 2}, {0, 1000, 4000, 3000, 8, 4}});

        OpenMeshWindow("InitialTemp");
        DragBand(-100, -100, 4100, 3100);
        AssignInitialTemp(Data, 25, false);
        DragBand(-100, 1100, 4100, 3100);
        AssignInitialTemp(Data, 28, false);
        DragBand(-100, -100, 4100, 100);
        AssignInitialTemp(Data, 20, true);
        EndMeshInput(Data);

        const AdiabaticRise slab = CalcAdiabaticTemperatureRise("普通ポルトランドセメント", 300, 25);
        const AdiabaticRise wall = CalcAdiabaticTemperatureRise("中庸熱ポルトランドセメント", 280, 28);
        // The cement table gives these by hand: Q∞ = a C + b, r = g C + h.
        ASSERT_NEAR(slab.FinalTemp, 45.5, 1e-12);
        ASSERT_NEAR(slab.RiseRate, 1.3205, 1e-12);
        ASSERT_NEAR(wall.FinalTemp, 39.24, 1e-12);
        ASSERT_NEAR(wall.RiseRate, 0.8494, 1e-12);
        OpenMeshWindow("Lift");
        DragBand(-100, -100, 4100, 1100);
        AddElementPicks(Data);
        AssignLift(Data, {1, true, D(2024, 7, 1), slab.FinalTemp, slab.RiseRate, 0, 1, false});
        DragBand(-100, 900, 4100, 3100);
        AddElementPicks(Data);
        AssignLift(Data, {2, true, D(2024, 7, 8), wall.FinalTemp, wall.RiseRate, 0, 1, false});
        EndMeshInput(Data);

        OpenMeshWindow("ThermalMaterial");
        DragBand(-100, -100, 4100, 3100);
        AssignThermalMaterial(Data, 2.7, 2400, 1.15);
        EndMeshInput(Data);

        MakeSteps(StepScheme::Normal, D(2024, 7, 29));
        ASSERT_EQ(PlaceTable[12].Name, "東京");
        AmbientAt(PlaceTable[12]);

        OpenHeatTransferWindow();
        const HeatTransferPeriods form = {{8, 14, 0}, D(2024, 7, 4), std::nullopt};  // plywood, stripped on day 3
        const HeatTransferPeriods mat = {{5, 0, 0}, std::nullopt, std::nullopt};
        EXPECT_EQ(BoundarySides(-100, -100, 100, 1100, form), 2);
        EXPECT_EQ(BoundarySides(3900, -100, 4100, 1100, form), 2);
        EXPECT_EQ(BoundarySides(-100, 900, 4100, 1100, mat), 8);
        ASSERT_FALSE(NextHeatTransLift(Data));
        const HeatTransferPeriods exposed = {{14, 0, 0}, std::nullopt, std::nullopt};
        const HeatTransferPeriods wallForm = {{8, 14, 0}, D(2024, 7, 11), std::nullopt};
        const HeatTransferPeriods wallTop = {{5, 14, 0}, D(2024, 7, 15), std::nullopt};
        EXPECT_EQ(BoundarySides(-100, -100, 100, 1100, exposed), 2);
        EXPECT_EQ(BoundarySides(3900, -100, 4100, 1100, exposed), 2);
        EXPECT_EQ(BoundarySides(-100, 900, 100, 3100, wallForm), 4);
        EXPECT_EQ(BoundarySides(3900, 900, 4100, 3100, wallForm), 4);
        EXPECT_EQ(BoundarySides(-100, 2900, 4100, 3100, wallTop), 8);
        ASSERT_TRUE(NextHeatTransLift(Data));
        EndHeatTransferInput(Data);

        Data.CompositeHeatModel = 0;
        CalcHeatRise(Data);
        Data.WorkFlow.TemperatureRiseConfirmed();
    }

    TemperatureHistory RunThermal() {
        TemperatureHistory history;
        ThermalRunOptions options;
        options.OnStep = [&](int step, const Array<double>& temp) {
            history.Step.push_back(step);
            std::vector<double> t;
            for (int n = 1; n <= Data.StageNodeCount; ++n) t.push_back(temp(n));
            history.Temp.push_back(std::move(t));
        };
        RunThermalAnalysis(Data, platform.ProgressLog, options);
        return history;
    }

    // Node coordinates of the mesh, kept before the run replaces the model.
    std::vector<std::pair<double, double>> NodeCoordinates() const {
        std::vector<std::pair<double, double>> xy;
        for (int n = 1; n <= Data.NodeCount; ++n) xy.emplace_back(Data.NodeX(n), Data.NodeY(n));
        return xy;
    }
};

TEST_F(ThermalRoad, TwoLiftWallFromBlocksToTemperatures) {
    BuildTwoLiftWall();
    ASSERT_EQ(Data.NodeCount, 63);
    ASSERT_EQ(Data.ElementCount, 48);
    EXPECT_TRUE(Data.WorkFlow.IsEnabled(WorkFlowItem::mnuSaveTempDat));

    // The rise table follows the adiabatic curve of each lift from its placing.
    const int wallStep = Data.LiftTable(2, 1);
    ASSERT_EQ(Data.StepHour(wallStep), 168.0);
    for (int s = 0; s <= Data.StepCount; ++s) {
        const double slabAge = Data.StepHour(s) / 24;
        const double wallAge = (Data.StepHour(s) - 168) / 24;
        EXPECT_NEAR(Data.HeatRise(s, 1), 45.5 * (1 - std::exp(-1.3205 * slabAge)), 1e-9) << s;
        EXPECT_NEAR(Data.HeatRise(s, 2), wallAge <= 0 ? 0 : 39.24 * (1 - std::exp(-0.8494 * wallAge)), 1e-9) << s;
    }
    const int stepCount = Data.StepCount;

    SaveTempData(Data);
    const auto xy = NodeCoordinates();

    // The deck's stages: the slab alone, then slab and wall; ground nodes held
    // in both, heat in every element, the sides and top of each stage.
    const std::vector<std::string> dat = FileLines(".dat");
    const int stage2 = 3 + 27 + 16 + 9 + 16 + 12 + 27;
    ASSERT_GT(dat.size(), static_cast<std::size_t>(stage2 + 2));
    EXPECT_EQ(dat[0], "    2");
    EXPECT_EQ(dat[1], "   27   16    4    1    3    9    2");
    EXPECT_EQ(dat[2], "    9   16   12");
    EXPECT_EQ(dat[stage2], "   63   48    4    1    3    9    2");
    EXPECT_EQ(dat[stage2 + 1], "    9   48   20");
    EXPECT_EQ(dat.size(), static_cast<std::size_t>(stage2 + 2 + 63 + 48 + 9 + 48 + 20 + 63));
    const std::vector<std::string> stp = FileLines(".stp");
    ASSERT_GE(stp.size(), 6u);
    EXPECT_EQ(stp[0], "    2");
    EXPECT_EQ(std::stoi(stp[1]), stepCount);
    EXPECT_EQ(stp[4], "    0   27   16");
    EXPECT_EQ(stp[5], FieldLine().Field(wallStep, "###0", 5).Str() + "   63   48");

    // The stress branch reads the same stages back.
    {
        ProgramData back;
        SetDefaults(back);
        ArrayIni(back);
        std::ifstream datIn(Path(".dat")), stpIn(Path(".stp"));
        ReadTempData(back, datIn, stpIn);
        EXPECT_EQ(back.NodeCount, 63);
        EXPECT_EQ(back.ElementCount, 48);
        EXPECT_EQ(back.LiftTable(1, 2), 27);
        EXPECT_EQ(back.LiftTable(2, 3), 48);
        EXPECT_EQ(back.HeatTransEdgeCount(1), 12);
        EXPECT_EQ(back.HeatTransEdgeCount(2), 20);
        EXPECT_EQ(back.NodeInitialTemp(NodeAt(2000, 2000)), 28);
    }

    const TemperatureHistory history = RunThermal();
    ASSERT_EQ(history.Step.size(), static_cast<std::size_t>(stepCount));
    EXPECT_EQ(platform.ProgressLog.CloseCount, 1);
    const std::vector<std::string> tmp = FileLines(".tmp");
    ASSERT_GE(tmp.size(), 4u);
    EXPECT_EQ(tmp[0], "    2");
    EXPECT_EQ(std::stoi(tmp[1]), stepCount);
    EXPECT_EQ(tmp[2], "    0   27   16");
    EXPECT_EQ(tmp[3], stp[5]);

    // Finite everywhere; the ground stays at 20 °C; nothing leaves the range
    // that the placing temperatures, the air and the full adiabatic rise allow.
    double lowestAir = 1e9, highestAir = -1e9;
    for (int s = 0; s <= stepCount; ++s) {
        lowestAir = std::min(lowestAir, Data.AmbientTemp(s));
        highestAir = std::max(highestAir, Data.AmbientTemp(s));
    }
    EXPECT_GT(lowestAir, 20.0) << "Tokyo in July";
    EXPECT_LT(highestAir, 32.0);
    double peak = -1e9;
    int peakNode = 0;
    std::size_t peakIndex = 0;
    for (std::size_t i = 0; i < history.Step.size(); ++i) {
        const auto& t = history.Temp[i];
        for (std::size_t k = 0; k < t.size(); ++k) {
            const int n = static_cast<int>(k) + 1;
            ASSERT_TRUE(std::isfinite(t[k])) << "step " << history.Step[i] << " node " << n;
            EXPECT_GE(t[k], 20.0 - 1e-9);
            EXPECT_LE(t[k], 28 + 45.5);
            if (xy[k].second == 0) {
                EXPECT_NEAR(t[k], 20.0, 1e-9);
            }
            // The wall is symmetric about x = 2 m, and so are its temperatures.
            const int mirror = NodeAt(4000 - xy[k].first, xy[k].second);
            EXPECT_NEAR(t[k], t[mirror - 1], 1e-8) << "step " << history.Step[i] << " node " << n;
            if (t[k] > peak) {
                peak = t[k];
                peakNode = n;
                peakIndex = i;
            }
        }
    }

    // The hottest point lies inside the thick wall, on its middle plane, a few
    // days after its placing.
    const auto [peakX, peakY] = xy[peakNode - 1];
    const double peakDay = Data.StepHour(history.Step[peakIndex]) / 24;
    EXPECT_EQ(peakX, 2000);
    EXPECT_GT(peakY, 1000);
    EXPECT_LT(peakY, 3000);
    EXPECT_GT(peakDay, 7 + 1);
    EXPECT_LT(peakDay, 7 + 5);
    EXPECT_GT(peak, 28 + 0.5 * 39.24);
    EXPECT_LT(peak, 28 + 39.24);
    EXPECT_NEAR(Data.MaxTempNode(peakNode, 1), peak, 1e-9);
    EXPECT_NEAR(Data.MaxTempNode(peakNode, 2), peakDay, 1e-9);

    // At the peak the surface is much cooler than the core; by the end the
    // core has cooled well below its peak, towards the air.
    const auto& atPeak = history.Temp[peakIndex];
    EXPECT_GT(atPeak[peakNode - 1] - atPeak[NodeAt(2000, 3000) - 1], 5.0);
    EXPECT_GT(atPeak[peakNode - 1] - atPeak[NodeAt(0, peakY) - 1], 5.0);
    const double end = history.Temp.back()[peakNode - 1];
    EXPECT_LT(end, peak - 10);
    EXPECT_GT(end, lowestAir);

    std::printf("peak %.3f at (%g, %g) day %.2f; end %.3f; surface at peak %.3f\n", peak, peakX, peakY, peakDay, end,
                atPeak[NodeAt(2000, 3000) - 1]);
}

// One lift of one material, no heat-transfer side and no fixed node: no heat
// leaves, so every node follows the adiabatic curve from its placing
// temperature, whatever the air does, to the rounding of the step schedule's
// rises (four decimals).
TEST_F(ThermalRoad, InsulatedLiftFollowsTheAdiabaticCurve) {
    MeshBlocks({{0, 0, 2000, 1000, 4, 2}});

    OpenMeshWindow("InitialTemp");
    DragBand(-100, -100, 2100, 1100);
    AssignInitialTemp(Data, 20.5, false);
    EndMeshInput(Data);

    // "マニュアル入力": the four values as typed.
    const double K = 48, alpha = 1.05, t0 = 0.2, s = 1.1;
    OpenMeshWindow("Lift");
    DragBand(-100, -100, 2100, 1100);
    AddElementPicks(Data);
    AssignLift(Data, {1, true, D(2024, 1, 10), K, alpha, t0, s, false});
    EndMeshInput(Data);

    OpenMeshWindow("ThermalMaterial");
    DragBand(-100, -100, 2100, 1100);
    AssignThermalMaterial(Data, 2.6, 2350, 1.05);
    EndMeshInput(Data);

    MakeSteps(StepScheme::Detailed, D(2024, 1, 20));
    ASSERT_EQ(PlaceTable[0].Name, "札幌");
    AmbientAt(PlaceTable[0]);  // winter air far below the concrete
    OpenHeatTransferWindow();
    EndHeatTransferInput(Data);  // no side: the count line 0
    EXPECT_EQ(File(".wk7"), " 0 \r\n");

    Data.CompositeHeatModel = 0;
    CalcHeatRise(Data);
    SaveTempData(Data);
    const TemperatureHistory history = RunThermal();
    ASSERT_EQ(history.Step.size(), static_cast<std::size_t>(Data.StepCount));

    const auto adiabatic = [&](double age) { return age <= t0 ? 0.0 : K * (1 - std::exp(-alpha * std::pow(age - t0, s))); };
    for (std::size_t i = 0; i < history.Step.size(); ++i) {
        const double age = Data.StepHour(history.Step[i]) / 24;
        SCOPED_TRACE("day " + std::to_string(age));
        ASSERT_EQ(history.Temp[i].size(), 15u);
        for (double t : history.Temp[i]) {
            EXPECT_NEAR(t, 20.5 + adiabatic(age), 5e-5 + 1e-9);
            EXPECT_NEAR(t, history.Temp[i][0], 1e-9) << "uniform";
        }
    }
    EXPECT_NEAR(Data.MaxTempNode(1, 1), 20.5 + adiabatic(10), 5e-5 + 1e-9);
    EXPECT_NEAR(Data.MaxTempNode(1, 2), 10, 1e-9);
}

}  // namespace
