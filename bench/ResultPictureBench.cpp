// A whole redraw of the result window's mesh picture: 3000 elements and
// 3131 nodes (a 100 x 30 grid) read from a thermal deck as the window reads
// it, into the window's 492 x 323 image at its 13.5 pt font, without
// numbers and with element and node numbers.
#include "BenchSupport.h"
#include "platform/QImageCanvas.h"
#include "platform/testing/ScriptedPlatform.h"
#include "project/ProgramData.h"
#include "results/ResultDrawers.h"
#include "results/ResultView.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

constexpr int Columns = 100;
constexpr int Rows = 30;

const ResultView& View() {
    static const ResultView view = [] {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "result_picture_bench";
        std::filesystem::create_directories(folder);
        const std::string base = (folder / "p").string();
        {
            std::ofstream out(base + ".dat");
            const int nodes = (Columns + 1) * (Rows + 1);
            out << "1\n" << nodes << ' ' << Columns * Rows << " 4 1 3 9 2\n0 0 0\n";
            auto node = [](int i, int j) { return j * (Columns + 1) + i + 1; };
            for (int j = 0; j <= Rows; ++j)
                for (int i = 0; i <= Columns; ++i) out << node(i, j) << ' ' << 200 * i << ' ' << 150 * j << '\n';
            for (int j = 0; j < Rows; ++j)
                for (int i = 0; i < Columns; ++i)
                    out << j * Columns + i + 1 << ' ' << node(i, j) << ' ' << node(i + 1, j) << ' '
                        << node(i + 1, j + 1) << ' ' << node(i, j + 1) << " 1 2.6 2400 1.15 0\n";
            for (int n = 1; n <= nodes; ++n) out << "20\n";
        }
        ProgramData Data;
        SetDefaults(Data);
        Data.MaxNode = 4000;  // more nodes than the capacity: the picture does not mind
        Data.ProjectBase = base;
        Data.DisplayMode = "FEMThermalMesh";
        ScriptedPlatform platform;
        ResultView v;
        LoadResultView(v, Data, platform);
        std::filesystem::remove_all(folder);
        return v;
    }();
    return view;
}

// The result window's picture: a fresh data block, an image of the size at
// the window's 13.5 pt font, the frame and the menu options.
struct PictureWindow {
    PictureWindow(int width, int height) : canvas(width, height) {
        SetDefaults(Data);
        canvas.SetFontPointSize(13.5);
    }
    DrawStatus Draw(const ResultView& view, ResultDrawer kind) {
        ResultPicture picture{canvas, Data, view, frame, options};
        const DrawStatus status = DrawResult(picture, kind);
        benchmark::DoNotOptimize(canvas.Image().constBits());
        return status;
    }

    ProgramData Data;
    QImageCanvas canvas;
    ResultFrame frame;
    PictureOptions options;
};

bool Loaded(benchmark::State& state, const ResultView& view) {
    if (!view.Mesh.Loaded) state.SkipWithError("mesh not read");
    return view.Mesh.Loaded;
}

// Steps 0 to 20 in turn, one a frame, as the step animation plays them.
void PlaySteps(benchmark::State& state, PictureWindow& window, const ResultView& view, ResultDrawer kind) {
    int step = 0;
    for (auto _ : state) {
        window.Data.DisplayStep = step;
        step = (step + 1) % 21;
        window.Draw(view, kind);
    }
}

void ResultMeshRedraw(benchmark::State& state, bool numbers) {
    const ResultView& view = View();
    if (!Loaded(state, view)) return;
    PictureWindow window(492, 323);
    window.options.PlotElementNo = window.options.PlotNodalNo = numbers;
    window.Draw(view, ResultDrawer::Mesh);  // the texts are laid out once per canvas
    for (auto _ : state) window.Draw(view, ResultDrawer::Mesh);
}
BENCHMARK_CAPTURE(ResultMeshRedraw, Plain, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ResultMeshRedraw, WithNumbers, true)->Unit(benchmark::kMillisecond);

// The stress crosses of one step over the same 3000 elements: 54 000 cross
// lines and 12 000 outline lines.
void StressCrossRedraw(benchmark::State& state) {
    static const ResultView view = [] {
        ResultView v = View();
        const int elements = Columns * Rows;
        v.GaussXY.ReDim(2, 9, elements);
        v.GaussStress.AllocateDense(3, elements, 1);
        float* block = v.GaussStress.StepForWriting(1);
        for (int e = 1; e <= elements; ++e)
            for (int p = 1; p <= 9; ++p) {
                const int i = (e - 1) % Columns, j = (e - 1) / Columns;
                v.GaussXY(1, p, e) = 200.0 * i + 20 + 80 * ((p - 1) % 3);
                v.GaussXY(2, p, e) = 150.0 * j + 15 + 60 * ((p - 1) / 3);
                block[GaussStep::Index(3, 1, p, e)] = static_cast<float>((e + p) % 7 - 2);
                block[GaussStep::Index(3, 2, p, e)] = static_cast<float>(-(e % 5));
                block[GaussStep::Index(3, 3, p, e)] = static_cast<float>(e % 180);
            }
        v.GaussStress.MarkAllRead();
        v.ArrowStressMax = 4;
        v.StressScaleMax = 5;
        return v;
    }();
    if (!Loaded(state, view)) return;
    PictureWindow window(492, 323);
    window.Data.DisplayStep = 1;
    for (auto _ : state) window.Draw(view, ResultDrawer::StressArrow);
}
BENCHMARK(StressCrossRedraw)->Unit(benchmark::kMillisecond);

// The same mesh with a temperature at every node of 21 steps, the lift
// table of one lift, and s1 of every Gauss point: the contour frames of
// the step animation into a 1280 x 800 picture.
const ResultView& ContourView() {
    static const ResultView view = [] {
        ResultView v = View();
        const int nodes = v.Mesh.NodeCount, elements = v.Mesh.ElementCount, steps = 20;
        v.LiftCount = 1;
        v.StepCount = steps;
        v.LiftTable.ReDim(2, 3);
        v.LiftTable(2, 1) = steps;
        v.LiftTable(1, 3) = elements;
        v.NodeTemp.Allocate(nodes, steps);
        v.GaussStress.AllocateDense(1, elements, steps);
        for (int k = 0; k <= steps; ++k) {
            float* t = v.NodeTemp.StepForWriting(k);
            for (int n = 1; n <= nodes; ++n) t[n] = static_cast<float>(10 + (n * 7 + k) % 40);
            float* s = v.GaussStress.StepForWriting(k);
            for (int e = 1; e <= elements; ++e)
                for (int p = 1; p <= 9; ++p) s[GaussStep::Index(1, 1, p, e)] = static_cast<float>((e + p + k) % 9 - 3);
        }
        v.NodeTemp.MarkAllRead();
        v.GaussStress.MarkAllRead();
        v.TempScaleMin = 10, v.TempScaleMax = 50;
        v.StressScaleMin = -3, v.StressScaleMax = 5;
        return v;
    }();
    return view;
}

void ContourFrame(benchmark::State& state, ResultDrawer kind, bool numbers) {
    const ResultView& view = ContourView();
    if (!Loaded(state, view)) return;
    PictureWindow window(1280, 800);
    window.options.PlotElementNo = window.options.PlotNodalNo = numbers;
    PlaySteps(state, window, view, kind);
}
BENCHMARK_CAPTURE(ContourFrame, Temperature, ResultDrawer::ThermalColor, false)->Unit(benchmark::kMillisecond);

// A tick of the step animation over a mesh whose elements are no
// rectangles (the grid sheared by 30 %): 48 000 cells filled as polygons
// from the cells kept in pixels, into the result window's 492 x 323 image.
void ShearedContourTick(benchmark::State& state) {
    static const ResultView view = [] {
        ResultView v = ContourView();
        for (int e = 1; e <= v.Mesh.ElementCount; ++e)
            for (int k = 1; k <= 5; ++k) v.Mesh.ElemCornerX(e, k) += 0.3 * v.Mesh.ElemCornerY(e, k);
        return v;
    }();
    if (!Loaded(state, view)) return;
    PictureWindow window(492, 323);
    PlaySteps(state, window, view, ResultDrawer::ThermalColor);
}
BENCHMARK(ShearedContourTick)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ContourFrame, TemperatureWithNumbers, ResultDrawer::ThermalColor, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ContourFrame, GaussPointStress, ResultDrawer::StressColor, false)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarksWith<QApplication>(argc, argv); }
