// The step list and the temperature-rise list at capacity: 10000 steps, and
// in the rise list 20 lifts (26 columns, about 260 000 cells).  Opening means
// making the window, showing it and painting its first and its last page.
#include "BenchSupport.h"
#include "platform/ReadOnlyTable.h"
#include "platform/WindowRegistry.h"
#include "platform/testing/QtTestApp.h"
#include "project/ProgramData.h"
#include "schedule/StepLists.h"

#include <benchmark/benchmark.h>

#include <QScrollBar>

#include <cstdlib>

namespace {

// Both ends of the step range are filled, so 10000 steps give 10001 entries. At 0.24 h a step the
// last one falls at 2400 h, 100 days after the start, and its rise in lift 20 is 0.001 * 10000 +
// 20 = 30.
void FillSteps(ProgramData& Data, int steps, int lifts) {
    SetDefaults(Data);
    ArrayIni(Data);
    Data.StepCount = steps;
    Data.LiftCount = lifts;
    Data.StepDate.ReDim(steps);
    Data.HeatRise.ReDim(steps, lifts);
    const DateTime start = DateTime::FromDate(2024, 7, 1);
    for (int s = 0; s <= steps; ++s) {
        Data.StepHour(s) = 0.24 * s;
        Data.StepDate(s) = start.AddHours(Data.StepHour(s));
        for (int l = 1; l <= lifts; ++l) Data.HeatRise(s, l) = 0.001 * s + l;
    }
}

// Events are processed before the scroll bars move so that the first page is really painted; with
// one pass at the end only the last page would be.
void Show(QWidget& window, ReadOnlyTable* grid) {
    window.show();
    QApplication::processEvents();
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    QApplication::processEvents();
}

void OpenStepList(benchmark::State& state) {
    // Must precede the application, since Qt picks its platform when that is made; the final 0
    // keeps a platform already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TestApplication();
    ProgramData Data;
    FillSteps(Data, static_cast<int>(state.range(0)), 1);
    NoDesktop desktop;
    QWidget owner;
    WindowRegistry windows(&owner);
    for (auto _ : state) {
        // Destroyed at the end of each iteration, so teardown is timed too; filling the data is
        // not.
        frmStepList window(Data, desktop, windows);
        Show(window, window.Grid());
    }
}
BENCHMARK(OpenStepList)->Arg(10000)->Unit(benchmark::kMillisecond);

void OpenTempRiseList(benchmark::State& state) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TestApplication();
    ProgramData Data;
    FillSteps(Data, static_cast<int>(state.range(0)), 20);
    NoDesktop desktop;
    for (auto _ : state) {
        frmTempRiseList window(Data, desktop);
        Show(window, window.Grid());
    }
}
BENCHMARK(OpenTempRiseList)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
