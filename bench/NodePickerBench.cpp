// The node picker's redraw of a 3000-element mesh (a 100 x 30 grid, 3131
// nodes, every third node picked) into a 600 x 450 image, without and with
// numbers (once they have been shown, and the first time on a new
// window), and the pick of a band over half the mesh.
#include "BenchSupport.h"
#include "history/NodePicking.h"
#include "platform/QImageCanvas.h"
#include "project/ProgramData.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int Columns = 100;
constexpr int Rows = 30;

const ResultMesh& Mesh() {
    static const ResultMesh mesh = [] {
        ResultMesh m;
        m.NodeCount = (Columns + 1) * (Rows + 1);
        m.ElementCount = Columns * Rows;
        m.NodeCoord.ReDim(m.NodeCount, 2);
        m.ElementNode.ReDim(m.ElementCount, 4);
        auto node = [](int i, int j) { return j * (Columns + 1) + i + 1; };
        for (int j = 0; j <= Rows; ++j)
            for (int i = 0; i <= Columns; ++i) {
                m.NodeCoord(node(i, j), 1) = 200.0 * i;
                m.NodeCoord(node(i, j), 2) = 150.0 * j;
            }
        for (int j = 0; j < Rows; ++j)
            for (int i = 0; i < Columns; ++i) {
                const int e = j * Columns + i + 1;
                m.ElementNode(e, 1) = node(i, j);
                m.ElementNode(e, 2) = node(i + 1, j);
                m.ElementNode(e, 3) = node(i + 1, j + 1);
                m.ElementNode(e, 4) = node(i, j + 1);
            }
        m.FirstDrawElement = 1;
        m.LastDrawElement = m.ElementCount;
        m.Loaded = true;
        return m;
    }();
    return mesh;
}

PickerState Picks(bool numbers) {
    PickerState s;
    s.Reset(Mesh().NodeCount);
    for (int n = 1; n <= Mesh().NodeCount; n += 3) s.NodePick[n] = 1;
    s.PlotElementNo = s.PlotNodalNo = numbers;
    return s;
}

ProgramData& View() {
    static ProgramData Data = [] {
        ProgramData d;
        SetDefaults(d);
        d.ZoomX = 1.3;
        d.ZoomY = 1.2;
        return d;
    }();
    return Data;
}

// A redraw on a press, release or command: the numbers were shown before.
void PickerRedraw(benchmark::State& state, bool numbers) {
    PickerState s = Picks(numbers);
    QImageCanvas canvas(600, 450);
    DrawPickerMesh(canvas, Mesh(), s, View());
    for (auto _ : state) {
        DrawPickerMesh(canvas, Mesh(), s, View());
        benchmark::DoNotOptimize(canvas.Image().constBits());
    }
}
BENCHMARK_CAPTURE(PickerRedraw, Plain, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PickerRedraw, WithNumbers, true)->Unit(benchmark::kMillisecond);

// The first redraw with numbers of a new window: every number laid out.
void PickerFirstRedraw(benchmark::State& state) {
    PickerState s = Picks(true);
    for (auto _ : state) {
        QImageCanvas canvas(600, 450);
        DrawPickerMesh(canvas, Mesh(), s, View());
        benchmark::DoNotOptimize(canvas.Image().constBits());
    }
}
BENCHMARK(PickerFirstRedraw)->Unit(benchmark::kMillisecond);

void PickerBand(benchmark::State& state) {
    PickerState s;
    s.Reset(Mesh().NodeCount);
    for (auto _ : state) {
        s.BandX1 = s.BandY1 = 0;
        s.BandX2 = 10000;
        s.BandY2 = 4500;
        s.BandDrawn = 1;
        PickNodesInBand(Mesh(), s);
        benchmark::DoNotOptimize(s.NodePick.data());
    }
}
BENCHMARK(PickerBand)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarksWith<QApplication>(argc, argv); }
