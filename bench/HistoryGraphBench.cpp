// A whole drawing of the time-history graph: ten series of 10 000 steps
// (about 100 000 segments and as many markers) into the 500 x 333 image of
// a newly opened window, lines and markers, and each alone.
#include "BenchSupport.h"
#include "history/TimeHistoryGraph.h"
#include "platform/QImageCanvas.h"
#include "project/ProgramData.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int Series = 10;
constexpr int Steps = 10000;

const PlotSeries& TenSeries() {
    static const PlotSeries s = [] {
        PlotSeries p;
        p.Allocate(Series, Steps);
        for (int j = 0; j <= Steps; ++j) p.StepDay(j) = 0.01 * j;
        for (int k = 1; k <= Series; ++k) {
            p.PlotNode(k) = 100 * k;
            for (int j = 1; j <= Steps; ++j) p.PlotValue(j, k) = 20 + 2 * k + 15 * std::sin(0.002 * j + k);
        }
        return p;
    }();
    return s;
}

void GraphDraw(benchmark::State& state, GraphLines lines) {
    ProgramData Data;
    SetDefaults(Data);
    QImageCanvas canvas(500, 333);
    canvas.SetFontPointSize(GraphFontPointSize(500));
    GraphAxes axes;
    TimeHistoryTitles(axes, "Temperature");
    for (auto _ : state) {
        AutoAxis(axes, TenSeries(), "Temperature");
        DrawPlot(canvas, axes, TenSeries(), Data, lines);
        benchmark::DoNotOptimize(canvas.Image().constBits());
    }
}
BENCHMARK_CAPTURE(GraphDraw, DotLine, GraphLines::DotLine)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GraphDraw, Line, GraphLines::Line)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GraphDraw, Dot, GraphLines::Dot)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarksWith<QApplication>(argc, argv); }
