// A frame of the step animation allocates nothing once the first frame of
// the view has been drawn: the image, the pen and brush of each colour, the
// laid-out texts and the contour cells in pixels are kept and reused.
// Counted with a global operator new of this executable alone.
#include "PicFixtures.h"
#include "platform/QImageCanvas.h"
#include "platform/testing/QtTestApp.h"
#include "platform/testing/TempFolder.h"
#include "project/ProgramData.h"
#include "results/ResultDrawers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kColumns = 12, kRows = 4, kSteps = 4;

// A sheared grid, so that the contour cells are no rectangles, with a
// temperature and s1, s2 and a direction at every Gauss point of every step.
// The first pass meets every colour and text the later ones use.
ResultView AnimatedView() {
    TempFolder folder("tick");
    pic_fixtures::Mesh mesh = pic_fixtures::Grid(0, 0, 6000, 1500, kColumns, kRows);
    for (auto& [x, y] : mesh.Nodes) x += 0.4 * y;
    ResultView v = pic_fixtures::LoadMeshView((folder.Path() / "p").string(), mesh);
    const int nodes = v.Mesh.NodeCount, elements = v.Mesh.ElementCount;
    v.LiftCount = 1;
    v.StepCount = kSteps;
    v.LiftTable.ReDim(2, 3);
    v.LiftTable(2, 1) = kSteps;
    v.LiftTable(1, 3) = elements;
    v.NodeTemp.Allocate(nodes, kSteps);
    v.GaussXY.ReDim(2, 9, elements);
    v.GaussStress.AllocateDense(3, elements, kSteps);
    for (int k = 0; k <= kSteps; ++k) {
        float* t = v.NodeTemp.StepForWriting(k);
        // Spread over the whole ramp: well over a thousand colours a pass.
        for (int n = 1; n <= nodes; ++n) t[n] = static_cast<float>(10 + std::fmod(n * 7.31 + k * 3.7, 40.0));
        float* s = v.GaussStress.StepForWriting(k);
        for (int e = 1; e <= elements; ++e)
            for (int p = 1; p <= 9; ++p) {
                s[GaussStep::Index(3, 1, p, e)] = static_cast<float>((e + p + k) % 9 - 3);
                s[GaussStep::Index(3, 2, p, e)] = static_cast<float>(-((e + k) % 5));
                s[GaussStep::Index(3, 3, p, e)] = static_cast<float>((e * 20 + k) % 180);
            }
    }
    for (int e = 1; e <= elements; ++e)
        for (int p = 1; p <= 9; ++p) {
            double sx = 0, sy = 0;
            for (int c = 1; c <= 4; ++c) sx += v.Mesh.ElemCornerX(e, c), sy += v.Mesh.ElemCornerY(e, c);
            v.GaussXY(1, p, e) = sx / 4 + 60 * ((p - 1) / 3 - 1);
            v.GaussXY(2, p, e) = sy / 4 + 40 * ((p - 1) % 3 - 1);
        }
    v.NodeTemp.MarkAllRead();
    v.GaussStress.MarkAllRead();
    v.TempScaleMin = 10, v.TempScaleMax = 50;
    v.StressScaleMin = -3, v.StressScaleMax = 5;
    v.ArrowStressMax = 5;
    return v;
}

TEST(TickAllocation, AFrameAfterTheFirstAllocatesNothing) {
    TestApplication();
    const ResultView view = AnimatedView();
    ASSERT_TRUE(view.Mesh.Loaded);
    const ResultDrawer kinds[] = {ResultDrawer::ThermalColor, ResultDrawer::StressColor, ResultDrawer::StressArrow,
                                  ResultDrawer::Deformation, ResultDrawer::Mesh};
    for (const bool numbers : {false, true})
        for (const ResultDrawer kind : kinds) {
            ProgramData Data;
            SetDefaults(Data);
            QImageCanvas canvas(492, 323);
            canvas.SetFontPointSize(13.5);
            ResultFrame frame;
            PictureOptions options;
            options.PlotElementNo = options.PlotNodalNo = numbers;
            // The first pass meets every text and colour once.
            for (int k = 0; k <= kSteps; ++k) {
                Data.DisplayStep = k;
                ResultPicture picture{canvas, Data, view, frame, options};
                ASSERT_EQ(DrawResult(picture, kind), DrawStatus::Drawn);
            }
            canvas.Image();
            const long before = allocations.load();
            for (int k = 0; k <= kSteps; ++k) {
                Data.DisplayStep = k;
                ResultPicture picture{canvas, Data, view, frame, options};
                DrawResult(picture, kind);
            }
            canvas.Image();
            EXPECT_EQ(allocations.load() - before, 0) << "drawer " << static_cast<int>(kind) << " numbers " << numbers;
        }
}

}  // namespace
