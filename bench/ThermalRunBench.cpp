// Whole thermal runs at the program's capacity: a section of 2940 nodes and
// 2832 elements, two blocks side by side, numbered row by row across the
// section (half bandwidth 51) or block by block (each block row by row, half
// bandwidth 1476, as the mesh generator numbers them); every element
// generating heat, the ground fixed, air on the top and the sides.
//
//   ThermalRun/adiabatic   10000 steps of 1 h, the adiabatic rise
//   ThermalRun/composite   10000 steps of 0.24 h, the composite model (two
//                          passes a step, records of every fifth step)
//   ThermalPlainStep/...   the plain path on the first 20 steps of the same
//                          projects: its time per step, for comparison
//   CompositeThreads       the composite run (1000 steps) on 1, 2, 4 and 8
//                          threads in turn, three times over (so that a
//                          change of the machine's load meets every thread
//                          count alike), alone (busy 0) and beside twice as
//                          many busy loops as the machine has processors
//                          (busy 1), each loop a process of its own; per
//                          thread count the median wall seconds (t1, t2,
//                          t4, t8), their ratio to one thread (r2, r4, r8),
//                          the processor seconds of the run (cpu1 ...), the
//                          threads a shared round had on average, the
//                          caller's included (used2 ...: fewer than asked
//                          where more did not pay off), the workers woken
//                          from their sleep per shared round (wakes2 ...),
//                          and the load average at the end; with
//                          TSA_BENCH_KEEP each thread count's results stay
//                          in a folder of their own ("busy0_threads4", ...)
//   CompositeCapacity      the composite project of ThermalRun/composite
//                          (1000, 3000 or 10000 steps, row by row, LDLᵀ) on 1, 2,
//                          4 or 8 threads: one figure a process, for a
//                          script that runs builds in turn; counters as
//                          above, and one result set per thread count; with
//                          TSA_BENCH_BUSY set, beside the busy loops
//
// With TSA_BENCH_SMOKE set every case runs on a few steps (BenchSupport.h).
//
// Each run also measures its floor right after it: the same records (".tmp"
// and ".del", same counts and node counts), every field by std::to_chars at
// its printed precision, right-aligned, in 1 MiB blocks (OutputFloor.h).
// Counters: run and floor in seconds, their ratio, the peak resident memory
// of the run and the load average while it ran.
#include "app/ThermalDeck.h"
#include "editor/ModelWorkFiles.h"
#include "platform/DateTime.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "project/ProgramData.h"
#include "schedule/ScheduleFiles.h"
#include "schedule/StepDate.h"
#include "thermal/HydrationHeat.h"
#include "thermal/ThermalAnalysis.h"
#include "thermal/ThermalResultFiles.h"

#include "BenchSupport.h"
#include "OutputFloor.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <csignal>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kBlockColumns = 24;  // elements across each of the two blocks, 500 mm each
constexpr int kRows = 59;          // elements up, 500 mm each
constexpr int kColumns = 2 * kBlockColumns;
constexpr int kNodes = (kColumns + 1) * (kRows + 1);
constexpr int kElements = kColumns * kRows;

enum Numbering { RowByRow = 0, BlockByBlock = 1 };
enum Model { Adiabatic = 0, Composite = 1 };

// Node of column i (0..kColumns) and row j (0..kRows).
int Node(Numbering numbering, int i, int j) {
    if (numbering == RowByRow) return j * (kColumns + 1) + i + 1;
    if (i <= kBlockColumns) return j * (kBlockColumns + 1) + i + 1;
    return (kBlockColumns + 1) * (kRows + 1) + j * kBlockColumns + (i - kBlockColumns);
}

std::filesystem::path Folder() {
    static const BenchFolder dir("tsa_thermal_bench_");
    return dir.Path();
}

std::string ProjectBase(Numbering numbering, Model model, int steps, const std::filesystem::path& folder) {
    std::string name = "p";
    name += std::to_string(numbering) + std::to_string(model) + "_" + std::to_string(steps);
    return (folder / name).string();
}

// Writes the deck, the schedule and for the composite model its lift dates,
// lift table and composition into `folder` (the benchmarks' own by default);
// returns the project base.  Everything but the deck is written by the
// program's own writers, from a data block filled as the input windows fill
// it, so that the files keep the form the readers take.  The deck is written
// field by field: the deck writer builds it from the mesh window's work
// files, and the two numberings of one mesh compared here are not a mesh
// that window makes.
std::string WriteProject(Numbering numbering, Model model, int steps, const std::filesystem::path& folder = Folder()) {
    std::filesystem::create_directories(folder);
    const std::string base = ProjectBase(numbering, model, steps, folder);
    if (std::filesystem::exists(base + ".dat")) return base;
    const double hours = model == Adiabatic ? 1.0 : 0.24;
    const auto node = [&](int i, int j) { return Node(numbering, i, j); };
    std::ofstream dat(base + ".dat", std::ios::binary);
    const int edges = kColumns + 2 * kRows;
    dat << "1\r\n" << kNodes << " " << kElements << " 4 1 3 9 2\r\n";
    dat << kColumns + 1 << " " << kElements << " " << edges << "\r\n";
    std::vector<std::pair<double, double>> coord(kNodes + 1);
    for (int j = 0; j <= kRows; ++j)
        for (int i = 0; i <= kColumns; ++i) coord[node(i, j)] = {500.0 * i, 500.0 * j};
    for (int n = 1; n <= kNodes; ++n) dat << n << " " << coord[n].first << " " << coord[n].second << "\r\n";
    int e = 0;
    for (int j = 0; j < kRows; ++j)
        for (int i = 0; i < kColumns; ++i)
            dat << ++e << " " << node(i, j) << " " << node(i + 1, j) << " " << node(i + 1, j + 1) << " "
                << node(i, j + 1) << " 1 2.7 2400 1.15 0\r\n";
    for (int i = 0; i <= kColumns; ++i) dat << node(i, 0) << " 12\r\n";
    for (int k = 1; k <= kElements; ++k) dat << k << "\r\n";
    // Air: the top from the start; the sides in their forms until step 120,
    // then in the air, then under a curing mat from step 480.
    const auto element = [](int i, int j) { return j * kColumns + i + 1; };
    for (int i = 0; i < kColumns; ++i)
        dat << element(i, kRows - 1) << " " << node(i + 1, kRows) << " " << node(i, kRows) << " 9999 9999 14 0 0\r\n";
    for (int j = 0; j < kRows; ++j) {
        dat << element(0, j) << " " << node(0, j + 1) << " " << node(0, j) << " 120 480 6 14 8\r\n";
        dat << element(kColumns - 1, j) << " " << node(kColumns, j) << " " << node(kColumns, j + 1)
            << " 120 480 6 14 8\r\n";
    }
    for (int n = 1; n <= kNodes; ++n) dat << "20\r\n";

    // One lift placed on 1 April 2024 at step 0, the whole section.
    ProgramData Data;
    SetDefaults(Data);
    Data.ProjectBase = base;
    const DateTime placing = DateTime::FromDate(2024, 4, 1);
    Data.LiftCount = 1;
    Data.StepCount = steps;
    Data.ElementCount = kElements;
    Data.LiftTable.ReDim(1, 3);
    Data.LiftTable(1, 1) = 0;
    Data.LiftTable(1, 2) = kNodes;
    Data.LiftTable(1, 3) = kElements;
    Data.StepHour.ReDim(steps);
    Data.StepDate.ReDim(steps);
    Data.AmbientTemp.ReDim(steps);
    Data.HeatRise.ReDim(steps, 1);
    for (int k = 0; k <= steps; ++k) {
        const double hour = k * hours;
        Data.StepHour(k) = hour;
        Data.StepDate(k) = StepDateAt(placing, hour);
        Data.AmbientTemp(k) = 15 + 8 * std::sin(hour / 24 * 6.283);
        Data.HeatRise(k, 1) = model == Adiabatic ? 45 * (1 - std::exp(-0.9 * hour / 24)) : 0.0;
    }
    // With the composite model the deck writer writes every step to ".kis"
    // and every fifth to ".stp".
    if (model == Composite) {
        std::ofstream kis(base + ".kis", std::ios::binary);
        WriteStepSchedule(kis, Data, false);
    }
    std::ofstream stp(base + ".stp", std::ios::binary);
    WriteStepSchedule(stp, Data, model == Composite);
    if (model == Composite) {
        Data.LiftDate.ReDim(2);
        Data.LiftDate(1) = placing;
        Data.LiftDate(2) = placing.AddDays(static_cast<int>(std::ceil(steps * hours / 24)));
        Data.ElementLift.ReDim(kElements);
        for (int k = 1; k <= kElements; ++k) Data.ElementLift(k) = 1;
        std::ofstream wk4(base + ".wk4", std::ios::binary);
        WriteLiftDateFile(wk4, Data);
        // The lift table's 999 marks the composite model.
        Data.LiftData.ReDim(1, 7);
        Data.LiftData(1, 1) = 2024;
        Data.LiftData(1, 2) = 4;
        Data.LiftData(1, 3) = 1;
        for (int c = 4; c <= 7; ++c) Data.LiftData(1, c) = 999;
        std::ofstream lf2(base + ".lf2", std::ios::binary);
        WriteLiftTableFile(lf2, Data);
        Data.UnitPowder = 300;
        Data.WaterPowderRatio = 50;
        Data.MineralC3A = 9;
        Data.MineralC4AF = 9;
        Data.MineralC3S = 55;
        Data.MineralC2S = 19;
        Data.GypsumCS2H = 4.3;
        Data.RatioCement = 100;
        Data.RatioSlag = Data.RatioFlyAsh = Data.RatioLimestone = 0;
        Data.BlaineCement = 3380;
        Data.BlaineSlag = Data.BlaineFlyAsh = Data.BlaineLimestone = 0;
        std::ofstream a01(CementCompositionFile(Data, 1), std::ios::binary);
        WriteCementComposition(a01, Data, 2);
    }
    return base;
}

// The run's records alone: the same counts of records of kNodes values.
double OutputFloor(const ProgramData& Data, int tmpRecords, int delRecords, double& bytes) {
    Array<double> increments = Data.TempNew;
    for (int n = 1; n <= kNodes; ++n) increments(n) = (Data.TempNew(n) - 20) * 1e-3;
    const std::string base = (Folder() / "floor").string();
    const auto start = std::chrono::steady_clock::now();
    {
        FloorFile tmp(base + ".tmp"), del(base + ".del");
        tmp.Int(Data.LiftCount, 5).EndLine();
        tmp.Int(Data.StepCount, 5).EndLine();
        tmp.Int(Data.LiftTable(1, 1), 5).Int(Data.LiftTable(1, 2), 5).Int(Data.LiftTable(1, 3), 5).EndLine();
        const auto write = [&](FloorFile& out, int index, int width, const Array<double>& values) {
            out.Int(index, width).Fixed(index / 24.0, 3, 10).EndLine();
            for (int n = 1; n <= kNodes; ++n) {
                out.Scientific(values(n), 3, 12);
                if (n % 10 == 0 || n == kNodes) out.EndLine();
            }
        };
        for (int k = 0; k < tmpRecords; ++k) write(tmp, k, TemperatureIndexWidth, Data.TempNew);
        for (int k = 1; k <= delRecords; ++k) write(del, k, IncrementIndexWidth, increments);
        bytes = static_cast<double>(tmp.Bytes() + del.Bytes());
    }
    const double seconds = Seconds(start, std::chrono::steady_clock::now());
    for (const char* extension : {".tmp", ".del"}) std::filesystem::remove(base + extension);
    return seconds;
}

void ThermalRun(benchmark::State& state, Model model) {
    const auto numbering = static_cast<Numbering>(state.range(0));
    const int steps = FullOrSmoke(10000, 20);
    ProgramData Data;
    SetDefaults(Data);
    Data.AppPath = ExecutableFolder();  // the shipped "set.dat"
    if (!Succeeds(state, [&] { Data.ProjectBase = WriteProject(numbering, model, steps); })) return;
    Data.ThermalSolver = static_cast<int>(state.range(1));
    NullProgress progress;
    ThermalRunReport report;
    double run = 0, floor = 0, peak = 0, load = 0, runBytes = 0, floorBytes = 0;
    for (auto _ : state) {
        ResetPeakMemory();
        const auto start = std::chrono::steady_clock::now();
        if (!Succeeds(state, [&] { report = RunThermalAnalysis(Data, progress); })) break;
        run = Seconds(start, std::chrono::steady_clock::now());
        load = LoadAverage();
        peak = PeakMemoryMB();
        state.SetIterationTime(run);
        const int records = model == Adiabatic ? steps : steps / 5;
        runBytes = 0;
        for (const char* extension : {".tmp", ".del"})
            runBytes += static_cast<double>(std::filesystem::file_size(Data.ProjectBase + extension));
        floor = OutputFloor(Data, records + 1, records, floorBytes);
    }
    state.counters["run_s"] = run;
    state.counters["floor_s"] = floor;
    state.counters["ratio"] = run / floor;
    state.counters["run_MB"] = runBytes / 1e6;
    state.counters["floor_MB"] = floorBytes / 1e6;
    state.counters["peak_MB"] = peak;
    state.counters["factors"] = report.FactorCount;
    state.counters["solves"] = report.SolveCount;
    state.counters["load"] = load;
}

void ThermalPlainStep(benchmark::State& state, Model model) {
    const auto numbering = static_cast<Numbering>(state.range(0));
    const int steps = FullOrSmoke(20, 5);
    ProgramData Data;
    SetDefaults(Data);
    Data.AppPath = ExecutableFolder();
    if (!Succeeds(state, [&] { Data.ProjectBase = WriteProject(numbering, model, steps); })) return;
    Data.ThermalSolver = static_cast<int>(state.range(1));
    ThermalRunOptions options;
    options.Plain = true;
    NullProgress progress;
    double run = 0;
    for (auto _ : state) {
        ResetPeakMemory();
        const auto start = std::chrono::steady_clock::now();
        if (!Succeeds(state, [&] { RunThermalAnalysis(Data, progress, options); })) break;
        run = Seconds(start, std::chrono::steady_clock::now());
        state.SetIterationTime(run);
    }
    state.counters["step_ms"] = 1e3 * run / steps;
    state.counters["peak_MB"] = PeakMemoryMB();
}

double ProcessorSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + 1e-6 * (u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

// Busy loops beside a run, each a process of its own that only counts, as
// other work on the machine would: its processor time is not the run's.
// They have the processors before the run starts, and end with this.
class BusyLoops {
public:
    explicit BusyLoops(int count) {
        for (int i = 0; i < count; ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                volatile double x = 1;
                for (;;) x = x * 1.0000001;
            }
            if (pid > 0) loops_.push_back(pid);
        }
        if (count > 0) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    ~BusyLoops() {
        for (pid_t pid : loops_) kill(pid, SIGKILL);
        for (pid_t pid : loops_) waitpid(pid, nullptr, 0);
    }
    BusyLoops(const BusyLoops&) = delete;
    BusyLoops& operator=(const BusyLoops&) = delete;

private:
    std::vector<pid_t> loops_;
};

// Twice as many busy loops as the machine has processors.
int CrowdingLoops() { return 2 * static_cast<int>(std::thread::hardware_concurrency()); }

// The composite project at `base` (LDLᵀ) on `threads` threads.
ThermalRunReport RunComposite(const std::string& base, int threads) {
    ProgramData Data;
    SetDefaults(Data);
    Data.AppPath = ExecutableFolder();
    Data.ProjectBase = base;
    Data.ThermalSolver = 1;
    ThermalRunOptions options;
    options.Threads = threads;
    NullProgress progress;
    return RunThermalAnalysis(Data, progress, options);
}

void CompositeThreads(benchmark::State& state) {
    const int steps = FullOrSmoke(1000, 10), repeats = FullOrSmoke(3, 1);
    const int threadCounts[] = {1, 2, 4, 8};
    const int busyLoops = state.range(0) != 0 ? CrowdingLoops() : 0;
    std::string base[9];
    const bool written = Succeeds(state, [&] {
        for (int threads : threadCounts)
            base[threads] = WriteProject(RowByRow, Composite, steps,
                                         Folder() / ("busy" + std::to_string(state.range(0)) + "_threads" +
                                                     std::to_string(threads)));
    });
    if (!written) return;
    std::vector<double> wall[9], cpu[9], used[9], wakes[9];
    for (auto _ : state) {
        const BusyLoops loops(busyLoops);
        double total = 0;
        const bool ran = Succeeds(state, [&] {
            for (int r = 0; r < repeats; ++r) {
                for (int threads : threadCounts) {
                    const double cpuStart = ProcessorSeconds();
                    const auto start = std::chrono::steady_clock::now();
                    const ThermalRunReport report = RunComposite(base[threads], threads);
                    const double seconds = Seconds(start, std::chrono::steady_clock::now());
                    wall[threads].push_back(seconds);
                    cpu[threads].push_back(ProcessorSeconds() - cpuStart);
                    const double rounds = static_cast<double>(std::max(report.SharedRounds, 1L));
                    used[threads].push_back(
                        report.SharedRounds > 0 ? static_cast<double>(report.SharedThreads) / rounds : 1.0);
                    wakes[threads].push_back(static_cast<double>(report.WorkerWakes) / rounds);
                    total += seconds;
                }
            }
        });
        if (!ran) break;
        state.counters["load"] = LoadAverage();
        state.SetIterationTime(total);
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    for (int threads : threadCounts) {
        const std::string n = std::to_string(threads);
        state.counters["t" + n] = median(wall[threads]);
        state.counters["cpu" + n] = median(cpu[threads]);
        if (threads > 1) {
            state.counters["r" + n] = median(wall[threads]) / median(wall[1]);
            state.counters["used" + n] = median(used[threads]);
            state.counters["wakes" + n] = median(wakes[threads]);
        }
    }
    state.counters["busy_loops"] = busyLoops;
}

BENCHMARK(CompositeThreads)->ArgName("busy")->DenseRange(0, 1)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// The composite project of ThermalRun/composite (row by row, LDLᵀ) with the
// steps asked, on the threads asked (0: the run's default): one process per
// figure for a script that runs builds in turn, and with TSA_BENCH_KEEP one
// result set per thread count ("threads1", "threads2", ...) to compare byte
// for byte.  With TSA_BENCH_BUSY set, beside twice as many busy loops as
// the machine has processors, started by the case and ended after the run.
void CompositeCapacity(benchmark::State& state) {
    const int steps = FullOrSmoke(static_cast<int>(state.range(0)), 20);
    const int threads = static_cast<int>(state.range(1));
    const char* busy = std::getenv("TSA_BENCH_BUSY");
    const int busyLoops = busy != nullptr && *busy != '\0' ? CrowdingLoops() : 0;
    std::string base;
    const bool written = Succeeds(state, [&] {
        base = WriteProject(RowByRow, Composite, steps, Folder() / ("threads" + std::to_string(threads)));
    });
    if (!written) return;
    ThermalRunReport report;
    double run = 0, cpu = 0, load = 0;
    for (auto _ : state) {
        const BusyLoops loops(busyLoops);
        const double cpuStart = ProcessorSeconds();
        const auto start = std::chrono::steady_clock::now();
        if (!Succeeds(state, [&] { report = RunComposite(base, threads); })) break;
        run = Seconds(start, std::chrono::steady_clock::now());
        cpu = ProcessorSeconds() - cpuStart;
        load = LoadAverage();
        state.SetIterationTime(run);
    }
    state.counters["run_s"] = run;
    state.counters["cpu_s"] = cpu;
    state.counters["load"] = load;
    state.counters["busy_loops"] = busyLoops;
    const double rounds = static_cast<double>(std::max(report.SharedRounds, 1L));
    state.counters["rounds"] = static_cast<double>(report.SharedRounds);
    state.counters["threads"] = report.SharedRounds > 0 ? static_cast<double>(report.SharedThreads) / rounds : 1.0;
    state.counters["wakes"] = static_cast<double>(report.WorkerWakes) / rounds;
    state.counters["crowded"] = static_cast<double>(report.SharedRoundsCrowded) / rounds;
}

BENCHMARK(CompositeCapacity)
    ->ArgNames({"steps", "threads"})
    ->ArgsProduct({{1000, 3000, 10000}, {1, 2, 4, 8}})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

void Arguments(benchmark::internal::Benchmark* b) {
    b->ArgNames({"blocks", "solver"})->ArgsProduct({{RowByRow, BlockByBlock}, {0, 1, 2}});
    b->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
}

BENCHMARK_CAPTURE(ThermalRun, adiabatic, Adiabatic)->Apply(Arguments);
BENCHMARK_CAPTURE(ThermalRun, composite, Composite)->Apply(Arguments);
BENCHMARK_CAPTURE(ThermalPlainStep, adiabatic, Adiabatic)->Apply(Arguments);
BENCHMARK_CAPTURE(ThermalPlainStep, composite, Composite)->Apply(Arguments);

}  // namespace
