// The result window's step window over a schedule at capacity: 10 000
// steps, 10 001 rows.  Opening means reading ".stp", making the window,
// showing it on its last row and painting the first page as well.
#include "BenchSupport.h"
#include "app/ThermalDeck.h"
#include "platform/DateTime.h"
#include "platform/ReadOnlyTable.h"
#include "project/ProgramData.h"
#include "results/Pic.h"
#include "results/frmStepSelect.h"
#include "schedule/StepDate.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>

#include <fstream>

namespace {

constexpr int Steps = 10000;

// A one-element deck, and the schedule of steps of 1.2 h from 1 July 2024
// as the deck writer writes it.
std::string WriteProject(const BenchFolder& folder) {
    const std::string base = (folder.Path() / "p").string();
    std::ofstream(base + ".dat") << "1\n4 1 4 1 3 9 2\n0 0 0\n1 0 0\n2 1000 0\n3 1000 1000\n4 0 1000\n"
                                    "1 1 2 3 4 1 2.6 2400 1.15 0\n20\n20\n20\n20\n";
    ProgramData Data;
    SetDefaults(Data);
    Data.LiftCount = 1;
    Data.StepCount = Steps;
    Data.LiftTable.ReDim(1, 3);
    Data.LiftTable(1, 2) = 4;
    Data.LiftTable(1, 3) = 1;
    Data.StepHour.ReDim(Steps);
    Data.StepDate.ReDim(Steps);
    Data.AmbientTemp.ReDim(Steps);
    Data.HeatRise.ReDim(Steps, 1);
    const DateTime placing = DateTime::FromDate(2024, 7, 1);
    for (int s = 0; s <= Steps; ++s) {
        Data.StepHour(s) = 1.2 * s;
        Data.StepDate(s) = StepDateAt(placing, Data.StepHour(s));
        Data.AmbientTemp(s) = 15;
        Data.HeatRise(s, 1) = 0.5;
    }
    std::ofstream stp(base + ".stp");
    WriteStepSchedule(stp, Data, false);
    return base;
}

void OpenStepSelect(benchmark::State& state) {
    const BenchFolder folder("step_select_bench");
    ProgramData Data;
    SetDefaults(Data);
    Data.ProjectBase = WriteProject(folder);
    Data.DisplayMode = "FEMThermalMesh";
    NoDesktop platform;
    Pic pic(Data, platform);
    for (auto _ : state) {
        auto* window = new frmStepSelect(pic, platform);
        window->show();
        QApplication::processEvents();
        ReadOnlyTable* grid = window->Grid();
        if (grid->Model().rowCount() != Steps + 1) state.SkipWithError("rows");
        grid->verticalScrollBar()->setValue(0);
        QApplication::processEvents();
        delete window;
    }
}
BENCHMARK(OpenStepSelect)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarksWith<QApplication>(argc, argv); }
