// A whole stress run at capacity: 3000 nodes, the most a model may have
// (2891 elements, 49 across, 59 up, numbered row by row), one lift of
// concrete by the strength formulas on a held foot, 200 or 500 steps of 6 h
// with varying temperature increments.
//
// The same process measures the run's floor right after it: the same lines
// of every step (".sot" loads and stresses, ".sre", ".sra", ".dis", ".fem")
// with every field by std::to_chars at its printed precision, right-aligned,
// each line formatted once (a Gauss point's line serves ".sre" and ".sot")
// and written in 1 MiB blocks (OutputFloor.h), plus the solver's work of a
// step (a factorisation of the step's stiffness and a solve) per step,
// since every modulus changes at every step.  Counters: run, floor and
// solver seconds, ratio = run / (floor + solver), the bytes of both, the
// load average while the run ran.  StressPlainStep gives the plain path's time
// per step on the first 20 steps.  The smoke pass runs 2 steps.
#include "numerics/EquationSolver.h"
#include "platform/Platform.h"
#include "stress/StressAnalysis.h"
#include "stress/tests/StressProjectFiles.h"

#include "BenchSupport.h"
#include "OutputFloor.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

using namespace stress_files;

constexpr int kColumns = 49, kRows = 59;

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
double OutputFloor(const StressRun& run, int steps, double& bytes) {
    const std::string base = (Folder() / "floor").string();
    const int elements = run.Stage().Control.StageElementCount, nodes = run.Stage().Control.StageNodeCount;
    const int points = run.Stage().Control.GaussPerElement;
    const Array<double>& load = run.ElementLoad();
    const auto start = std::chrono::steady_clock::now();
    {
        FloorFile sot(base + ".sot"), sre(base + ".sre"), sra(base + ".sra"), dis(base + ".dis"), fem(base + ".fem");
        for (int k = 1; k <= steps; ++k) {
            const double day = k / 4.0;
            sot.Line("***** 節点荷重 *****");
            for (int e = 1; e <= elements; ++e) {
                sot.Line({});
                sot.Text("ELEMENT No.").Int(e, 5).EndLine();
                for (int d = 1; d <= 2; ++d) {
                    for (int c = 1; c <= 4; ++c) sot.Scientific(load(e, 2 * (c - 1) + d), 2, 10);
                    sot.EndLine();
                }
            }
            sot.Line({});
            sot.Line("***** Stress *****");
            for (FloorFile* out : {&sre, &dis}) out->Int(k, 5).Scientific(day, 2, 10).EndLine();
            for (int e = 1; e <= elements; ++e) {
                sot.Line({});
                sot.Text("ELEMENT No.").Int(e, 5).EndLine();
                for (int p = 1; p <= points; ++p) {
                    const GaussPointResult& r = run.PointResult(e, p);
                    const std::size_t lineStart = sre.Size();
                    sre.Int(e, 5).Int(p, 5).Fixed(r.X, 3, 10).Fixed(r.Y, 3, 10);
                    for (int m = 1; m <= 4; ++m) sre.Scientific(r.Stress[m], 2, 10);
                    sre.Scientific(r.Principal.S1, 2, 10).Scientific(r.Principal.S2, 2, 10).Scientific(r.Principal.Angle, 2, 10);
                    sot.Line(sre.Since(lineStart));
                    sre.EndLine();
                    sra.Int(e, 5).Int(p, 5).Fixed(r.X, 3, 10).Fixed(r.Y, 3, 10);
                    for (int m = 1; m <= 4; ++m) sra.Scientific(r.Strain[m], 2, 10);
                    sra.EndLine();
                }
                dis.Int(e, 5);
                for (int c = 1; c <= 4; ++c)
                    for (int d = 1; d <= 2; ++d) dis.Scientific(run.ElementDispTotal()(d, c, e), 2, 10);
                dis.EndLine();
            }
            fem.Int(k, 5).Scientific(day, 2, 10).EndLine();
            for (int n = 1; n <= nodes; ++n)
                fem.Int(n, 5)
                    .Scientific(run.NodeStress()(n), 2, 10)
                    .Scientific(run.NodeTensileStrength()(n), 2, 10)
                    .Scientific(run.NodeCrackIndex()(n), 2, 10)
                    .EndLine();
        }
        bytes = 0;
        for (FloorFile* out : {&sot, &sre, &sra, &dis, &fem}) bytes += static_cast<double>(out->Bytes());
    }
    const double seconds = Seconds(start, std::chrono::steady_clock::now());
    for (const char* extension : {".sot", ".sre", ".sra", ".dis", ".fem"}) std::filesystem::remove(base + extension);
    return seconds;
}

// The solver's work of one step as the run does it: a factorisation (the
// incomplete one for ICCG) and a solve, by a solver that has factored a
// system of the stage before, so its storage is in place.  A fresh solver
// would time its first allocation too, several times the run's own cost.
// The right-hand side is all ones.
double SolverSeconds(const StressRun& run, int solverOption) {
    constexpr int kTimes = 5;
    const int n = run.Stage().EquationCount;
    EquationSolver solver(solverOption);
    Array<double> rhs;
    rhs.ReDim(n);
    const auto step = [&] {
        solver.Factor(run.StiffnessBand(), n, run.Stage().HalfBandWidth);
        for (int i = 1; i <= n; ++i) rhs(i) = 1;
        solver.Solve(rhs);
    };
    step();
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < kTimes; ++k) step();
    return Seconds(start, std::chrono::steady_clock::now()) / kTimes;
}

double ResultBytes(const std::string& base) {
    double bytes = 0;
    for (const char* extension : {".sot", ".sre", ".sra", ".dis", ".fem"})
        bytes += static_cast<double>(std::filesystem::file_size(base + extension));
    return bytes;
}

void RemoveResults(const std::string& base) {
    if (KeepingResults()) return;
    for (const char* extension : {".sot", ".sre", ".sra", ".dis", ".fem", ".fmx"}) std::filesystem::remove(base + extension);
}

void StressRunCapacity(benchmark::State& state) {
    const int steps = FullOrSmoke(static_cast<int>(state.range(0)), 2);
    const int solver = static_cast<int>(state.range(1));
    std::string base;
    if (!Succeeds(state, [&] { base = WriteProject(steps); })) return;
    NullProgress progress;
    double run = 0, floor = 0, solve = 0, peak = 0, runBytes = 0, floorBytes = 0, load = 0;
    int factors = 0;
    for (auto _ : state) {
        std::optional<StressRun> stress;
        if (!Succeeds(state, [&] { stress.emplace(base, solver, progress); })) break;
        ResetPeakMemory();
        const auto start = std::chrono::steady_clock::now();
        if (!Succeeds(state, [&] { stress->Run(); })) break;
        run = Seconds(start, std::chrono::steady_clock::now());
        load = LoadAverage();
        peak = PeakMemoryMB();
        state.SetIterationTime(run);
        factors = stress->FactorCount();
        runBytes = ResultBytes(base);
        RemoveResults(base);
        floor = OutputFloor(*stress, steps, floorBytes);
        solve = SolverSeconds(*stress, solver) * steps;
    }
    state.counters["run_s"] = run;
    state.counters["floor_s"] = floor;
    state.counters["solver_s"] = solve;
    state.counters["ratio"] = run / (floor + solve);
    state.counters["run_MB"] = runBytes / 1e6;
    state.counters["floor_MB"] = floorBytes / 1e6;
    state.counters["peak_MB"] = peak;
    state.counters["factors"] = factors;
    state.counters["load"] = load;
}

void StressPlainStep(benchmark::State& state) {
    const int steps = FullOrSmoke(20, 2);
    std::string base;
    if (!Succeeds(state, [&] { base = WriteProject(steps); })) return;
    NullProgress progress;
    double run = 0;
    for (auto _ : state) {
        std::optional<StressRun> stress;
        if (!Succeeds(state, [&] { stress.emplace(base, static_cast<int>(state.range(0)), progress); })) break;
        stress->SetPlain(true);
        const auto start = std::chrono::steady_clock::now();
        if (!Succeeds(state, [&] { stress->Run(); })) break;
        run = Seconds(start, std::chrono::steady_clock::now());
        state.SetIterationTime(run);
        RemoveResults(base);
    }
    state.counters["step_ms"] = 1e3 * run / steps;
}

BENCHMARK(StressRunCapacity)
    ->ArgNames({"steps", "solver"})
    ->ArgsProduct({{200, 500}, {0, 1, 2}})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(StressPlainStep)->ArgName("solver")->DenseRange(0, 2)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
