// A whole CP run at capacity: a section of 3000 nodes (50 across, 60 up,
// 2891 elements of one concrete by the strength formulas) over 10000 CP
// steps of 2 h with varying temperature increments, in one lift.
//
// The same process measures the run's floor right after it: the same ".cst"
// records (every step's line and node lines), from the last step's results,
// every field by std::to_chars at its printed precision, right-aligned, in
// 1 MiB blocks (OutputFloor.h).  Counters: run and floor seconds, their
// ratio, the bytes of both, the load average while the run ran.  The smoke
// pass runs 10 steps.
#include "cpmethod/CPMethodAnalysis.h"
#include "cpmethod/tests/CPProjectFiles.h"
#include "platform/Platform.h"
#include "stress/tests/StressProjectFiles.h"

#include "BenchSupport.h"
#include "OutputFloor.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

constexpr int kColumns = 50, kRows = 60;
const int kSteps = FullOrSmoke(10000, 10);

std::filesystem::path Folder() {
    static const BenchFolder dir("tsa_cp_bench_");
    return dir.Path();
}

std::string WriteProject() {
    const std::string base = (Folder() / "section").string();
    cp_files::Section s;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) s.Node.push_back({200.0 * c, 250.0 * r});
    for (int r = 0; r + 1 < kRows; ++r)
        for (int c = 0; c + 1 < kColumns; ++c) {
            const int ll = r * kColumns + c + 1;
            cp_files::Element e;
            e.Node = {ll, ll + 1, ll + kColumns + 1, ll + kColumns};
            e.Fc91 = 30;
            e.Coef = {4.5, 0.95, 0.44, 0.5, 4700, 0.5};
            s.Elements.push_back(e);
        }
    s.LiftSteps = {kSteps};
    std::vector<double> hours;
    for (int k = 0; k <= kSteps; ++k) hours.push_back(2.0 * k);
    std::ofstream(base + ".cpm", std::ios::binary) << cp_files::Cpm(s);
    std::ofstream(base + ".csp", std::ios::binary) << cp_files::Csp(hours);
    std::ofstream(base + ".rnm", std::ios::binary) << cp_files::Rnm({{0.6, 0.4, 0.2}});
    std::ofstream(base + ".wc1", std::ios::binary) << stress_files::Wc1({0.73, 0.73, 0.73, 0.865, 1.0, 1.0, 1.0});

    // The increments, record by record: warming then cooling, warmer inside.
    std::ofstream cdt(base + ".cdt", std::ios::binary);
    const int nodes = kColumns * kRows;
    FieldLine line;
    for (int k = 1; k <= kSteps; ++k) {
        WriteLine(cdt, PrintLine().Num(k));
        line.Clear();
        for (int n = 1; n <= nodes; ++n) {
            const double y = (n - 1) / kColumns;
            line.Field(8 * std::exp(-0.002 * k) * std::sin(0.05 * k + 0.04 * y) - 0.01 * (n % 17), "##0.000", 8);
            if (n % 10 == 0 || n == nodes) {
                WriteLine(cdt, line);
                line.Clear();
            }
        }
    }
    return base;
}

double OutputFloor(const CPMethodRun& run, double& bytes) {
    const std::string path = (Folder() / "floor.cst").string();
    const int nodes = run.Model().NodeCount;
    const auto start = std::chrono::steady_clock::now();
    {
        FloorFile cst(path);
        for (int k = 1; k <= kSteps; ++k) {
            cst.Int(k, 5).Scientific(k / 12.0, 2, 10).EndLine();
            for (int n = 1; n <= nodes; ++n)
                cst.Int(n, 5)
                    .Scientific(run.NodeStress()(n), 2, 10)
                    .Scientific(run.NodeTensileStrength()(n), 2, 10)
                    .Scientific(run.NodeCrackIndex()(n), 2, 10)
                    .EndLine();
        }
        bytes = static_cast<double>(cst.Bytes());
    }
    const double seconds = Seconds(start, std::chrono::steady_clock::now());
    std::filesystem::remove(path);
    return seconds;
}

void CPRunCapacity(benchmark::State& state) {
    std::string base;
    if (!Succeeds(state, [&] { base = WriteProject(); })) return;
    NullProgress progress;
    double run = 0, floor = 0, peak = 0, runBytes = 0, floorBytes = 0, load = 0;
    for (auto _ : state) {
        std::optional<CPMethodRun> cp;
        if (!Succeeds(state, [&] { cp.emplace(base, progress); })) break;
        ResetPeakMemory();
        const auto start = std::chrono::steady_clock::now();
        if (!Succeeds(state, [&] { cp->Run(); })) break;
        run = Seconds(start, std::chrono::steady_clock::now());
        load = LoadAverage();
        peak = PeakMemoryMB();
        state.SetIterationTime(run);
        runBytes = static_cast<double>(std::filesystem::file_size(base + ".cst"));
        if (!KeepingResults())
            for (const char* extension : {".cst", ".cmx"}) std::filesystem::remove(base + extension);
        floor = OutputFloor(*cp, floorBytes);
    }
    state.counters["run_s"] = run;
    state.counters["floor_s"] = floor;
    state.counters["ratio"] = run / floor;
    state.counters["run_MB"] = runBytes / 1e6;
    state.counters["floor_MB"] = floorBytes / 1e6;
    state.counters["peak_MB"] = peak;
    state.counters["load"] = load;
}

BENCHMARK(CPRunCapacity)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
