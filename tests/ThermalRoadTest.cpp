// The thermal branch from the blocks to the analysed temperatures, with no
// window: every input goes through the functions the windows call, the work
// files are written as the windows write them, and the deck is saved and
// analysed by the menu commands' functions.
#include "RoadProject.h"

#include "app/ThermalDeck.h"
#include "project/DeckReaders.h"
#include "project/FieldFormat.h"

#include <algorithm>
#include <cmath>

namespace {

using ThermalRoad = RoadTest;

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
}

// One lift of one material, no heat-transfer side and no fixed node: no heat
// leaves, so every node follows the adiabatic curve from its placing
// temperature, whatever the air does, to the rounding of the step schedule's
// rises (four decimals).
TEST_F(ThermalRoad, InsulatedLiftFollowsTheAdiabaticCurve) {
    BuildInsulatedLift();
    EXPECT_EQ(File(".wk7"), " 0 \r\n");
    SaveTempData(Data);
    const TemperatureHistory history = RunThermal();
    ASSERT_EQ(history.Step.size(), static_cast<std::size_t>(Data.StepCount));

    for (std::size_t i = 0; i < history.Step.size(); ++i) {
        const double age = Data.StepHour(history.Step[i]) / 24;
        SCOPED_TRACE("day " + std::to_string(age));
        ASSERT_EQ(history.Temp[i].size(), 15u);
        for (double t : history.Temp[i]) {
            EXPECT_NEAR(t, TypedRise::Placing + TypedRise::At(age), 5e-5 + 1e-9);
            EXPECT_NEAR(t, history.Temp[i][0], 1e-9) << "uniform";
        }
    }
    EXPECT_NEAR(Data.MaxTempNode(1, 1), TypedRise::Placing + TypedRise::At(10), 5e-5 + 1e-9);
    EXPECT_NEAR(Data.MaxTempNode(1, 2), 10, 1e-9);
}

}  // namespace
