// A whole redraw of the mesh window's picture: 3000 elements and 3131 nodes
// (a 100 x 30 grid), a third of the nodes marked, into an 800 x 600 image,
// without numbers and with element and node numbers; and the colour cells a
// contour picture fills per animation tick (16 quadrilaterals an element).
#include "BenchSupport.h"
#include "mesh/MeshPicture.h"
#include "platform/QImageCanvas.h"
#include "project/FieldFormat.h"
#include "project/ProgramData.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <array>

namespace {

// Times drawing over one synthetic grid that is built on the first call of Model() and then shared
// by the benchmarks. They fetch it before their loops, so building it is not timed. One benchmark
// repeats the whole mesh picture; the other draws the mesh once and then only fills coloured cells
// over it. The grid is returned by mutable reference, so a change made by one benchmark would be
// seen by the next.
constexpr int Columns = 100;
constexpr int Rows = 30;

ProgramData& Model() {
    static ProgramData Data = [] {
        ProgramData d;
        SetDefaults(d);
        ArrayIni(d);
        d.NodeCount = (Columns + 1) * (Rows + 1);
        d.ElementCount = Columns * Rows;
        // More nodes than the capacity of 3000: the picture does not mind.
        for (Array<double>* a : {&d.NodeX, &d.NodeY, &d.NodeInitialTemp}) a->ReDim(d.NodeCount);
        for (Array<int>* a : {&d.NodePick, &d.NodeTempFixed}) a->ReDim(d.NodeCount);
        // Numbers start at 1 and run along x first: (0, 0) is 1, (100, 0) is 101, (0, 1) is 102
        // and (100, 30) is 3131.
        auto node = [](int i, int j) { return j * (Columns + 1) + i + 1; };
        for (int j = 0; j <= Rows; ++j)
            for (int i = 0; i <= Columns; ++i) {
                d.NodeX(node(i, j)) = 200.0 * i;
                d.NodeY(node(i, j)) = 150.0 * j;
            }
        for (int j = 0; j < Rows; ++j)
            for (int i = 0; i < Columns; ++i) {
                const int e = j * Columns + i + 1;
                // The corners go round the element: element 1 gets nodes 1, 2, 103, 102.
                // ElementNode is not resized here as the node arrays are, so ElementCount must fit
                // the size it already has.
                d.ElementNode(e, 1) = node(i, j);
                d.ElementNode(e, 2) = node(i + 1, j);
                d.ElementNode(e, 3) = node(i + 1, j + 1);
                d.ElementNode(e, 4) = node(i, j + 1);
            }
        d.InputMode = "InitialTemp";
        // Marks nodes 1, 4, ... 3130, which is 1044 of them, with temperatures from 11 to 38.
        for (int n = 1; n <= d.NodeCount; n += 3) {
            d.NodePick(n) = 1;
            d.NodeInitialTemp(n) = 10 + n % 30;
        }
        d.BlockCount = 1;
        d.BlockCorner.ReDim(1, 4, 2);
        // Only the nonzero coordinates are set, giving one block of 20000 by 4500 around the whole
        // grid.
        d.BlockCorner(1, 2, 1) = d.BlockCorner(1, 3, 1) = 200.0 * Columns;
        d.BlockCorner(1, 3, 2) = d.BlockCorner(1, 4, 2) = 150.0 * Rows;
        return d;
    }();
    return Data;
}

void MeshRedraw(benchmark::State& state, bool numbers) {
    ProgramData& Data = Model();
    QImageCanvas canvas(800, 600);
    const MeshPictureOptions options{MeshWindow::Boundary, numbers, numbers};
    for (auto _ : state) {
        DrawElementMesh(canvas, Data, options);
        benchmark::DoNotOptimize(canvas.Image().constBits());
    }
}
BENCHMARK_CAPTURE(MeshRedraw, Plain, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MeshRedraw, WithNumbers, true)->Unit(benchmark::kMillisecond);

void ContourCells(benchmark::State& state) {
    ProgramData& Data = Model();
    QImageCanvas canvas(800, 600);
    // Nothing else here prepares the canvas for the model coordinates of the cells, so this draw
    // has to stay ahead of the loop.
    DrawElementMesh(canvas, Data, {MeshWindow::Boundary});
    int tick = 0;
    for (auto _ : state) {
        ++tick;
        for (int e = 1; e <= Data.ElementCount; ++e) {
            // Two x and two y values describe the element only because its sides are parallel to
            // the axes.
            const double x1 = Data.NodeX(Data.ElementNode(e, 1)), y1 = Data.NodeY(Data.ElementNode(e, 1));
            const double x2 = Data.NodeX(Data.ElementNode(e, 2)), y4 = Data.NodeY(Data.ElementNode(e, 4));
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c) {
                    // For element 1 with c = 1 and r = 1 the cell spans x 50 to 100 and y 37.5 to
                    // 75; neighbouring cells share their edges.
                    const double xa = x1 + (x2 - x1) * c / 4, xb = x1 + (x2 - x1) * (c + 1) / 4;
                    const double ya = y1 + (y4 - y1) * r / 4, yb = y1 + (y4 - y1) * (r + 1) / 4;
                    const std::array<UserPoint, 4> cell{{{xa, ya}, {xb, ya}, {xb, yb}, {xa, yb}}};
                    int red = 0, green = 0, blue = 0;
                    // The remainder stays within 0 to 39, inside the scale of 0 to 40, and adding
                    // tick gives each cell a new value every frame, repeating after 40.
                    ColorScale((e + r + c + tick) % 40, 0, 40, red, green, blue);
                    canvas.FillPolygon(cell, Rgb(red, green, blue));
                }
        }
        benchmark::DoNotOptimize(canvas.Image().constBits());
    }
}
BENCHMARK(ContourCells)->Unit(benchmark::kMillisecond);

}  // namespace

// Qt needs a live application object to draw text, even into an image.
int main(int argc, char** argv) { return RunBenchmarksWith<QApplication>(argc, argv); }
