// A whole CP run at capacity: a section of 3000 nodes (50 across, 60 up,
// 2891 elements of one concrete by the strength formulas) over 10000 CP
// steps of 2 h with varying temperature increments, in one lift.
//
// The same run measures its floor: formatting and writing the same ".cst"
// records (every step's line and node lines) alone, from the last step's
// results.
#include "cpmethod/CPMethodAnalysis.h"
#include "cpmethod/tests/CPProjectFiles.h"
#include "platform/Platform.h"
#include "stress/tests/StressProjectFiles.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kColumns = 50, kRows = 60, kSteps = 10000;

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

double OutputFloor(const CPMethodRun& run) {
    const std::string path = (Folder() / "floor.cst").string();
    const int nodes = run.Model().NodeCount;
    const auto start = std::chrono::steady_clock::now();
    {
        std::ofstream cst(path, std::ios::binary);
        for (int k = 1; k <= kSteps; ++k) {
            WriteStepLine(cst, k, k / 12.0);
            for (int n = 1; n <= nodes; ++n)
                WriteNodeLine(cst, n, run.NodeStress()(n), run.NodeTensileStrength()(n), run.NodeCrackIndex()(n));
        }
    }
    const double seconds = Seconds(start, std::chrono::steady_clock::now());
    std::filesystem::remove(path);
    return seconds;
}

void CPRunCapacity(benchmark::State& state) {
    const std::string base = WriteProject();
    NullProgress progress;
    double run = 0, floor = 0, peak = 0;
    for (auto _ : state) {
        CPMethodRun cp(base, progress);
        ResetPeakMemory();
        const auto start = std::chrono::steady_clock::now();
        cp.Run();
        run = Seconds(start, std::chrono::steady_clock::now());
        peak = PeakMemoryMB();
        state.SetIterationTime(run);
        for (const char* extension : {".cst", ".cmx"}) std::filesystem::remove(base + extension);
        floor = OutputFloor(cp);
    }
    state.counters["run_s"] = run;
    state.counters["floor_s"] = floor;
    state.counters["ratio"] = run / floor;
    state.counters["peak_MB"] = peak;
}

BENCHMARK(CPRunCapacity)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
