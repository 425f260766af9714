// The deformed mesh and the principal-stress crosses, recorded without a
// window, against geometry worked out by hand.
#include "PicFixtures.h"
#include "platform/testing/RecordingCanvas.h"
#include "platform/testing/TempFolder.h"
#include "project/FieldFormat.h"
#include "results/DeformationPicture.h"
#include "results/ResultDrawers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using pic_fixtures::Grid;
using Kind = Primitive::Kind;

constexpr Color kBlack = Rgb(0, 0, 0), kWhite = Rgb(255, 255, 255), kCyan = Rgb(0, 255, 255),
                kRed = Rgb(255, 0, 0), kGreen = Rgb(0, 255, 0);

// Two elements side by side over 10 m x 4 m, so R = 10000 mm; element 1 has
// the corners (0, 0), (5000, 0), (5000, 4000), (0, 4000).
class DeformationPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetDefaults(Data);
        // Two cells by one give nodes 1 to 6, and corner 3 of element 2 is node 6 at (10000,
        // 4000).
        view = pic_fixtures::LoadMeshView((temp.Path() / "p").string(), Grid(0, 0, 10000, 4000, 2, 1));
        // A fatal failure in SetUp keeps the test body from running, so no test draws a mesh that
        // did not load.
        ASSERT_TRUE(view.Mesh.Loaded);
    }

    // Steps 0..1 of displacements, all zero; step 0 read, step 1 read.
    void AllocateDisplacements() {
        view.CornerDisp.Allocate(2, 1);
        view.CornerDisp.MarkAllRead();
    }
    // k is the corner, c the component (1 for x), e the element and j the step. Displacements are
    // kept per element, so moving one corner leaves the neighbour's corner at the same node where
    // it was.
    void SetDisplacement(int k, int c, int e, int j, float value) {
        view.CornerDisp.StepForWriting(j)[CornerDispStep::Index(k, c, e)] = value;
    }

    // Gauss points of both elements at (1000 p, 100 e), stresses all zero.
    void AllocateStresses() {
        view.GaussXY.ReDim(2, 9, 2);
        for (int e = 1; e <= 2; ++e)
            for (int p = 1; p <= 9; ++p) {
                view.GaussXY(1, p, e) = 1000.0 * p;
                view.GaussXY(2, p, e) = 100.0 * e;
            }
        view.GaussStress.AllocateDense(3, 2, 1);
        view.GaussStress.MarkAllRead();
        view.StressScaleMax = 3;
        view.ArrowStressMax = 2.4;
    }
    // s1 and s2 go to slots 1 and 2 of the point, the direction of s1 in degrees to slot 3.
    // AllocateStresses must have run first, and j must be 0 or 1.
    void SetStress(int p, int e, int j, float s1, float s2, float degrees) {
        float* block = view.GaussStress.StepForWriting(j);
        block[GaussStep::Index(3, 1, p, e)] = s1;
        block[GaussStep::Index(3, 2, p, e)] = s2;
        block[GaussStep::Index(3, 3, p, e)] = degrees;
    }

    DrawStatus Draw(ResultDrawer kind) {
        // Without this the lines of an earlier Draw in the same test would be counted again. The
        // picture is then built anew, so changes to Data, view and options between calls take
        // effect.
        canvas.Forget();
        ResultPicture picture{canvas, Data, view, frame, options};
        return DrawResult(picture, kind);
    }
    // Keeps the order of drawing, on which the tests rely when they pick a line by its index.
    std::vector<Primitive> LinesIn(Color ink) const {
        std::vector<Primitive> out;
        for (const Primitive& p : canvas.OfKind(Kind::Line))
            if (p.Ink == ink) out.push_back(p);
        return out;
    }

    ProgramData Data;
    // Members are destroyed in reverse order, so the folder outlives view, which was loaded from a
    // path inside it.
    TempFolder temp{"deformation"};
    ResultView view;
    ResultFrame frame;
    PictureOptions options;
    RecordingCanvas canvas{700, 323};  // room right of the box for the title at its place
};

void ExpectLine(const Primitive& line, double x1, double y1, double x2, double y2) {
    ASSERT_EQ(line.Points.size(), 2u);
    EXPECT_NEAR(line.Points[0].X, x1, 0.01);
    EXPECT_NEAR(line.Points[0].Y, y1, 0.01);
    EXPECT_NEAR(line.Points[1].X, x2, 0.01);
    EXPECT_NEAR(line.Points[1].Y, y2, 0.01);
}

// Exact equality is meant: a stress of zero must put both ends on the same point, not merely close
// together. The line must have two points.
bool ZeroLength(const Primitive& line) {
    return line.Points[0].X == line.Points[1].X && line.Points[0].Y == line.Points[1].Y;
}

TEST_F(DeformationPictureTest, TheDrawersAreThoseOfTheirKinds) {
    EXPECT_EQ(DrawerOf(ResultDrawer::Deformation), &DrawDeformation);
    EXPECT_EQ(DrawerOf(ResultDrawer::StressArrow), &DrawStressArrow);
}

TEST_F(DeformationPictureTest, HalfAMillimetreOfTheLargestIsATwentiethOfTheBoxTimesTheFactor) {
    AllocateDisplacements();
    view.MaxDisplacement = 0.5;
    SetDisplacement(2, 1, 1, 1, 0.5f);  // corner 2 of element 1, x
    Data.DisplayStep = 1;
    for (const double factor : {1.0, 2.0}) {
        // The largest displacement, 0.5 mm, is drawn as 10000 / 20 = 500 mm times the factor, so
        // corner 2 lands at x = 5500 and then at 6000.
        options.PicFactor = factor;
        ASSERT_EQ(Draw(ResultDrawer::Deformation), DrawStatus::Drawn);
        ASSERT_EQ(frame.DrawSize, 10000);
        const auto outlines = LinesIn(IndexColor(Data, 0));
        const auto deformed = LinesIn(IndexColor(Data, 5));
        // Four edges for each of two elements; the edge they share is drawn twice.
        ASSERT_EQ(outlines.size(), 8u);
        ASSERT_EQ(deformed.size(), 8u);
        // Element 1's deformed outline: corner 2 moved 500 mm (1000 mm) to the right.
        const double x = 5000 + 500 * factor;
        ExpectLine(deformed[0], 0, 0, x, 0);
        ExpectLine(deformed[1], x, 0, 5000, 4000);
        ExpectLine(deformed[3], 0, 4000, 0, 0);
        // Its first corner lies on the same node as the corner that moved, yet stays at x = 5000
        // because the displacement was set for element 1 alone.
        ExpectLine(deformed[4], 5000, 0, 10000, 0);  // element 2 did not move
        for (const Primitive& line : deformed) EXPECT_EQ(line.Style, LineStyle::Solid);
    }
    // The title above the box.
    const auto title = canvas.Texts("Step No.=   1");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_DOUBLE_EQ(title[0].Points[0].X, 9500);
    EXPECT_DOUBLE_EQ(title[0].Points[0].Y, 4000 + 10000.0 / 12);
    EXPECT_EQ(title[0].Ink, kWhite);
}

TEST_F(DeformationPictureTest, StepZeroAndAZeroLargestDisplacementDrawOnTheUndeformedMesh) {
    AllocateDisplacements();
    // Written to step 1, so the first case below reads zeros at step 0, while the second has a
    // real displacement to scale by a largest value of zero.
    SetDisplacement(1, 2, 2, 1, -0.3f);
    struct Case {
        int Step;
        double MaxDisplacement;
    };
    for (const Case c : {Case{0, 0.5}, Case{1, 0.0}}) {
        Data.DisplayStep = c.Step;
        view.MaxDisplacement = c.MaxDisplacement;
        ASSERT_EQ(Draw(ResultDrawer::Deformation), DrawStatus::Drawn);
        const auto outlines = LinesIn(IndexColor(Data, 0));
        const auto deformed = LinesIn(IndexColor(Data, 5));
        ASSERT_EQ(deformed.size(), outlines.size());
        for (std::size_t i = 0; i < deformed.size(); ++i) {
            // Each edge starts at the next corner, so comparing the starts covers every corner. A
            // NaN from dividing by zero would fail too, as it equals nothing.
            EXPECT_EQ(deformed[i].Points[0].X, outlines[i].Points[0].X);
            EXPECT_EQ(deformed[i].Points[0].Y, outlines[i].Points[0].Y);
            EXPECT_TRUE(std::isfinite(deformed[i].Points[1].Y));
        }
    }
}

TEST_F(DeformationPictureTest, AStepOrElementOutsideTheTableDrawsOutlinesOnly) {
    AllocateDisplacements();
    view.MaxDisplacement = 0.5;
    // The table holds steps 0 and 1, so 2 is the first step past its end.
    for (const int step : {2, -1, 1000}) {
        Data.DisplayStep = step;
        ASSERT_EQ(Draw(ResultDrawer::Deformation), DrawStatus::Drawn);
        EXPECT_EQ(LinesIn(IndexColor(Data, 5)).size(), 0u) << step;
        EXPECT_EQ(LinesIn(IndexColor(Data, 0)).size(), 8u) << step;
    }
    // A table of one element under a mesh of two.
    view.CornerDisp.Allocate(1, 1);
    view.CornerDisp.MarkAllRead();
    Data.DisplayStep = 1;
    ASSERT_EQ(Draw(ResultDrawer::Deformation), DrawStatus::Drawn);
    // Element 1 keeps its four deformed edges; element 2 lies past the table and gets none.
    EXPECT_EQ(LinesIn(IndexColor(Data, 5)).size(), 4u);
}

TEST_F(DeformationPictureTest, MonochromeDotsTheDeformedMeshAndNumbersStayUndeformed) {
    AllocateDisplacements();
    view.MaxDisplacement = 0.5;
    SetDisplacement(3, 1, 2, 1, 0.5f);  // node 6 moves
    Data.DisplayStep = 1;
    Data.Monochrome = true;
    options.Monochrome = true;
    options.PlotNodalNo = true;
    ASSERT_EQ(Draw(ResultDrawer::Deformation), DrawStatus::Drawn);
    const auto lines = canvas.OfKind(Kind::Line);
    ASSERT_EQ(lines.size(), 16u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].Ink, kWhite);
        EXPECT_EQ(lines[i].Style, i % 8 < 4 ? LineStyle::Solid : LineStyle::Dot) << i;
    }
    // The dotted style must not leak into whatever is drawn next on the canvas.
    EXPECT_EQ(canvas.GetLineStyle(), LineStyle::Solid);
    const auto six = canvas.Texts("6");
    ASSERT_EQ(six.size(), 1u);
    const double w = canvas.PixelsToUserX(RecordingCanvas::CharWidth);
    // The number is centred on the node by starting half a character to its left. The deformed
    // corner is at 10500, so a label that followed it would fail.
    EXPECT_DOUBLE_EQ(six[0].Points[0].X, 10000 - w / 2);

    // In colour the node numbers are green.
    Data.Monochrome = options.Monochrome = false;
    ASSERT_EQ(Draw(ResultDrawer::Deformation), DrawStatus::Drawn);
    EXPECT_EQ(canvas.Texts("6")[0].Ink, kGreen);
}

TEST_F(DeformationPictureTest, CrossesOfTheWorkedExample) {
    AllocateStresses();
    // s1 is tension and s2 compression, which gives one red and one cyan line at the same point.
    SetStress(1, 1, 1, 1.2f, -1.2f, 0);
    Data.DisplayStep = 1;
    options.PlotNodalNo = true;
    ASSERT_EQ(Draw(ResultDrawer::StressArrow), DrawStatus::Drawn);
    // t = 10000 / 3 / 5 = 666.67; a = 1.2 / 2.4 x t = 333.33, centred on (1000, 100).
    const auto red = LinesIn(kRed);
    ASSERT_EQ(red.size(), 1u);
    ExpectLine(red[0], 1000 - 166.67, 100, 1000 + 166.67, 100);
    const auto cyan = LinesIn(kCyan);
    // 2 x 18 crosses less the red line; the point (1000, 100)'s s2 vertical.
    ASSERT_EQ(cyan.size(), 35u);
    // s2 is drawn at right angles to s1, so with s1 at 0 degrees it runs vertically.
    ExpectLine(cyan[0], 1000, 100 - 166.67, 1000, 100 + 166.67);
    // The other 17 points have zero stress and still draw two lines each. Zero does not count as
    // tension, so these 34 are cyan.
    for (std::size_t i = 1; i < cyan.size(); ++i) EXPECT_TRUE(ZeroLength(cyan[i])) << i;
    EXPECT_EQ(LinesIn(kWhite).size(), 8u);
    EXPECT_EQ(canvas.Texts("6")[0].Ink, kRed);  // node numbers red in this picture

    // Factor 2 doubles the lines; 45 degrees turns them.
    options.PicFactor = 2;
    SetStress(1, 1, 1, 1.2f, -1.2f, 45);
    ASSERT_EQ(Draw(ResultDrawer::StressArrow), DrawStatus::Drawn);
    // Half of the doubled length 666.67 is 333.33, and its x and y parts at 45 degrees are both
    // about 235.70.
    const double h = 333.33 * std::cos(45 * 0.0174533);
    ExpectLine(LinesIn(kRed)[0], 1000 - h, 100 - h, 1000 + h, 100 + h);
}

TEST_F(DeformationPictureTest, CompressionEverywhereStaysCyanWithLengthsFromTheRangeSize) {
    AllocateStresses();
    // The size of this value sets the scale, not its sign: t is 666.67 as with +3, so 1.2 gives
    // 333.33 and 2.4 gives 666.67.
    view.StressScaleMax = -3;  // every s1 of the run negative
    SetStress(2, 2, 1, -1.2f, -2.4f, 90);
    Data.DisplayStep = 1;
    ASSERT_EQ(Draw(ResultDrawer::StressArrow), DrawStatus::Drawn);
    EXPECT_TRUE(LinesIn(kRed).empty());
    const auto cyan = LinesIn(kCyan);
    ASSERT_EQ(cyan.size(), 36u);
    // Element 2, point 2 at (2000, 200): s1 vertical 333.33, s2 horizontal 666.67.
    ExpectLine(cyan[20], 2000, 200 - 166.67, 2000, 200 + 166.67);
    // s2 lies at 90 + 90 = 180 degrees, where the cosine is -1, so the line starts at its right
    // end. Indices 20 and 21 follow from 18 lines for element 1 and 2 for the first point of
    // element 2.
    ExpectLine(cyan[21], 2000 + 333.33, 200, 2000 - 333.33, 200);
}

TEST_F(DeformationPictureTest, ReversedColoursDrawTensionInTheComplementOfRed) {
    AllocateStresses();
    SetStress(1, 1, 1, 1.2f, -1.2f, 0);
    Data.DisplayStep = 1;
    Data.ReverseColor = true;
    ASSERT_EQ(Draw(ResultDrawer::StressArrow), DrawStatus::Drawn);
    // Reversing takes 255 minus each channel: black becomes white, the white mesh black, red
    // tension cyan and cyan compression red. The counts 1, 35 and 8 are those of the worked
    // example with the inks exchanged.
    EXPECT_EQ(canvas.Primitives().front().Ink, kWhite);
    ExpectLine(LinesIn(kCyan).at(0), 1000 - 166.67, 100, 1000 + 166.67, 100);
    EXPECT_EQ(LinesIn(kRed).size(), 35u);
    EXPECT_EQ(LinesIn(kBlack).size(), 8u);
}

TEST_F(DeformationPictureTest, ZeroDivisorsAndMissingStepsDrawNoCrosses) {
    AllocateStresses();
    SetStress(1, 1, 1, 1.2f, -1.2f, 0);
    struct Case {
        const char* Name;
        double ArrowStressMax, StressScaleMax;
        int Step;
        // Either 18, nine points in each of two elements, or 0 when the picture leaves the crosses
        // out altogether.
        std::size_t Crosses;  // two lines each
    };
    const Case cases[] = {
        {"worked example", 2.4, 3, 1, 18},
        {"step 0: zero length", 2.4, 3, 0, 18},
        {"ArrowStressMax 0", 0, 3, 1, 0},
        {"StressScaleMax 0", 2.4, 0, 1, 0},
        {"step past the table", 2.4, 3, 2, 0},
        {"negative step", 2.4, 3, -3, 0},
    };
    for (const Case& c : cases) {
        view.ArrowStressMax = c.ArrowStressMax;
        view.StressScaleMax = c.StressScaleMax;
        Data.DisplayStep = c.Step;
        ASSERT_EQ(Draw(ResultDrawer::StressArrow), DrawStatus::Drawn) << c.Name;
        const auto lines = canvas.OfKind(Kind::Line);
        // The mesh's 8 edges are there in every case, so a full picture has 8 + 36 = 44 lines.
        EXPECT_EQ(lines.size(), 8u + 2 * c.Crosses) << c.Name;
        for (const Primitive& line : lines)
            for (const UserPoint& at : line.Points) EXPECT_TRUE(std::isfinite(at.X) && std::isfinite(at.Y)) << c.Name;
        if (c.Step == 0) {
            // The stress was set at step 1, so at step 0 whatever is not a white mesh edge must
            // have shrunk to a point.
            for (const Primitive& line : lines) EXPECT_TRUE(line.Ink == kWhite || ZeroLength(line));
        }
    }
}

}  // namespace
