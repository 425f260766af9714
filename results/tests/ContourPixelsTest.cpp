// The colour contours painted into an image: the pixels of the cells, the
// legend and a sloped element; and the contours of the result window
// opened on a project's result files, saved as screenshots on request.
#include "PicFixtures.h"
#include "ResultProject.h"
#include "platform/MeshView.h"
#include "platform/QImageCanvas.h"
#include "platform/testing/QtTestApp.h"
#include "platform/testing/Shots.h"
#include "platform/testing/TempFolder.h"
#include "project/FieldFormat.h"
#include "results/ContourPicture.h"
#include "results/Pic.h"
#include "results/ResultDrawers.h"

#include <QApplication>
#include <QPointer>


namespace {

Color Ramp(double v, double lo, double hi) {
    int r = 0, g = 0, b = 0;
    ColorScale(v, lo, hi, r, g, b);
    return Rgb(r, g, b);
}

class ContourPixelsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApplication(); }
    void SetUp() override { SetDefaults(Data); }

    void Load(const pic_fixtures::Mesh& mesh) {
        view = pic_fixtures::LoadMeshView((temp.Path() / "p").string(), mesh);
        ASSERT_TRUE(view.Mesh.Loaded);
        pic_fixtures::TwoLiftTables(view);
        view.TempScaleMin = 10, view.TempScaleMax = 50, view.TempScaleSet = true;
    }
    void Draw(ResultDrawer kind) {
        ResultPicture picture{canvas, Data, view, frame, options};
        ASSERT_EQ(DrawResult(picture, kind), DrawStatus::Drawn);
    }
    // The pixel under a point of the model.
    Color At(double x, double y) {
        const QRgb p = canvas.Image().pixel(static_cast<int>(canvas.ToPixelX(x)), static_cast<int>(canvas.ToPixelY(y)));
        return Rgb(qRed(p), qGreen(p), qBlue(p));
    }

    ProgramData Data;
    TempFolder temp{"contour_pixels"};
    ResultView view;
    ResultFrame frame;
    PictureOptions options;
    QImageCanvas canvas{492, 323};
};

// Two 4 m x 2 m elements; element 1: V1 = 10, V2 = 40, V3 = 50, V4 = 20.
TEST_F(ContourPixelsTest, CellCentresAndLegendBoxes) {
    Load(pic_fixtures::Grid(0, 0, 8000, 2000, 2, 1));
    pic_fixtures::FillSteps(view.NodeTemp, {10, 40, 40, 20, 50, 50});
    for (bool reversed : {false, true}) {
        Data.ReverseColor = reversed;
        Data.DisplayStep = 3;
        Draw(ResultDrawer::ThermalColor);
        const auto T = ContourCellValues(10, 40, 50, 20);
        for (int r = 1; r <= 4; ++r)
            for (int c = 1; c <= 4; ++c)
                EXPECT_EQ(At(1000.0 * c - 500, 500.0 * r - 250), Ramp(T[(r - 1) * 4 + (c - 1)], 10, 50)) << r << ", " << c;
        // Element 2 is not placed before step 10: the background.
        EXPECT_EQ(At(6000, 1000), reversed ? Rgb(255, 255, 255) : Rgb(0, 0, 0));
        // Legend: R = 8000, boxes of (R/3)/11 from BoxYMax - R/3, 1.02 R .. 1.06 R.
        const double R = 8000, yb = 2000 - R / 3, h = R / 3 / 11, xm = 1.04 * R;
        for (int i = 0; i <= 10; ++i) EXPECT_EQ(At(xm, yb + (i + 0.5) * h), Ramp(10 + 4 * i, 10, 50)) << "box " << i;
        // A separator between two boxes: white whatever the mode.
        const int py = static_cast<int>(canvas.ToPixelY(yb + 5 * h));
        const QRgb separator = canvas.Image().pixel(static_cast<int>(canvas.ToPixelX(xm)), py);
        EXPECT_EQ(separator & 0xFFFFFF, 0xFFFFFFu) << "reversed " << reversed;
    }
}

// A trapezoid: corners (0, 0), (4000, 0), (3000, 2000), (1000, 2000).
TEST_F(ContourPixelsTest, ASlopedElementIsColouredInsideItsOutlineOnly) {
    pic_fixtures::Mesh trapezoid;
    trapezoid.Nodes = {{0, 0}, {4000, 0}, {3000, 2000}, {1000, 2000}};
    trapezoid.Elements = {{1, 2, 3, 4}};
    Load(trapezoid);
    view.LiftTable(1, 3) = view.LiftTable(2, 3) = 1;
    pic_fixtures::FillSteps(view.NodeTemp, {10, 20, 50, 40});
    Draw(ResultDrawer::ThermalColor);
    // Inside the bounding rectangle, outside the element.
    EXPECT_EQ(At(3800, 1800), Rgb(0, 0, 0));
    // Inside, near corner 3: the top-right cell carries V3.
    EXPECT_EQ(At(2850, 1850), Ramp(50, 10, 50));
}

// The cells are kept in pixels from frame to frame; a new picture size, a
// zoom or a pan maps them again, so the picture is the one a window just
// opened at that size and view would draw.
TEST_F(ContourPixelsTest, KeptCellsFollowTheSizeZoomAndPan) {
    pic_fixtures::Mesh sheared = pic_fixtures::Grid(0, 0, 8000, 2000, 4, 2);
    for (auto& [x, y] : sheared.Nodes) x += 0.5 * y;
    Load(sheared);
    view.LiftTable(1, 3) = view.LiftTable(2, 3) = 8;
    std::vector<double> temps;
    for (std::size_t n = 0; n < sheared.Nodes.size(); ++n) temps.push_back(10 + 3.0 * n);
    pic_fixtures::FillSteps(view.NodeTemp, temps);
    const struct {
        int Width, Height;
        double Zoom, PanX;
        ResultDrawer Kind;
    } views[] = {{492, 323, 1.3, 0, ResultDrawer::ThermalColor},
                 {640, 400, 1.3, 0, ResultDrawer::ThermalColor},
                 {640, 400, 0.65, 0, ResultDrawer::ThermalColor},
                 {640, 400, 0.65, 900, ResultDrawer::ThermalColor},
                 {640, 400, 0.65, 900, ResultDrawer::MaxTemp}};
    for (const auto& v : views) {
        canvas.Resize(v.Width, v.Height);
        Data.ZoomX = v.Zoom, Data.PanX = v.PanX;
        Draw(v.Kind);
        QImageCanvas fresh(v.Width, v.Height);
        ResultFrame freshFrame;
        ResultPicture picture{fresh, Data, view, freshFrame, options};
        ASSERT_EQ(DrawResult(picture, v.Kind), DrawStatus::Drawn);
        EXPECT_TRUE(canvas.Image() == fresh.Image()) << v.Width << " x " << v.Height << " zoom " << v.Zoom;
    }
}

// ---- The contours in the result window -----------------------------------------------

class ContourWindowTest : public ResultProjectTest {
protected:
    static void SetUpTestSuite() { TestApplication(); }
    void TearDown() override { delete pic.data(); }

    void Open(const std::string& word) {
        delete pic.data();
        Data.DisplayMode = word;
        pic = new Pic(Data, platform);
        pic->show();
        // Large enough for the legend labels at the window's font.
        pic->resize(1200, 860);
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    void Show(int step, const std::string& maxViewKind = {}) {
        Data.DisplayStep = step;
        Data.MaxViewKind = maxViewKind;
        pic->RedrawCurrentView();
        QApplication::processEvents();
    }
    int ColouredPixels() {
        const QImage& image = pic->Canvas().Image();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                // The ramp: blue, cyan, green, yellow or red with no grey.
                const bool grey = qRed(p) == qGreen(p) && qGreen(p) == qBlue(p);
                count += !grey && (qRed(p) == 255 || qGreen(p) == 255 || qBlue(p) == 255);
            }
        return count;
    }

    QPointer<Pic> pic;
};

TEST_F(ContourWindowTest, EveryContourOfTheProjectIsPainted) {
    WriteAll();
    struct Case {
        const char* Word;
        int Step;
        const char* MaxViewKind;
        const char* Shot;
    };
    const Case cases[] = {
        {"FEMThermalColor", 4, "", "temperature-step.png"},
        {"FEMThermalColor", 4, "Temparature", "temperature-max.png"},
        {"FEMStressColor", 4, "", "stress-gauss.png"},
        {"FEMStressColor", 4, "Stress", "stress-max.png"},
        {"FEMCrackIndex", 4, "", "crack-fem.png"},
        {"FEMCrackIndex", 4, "Crack", "crack-fem-min.png"},
        {"CPMStressColor", 3, "", "stress-cp.png"},
        {"CPMCrackIndex", 3, "Crack", "crack-cp-min.png"},
    };
    for (const Case& c : cases) {
        Open(c.Word);
        Show(c.Step, c.MaxViewKind);
        EXPECT_GT(ColouredPixels(), 500) << c.Word << " " << c.MaxViewKind;
        Shot(pic, c.Shot);
    }
}

// The all-period titles at the window widths of a laptop screen: the
// title's ink stays clear of the picture's right edge by a margin, whole.
TEST_F(ContourWindowTest, AllPeriodTitlesKeepClearOfTheRightEdge) {
    WriteAll();
    struct Case {
        const char* Word;
        const char* MaxViewKind;
    };
    const Case cases[] = {
        {"FEMThermalColor", "Temparature"}, {"FEMStressColor", "Stress"}, {"FEMCrackIndex", "Crack"},
        {"CPMStressColor", "Stress"},       {"CPMCrackIndex", "Crack"},
    };
    for (const Case& c : cases)
        for (const int width : {800, 900, 1000}) {
            Open(c.Word);
            pic->resize(width, 600);
            for (int i = 0; i < 5; ++i) QApplication::processEvents();
            Show(4, c.MaxViewKind);
            const QImage& image = pic->Canvas().Image();
            ASSERT_EQ(image.width(), pic->PictureArea()->width());
            // The title is the topmost ink: its rows run down to the first
            // row without ink; its right end is the rightmost ink there.
            const QRgb ground = image.pixel(image.width() - 1, 0);
            const auto inkIn = [&](int y) {
                int right = -1;
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixel(x, y) != ground) right = x;
                return right;
            };
            int top = 0;
            while (top < image.height() && inkIn(top) < 0) ++top;
            int bottom = top, right = -1;
            for (; bottom < image.height() && inkIn(bottom) >= 0; ++bottom) right = std::max(right, inkIn(bottom));
            ASSERT_GE(right, 0) << c.Word << " at " << width << ": no title";
            EXPECT_LT(bottom - top, 40) << "one line of text";
            const int margin = image.width() - 1 - right;
            EXPECT_GE(margin, bottom - top) << c.Word << " " << c.MaxViewKind << " at " << width << " px";
            if (width == 800) Shot(pic, (std::string("all-period-800-") + c.Word).c_str());
        }
}

}  // namespace
