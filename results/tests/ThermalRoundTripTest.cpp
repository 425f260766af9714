// The thermal run's result files, as its analysis writes them, read whole by
// the result and time-history windows' readers: with every step, with a lift
// that has no step of its own, and with the composite model's every fifth
// step.  The readers take a file only as the writer writes it, so every file
// the writer writes must read.
#include "history/HistoryData.h"
#include "platform/NumberScanner.h"
#include "results/ResultView.h"
#include "results/tests/ResultFixtures.h"
#include "thermal/ThermalAnalysis.h"
#include "thermal/tests/ThermalTestProject.h"

#include "platform/testing/ScriptedPlatform.h"

#include <gtest/gtest.h>

namespace {

using result_files::Capacities;

// Ordinary Portland cement, 300 kg/m3, water-powder ratio 50 %, standard AE
// water reducer.
const char* kOrdinaryPortland = "300\r\n50\r\n9\r\n9\r\n55\r\n19\r\n4.3\r\n100\r\n0\r\n0\r\n0\r\n3380\r\n0\r\n0\r\n0\r\n2\r\n";

class ThermalRoundTripTest : public ThermalProjectFolder {
protected:
    // Reads ".tmp" and ".mtp" as both windows do; each must read whole.
    void ReadBack(int lastNodes) {
        ResultView view;
        NumberScanner tmp(Path(".tmp"));
        ASSERT_NO_THROW(ReadTemp(tmp, Capacities(), view));
        NumberScanner mtp(Path(".mtp"));
        ASSERT_NO_THROW(ReadMaxTemp(mtp, Capacities(), view));
        HistoryData history;
        history.HistoryMode = "Temperature";
        NumberScanner again(Path(".tmp"));
        ASSERT_NO_THROW(ReadTemperatureData(again, Capacities(), history));
        // The last record holds the final temperatures, as printed.
        ASSERT_EQ(view.NodeTemp.NodeRows(), lastNodes);
        for (int n = 1; n <= lastNodes; ++n) {
            EXPECT_NEAR(*view.NodeTemp.At(n, view.StepCount), Data.TempNew(n), 5e-4 * std::abs(Data.TempNew(n))) << n;
            EXPECT_EQ(history.Value(n, history.StepCount), *view.NodeTemp.At(n, view.StepCount)) << n;
        }
        EXPECT_EQ(view.MaxListNodeCount, lastNodes);
    }

    ScriptedProgress progress_;
};

TEST_F(ThermalRoundTripTest, EveryStepAndALiftWithoutStepsReadWhole) {
    // Three lifts of one element row each; lift 2 is placed at the step of
    // lift 3 and has no step of its own.
    TestProject p = Grid(3, 1, 500, 20);
    p.LiftCount = 3;
    p.Elements[1].Lift = 2;
    p.Elements[2].Lift = 3;
    p.LiftStart = {0, 2, 2};
    p.StepHour = {0, 6, 12, 18, 24};
    WriteProject(p);
    RunThermalAnalysis(Data, progress_);
    ReadBack(8);
}

TEST_F(ThermalRoundTripTest, TheCompositeModelsEveryFifthStepReadsWhole) {
    TestProject p = StackedLifts(20, 18);
    p.LiftStart = {0, 10};
    EqualSteps(p, 27, 0.24);  // records of steps 0, 5, ... 25: the last two steps have none
    p.Ambient.assign(28, 15);
    Data.AppPath = ExecutableFolder();  // the shipped "set.dat"
    WriteCompositeProject(p, kOrdinaryPortland);
    RunThermalAnalysis(Data, progress_);
    ResultView view;
    NumberScanner tmp(Path(".tmp"));
    ASSERT_NO_THROW(ReadTemp(tmp, Capacities(), view));
    EXPECT_EQ(view.StepCount, 5);
    EXPECT_EQ(view.LiftTable(2, 1), 2);
    NumberScanner mtp(Path(".mtp"));
    ASSERT_NO_THROW(ReadMaxTemp(mtp, Capacities(), view));
}

}  // namespace
