// A whole stress run at capacity: 3000 elements (50 across, 60 up, 3111
// nodes numbered row by row), one lift of concrete by the strength formulas
// on a held foot, 500 steps of 6 h with varying temperature increments.
//
// The same run measures its floor: formatting and writing the same records
// of every step (".sot" loads and stresses, ".sre", ".sra", ".dis", ".fem")
// alone, plus one envelope factorisation of the step's stiffness per step,
// since every modulus changes at every step.  StressPlainStep gives the
// plain path's time per step on the first 20 steps.
#include "numerics/EquationSolver.h"
#include "platform/Platform.h"
#include "stress/StressAnalysis.h"
#include "stress/tests/StressProjectFiles.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace stress_files;

constexpr int kColumns = 50, kRows = 60;

std::filesystem::path Folder() {
    static const BenchFolder dir("tsa_stress_bench_");
    return dir.Path();
}

std::string WriteProject(int steps) {
    const std::string base = (Folder() / ("p" + std::to_string(steps))).string();
    Model m;
    for (int r = 0; r <= kRows; ++r)
        for (int c = 0; c <= kColumns; ++c) m.Node.push_back({500.0 * c, 500.0 * r});
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            const int ll = r * (kColumns + 1) + c + 1;
            Element e;
            e.Node = {ll, ll + 1, ll + kColumns + 2, ll + kColumns + 1};
            e.Code = 0;
            e.Material = {30, 0.2, 0, 1e-5};
            e.Coef = {4.5, 0.95, 0.44, 0.5, 4700, 0.5};
            m.Elements.push_back(e);
        }
    for (int c = 0; c <= kColumns; ++c) m.Support.push_back({c + 1, 1, 1});
    Schedule s;
    s.Placing = {0};
    for (int k = 0; k <= steps; ++k) s.Hour.push_back(6.0 * k);
    const int nodes = static_cast<int>(m.Node.size());
    std::vector<std::vector<double>> increments;
    for (int k = 1; k <= steps; ++k) {
        std::vector<double> record(static_cast<std::size_t>(nodes));
        for (int n = 0; n < nodes; ++n)
            record[n] = 8 * std::exp(-0.02 * k) * std::sin(0.3 * k + 0.01 * n) + 0.1 * (n % 17);
        increments.push_back(std::move(record));
    }
    std::ofstream(base + ".sdt", std::ios::binary) << Sdt(m);
    std::ofstream(base + ".stp", std::ios::binary) << Stp(m, s);
    std::ofstream(base + ".del", std::ios::binary) << Del(s, increments);
    std::ofstream(base + ".wc1", std::ios::binary) << Wc1({0.73, 0.73, 0.73, 0.865, 1.0, 1.0, 1.0});
    return base;
}

// The records of `steps` steps written alone, from the last step's results.
double OutputFloor(const StressRun& run, int steps) {
    const std::string base = (Folder() / "floor").string();
    const int elements = run.Stage().Control.StageElementCount, nodes = run.Stage().Control.StageNodeCount;
    const int points = run.Stage().Control.GaussPerElement;
    const auto start = std::chrono::steady_clock::now();
    {
        std::ofstream sot(base + ".sot", std::ios::binary), sre(base + ".sre", std::ios::binary),
            sra(base + ".sra", std::ios::binary), dis(base + ".dis", std::ios::binary),
            fem(base + ".fem", std::ios::binary);
        for (int k = 1; k <= steps; ++k) {
            const double day = k / 4.0;
            PrintThermalLoads(sot, run.ElementLoad(), elements);
            WriteStressSectionHeading(sot);
            WriteStepLine(sre, k, day);
            WriteStepLine(dis, k, day);
            for (int e = 1; e <= elements; ++e) {
                WriteElementHeading(sot, e);
                for (int p = 1; p <= points; ++p) {
                    const GaussPointResult& r = run.PointResult(e, p);
                    WriteListingPointLine(sot, e, p, r);
                    WriteStrainPointLine(sra, e, p, r);
                    WriteStressPointLine(sre, e, p, r);
                }
                double u[9]{};
                for (int c = 1; c <= 4; ++c)
                    for (int d = 1; d <= 2; ++d) u[2 * (c - 1) + d] = run.ElementDispTotal()(d, c, e);
                WriteDisplacementLine(dis, e, u);
            }
            WriteStepLine(fem, k, day);
            for (int n = 1; n <= nodes; ++n)
                WriteNodeLine(fem, n, run.NodeStress()(n), run.NodeTensileStrength()(n), run.NodeCrackIndex()(n));
        }
    }
    const double seconds = Seconds(start, std::chrono::steady_clock::now());
    for (const char* extension : {".sot", ".sre", ".sra", ".dis", ".fem"}) std::filesystem::remove(base + extension);
    return seconds;
}

// One factorisation as the run does it: by a solver that has factored a
// system of the stage before, so its storage is in place.  A fresh solver
// would time its first allocation too, several times the run's own cost.
double FactorSeconds(const StressRun& run, int solverOption) {
    constexpr int kTimes = 5;
    EquationSolver solver(solverOption);
    const auto factor = [&] {
        solver.Factor(run.StiffnessBand(), run.Stage().EquationCount, run.Stage().HalfBandWidth);
    };
    factor();
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < kTimes; ++k) factor();
    return Seconds(start, std::chrono::steady_clock::now()) / kTimes;
}

void RemoveResults(const std::string& base) {
    for (const char* extension : {".sot", ".sre", ".sra", ".dis", ".fem", ".fmx"}) std::filesystem::remove(base + extension);
}

void StressRunCapacity(benchmark::State& state) {
    const int steps = 500;
    const int solver = static_cast<int>(state.range(0));
    const std::string base = WriteProject(steps);
    NullProgress progress;
    double run = 0, floor = 0, factor = 0, peak = 0;
    int factors = 0;
    for (auto _ : state) {
        StressRun stress(base, solver, progress);
        ResetPeakMemory();
        const auto start = std::chrono::steady_clock::now();
        stress.Run();
        run = Seconds(start, std::chrono::steady_clock::now());
        peak = PeakMemoryMB();
        state.SetIterationTime(run);
        factors = stress.FactorCount();
        RemoveResults(base);
        floor = OutputFloor(stress, steps);
        factor = FactorSeconds(stress, solver) * steps;
    }
    state.counters["run_s"] = run;
    state.counters["floor_s"] = floor;
    state.counters["factor_s"] = factor;
    state.counters["ratio"] = run / (floor + factor);
    state.counters["peak_MB"] = peak;
    state.counters["factors"] = factors;
}

void StressPlainStep(benchmark::State& state) {
    const int steps = 20;
    const std::string base = WriteProject(steps);
    NullProgress progress;
    double run = 0;
    for (auto _ : state) {
        StressRun stress(base, static_cast<int>(state.range(0)), progress);
        stress.SetPlain(true);
        const auto start = std::chrono::steady_clock::now();
        stress.Run();
        run = Seconds(start, std::chrono::steady_clock::now());
        state.SetIterationTime(run);
        RemoveResults(base);
    }
    state.counters["step_ms"] = 1e3 * run / steps;
}

BENCHMARK(StressRunCapacity)->ArgName("solver")->DenseRange(0, 2)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(StressPlainStep)->ArgName("solver")->DenseRange(0, 2)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
