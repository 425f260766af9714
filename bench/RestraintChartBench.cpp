// The restraint-chart generator: the whole of "rnrm.dat" (69 models of 26
// rows each), and single models of one structure type and L/H, condensed and
// solved for the 26 rows with the contact problem of RM2.
#include "cpmethod/RestraintChartFile.h"
#include "cpmethod/RestraintModel.h"

#include <benchmark/benchmark.h>

namespace {

void BM_WholeChartFile(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(GenerateRestraintCharts());
}
BENCHMARK(BM_WholeChartFile)->Unit(benchmark::kSecond)->Iterations(1);

// range(0): structure type; range(1): L/H.
void BM_OneModel(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    const double lengthRatio = static_cast<double>(state.range(1));
    for (auto _ : state) {
        RestraintModel model(type, lengthRatio);
        for (int m = 0; m < ChartRowCount; ++m) benchmark::DoNotOptimize(model.Solve(ChartEcEr(m)));
    }
    state.SetLabel("interface columns " + std::to_string(RestraintModel(type, lengthRatio).Mesh().Concrete.ColumnCount()));
}
BENCHMARK(BM_OneModel)->Args({0, 1})->Args({0, 20})->Args({0, 100})->Args({1, 40})->Unit(benchmark::kMillisecond);

}  // namespace
