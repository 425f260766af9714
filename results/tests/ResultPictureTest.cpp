// The result window's frame and mesh picture, recorded without a window.
#include "PicFixtures.h"
#include "platform/testing/RecordingCanvas.h"
#include "platform/testing/TempFolder.h"
#include "results/ResultDrawers.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using pic_fixtures::Grid;
using Kind = Primitive::Kind;

constexpr Color kBlack = Rgb(0, 0, 0), kWhite = Rgb(255, 255, 255), kCyan = Rgb(0, 255, 255),
                kGreen = Rgb(0, 255, 0), kRed = Rgb(255, 0, 0), kMagenta = Rgb(255, 0, 255);

// The frame and options outlive a single Draw, as the tests on kept scales and sizes need. Load
// replaces the view but leaves the frame alone, so a test that wants a fresh start must assign a
// new ResultFrame.
class ResultPictureTest : public ::testing::Test {
protected:
    void SetUp() override { SetDefaults(Data); }

    void Load(const pic_fixtures::Mesh& mesh) { view = pic_fixtures::LoadMeshView((temp.Path() / "p").string(), mesh); }
    DrawStatus Draw(ResultDrawer kind = ResultDrawer::Mesh) {
        // Recorded primitives would otherwise pile up over several draws, and the counts in the
        // tests would cover more than the latest picture.
        canvas.Forget();
        ResultPicture picture{canvas, Data, view, frame, options};
        return DrawResult(picture, kind);
    }

    ProgramData Data;
    TempFolder temp{"picture"};
    ResultView view;
    ResultFrame frame;
    PictureOptions options;
    RecordingCanvas canvas{492, 323};
};

// The larger side of the box, 10000 against 4000, becomes DrawSize. The 13000 units across lie on
// 492 pixels, so x = 0, which is 1000 units from the left edge, falls at 1000 / 13000 * 492 =
// 37.8, cut to pixel 37. The pan step of 500 is a twentieth of DrawSize.
TEST_F(ResultPictureTest, TenMetresByFourAtTheOriginFillTheDefaultFrame) {
    Load(Grid(0, 0, 10000, 4000, 2, 1));
    ASSERT_EQ(Draw(), DrawStatus::Drawn);
    EXPECT_EQ(frame.DrawSize, 10000);
    EXPECT_EQ(frame.BoxWidth, 10000);
    EXPECT_EQ(frame.BoxHeight, 4000);
    // x from -1000 to 12000, y from 5000 down to -7000.
    EXPECT_EQ(canvas.Scale(), (UserScale{-1000, 5000, 13000, -12000}));
    EXPECT_EQ(static_cast<int>(canvas.ToPixelX(0)), 37);
    EXPECT_EQ(frame.PanStep(), 500);
}

// The mesh starts at x = 5000 and is 3000 wide, yet the box runs from 0 to 5000 + 3000 = 8000
// because the origin is included. DrawSize is therefore 8000 and not the mesh's own width.
TEST_F(ResultPictureTest, TheBoxHoldsTheOriginAndNeverNarrows) {
    Load(Grid(5000, 1000, 3000, 2000, 3, 2));
    ASSERT_EQ(Draw(), DrawStatus::Drawn);
    EXPECT_EQ(frame.Box.XMin, 0);
    EXPECT_EQ(frame.Box.YMin, 0);
    EXPECT_EQ(frame.Box.XMax, 8000);
    EXPECT_EQ(frame.DrawSize, 8000);
    const UserScale whole = canvas.Scale();
    // Narrowing the range to one element keeps the place and scale.
    view.Mesh.FirstDrawElement = view.Mesh.LastDrawElement = 2;
    ASSERT_EQ(Draw(), DrawStatus::Drawn);
    EXPECT_EQ(canvas.Scale(), whole);
    // Four segments are the outline of the one element left in the range, so the narrowing did
    // reach the drawing although the scale stayed.
    EXPECT_EQ(canvas.OfKind(Kind::Line).size(), 4u);
}

// Element e's number at the mean of its corners, transparent; each corner
// node's number centred on the node on a box of the back colour.
struct ColourCase {
    const char* Name;
    bool Reverse;
    bool Monochrome;
    Color Back, Outline, ElementNumber, NodeNumber;
};

class MeshColoursTest : public ResultPictureTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(MeshColoursTest, OutlinesAndNumbers) {
    const ColourCase& c = GetParam();
    Data.ReverseColor = c.Reverse;
    Data.Monochrome = c.Monochrome;
    options.PlotElementNo = options.PlotNodalNo = true;
    Load(Grid(0, 0, 10000, 4000, 2, 1));
    ASSERT_EQ(Draw(), DrawStatus::Drawn);

    const auto& all = canvas.Primitives();
    ASSERT_FALSE(all.empty());
    // The background must be the first primitive, since clearing later would wipe out what had
    // been drawn before it.
    EXPECT_EQ(all.front().Type, Kind::Clear);
    EXPECT_EQ(all.front().Ink, c.Back);
    const auto lines = canvas.OfKind(Kind::Line);
    // Two elements with four sides each give 8 lines. The side they share at x = 5000 is drawn
    // twice, once for each element.
    ASSERT_EQ(lines.size(), 8u);
    for (const Primitive& line : lines) {
        EXPECT_EQ(line.Ink, c.Outline);
        EXPECT_EQ(line.Width, 1);
        EXPECT_EQ(line.Style, LineStyle::Solid);
    }
    // Element 2: corners (5000, 0), (10000, 0), (10000, 4000), (5000, 4000).
    const auto two = canvas.Texts("2");
    ASSERT_EQ(two.size(), 3u);  // element 2, and node 2 as a corner of both elements
    // Elements are drawn one after the other, each with its own number before those of its
    // corners. The texts \"2\" therefore come as node 2 from element 1, then the number of element
    // 2, then node 2 again, and index 1 picks the middle one.
    const Primitive& element = two[1];
    EXPECT_FALSE(element.Opaque);
    EXPECT_EQ(element.Ink, c.ElementNumber);
    // Both labels are one character long, so a single character cell in user units is the whole
    // text box. The height is negative because the user scale runs upward while pixels run
    // downward, so subtracting h / 2 raises the corner above the centre.
    const double w = canvas.PixelsToUserX(RecordingCanvas::CharWidth);
    const double h = canvas.PixelsToUserY(RecordingCanvas::LineHeight);
    EXPECT_DOUBLE_EQ(element.Points[0].X, 7500 - w / 2);
    EXPECT_DOUBLE_EQ(element.Points[0].Y, 2000 - h / 2);
    EXPECT_GT(element.Points[0].Y, 2000) << "y upward: the top-left corner stands above the point";
    // Node 6 at (10000, 4000), a corner of element 2 only.
    const auto six = canvas.Texts("6");
    ASSERT_EQ(six.size(), 1u);
    EXPECT_TRUE(six[0].Opaque);
    EXPECT_EQ(six[0].Back, c.Back);
    EXPECT_EQ(six[0].Ink, c.NodeNumber);
    EXPECT_DOUBLE_EQ(six[0].Points[0].X, 10000 - w / 2);
    EXPECT_DOUBLE_EQ(six[0].Points[0].Y, 4000 - h / 2);
}

// Reverse swaps black and white and turns the number colours into their complements, cyan to red
// and green to magenta. Monochrome gives both kinds of number the outline colour, whichever way
// the background goes.
INSTANTIATE_TEST_SUITE_P(Colours, MeshColoursTest,
                         ::testing::Values(ColourCase{"Normal", false, false, kBlack, kWhite, kCyan, kGreen},
                                           ColourCase{"Reversed", true, false, kWhite, kBlack, kRed, kMagenta},
                                           ColourCase{"Monochrome", false, true, kBlack, kWhite, kWhite, kWhite},
                                           ColourCase{"Both", true, true, kWhite, kBlack, kBlack, kBlack}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The corners span 3000 in y but nothing in x, and that alone is enough for InvalidX. The window
// is still cleared, so no earlier picture stays visible.
TEST_F(ResultPictureTest, NoExtentDrawsNothingAndKeepsTheFrame) {
    // All corners on x = 0.
    pic_fixtures::Mesh line;
    line.Nodes = {{0, 0}, {0, 1000}, {0, 2000}, {0, 3000}};
    line.Elements = {{1, 2, 3, 4}};
    Load(line);
    EXPECT_EQ(Draw(), DrawStatus::InvalidX);
    ASSERT_EQ(canvas.Primitives().size(), 1u);
    EXPECT_EQ(canvas.Primitives()[0].Type, Kind::Clear);
    EXPECT_EQ(frame.DrawSize, 0);

    // A window that drew before keeps its R after a failure.
    frame = ResultFrame();
    Load(Grid(0, 0, 2000, 1000, 1, 1));
    ASSERT_EQ(Draw(), DrawStatus::Drawn);
    // The box remembers extents from earlier draws. Without this reset the empty range below would
    // still find the 2000 by 1000 box and draw with it.
    frame.Box.Reset();
    view.Mesh.FirstDrawElement = 2;  // an empty range
    EXPECT_EQ(Draw(), DrawStatus::InvalidX);
    EXPECT_EQ(frame.DrawSize, 2000);
}

TEST_F(ResultPictureTest, AMeshThatFailedToLoadDrawsNothing) {
    // The deck ends in the middle of its node records.
    const std::string base = (temp.Path() / "p").string();
    // The header announces 6 nodes and 2 elements, but the text stops inside a node record, so the
    // reader runs out of numbers. LoadMeshView is then called without a mesh argument and reads
    // this file as it stands.
    pic_fixtures::WriteFile(base + ".dat", "1\n6 2 4 1 3 9 2\n0 0 0\n1 0 0\n2 1000");
    view = pic_fixtures::LoadMeshView(base);
    EXPECT_FALSE(view.Mesh.Loaded);
    EXPECT_EQ(Draw(), DrawStatus::InvalidX);
    EXPECT_TRUE(canvas.OfKind(Kind::Line).empty());
}

// Kinds without a drawer of their own fall back to the mesh picture. The loop asks DrawerOf which
// kinds those are, so a kind drops out of the comparison once it has a drawer. The number of
// primitives stands in for the picture itself.
TEST_F(ResultPictureTest, ADrawerNotBuiltDrawsTheMesh) {
    Load(Grid(0, 0, 2000, 1000, 2, 1));
    ASSERT_EQ(Draw(ResultDrawer::Mesh), DrawStatus::Drawn);
    const std::size_t meshPrimitives = canvas.Primitives().size();
    for (int k = 0; k < ResultDrawerCount; ++k) {
        const auto kind = static_cast<ResultDrawer>(k);
        if (DrawerOf(kind) != nullptr) continue;
        ASSERT_EQ(Draw(kind), DrawStatus::Drawn) << k;
        EXPECT_EQ(canvas.Primitives().size(), meshPrimitives) << k;
    }
}

// The mode picks the ordinary drawer, and MaxViewKind replaces it when it holds the word belonging
// to that mode. \"Stress\" turns FEMStressColor into MaxStressF but leaves FEMThermalColor as it
// is. The deformation, arrow and mesh modes keep their drawer even with such a word. The strings
// must match these spellings, including \"Temparature\".
TEST(DisplayModeTable, AllPeriodPictureOnlyForTheModesOwnWord) {
    struct Case {
        const char* Mode;
        const char* MaxViewKind;
        ResultDrawer Drawer;
        bool AllPeriod;
    };
    const Case cases[] = {
        {"FEMThermalColor", "", ResultDrawer::ThermalColor, false},
        {"FEMThermalColor", "Temparature", ResultDrawer::MaxTemp, true},
        {"FEMThermalColor", "Stress", ResultDrawer::ThermalColor, false},
        {"FEMStressColor", "Stress", ResultDrawer::MaxStressF, true},
        {"FEMCrackIndex", "Crack", ResultDrawer::MaxCrackF, true},
        {"FEMCrackIndex", "Stress", ResultDrawer::FEMCrackIndex, false},
        {"CPMStressColor", "Stress", ResultDrawer::MaxStressC, true},
        {"CPMCrackIndex", "Crack", ResultDrawer::MaxCrackC, true},
        {"FEMStressDeformation", "Stress", ResultDrawer::Deformation, false},
        {"FEMStressArrow", "Crack", ResultDrawer::StressArrow, false},
        {"FEMThermalMesh", "Temparature", ResultDrawer::Mesh, false},
    };
    for (const Case& c : cases) {
        const DisplayModeRow* mode = FindDisplayMode(c.Mode);
        ASSERT_NE(mode, nullptr) << c.Mode;
        const DrawChoice choice = ChooseDrawer(*mode, c.MaxViewKind);
        EXPECT_EQ(choice.Drawer, c.Drawer) << c.Mode << " " << c.MaxViewKind;
        EXPECT_EQ(choice.AllPeriod, c.AllPeriod) << c.Mode << " " << c.MaxViewKind;
    }
    // The lookup tells upper from lower case, and an unknown name gives null, so callers must
    // check before passing the row to ChooseDrawer.
    EXPECT_EQ(FindDisplayMode("femthermalmesh"), nullptr);
    EXPECT_EQ(DisplayModes().size(), 10u);
}

}  // namespace
