// Reading the result files of a long run, from the page cache:
//
//   ResultRead/tmp          ".tmp" of 3000 nodes and 1000 steps (about 37 MB),
//                           written with the thermal analysis' record writers,
//                           into the result window's float table
//   ResultRead/tmp_history  the same file into the time-history window's
//                           double table
//   ResultRead/sre_dense    ".sre" of 3000 elements and 40 step records
//                           (about 110 MB) into the stresses of the crosses
//   ResultRead/sre_offsets  the same over the budget: the one pass that finds
//                           the records, the range and the Gauss points
//   GaussStepOnDemand       then one step read back from that file, a
//                           different step each time, as the animation asks
//
// Counters: GB_s the file's bytes per second, peak_MB the peak resident
// memory of the process during the read, allocs the allocations per step
// read on demand.  The smoke pass writes 10 and 2 records instead.
#include "history/HistoryData.h"
#include "platform/Array.h"
#include "platform/NumberScanner.h"
#include "results/ResultView.h"
#include "stress/StressResults.h"
#include "thermal/ThermalResultFiles.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

// Every allocation of the process, to show that a step read on demand makes
// none.  (The replaced pair allocates with malloc and frees with free.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kNodes = 3000;
const int kSteps = FullOrSmoke(999, 9);  // steps 0..999: 1000 records
constexpr int kElements = 3000;
const int kRecords = FullOrSmoke(40, 2);

std::filesystem::path Folder() {
    static const BenchFolder dir("tsa_result_bench_");
    return dir.Path();
}

// One lift of 3000 nodes placed at step 0; temperatures of a cooling section.
const std::string& TemperatureFile() {
    static const std::string path = [] {
        const std::string p = (Folder() / "long.tmp").string();
        std::ofstream out(p, std::ios::binary);
        Array<int> lifts;
        lifts.ReDim(2, 3);
        lifts(1, 2) = kNodes;
        lifts(1, 3) = kElements;
        lifts(2, 1) = kSteps;
        WriteTemperatureHeader(out, 1, kSteps, lifts);
        Array<double> t;
        t.ReDim(kNodes);
        std::string record;
        for (int k = 0; k <= kSteps; ++k) {
            for (int n = 1; n <= kNodes; ++n) t(n) = 12 + 40 * std::exp(-k / 300.0) * std::sin(n * 0.001 + 0.3);
            record.clear();
            AppendNodalRecord(record, k, TemperatureIndexWidth, k / 24.0, t, kNodes);
            out << record;
        }
        return p;
    }();
    return path;
}

// One lift of 3000 elements; 40 step records of nine Gauss points each.
const std::string& GaussFile() {
    static const std::string path = [] {
        const std::string p = (Folder() / "long.sre").string();
        std::ofstream out(p, std::ios::binary);
        WriteCountHeader(out, 1, kRecords, 3000, kElements);
        WriteLiftHeader(out, 0, 3000, kElements);
        for (int j = 1; j <= kRecords; ++j) {
            WriteStepLine(out, j, j / 4.0);
            for (int e = 1; e <= kElements; ++e)
                for (int p = 1; p <= 9; ++p) {
                    GaussPointResult r;
                    r.X = 500.0 * (e % 60) + 50 * p;
                    r.Y = 500.0 * (e / 60) + 40 * p;
                    for (int m = 1; m <= 4; ++m) r.Stress[m] = std::sin(e + m + j) * 2;
                    r.Principal = CalcPrincipal(r.Stress[1], r.Stress[2], r.Stress[3]);
                    WriteStressPointLine(out, e, p, r);
                }
        }
        return p;
    }();
    return path;
}

ResultLimits Limits(std::size_t budget) {
    ResultLimits limits;
    limits.MaxNode = 3000;
    limits.MaxElement = 3000;
    limits.MaxLift = 20;
    limits.MaxStep = 10000;
    limits.TableBudget = budget;
    return limits;
}

template <typename Read>
void ReadFile(benchmark::State& state, const std::string& path, Read read) {
    // Tables go back to the system when freed, so each read's peak is its own.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    const double bytes = static_cast<double>(std::filesystem::file_size(path));
    double peak = 0;
    for (auto _ : state) {
        ResetPeakMemory();
        if (!Succeeds(state, [&] { read(path); })) break;
        peak = std::max(peak, PeakMemoryMB());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
    state.counters["GB_s"] = benchmark::Counter(bytes * 1e-9 * static_cast<double>(state.iterations()),
                                                benchmark::Counter::kIsRate);
    state.counters["file_MB"] = bytes / (1 << 20);
    state.counters["peak_MB"] = peak;
}

void ResultReadTmp(benchmark::State& state) {
    ReadFile(state, TemperatureFile(), [](const std::string& path) {
        ResultView view;
        NumberScanner in(path);
        ReadTemp(in, Limits(WindowTableBudget), view);
        benchmark::DoNotOptimize(view.TempScaleMax);
    });
}

void ResultReadTmpHistory(benchmark::State& state) {
    ReadFile(state, TemperatureFile(), [](const std::string& path) {
        HistoryData data;
        data.HistoryMode = "Temperature";
        NumberScanner in(path);
        ReadTemperatureData(in, Limits(WindowTableBudget), data);
        benchmark::DoNotOptimize(data.StepCount);
    });
}

void ResultReadSre(benchmark::State& state, std::size_t budget) {
    ReadFile(state, GaussFile(), [budget](const std::string& path) {
        ResultView view;
        NumberScanner in(path);
        ReadStress(in, Limits(budget), 3, view);
        benchmark::DoNotOptimize(view.ArrowStressMax);
    });
}

void GaussStepOnDemand(benchmark::State& state) {
    ResultView view;
    const bool read = Succeeds(state, [&] {
        NumberScanner in(GaussFile());
        ReadStress(in, Limits(0), 3, view);
    });
    if (!read) return;
    int j = 1;
    view.GaussStress.Step(j);  // the first read sizes the cache
    const long before = allocations.load();
    for (auto _ : state) {
        j = j % kRecords + 1;
        const GaussStep step = view.GaussStress.Step(j);
        if (!step) {
            state.SkipWithError("step not read");
            break;
        }
        benchmark::DoNotOptimize(step.Values);
    }
    state.counters["allocs"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["step_MB"] = std::filesystem::file_size(GaussFile()) / double(kRecords) / (1 << 20);
}

BENCHMARK(ResultReadTmp)->Name("ResultRead/tmp")->Unit(benchmark::kMillisecond);
BENCHMARK(ResultReadTmpHistory)->Name("ResultRead/tmp_history")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ResultReadSre, dense, WindowTableBudget)->Name("ResultRead/sre_dense")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ResultReadSre, offsets, 0)->Name("ResultRead/sre_offsets")->Unit(benchmark::kMillisecond);
BENCHMARK(GaussStepOnDemand)->Unit(benchmark::kMillisecond);

}  // namespace
