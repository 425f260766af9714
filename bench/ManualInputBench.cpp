// A direct-input table holds one row per analysis step, up to 10000: the
// time to open the window with all of them, and to write and read the table.
#include "BenchSupport.h"
#include "platform/testing/QtTestApp.h"
#include "project/ProgramData.h"
#include "stress/MaterialFiles.h"
#include "stress/frmManualInput.h"

#include <benchmark/benchmark.h>

#include <QScrollBar>
#include <QTableWidget>

#include <cstdlib>
#include <sstream>

namespace {

// Both benchmarks start from the state built here, with the step count taken from the benchmark
// argument. One then builds, shows and scrolls a whole window in each iteration; the other sends
// the same table through a string stream and back.
void FillSteps(ProgramData& Data, int steps) {
    SetDefaults(Data);
    ArrayIni(Data);
    Data.StepCount = Data.StepCounter = steps;
    // Sized by MaxStep rather than by steps, while the loop below writes rows 0 to steps, so steps
    // must not exceed MaxStep.
    Data.ManualInputTable.ReDim(Data.MaxStep, 2);
    Data.ManualPatternNo = 1;
    Data.ProjectBase = "/nonexistent-folder/proj";  // no table file to read
    for (int s = 0; s <= steps; ++s) {
        Data.StepHour(s) = 0.24 * s;
        Data.StepDateParts(s, 1) = 2024;
        Data.ManualInputTable(s, 1) = 20000 + s;
        Data.ManualInputTable(s, 2) = 1 + 0.0001 * s;
    }
}

void OpenManualInput(benchmark::State& state) {
    // Must come before the application is created, because Qt reads the variable then; the 0 keeps
    // a platform already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TestApplication();
    ProgramData Data;
    FillSteps(Data, static_cast<int>(state.range(0)));
    NoDesktop desktop;
    for (auto _ : state) {
        frmManualInput window(Data, desktop);
        window.show();
        auto* grid = window.findChild<QTableWidget*>("MSFlexGrid1");
        // Jumping to the last row before the events are processed brings the end of the table into
        // the timed work.
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        QApplication::processEvents();
    }
}
BENCHMARK(OpenManualInput)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void WriteAndReadManualModulus(benchmark::State& state) {
    ProgramData Data;
    const int steps = static_cast<int>(state.range(0));
    FillSteps(Data, steps);
    for (auto _ : state) {
        // A fresh stream for each pass, so that text does not pile up and reading starts at the
        // first row.
        std::stringstream file;
        WriteManualModulus(file, Data.ManualInputTable, steps);
        benchmark::DoNotOptimize(ReadManualModulus(file));
    }
}
BENCHMARK(WriteAndReadManualModulus)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
