// A whole thermal run on a section of 2950 nodes in two lifts, 160
// steps over 30 days (hourly steps at first, then longer ones), concrete
// generating heat and air along the top of each lift, with each solver,
// keeping the step factor or factoring at every step.
#include "app/ProgramData.h"
#include "platform/Platform.h"
#include "thermal/ThermalAnalysis.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kColumns = 49;       // elements across, 250 mm each
constexpr int kRowsPerLift = 29;   // elements up in each lift
constexpr int kLifts = 2;

int Node(int i, int j) { return j * (kColumns + 1) + i + 1; }  // row by row from the bottom

std::string ProjectBase() {
    static const std::string base = [] {
        const auto dir = std::filesystem::temp_directory_path() / ("tsa_thermal_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return (dir / "p").string();
    }();
    return base;
}

std::vector<double> StepHours() {
    std::vector<double> hours{0};
    const auto add = [&](int count, double length) {
        for (int k = 0; k < count; ++k) hours.push_back(hours.back() + length);
    };
    add(48, 1), add(48, 3), add(32, 6), add(16, 12), add(16, 24);
    return hours;
}

double Rise(double hour, double placed) {
    return hour <= placed ? 0 : 40 * (1 - std::exp(-1.2 * (hour - placed) / 24));
}

void WriteProject() {
    const std::vector<double> hours = StepHours();
    const int steps = static_cast<int>(hours.size()) - 1;
    const int liftStart[kLifts + 1] = {0, 0, 48};
    std::ofstream dat(ProjectBase() + ".dat", std::ios::binary);
    std::ofstream stp(ProjectBase() + ".stp", std::ios::binary);
    dat << kLifts << "\r\n";
    for (int s = 1; s <= kLifts; ++s) {
        const int rows = s * kRowsPerLift;
        const int nodes = (rows + 1) * (kColumns + 1), elements = rows * kColumns;
        dat << nodes << " " << elements << " 4 1 3 9 2\r\n0 " << elements << " " << kColumns << "\r\n";
        for (int j = 0; j <= rows; ++j)
            for (int i = 0; i <= kColumns; ++i) dat << Node(i, j) << " " << 250 * i << " " << 250 * j << "\r\n";
        int e = 0;
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < kColumns; ++i)
                dat << ++e << " " << Node(i, j) << " " << Node(i + 1, j) << " " << Node(i + 1, j + 1) << " "
                    << Node(i, j + 1) << " " << j / kRowsPerLift + 1 << " 2.7 2400 1.15 0\r\n";
        for (int k = 1; k <= elements; ++k) dat << k << "\r\n";
        for (int i = 0; i < kColumns; ++i)
            dat << (rows - 1) * kColumns + i + 1 << " " << Node(i + 1, rows) << " " << Node(i, rows) << " 24 9999 8 14 0\r\n";
        for (int n = 1; n <= nodes; ++n) dat << "20\r\n";
    }
    stp << kLifts << "\r\n" << steps << "\r\n0\r\n0\r\n";
    for (int s = 1; s <= kLifts; ++s)
        stp << liftStart[s] << " " << (s * kRowsPerLift + 1) * (kColumns + 1) << " " << s * kRowsPerLift * kColumns
            << "\r\n";
    for (int k = 0; k <= steps; ++k) {
        stp << k << " " << hours[k] << " 2024 4 1 0 " << 15 + 5 * std::sin(hours[k] / 24);
        for (int s = 1; s <= kLifts; ++s) stp << " " << Rise(hours[k], hours[liftStart[s]]);
        stp << "\r\n";
    }
}

void ThermalRun(benchmark::State& state) {
    static const bool written = (WriteProject(), true);
    (void)written;
    ProgramData Data;
    SetDefaults(Data);
    Data.ProjectBase = ProjectBase();
    Data.ThermalSolver = static_cast<int>(state.range(0));
    ThermalRunOptions options;
    options.Plain = state.range(1) == 0;
    NullProgress progress;
    ThermalRunReport report;
    for (auto _ : state) report = RunThermalAnalysis(Data, progress, options);
    state.counters["factors"] = report.FactorCount;
    state.counters["solves"] = report.SolveCount;
}

BENCHMARK(ThermalRun)
    ->ArgNames({"solver", "keep"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
