// The result window's step window over a schedule at capacity: 10 000
// steps, 10 001 rows.  Opening means reading ".stp", making the window,
// showing it on its last row and painting the first page as well.
#include "BenchSupport.h"
#include "platform/ReadOnlyTable.h"
#include "project/ProgramData.h"
#include "results/Pic.h"
#include "results/frmStepSelect.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>

#include <cstdio>
#include <fstream>

namespace {

constexpr int Steps = 10000;

std::string WriteProject(const BenchFolder& folder) {
    const std::string base = (folder.Path() / "p").string();
    std::ofstream(base + ".dat") << "1\n4 1 4 1 3 9 2\n0 0 0\n1 0 0\n2 1000 0\n3 1000 1000\n4 0 1000\n"
                                    "1 1 2 3 4 1 2.6 2400 1.15 0\n20\n20\n20\n20\n";
    std::ofstream stp(base + ".stp");
    stp << "1\n" << Steps << "\n4\n1\n    0    4    1\n";
    char line[128];
    for (int s = 0; s <= Steps; ++s) {
        const double hour = 1.2 * s;
        std::snprintf(line, sizeof line, "%5d%10.2f  2024   7%4d     %05.2f   15.00    0.5000\n", s, hour,
                      1 + static_cast<int>(hour / 24) % 28, static_cast<double>(static_cast<int>(hour) % 24));
        stp << line;
    }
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
