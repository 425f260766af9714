/*
 * Draws a small mesh and checks the picture in two ways. Most tests let DrawElementMesh write to a
 * canvas that records primitives, then pick out lines, marks and texts by colour and width and
 * compare them in mesh millimetres. The last ones draw to a real image and read single pixels,
 * which shows what ends up on top where things overlap. Both canvases are 650 x 600 pixels, which
 * with the default frame makes 20 mm a pixel, and the expected numbers rest on that. Drawing also
 * changes Data, in the mesh extent and the edge selection, so some tests check those after the
 * call.
 */
#include "editor/tests/EditorTestSupport.h"
#include "mesh/MeshPicture.h"
#include "platform/QImageCanvas.h"
#include "platform/testing/QtTestApp.h"
#include "platform/testing/RecordingCanvas.h"

#include <cmath>

namespace {

constexpr Color Black = Rgb(0, 0, 0);
constexpr Color White = Rgb(255, 255, 255);
constexpr Color Cyan = Rgb(0, 255, 255);
constexpr Color Green = Rgb(0, 255, 0);

using Kind = Primitive::Kind;

// Both derived sizes follow from the 10000 mm width: the frame is 13000 mm wide, and the mark
// radius is 10000 / 150 mm.
class MeshPictureTest : public EditorTest {
protected:
    // 10000 x 5000 mm in 4 x 1 elements: nodes 1..5 along y = 0, 6..10 along y = 5000.
    void SetUp() override {
        EditorTest::SetUp();
        Mesh({{0, 0, 10000, 5000, 4, 1}});
    }

    // Forgets the earlier primitives first, so a test may draw several times and look at the
    // latest picture alone.
    DrawStatus Draw(MeshWindow window, bool elementNo = false, bool nodalNo = false) {
        canvas.Forget();
        return DrawElementMesh(canvas, Data, {window, elementNo, nodalNo});
    }

    // Colour and width together tell the kinds of line apart: cyan 3 for block outlines, white 1
    // for elements, green 2 for picked ones. The drawing order is kept.
    std::vector<Primitive> LinesIn(Color color, int width) const {
        std::vector<Primitive> found;
        for (const Primitive& p : canvas.OfKind(Kind::Line))
            if (p.Ink == color && p.Width == width) found.push_back(p);
        return found;
    }

    RecordingCanvas canvas{650, 600};
};

// The mesh gets a margin of 1000 mm, a tenth of its width, at the left and above: Left is -1000
// and Top is 5000 + 1000. The width is 1.3 x 10000, and 12000 = 13000 x 600 / 650 keeps both
// directions at 20 mm a pixel. The height is negative because y grows upwards.
TEST_F(MeshPictureTest, DefaultFrameOfATenByFiveMetreMesh) {
    Data.MeshExtent = 0;
    EXPECT_EQ(Draw(MeshWindow::Boundary), DrawStatus::Drawn);
    const Primitive& first = canvas.Primitives().front();
    EXPECT_EQ(first.Type, Kind::Clear);
    EXPECT_EQ(first.Ink, Black);
    const UserScale scale = canvas.OfKind(Kind::Line).front().Scale;
    EXPECT_DOUBLE_EQ(scale.Left, -1000);
    EXPECT_DOUBLE_EQ(scale.Top, 6000);
    EXPECT_DOUBLE_EQ(scale.Width, 13000);
    EXPECT_DOUBLE_EQ(scale.Height, -12000);
    EXPECT_EQ(Data.MeshExtent, 10000);
    // A fifth of the stored extent. The extent was 0 before the call, so the pan step depends on a
    // picture having been drawn.
    EXPECT_EQ(MeshPanStep(Data), 2000);
    EXPECT_NEAR(MeshMarkRadius(Data), 66.67, 0.005);
}

// The background is cleared before the coordinates are found invalid, so a failed drawing leaves a
// black picture and not the previous one.
TEST_F(MeshPictureTest, NoElementsDrawsNothingButTheBlackBackground) {
    Data.ElementCount = 0;
    Data.MeshExtent = 777;
    EXPECT_EQ(Draw(MeshWindow::Boundary), DrawStatus::InvalidX);
    ASSERT_EQ(canvas.Primitives().size(), 1u);
    EXPECT_EQ(canvas.Primitives()[0].Type, Kind::Clear);
    EXPECT_EQ(canvas.Primitives()[0].Ink, Black);
    EXPECT_EQ(Data.MeshExtent, 777) << "kept for the pan step";
}

TEST_F(MeshPictureTest, BlocksThenElementOutlinesPickedOnesThickAndGreen) {
    Data.ElementPick(3) = 1;
    Draw(MeshWindow::Boundary);
    const auto blocks = LinesIn(Cyan, 3);
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_EQ(blocks[0].Points[0].X, 0);
    EXPECT_EQ(blocks[0].Points[1].X, 10000);
    // Three unpicked elements with four sides each. A side shared by two elements is drawn once
    // for each, and the picked element 3 has its four lines in green instead.
    EXPECT_EQ(LinesIn(White, 1).size(), 12u);
    const auto picked = LinesIn(Green, 2);
    ASSERT_EQ(picked.size(), 4u);
    for (const Primitive& p : picked) {
        // Element 3 spans x from 5000 to 7500; min and max make the test independent of the
        // direction of a line.
        EXPECT_GE(std::min(p.Points[0].X, p.Points[1].X), 5000);
        EXPECT_LE(std::max(p.Points[0].X, p.Points[1].X), 7500);
    }
    // The block outlines come first, so the elements are drawn over them.
    EXPECT_EQ(canvas.Primitives()[1].Ink, Cyan);
}

TEST_F(MeshPictureTest, ElementNumbersCentredCyanTransparentNodeNumbersGreenOpaque) {
    Draw(MeshWindow::Boundary, true, true);
    // A character of 8 pixels is 160 mm wide at 20 mm a pixel.
    const double w = 8 * 13000.0 / 650;  // one character
    // Sixteen pixels are 320 mm, negative because text runs down from its top left corner while y
    // grows upwards. Adding half of it to the corner gives the centre.
    const double h = -16 * 12000.0 / 600;
    for (int e = 1; e <= 4; ++e) {
        const auto texts = canvas.Texts(std::to_string(e));
        // Element e's number, and node e's number once per element that has it.
        const Primitive* number = nullptr;
        // Node e has the same text as element e, so only the colour tells them apart.
        for (const Primitive& t : texts)
            if (t.Ink == Cyan) number = &t;
        ASSERT_TRUE(number) << e;
        // The middle of element e, for example 1250 + 2500 x 2 = 6250 for element 3.
        EXPECT_DOUBLE_EQ(number->Points[0].X + w / 2, 1250 + 2500 * (e - 1)) << e;
        EXPECT_DOUBLE_EQ(number->Points[0].Y + h / 2, 2500) << e;
        EXPECT_FALSE(number->Opaque);
    }
    // Node 7 at (2500, 5000) is a corner of elements 1 and 2: two numbers,
    // both centred on it.
    const int node = NodeAt(2500, 5000);
    std::vector<Primitive> numbers;
    for (const Primitive& t : canvas.Texts(std::to_string(node)))
        if (t.Ink == Green) numbers.push_back(t);
    ASSERT_EQ(numbers.size(), 2u);
    for (const Primitive& t : numbers) {
        EXPECT_TRUE(t.Opaque);
        EXPECT_EQ(t.Back, Black);
        EXPECT_DOUBLE_EQ(t.Points[0].X + w * std::to_string(node).size() / 2, 2500);
        EXPECT_DOUBLE_EQ(t.Points[0].Y + h / 2, 5000);
    }
    // One number for each of the 4 elements, and 4 x 4 corner numbers, since a node is numbered
    // again for each element that has it.
    EXPECT_EQ(canvas.OfKind(Kind::Text).size(), 4u + 16u);
}

// The ramp runs blue, cyan, green, yellow, red. The last case repeats 25 degrees with the
// temperature fixed, so it must differ from the third in shape only: a square in place of a disc.
TEST_F(MeshPictureTest, InitialTemperatureMarksFollowTheColourRamp) {
    Data.InputMode = "InitialTemp";
    const double r = 10000.0 / 150;
    struct Case {
        double x, y, temp;
        int fixed;
        Color expected;
    };
    const Case cases[] = {
        {0, 0, 5, 0, Rgb(0, 0, 255)},          {2500, 0, 17.5, 0, Rgb(0, 255, 255)},
        {5000, 0, 25, 0, Rgb(0, 255, 0)},      {7500, 0, 32.5, 0, Rgb(255, 255, 0)},
        {10000, 0, 50, 0, Rgb(255, 0, 0)},     {0, 5000, 25, 1, Rgb(0, 255, 0)},
    };
    for (const Case& c : cases) {
        const int n = NodeAt(c.x, c.y);
        Data.NodePick(n) = 1;
        Data.NodeInitialTemp(n) = c.temp;
        Data.NodeTempFixed(n) = c.fixed;
    }
    Draw(MeshWindow::Boundary);
    const auto discs = canvas.OfKind(Kind::Circle);
    const auto squares = canvas.OfKind(Kind::Box);
    ASSERT_EQ(discs.size(), 5u) << "the unpicked nodes have none";
    ASSERT_EQ(squares.size(), 1u);
    // The discs match the first five cases by index because those nodes are numbered in the same
    // order, 1 to 5 along the bottom.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(discs[i].Points[0].X, cases[i].x) << cases[i].temp;
        EXPECT_NEAR(discs[i].Radius, r, 1e-9);
        EXPECT_EQ(discs[i].Ink, cases[i].expected) << cases[i].temp;
        EXPECT_EQ(discs[i].Fill, cases[i].expected) << cases[i].temp;
    }
    EXPECT_TRUE(squares[0].Filled);
    EXPECT_EQ(squares[0].Ink, Rgb(0, 255, 0));
    // The square reaches 1.6 radii from the node to each side, about 107 mm.
    EXPECT_NEAR(squares[0].Points[0].X, -1.6 * r, 1e-9);
    EXPECT_NEAR(squares[0].Points[0].Y, 5000 - 1.6 * r, 1e-9);
    EXPECT_NEAR(squares[0].Points[1].X, 1.6 * r, 1e-9);
    EXPECT_NEAR(squares[0].Points[1].Y, 5000 + 1.6 * r, 1e-9);
}

// Conditions 1 and 2 draw a triangle with its tip on the node and a separate bar behind it, to the
// left for 1 and below for 2. Condition 3 has the triangle below without a bar, and 0 draws
// nothing even though the node is picked.
TEST_F(MeshPictureTest, SupportGlyphsByCondition) {
    Data.InputMode = "Fix";
    const double r = 10000.0 / 150;
    const double X = 5000, Y = 0;
    struct Case {
        int condition;
        std::vector<std::array<double, 4>> lines;  // in drawing order
    };
    const Case cases[] = {
        {1, {{X, Y, X - 4 * r, Y + 2 * r}, {X - 4 * r, Y + 2 * r, X - 4 * r, Y - 2 * r},
             {X - 4 * r, Y - 2 * r, X, Y}, {X - 6 * r, Y + 2 * r, X - 6 * r, Y - 2 * r}}},
        {2, {{X, Y, X - 2 * r, Y - 4 * r}, {X - 2 * r, Y - 4 * r, X + 2 * r, Y - 4 * r},
             {X + 2 * r, Y - 4 * r, X, Y}, {X - 2 * r, Y - 6 * r, X + 2 * r, Y - 6 * r}}},
        {3, {{X, Y, X - 2 * r, Y - 4 * r}, {X - 2 * r, Y - 4 * r, X + 2 * r, Y - 4 * r},
             {X + 2 * r, Y - 4 * r, X, Y}}},
        {0, {}},
    };
    const int n = NodeAt(X, Y);
    Data.NodePick(n) = 1;
    for (const Case& c : cases) {
        Data.FixCondition(n) = c.condition;
        Draw(MeshWindow::Boundary);
        // Width 1 keeps the glyph apart from green element outlines, which are 2 wide.
        const auto glyph = LinesIn(Green, 1);
        ASSERT_EQ(glyph.size(), c.lines.size()) << c.condition;
        for (std::size_t i = 0; i < glyph.size(); ++i) {
            EXPECT_NEAR(glyph[i].Points[0].X, c.lines[i][0], 1e-9) << c.condition << " line " << i;
            EXPECT_NEAR(glyph[i].Points[0].Y, c.lines[i][1], 1e-9) << c.condition << " line " << i;
            EXPECT_NEAR(glyph[i].Points[1].X, c.lines[i][2], 1e-9) << c.condition << " line " << i;
            EXPECT_NEAR(glyph[i].Points[1].Y, c.lines[i][3], 1e-9) << c.condition << " line " << i;
        }
        EXPECT_TRUE(canvas.OfKind(Kind::Circle).empty());
    }
}

TEST_F(MeshPictureTest, HeatTransferWindowDrawsTheLiftsSoFarInTheWholeMeshsFrame) {
    // With the window at lift 1 only elements 1 and 2 may appear; 3 and 4 belong to later lifts.
    for (int e = 1; e <= 4; ++e) Data.ElementLift(e) = e - 1;  // lifts 0, 1, 2, 3
    Data.HeatTransLift = 1;
    Data.EdgeMark.ReDim(Data.ElementCount, 4);
    // Column 0 holds the number of marked corners and columns 1 to 4 flag the sides, so one marked
    // side has 2 in column 0.
    Data.EdgeMark(2, 0) = 2;
    Data.EdgeMark(2, 1) = 1;  // the bottom side of element 2
    Data.EdgeInBand.ReDim(Data.ElementCount, 4);
    Data.EdgeInBand(1, 0) = 2;
    Data.NodePick(1) = 1;
    Data.InputMode = "Fix";  // no glyphs here: a green disc
    Draw(MeshWindow::Conductivity);

    // The frame is that of all four elements although two are drawn, so the picture does not shift
    // from lift to lift.
    EXPECT_EQ(canvas.OfKind(Kind::Line).front().Scale, (UserScale{-1000, 6000, 13000, -12000}));
    EXPECT_TRUE(LinesIn(Cyan, 3).empty()) << "no block outlines";
    const auto white = LinesIn(White, 1);
    const auto cyan = LinesIn(Cyan, 1);
    ASSERT_EQ(white.size(), 4u);  // lift 0
    ASSERT_EQ(cyan.size(), 4u);   // lift 1
    for (const Primitive& p : white) EXPECT_LE(std::max(p.Points[0].X, p.Points[1].X), 2500);
    for (const Primitive& p : cyan) EXPECT_GE(std::min(p.Points[0].X, p.Points[1].X), 2500);
    // Element 2 spans x from 2500 to 5000, and its side 1 lies on y = 0.
    const auto side = LinesIn(Green, 2);
    ASSERT_EQ(side.size(), 1u);
    EXPECT_EQ(side[0].Points[0].X, 2500);
    EXPECT_EQ(side[0].Points[1].X, 5000);
    EXPECT_EQ(side[0].Points[0].Y, 0);
    EXPECT_EQ(Data.EdgeInBand(1, 0), 0) << "a redraw empties the edge selection";
    ASSERT_EQ(canvas.OfKind(Kind::Circle).size(), 1u);
    EXPECT_EQ(canvas.OfKind(Kind::Circle)[0].Fill, Green);
    EXPECT_EQ(Data.MeshExtent, 10000);
}

// This window must not touch the extent, which the other windows use for their pan step.
TEST_F(MeshPictureTest, BlockDrawingWindowKeepsMeshExtentAndShowsNoMarks) {
    Data.MeshExtent = 123;
    Data.NodePick(1) = 1;
    Data.ElementPick(1) = 1;
    EXPECT_EQ(Draw(MeshWindow::DrawArea), DrawStatus::Drawn);
    EXPECT_EQ(Data.MeshExtent, 123);
    EXPECT_TRUE(canvas.OfKind(Kind::Circle).empty());
    // All 4 x 4 sides, including those of the picked element 1, which would be green in the
    // boundary window.
    EXPECT_EQ(LinesIn(White, 1).size(), 16u) << "picks are not shown here";
    EXPECT_EQ(LinesIn(Cyan, 3).size(), 4u);
}

// Pixels of the real canvas, sampled inside the lines: 650 x 600 pixels over
// 13000 x 12000 mm, 20 mm a pixel.
class MeshPixelTest : public MeshPictureTest {
protected:
    // Qt needs its application object before text can be drawn on an image.
    static void SetUpTestSuite() { TestApplication(); }

    // Takes mesh millimetres and cuts down to the pixel that contains the point.
    Color At(double x, double y) {
        const QRgb p = image.Image().pixel(static_cast<int>(image.ToPixelX(x)), static_cast<int>(image.ToPixelY(y)));
        return Rgb(qRed(p), qGreen(p), qBlue(p));
    }

    QImageCanvas image{650, 600};
};

TEST_F(MeshPixelTest, WhiteEdgesOverCyanBlockOutlinesOnBlack) {
    ASSERT_EQ(DrawElementMesh(image, Data, {MeshWindow::Boundary}), DrawStatus::Drawn);
    // Ten millimetres are half a pixel, which puts the sample in the middle of the line: (2510 +
    // 1000) / 20 = 175.5, so pixel 175.
    EXPECT_EQ(At(2500.0 + 10, 2500), White) << "inner element edge";
    EXPECT_EQ(At(1250, 2500), Black) << "inside an element";
    EXPECT_EQ(At(1250, 0 - 10), White) << "block edge: the element outline on top";
    // One pixel further down than the sample before, row 301 instead of 300: the white line is one
    // pixel wide and the cyan one under it three.
    EXPECT_EQ(At(1250, 0 - 30), Cyan) << "block edge: the 3-pixel outline beside it";
    EXPECT_EQ(At(1250, -200), Black);
    EXPECT_EQ(At(-500, 5500), Black) << "the margin";
}

// Each colour channel is inverted, so white and black change places and cyan becomes red.
TEST_F(MeshPixelTest, ReversedColours) {
    Data.ReverseColor = true;
    DrawElementMesh(image, Data, {MeshWindow::Boundary});
    EXPECT_EQ(At(2500.0 + 10, 2500), Black);
    EXPECT_EQ(At(1250, 2500), White);
    EXPECT_EQ(At(1250, 0 - 30), Rgb(255, 0, 0)) << "cyan reversed";
}

TEST_F(MeshPixelTest, NodeNumbersBlankTheLinesUnderThem) {
    DrawElementMesh(image, Data, {MeshWindow::Boundary, false, true});
    // Node 3 sits at (5000, 0); its box covers the edge to its left.
    const double w = image.TextWidth("3");
    // The number is centred on the node, so its box reaches half a width to the left. A point at
    // 0.45 widths is still inside it, and one at 2 widths is well clear.
    EXPECT_EQ(At(5000 - w * 0.45, 0 - 10), Black) << "blanked under the number";
    EXPECT_EQ(At(5000 - 2 * w, 0 - 10), White) << "the edge goes on beside it";
}

}  // namespace
