// The colour contours recorded without a window: cell values and cells,
// legend, labels, element counts per member, clamps and the Gauss patches.
#include "PicFixtures.h"
#include "platform/testing/RecordingCanvas.h"
#include "platform/testing/TempFolder.h"
#include "project/FieldFormat.h"
#include "results/ContourPicture.h"
#include "results/ResultDrawers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using pic_fixtures::Grid;
using Kind = Primitive::Kind;

constexpr Color kBlack = Rgb(0, 0, 0), kWhite = Rgb(255, 255, 255), kCyan = Rgb(0, 255, 255), kRed = Rgb(255, 0, 0);

// The expected colour comes from ColorScale itself, so the tests check which value a cell is
// painted with, not the colours of the ramp.
Color Ramp(double v, double lo, double hi) {
    int r = 0, g = 0, b = 0;
    ColorScale(v, lo, hi, r, g, b);
    return Rgb(r, g, b);
}

// The mean of the corners, which is the centre of the rectangular cells and patches it is used on.
UserPoint Centre(const Primitive& p) {
    UserPoint c;
    for (const UserPoint& q : p.Points) {
        c.X += q.X / p.Points.size();
        c.Y += q.Y / p.Points.size();
    }
    return c;
}

TEST(ContourCellValues, BilinearWithTheCornerCellsOnTheNodes) {
    // Rows from the bottom, columns from the left.
    auto across = ContourCellValues(0, 30, 30, 0);
    // The corners go counter-clockwise from the bottom left, so here the two upper ones are 30 and
    // the values rise with the row.
    auto up = ContourCellValues(0, 0, 30, 30);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            // The four values of a row lie at thirds of the side, not at the middles of the cells:
            // 0, 10, 20, 30, with both ends exactly on the nodes.
            EXPECT_DOUBLE_EQ(across[r * 4 + c], 10.0 * c);
            EXPECT_DOUBLE_EQ(up[r * 4 + c], 10.0 * r);
        }
    auto saddle = ContourCellValues(0, 30, 60, 30);
    EXPECT_DOUBLE_EQ(saddle[3 * 4 + 3], 60);  // T(4, 4)
    // Row index 1 and column index 2 lie at v = 1/3 and u = 2/3, which gives 30 * 2/3 + 30 * 1/3 =
    // 30.
    EXPECT_DOUBLE_EQ(saddle[1 * 4 + 2], 30);  // T(2, 3)
}

TEST(MagnifiedLimit, ZeroOrNoNumberLeavesTheRangeUndivided) {
    // The plain case divides: 50 / 2 = 25.
    EXPECT_EQ(MagnifiedLimit(50, 2), 25);
    EXPECT_EQ(MagnifiedLimit(50, 0), 50);
    EXPECT_EQ(MagnifiedLimit(50, std::numeric_limits<double>::quiet_NaN()), 50);
    // Dividing by infinity would give 0 and collapse the range, so the limit is kept.
    EXPECT_EQ(MagnifiedLimit(50, std::numeric_limits<double>::infinity()), 50);
    // The factor is not zero, but 50 / 1e-320 is beyond the largest double and would become
    // infinite.
    EXPECT_EQ(MagnifiedLimit(50, 1e-320), 50);
}

// Two lifts over a 2 x 1 grid of 1000 mm squares: lift 1 (placed at step
// 0) is element 1, lift 2 (placed at step 10) adds element 2; 20 steps.
// Nodes 1 (0, 0), 2 (1000, 0), 3 (2000, 0), 4 (0, 1000), 5 (1000, 1000),
// 6 (2000, 1000); element 1 is 1 2 5 4, element 2 is 2 3 6 5.
class ContourPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetDefaults(Data);
        Load(Grid(0, 0, 2000, 1000, 2, 1));
    }

    // Replaces the whole view, so tables must be filled after this call, not before. The fixed
    // temperature range 10 to 50 lets the tests work out colours and labels by hand.
    void Load(const pic_fixtures::Mesh& mesh) {
        view = pic_fixtures::LoadMeshView((temp.Path() / "p").string(), mesh);
        // A failed ASSERT leaves only this function; the calling test goes on.
        ASSERT_TRUE(view.Mesh.Loaded);
        pic_fixtures::TwoLiftTables(view);
        view.TempScaleMin = 10, view.TempScaleMax = 50, view.TempScaleSet = true;
    }

    static void Fill(NodeStepTable<float>& table, const std::vector<double>& values, int steps = 20) {
        pic_fixtures::FillSteps(table, values, steps);
    }
    // The all-period table of nodes (column 1).
    void FillExtremes(Array<double>& table, const std::vector<double>& values) {
        // Rows count from 1 as the nodes do, so row 0 stays unused. Only column 1 is filled here.
        table.ReDim(static_cast<int>(values.size()), 2);
        for (std::size_t n = 0; n < values.size(); ++n) table(static_cast<int>(n) + 1, 1) = values[n];
        // The row counts follow the values given, the element count follows the mesh; the
        // all-period pictures then cover every element of it.
        view.MaxListRowsRead = view.MaxListNodeCount = static_cast<int>(values.size());
        view.MaxListElementCount = view.Mesh.ElementCount;
    }

    DrawStatus Draw(ResultDrawer kind) {
        // Without this the counts in a test that draws several times would include the earlier
        // pictures.
        canvas.Forget();
        // The picture works on the fixture's own view, frame and options: a test changes them
        // between draws and can read the frame afterwards.
        ResultPicture picture{canvas, Data, view, frame, options};
        return DrawResult(picture, kind);
    }
    // Contour cells and Gauss patches are both recorded as polygons; the legend is made of boxes
    // and lines and does not count here.
    std::vector<Primitive> Cells() const { return canvas.OfKind(Kind::Polygon); }

    ProgramData Data;
    TempFolder temp{"contour"};
    ResultView view;
    ResultFrame frame;
    PictureOptions options;
    RecordingCanvas canvas{700, 323};  // room right of the box for the title at its place
};

TEST_F(ContourPictureTest, CellsCarryTheInterpolatedValuesInTheirColours) {
    // Element 1: V1 = 10, V2 = 40, V3 (node 5) = 50, V4 (node 4) = 20.
    Fill(view.NodeTemp, {10, 40, 40, 20, 50, 50});
    // Step 5 lies before lift 2 is placed at step 10, so element 1 stands alone.
    Data.DisplayStep = 5;
    ASSERT_EQ(Draw(ResultDrawer::ThermalColor), DrawStatus::Drawn);
    const auto cells = Cells();
    ASSERT_EQ(cells.size(), 16u);  // stage 1: element 1 only
    // The order follows the element's nodes 1, 2, 5, 4, not the node numbers.
    const auto T = ContourCellValues(10, 40, 50, 20);
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c) {
            // Cells are drawn row by row from the bottom, left to right: row 2, column 3 is
            // cells[6].
            const Primitive& cell = cells[(r - 1) * 4 + (c - 1)];
            EXPECT_EQ(cell.Ink, Ramp(T[(r - 1) * 4 + (c - 1)], 10, 50)) << r << ", " << c;
            const UserPoint centre = Centre(cell);
            // Four cells share a side of 1000 mm, so each is 250 wide and the first is centred at
            // 125.
            EXPECT_NEAR(centre.X, 250 * c - 125, 1e-9);
            EXPECT_NEAR(centre.Y, 250 * r - 125, 1e-9);
        }
    // Outline in cyan, the step label, the legend.
    const auto lines = canvas.OfKind(Kind::Line);
    // Eleven separators of the legend come first, then the four sides of the one element.
    ASSERT_EQ(lines.size(), 11u + 4u);
    for (std::size_t i = 0; i < 11; ++i) EXPECT_EQ(lines[i].Ink, kWhite) << "separator " << i;
    for (std::size_t i = 11; i < lines.size(); ++i) EXPECT_EQ(lines[i].Ink, kCyan);
    const auto label = canvas.Texts("Step No.=   5");
    ASSERT_EQ(label.size(), 1u);
    // R = 2000, BoxXMin = 0, BoxYMax = 1000.
    EXPECT_DOUBLE_EQ(label[0].Points[0].X, 0.95 * 2000);
    // A twelfth of the picture's size above the box: 1000 + 166.7.
    EXPECT_DOUBLE_EQ(label[0].Points[0].Y, 1000 + 2000.0 / 12);
}

TEST_F(ContourPictureTest, LegendBoxesSeparatorsAndLabels) {
    struct Case {
        double PicFactor;
        double Lo, Hi;
        const char* Labels[11];
    };
    // The magnification divides both ends of the range: 10 to 50 at factor 2 becomes 5 to 25, and
    // the step between labels falls from 4 to 2. Labels are padded on the left to five characters.
    const Case cases[] = {
        {1, 10, 50, {" 10.0", " 14.0", " 18.0", " 22.0", " 26.0", " 30.0", " 34.0", " 38.0", " 42.0", " 46.0", " 50.0"}},
        {2, 5, 25, {"  5.0", "  7.0", "  9.0", " 11.0", " 13.0", " 15.0", " 17.0", " 19.0", " 21.0", " 23.0", " 25.0"}},
    };
    Fill(view.NodeTemp, {10, 10, 10, 10, 10, 10});
    for (bool reversed : {false, true})
        for (const Case& c : cases) {
            Data.ReverseColor = reversed;
            options.PicFactor = c.PicFactor;
            ASSERT_EQ(Draw(ResultDrawer::ThermalColor), DrawStatus::Drawn);
            // The legend hangs from the top of the box and is a third of R high: it begins at
            // 333.3, each of its eleven boxes is 60.6 high, and it spans x from 2040 to 2120.
            const double R = 2000, yb = 1000 - R / 3, h = R / 3 / 11, xl = 1.02 * R, xr = 1.06 * R;
            const auto boxes = canvas.OfKind(Kind::Box);
            // Eleven filled boxes and one frame around them.
            ASSERT_EQ(boxes.size(), 12u);
            // Eleven boxes make ten intervals, so the first carries Lo and the last Hi exactly;
            // for 10 to 50 the step is 4.
            const double dv = (c.Hi - c.Lo) / 10;
            for (int i = 0; i <= 10; ++i) {
                EXPECT_TRUE(boxes[i].Filled);
                EXPECT_EQ(boxes[i].Ink, Ramp(c.Lo + i * dv, c.Lo, c.Hi)) << i;
                EXPECT_DOUBLE_EQ(boxes[i].Points[0].Y, yb + i * h);
                const auto label = canvas.Texts(c.Labels[i]);
                ASSERT_EQ(label.size(), 1u) << c.Labels[i];
                const double t = canvas.TextHeight(c.Labels[i]);
                // Heights are negative because y grows upwards in user units. Subtracting t
                // therefore moves the label right of the box and up.
                EXPECT_LT(t, 0);
                EXPECT_DOUBLE_EQ(label[0].Points[0].X, xr - t);
                EXPECT_DOUBLE_EQ(label[0].Points[0].Y, yb + i * h - t);
                // Labels change with the reversed colours, while the separators checked below stay
                // white.
                EXPECT_EQ(label[0].Ink, reversed ? kBlack : kWhite);
            }
            // The frame round the legend.
            EXPECT_FALSE(boxes[11].Filled);
            EXPECT_DOUBLE_EQ(boxes[11].Points[0].X, xl);
            EXPECT_DOUBLE_EQ(boxes[11].Points[1].Y, 1000);
            // The separators are the first eleven lines recorded; outlines of elements come after
            // them.
            for (int i = 0; i < 11; ++i) EXPECT_EQ(canvas.OfKind(Kind::Line)[i].Ink, kWhite) << "separator, reversed " << reversed;
        }
}

TEST_F(ContourPictureTest, ALabelOfSixCharactersIsPrintedWhole) {
    // Five characters is the least width, not a limit: "-100.0" must keep its sign and digits,
    // while "  0.0" is still padded. No temperatures are filled in, as the legend needs only the
    // range.
    view.TempScaleMin = -100, view.TempScaleMax = 0;
    ASSERT_EQ(Draw(ResultDrawer::ThermalColor), DrawStatus::Drawn);
    EXPECT_EQ(canvas.Texts("-100.0").size(), 1u);
    EXPECT_EQ(canvas.Texts("  0.0").size(), 1u);
}

// A range up to the largest float a file may hold: a label of 39 digits
// would run off the picture's right edge, and the digits left would read as
// another number; it takes the exponent form and ends inside the picture.
// A label that fits keeps its form.
TEST_F(ContourPictureTest, ALabelTooWideForTheRoomRightOfTheLegendTakesTheExponentForm) {
    canvas.Resize(1000, 323);
    // The labels are 3e37 apart, so all but the lowest are far too long when written out.
    view.TempScaleMin = 0, view.TempScaleMax = 3e38;
    ASSERT_EQ(Draw(ResultDrawer::ThermalColor), DrawStatus::Drawn);
    const double R = 2000, yb = 1000 - R / 3, h = R / 3 / 11, xr = 1.06 * R;
    // The right edge of the picture in user units, to compare with where each label ends.
    const double edge = canvas.ToUserX(canvas.PixelWidth());
    for (int i = 0; i <= 10; ++i) {
        // Only the lowest label is short enough to keep its form; the next reads "3.0E+37" and the
        // top one "3.0E+38".
        const std::string wanted = i == 0 ? "  0.0" : FormatRight(3e37 * i, "0.0E+00", 5);
        const auto label = canvas.Texts(wanted);
        ASSERT_EQ(label.size(), 1u) << wanted;
        const double t = canvas.TextHeight(wanted);
        EXPECT_DOUBLE_EQ(label[0].Points[0].X, xr - t);
        EXPECT_DOUBLE_EQ(label[0].Points[0].Y, yb + i * h - t);
        EXPECT_LE(label[0].Points[0].X + canvas.TextWidth(wanted), edge) << wanted;
    }
    EXPECT_EQ(canvas.Texts("3.0E+38").size(), 1u);
}

// The elements each per-step member draws at a step, by its file's rule.
TEST_F(ContourPictureTest, ElementsPerStepFollowEachFilesRule) {
    // The values do not matter here, only that each node has one: a missing value would leave out
    // cells and spoil the count.
    const std::vector<double> values{1, 1, 1, 1, 1, 1};
    Fill(view.NodeTemp, values);
    Fill(view.NodeCrackIndex, values);
    Fill(view.NodeStress, values);
    // ".cst": lift 1 holds records 1..4, lift 2 records 5..9.
    view.CPLiftTable.ReDim(2, 3);
    // Column 1 holds the records of each lift alone, 4 + 5 = 9 in all; column 3, set next, holds
    // the elements standing by then.
    view.CPLiftTable(1, 1) = 4, view.CPLiftTable(2, 1) = 5;
    view.CPLiftTable(1, 3) = 1, view.CPLiftTable(2, 3) = 2;
    struct Case {
        ResultDrawer Kind;
        int Step;
        std::size_t Elements;
    };
    // The cases sit on both sides of each change. Temperatures show element 2 from its placing
    // step 10 on, but the crack index only from step 11, as record 10 still belongs to lift 1. The
    // CP members change after record 4. A step past the last record, 21 or 10, shows no element.
    const Case cases[] = {
        {ResultDrawer::ThermalColor, 0, 1},  {ResultDrawer::ThermalColor, 9, 1},   {ResultDrawer::ThermalColor, 10, 2},
        {ResultDrawer::ThermalColor, 20, 2}, {ResultDrawer::ThermalColor, 21, 0},  {ResultDrawer::FEMCrackIndex, 10, 1},
        {ResultDrawer::FEMCrackIndex, 11, 2}, {ResultDrawer::FEMCrackIndex, 20, 2}, {ResultDrawer::FEMCrackIndex, 21, 0},
        {ResultDrawer::CPStressColor, 4, 1}, {ResultDrawer::CPStressColor, 5, 2},  {ResultDrawer::CPMCrackIndex, 9, 2},
        {ResultDrawer::CPMCrackIndex, 10, 0},
    };
    for (const Case& c : cases) {
        Data.DisplayStep = c.Step;
        // A step without elements still counts as drawn.
        ASSERT_EQ(Draw(c.Kind), DrawStatus::Drawn);
        // Each element gives 4 x 4 cells and four outline sides; the eleven separators do not
        // depend on the step.
        EXPECT_EQ(Cells().size(), 16 * c.Elements) << static_cast<int>(c.Kind) << " step " << c.Step;
        EXPECT_EQ(canvas.OfKind(Kind::Line).size(), 11 + 4 * c.Elements);
        EXPECT_EQ(canvas.OfKind(Kind::Box).size(), 12u) << "the legend is always drawn";
    }
}

// Element 1 with V1 = V4 = -1.5 and V2 = V3 = 3: column 1 interpolates to -1.5.
TEST_F(ContourPictureTest, TheCPStressesPaintCellsBelowZeroAsZero) {
    // In node order: nodes 1 and 4, on the left side of element 1, hold -1.5, and nodes 2 and 5,
    // on its right side, hold 3.
    const std::vector<double> values{-1.5, 3, 3, -1.5, 3, 3};
    Fill(view.NodeStress, values);
    FillExtremes(view.MaxStressNode, values);
    // The range starts below -1.5 so that a cell painted as -1.5 and one painted as 0 differ in
    // colour; with a range from 0 the clamp might not show.
    view.StressScaleMin = view.MaxStressScaleMin = -2;
    view.StressScaleMax = view.MaxStressScaleMax = 3;
    view.CPLiftTable.ReDim(2, 3);
    view.CPLiftTable(1, 1) = 4, view.CPLiftTable(1, 3) = 1;
    Data.DisplayStep = 1;
    struct Case {
        ResultDrawer Kind;
        double Painted;
    };
    // The two CP members clamp to 0, while the FEM maximum keeps -1.5.
    for (const Case c : {Case{ResultDrawer::CPStressColor, 0}, Case{ResultDrawer::MaxStressC, 0},
                         Case{ResultDrawer::MaxStressF, -1.5}}) {
        ASSERT_EQ(Draw(c.Kind), DrawStatus::Drawn);
        const auto cells = Cells();
        // At least, because the per-step member draws element 1 only and the all-period ones draw
        // both elements.
        ASSERT_GE(cells.size(), 16u);
        EXPECT_EQ(cells[0].Ink, Ramp(c.Painted, -2, 3)) << static_cast<int>(c.Kind);
        EXPECT_NE(Ramp(0, -2, 3), Ramp(-1.5, -2, 3));
        // The right end of the bottom row, where the interpolation reaches 3.
        EXPECT_EQ(cells[3].Ink, Ramp(3, -2, 3)) << "a positive cell is never clamped";
    }
}

TEST_F(ContourPictureTest, TheAllPeriodTitlesAndTheirPlaces) {
    const std::vector<double> values{1, 2, 3, 4, 5, 6};
    FillExtremes(view.MaxTempNode, values);
    FillExtremes(view.MaxStressNode, values);
    FillExtremes(view.MinCrackNode, values);
    // X is the title's place as a share of the width 2000: 0.95 gives 1900, and the longer crack
    // title starts further left at 1600.
    struct Case {
        ResultDrawer Kind;
        const char* Title;
        double X;
    };
    const Case cases[] = {
        {ResultDrawer::MaxTemp, "全期間を通じての最高温度", 0.95},
        {ResultDrawer::MaxStressF, "全期間を通じての最大応力", 0.95},
        {ResultDrawer::MaxStressC, "全期間を通じての最大応力", 0.95},
        {ResultDrawer::MaxCrackF, "全期間を通じての最小ひび割れ指数", 0.8},
        {ResultDrawer::MaxCrackC, "全期間を通じての最小ひび割れ指数", 0.8},
    };
    // The element range limits the frame only.
    view.Mesh.FirstDrawElement = view.Mesh.LastDrawElement = 2;
    canvas.Resize(1200, 323);  // room for the longest title at its place
    for (const Case& c : cases) {
        ASSERT_EQ(Draw(c.Kind), DrawStatus::Drawn);
        const auto title = canvas.Texts(c.Title);
        ASSERT_EQ(title.size(), 1u) << c.Title;
        EXPECT_DOUBLE_EQ(title[0].Points[0].X, c.X * 2000);
        EXPECT_DOUBLE_EQ(title[0].Points[0].Y, 1000 + 2000.0 / 12);
        // Both elements are painted, 2 x 16 cells, although the range chosen above names element 2
        // alone.
        EXPECT_EQ(Cells().size(), 32u);
        // rfind from position 0 looks only at the start of the text, so this says that no text
        // begins with "Step": an all-period picture has no step.
        for (const Primitive& t : canvas.OfKind(Kind::Text)) EXPECT_NE(t.Text.rfind("Step", 0), 0u) << t.Text;
    }
    // The crack members run from 0 to 5 / PicFactor.
    options.PicFactor = 2;
    ASSERT_EQ(Draw(ResultDrawer::MaxCrackF), DrawStatus::Drawn);
    // The top of the range is 5 / 2 = 2.5.
    EXPECT_EQ(canvas.Texts("  2.5").size(), 1u);
    EXPECT_EQ(canvas.Texts("  0.0").size(), 1u);
}

// Little room right of the box (the legend's side): a title that would run
// into the edge ends a line's height short of it instead, and the step
// label likewise.
TEST_F(ContourPictureTest, ATitleThatWouldRunIntoTheRightEdgeEndsClearOfIt) {
    // Both tables are needed, since the loop draws an all-period title and a step label.
    FillExtremes(view.MaxStressNode, {1, 2, 3, 4, 5, 6});
    Fill(view.NodeTemp, {10, 20, 30, 40, 50, 60});
    Data.DisplayStep = 5;
    for (auto [kind, title] : {std::pair{ResultDrawer::MaxStressF, "全期間を通じての最大応力"},
                               std::pair{ResultDrawer::ThermalColor, "Step No.=   5"}}) {
        // Narrow first, then wide again below, so that each text is seen both moved and at its
        // place.
        canvas.Resize(400, 323);
        ASSERT_EQ(Draw(kind), DrawStatus::Drawn);
        const auto text = canvas.Texts(title);
        ASSERT_EQ(text.size(), 1u) << title;
        const double right = canvas.ToUserX(canvas.PixelWidth());
        // The text really was moved to the left; otherwise the check of its end would say little.
        EXPECT_LT(text[0].Points[0].X, frame.Box.XMin + 0.95 * frame.DrawSize) << title;
        // The clearance is the text's height in pixels, turned into user units along x.
        const double margin = canvas.PixelsToUserX(canvas.TextPixelHeight(title));
        ASSERT_GT(margin, 0);
        // The end of the text, not its start, sits at the margin. The tolerance grows with the
        // size drawn: 0.002 for 2000 mm.
        EXPECT_NEAR(text[0].Points[0].X + canvas.TextWidth(title), right - margin, 1e-6 * frame.DrawSize) << title;
        // With room, at its place.
        canvas.Resize(1200, 323);
        ASSERT_EQ(Draw(kind), DrawStatus::Drawn);
        EXPECT_DOUBLE_EQ(canvas.Texts(title).at(0).Points[0].X, frame.Box.XMin + 0.95 * frame.DrawSize) << title;
    }
}

TEST_F(ContourPictureTest, ATableThatDoesNotFitTheMeshLeavesOutlinesOnly) {
    // Element 2 uses node 5 as well, so neither element can be coloured at step 15.
    Fill(view.NodeTemp, {10, 20, 30, 40});  // nodes 5 and 6 missing: element 1 uses node 5
    Data.DisplayStep = 15;
    ASSERT_EQ(Draw(ResultDrawer::ThermalColor), DrawStatus::Drawn);
    EXPECT_TRUE(Cells().empty());
    // Two elements of four sides each, besides the separators: a table that does not fit costs the
    // colours, not the picture.
    EXPECT_EQ(canvas.OfKind(Kind::Line).size(), 11u + 8u);
    // No table read at all.
    view.NodeCrackIndex.Clear();
    Data.DisplayStep = 5;
    ASSERT_EQ(Draw(ResultDrawer::FEMCrackIndex), DrawStatus::Drawn);
    EXPECT_TRUE(Cells().empty());
    // Step 5 has one element, so four sides remain.
    EXPECT_EQ(canvas.OfKind(Kind::Line).size(), 11u + 4u);
}

TEST_F(ContourPictureTest, NumbersInTheContourColoursTransparent) {
    Fill(view.NodeTemp, {10, 20, 30, 40, 50, 60});
    // Both kinds of number are on, so the text "1" appears once for the element and once for the
    // node. Legend labels such as " 10.0" do not match it.
    options.PlotElementNo = options.PlotNodalNo = true;
    for (bool reversed : {false, true}) {
        Data.ReverseColor = reversed;
        Data.DisplayStep = 5;
        ASSERT_EQ(Draw(ResultDrawer::ThermalColor), DrawStatus::Drawn);
        const auto one = canvas.Texts("1");  // element 1 and node 1
        ASSERT_EQ(one.size(), 2u);
        // The element number is recorded before the node number. Reversing turns each ink into its
        // complement: black to white, red to cyan, and the cyan outline to red.
        EXPECT_EQ(one[0].Ink, reversed ? kWhite : kBlack);
        EXPECT_EQ(one[1].Ink, reversed ? Rgb(0, 255, 255) : kRed);
        EXPECT_FALSE(one[0].Opaque);
        EXPECT_FALSE(one[1].Opaque);
        EXPECT_TRUE(canvas.Texts("6").empty()) << "node 6 belongs to element 2, not drawn at step 5";
        // The outline comes after the separators, so the last line recorded belongs to the
        // element.
        EXPECT_EQ(canvas.OfKind(Kind::Line).back().Ink, reversed ? Rgb(255, 0, 0) : kCyan);
        // The first thing recorded carries the back colour, over which the rest is drawn.
        EXPECT_EQ(canvas.Primitives().front().Ink, reversed ? kWhite : kBlack);
    }
}

TEST_F(ContourPictureTest, ZeroMagnificationAndAZeroWidthRangeDrawWithoutDividing) {
    Fill(view.NodeTemp, {30, 30, 30, 30, 30, 30});
    // Both divisors are zero here: the width of the range and, below, the magnification. The
    // limits must stay at 30 and each cell still needs a defined colour.
    view.TempScaleMin = view.TempScaleMax = 30;
    options.PicFactor = 0;
    Data.DisplayStep = 20;
    ASSERT_EQ(Draw(ResultDrawer::ThermalColor), DrawStatus::Drawn);
    EXPECT_EQ(Cells().size(), 32u);
    // With no width all eleven labels show the same number.
    EXPECT_EQ(canvas.Texts(" 30.0").size(), 11u);
    for (const Primitive& cell : Cells()) EXPECT_EQ(cell.Ink, kRed);
}

// A trapezoid: corners (0, 0), (2000, 0), (1500, 1000), (500, 1000).
TEST_F(ContourPictureTest, CellsFollowTheElementsShape) {
    pic_fixtures::Mesh trapezoid;
    trapezoid.Nodes = {{0, 0}, {2000, 0}, {1500, 1000}, {500, 1000}};
    trapezoid.Elements = {{1, 2, 3, 4}};
    Load(trapezoid);
    // The mesh now has one element, so both lifts must count one; the tables set by Load are made
    // for two.
    view.LiftTable(1, 3) = view.LiftTable(2, 3) = 1;
    Fill(view.NodeTemp, {10, 20, 30, 40});
    ASSERT_EQ(Draw(ResultDrawer::ThermalColor), DrawStatus::Drawn);
    const auto cells = Cells();
    ASSERT_EQ(cells.size(), 16u);
    // Top-right cell: u 3/4..1, v 3/4..1.
    const auto& top = cells[15].Points;
    // The cell's lower left corner, at u = v = 3/4, is the bilinear mix of the four corners: 0 +
    // 375 + 843.75 + 93.75 = 1312.5.
    EXPECT_DOUBLE_EQ(top[0].X, 0.25 * 0.25 * 0 + 0.75 * 0.25 * 2000 + 0.75 * 0.75 * 1500 + 0.25 * 0.75 * 500);
    // The cell's opposite corner falls on node 3 itself, so neighbouring elements can meet without
    // a gap.
    EXPECT_DOUBLE_EQ(top[2].X, 1500);
    EXPECT_DOUBLE_EQ(top[2].Y, 1000);
    // The upper left corner lies on the top side at u = 3/4: 1125 + 125 = 1250.
    EXPECT_DOUBLE_EQ(top[3].X, 0.75 * 1500 + 0.25 * 500);
}

// ".sre" stresses s1 = g (the Gauss point's number) over the range 0..10.
TEST_F(ContourPictureTest, GaussPatchesInTheWritersOrder) {
    // Two squares of 1800 mm side by side, a size that makes the borders of the patches whole
    // numbers.
    pic_fixtures::Mesh wide;
    wide.Nodes = {{0, 0}, {1800, 0}, {1800, 1800}, {0, 1800}, {3600, 0}, {3600, 1800}};
    wide.Elements = {{1, 2, 3, 4}, {2, 5, 6, 3}};
    Load(wide);
    view.StressScaleMin = 0, view.StressScaleMax = 10;
    view.GaussStress.AllocateDense(1, 2, 20);
    for (int j = 1; j <= 20; ++j) {
        float* block = view.GaussStress.StepForWriting(j);
        // Both elements get the same nine values, each equal to its point's number, so a patch's
        // colour tells which point it was painted from.
        for (int e = 1; e <= 2; ++e)
            for (int p = 1; p <= 9; ++p) block[GaussStep::Index(1, 1, p, e)] = static_cast<float>(p);
    }
    // The steps were filled by hand and not by a reader, so the test has to mark them as read
    // itself.
    view.GaussStress.MarkAllRead();
    Data.DisplayStep = 10;  // LiftTable(2, 1): the last record of lift 1
    ASSERT_EQ(Draw(ResultDrawer::StressColor), DrawStatus::Drawn);
    auto patches = Cells();
    ASSERT_EQ(patches.size(), 9u);
    // Patch (i, j) in drawing order g = (i - 1) 3 + j.
    const double at[4] = {0, 500, 1300, 1800};
    // The patches are 500, 800 and 500 wide, in the ratio 5 : 8 : 5 of the weights of the
    // three-point Gauss rule.
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            // j, upwards, runs fastest: i = 1, j = 3 is point 3 at the top left, and i = 3, j = 1
            // is point 7 at the bottom right.
            const int g = (i - 1) * 3 + j;
            const Primitive& patch = patches[g - 1];
            EXPECT_EQ(patch.Ink, Ramp(g, 0, 10));
            // Points[0] is the patch's lower left corner and Points[2] its upper right one.
            EXPECT_NEAR(patch.Points[0].X, at[i - 1], 1e-9);
            EXPECT_NEAR(patch.Points[0].Y, at[j - 1], 1e-9);
            EXPECT_NEAR(patch.Points[2].X, at[i], 1e-9);
            EXPECT_NEAR(patch.Points[2].Y, at[j], 1e-9);
        }
    // Point 1 bottom-left, 3 top-left, 7 bottom-right.
    EXPECT_LT(Centre(patches[0]).X, 500);
    EXPECT_LT(Centre(patches[0]).Y, 500);
    EXPECT_GT(Centre(patches[2]).Y, 1300);
    EXPECT_GT(Centre(patches[6]).X, 1300);
    // Outlines in the back colour, legend of the range.
    const auto lines = canvas.OfKind(Kind::Line);
    ASSERT_EQ(lines.size(), 11u + 4u);
    EXPECT_EQ(lines.back().Ink, kBlack);
    EXPECT_EQ(canvas.Texts(" 10.0").size(), 1u);

    // One step later lift 2 has its first record, so both elements show nine patches each.
    Data.DisplayStep = 11;
    ASSERT_EQ(Draw(ResultDrawer::StressColor), DrawStatus::Drawn);
    EXPECT_EQ(Cells().size(), 18u);
    Data.DisplayStep = 0;  // record 0 holds no stresses
    ASSERT_EQ(Draw(ResultDrawer::StressColor), DrawStatus::Drawn);
    patches = Cells();
    ASSERT_EQ(patches.size(), 9u);
    // The patches are still drawn, with the value 0 in place of a stress.
    for (const Primitive& p : patches) EXPECT_EQ(p.Ink, Ramp(0, 0, 10));
    // Past the last record no element is left, but the legend stays.
    Data.DisplayStep = 21;
    ASSERT_EQ(Draw(ResultDrawer::StressColor), DrawStatus::Drawn);
    EXPECT_TRUE(Cells().empty());
    EXPECT_EQ(canvas.OfKind(Kind::Box).size(), 12u);
    // Another Gauss count: outlines without patches.
    view.Mesh.GaussPerDirection = 2;
    // The table holds nine points per element, which no longer agrees with two per direction in
    // the mesh.
    Data.DisplayStep = 5;
    ASSERT_EQ(Draw(ResultDrawer::StressColor), DrawStatus::Drawn);
    EXPECT_TRUE(Cells().empty());
    EXPECT_EQ(canvas.OfKind(Kind::Line).size(), 11u + 4u);
}

}  // namespace
