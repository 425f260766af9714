/*
 * Checks the block picture, the search for the block under the mouse and the division example
 * without a window. Drawing goes to a recording canvas, whose primitives are compared with values
 * worked out by hand in user coordinates. The fixture supplies two adjoining blocks, already
 * divided, and the tests move single corners to reach the special cases.
 */
#include "mesh/BlockPicture.h"

#include "mesh/BlockExamples.h"
#include "mesh/BlockFiles.h"
#include "mesh/DivisionPoints.h"
#include "platform/testing/RecordingCanvas.h"
#include "project/ProgramData.h"

#include <gtest/gtest.h>

#include <array>

namespace {

constexpr Color White = Rgb(255, 255, 255);
constexpr Color Cyan = Rgb(0, 255, 255);

class BlockPictureTest : public ::testing::Test {
protected:
    // Block 1 a rectangle away from the origin, divided in 4 along x and
    // not along y; block 2 with a slanted top edge D-C, 2 by 2.
    void SetUp() override {
        SetDefaults(Data);
        const std::array<std::array<double, 8>, 2> corners{{{1000, 1000, 5000, 1000, 5000, 3000, 1000, 3000},
                                                            {5000, 1000, 9000, 1000, 9000, 5000, 5000, 3000}}};
        Data.BlockCount = 2;
        Data.BlockCorner.ReDim(2, 4, 2);
        Data.DivCount.ReDim(2, 2);
        Data.DivLower.ReDim(2, DivisionListUpper, 2);
        Data.DivUpper.ReDim(2, DivisionListUpper, 2);
        // Each row lists x and y of A, B, C and D in turn: C's y (k = 3, d = 2) is at index 5.
        for (int b = 1; b <= 2; ++b)
            for (int k = 1; k <= 4; ++k)
                for (int d = 1; d <= 2; ++d) Data.BlockCorner(b, k, d) = corners[b - 1][2 * (k - 1) + d - 1];
        // The corners have to be in place first, since the points are computed from them.
        DivideEqually(Data, 1, 1, 4);
        DivideEqually(Data, 1, 2, 1);
        DivideEqually(Data, 2, 1, 2);
        DivideEqually(Data, 2, 2, 2);
    }

    ProgramData Data;
    RecordingCanvas canvas;
};

TEST_F(BlockPictureTest, OutlinesInnerDivisionLinesAndNumbersFramedFromTheOrigin) {
    // A value the picture has no use for, set to show that drawing leaves it alone.
    Data.MeshExtent = 55;
    ASSERT_EQ(DrawBlockDivision(canvas, Data), DrawStatus::Drawn);
    EXPECT_EQ(Data.MeshExtent, 55);

    std::vector<Primitive> outlines, divisions;
    for (const Primitive& p : canvas.OfKind(Primitive::Kind::Line)) {
        // Colour and width together tell the thick block edges from the thin division lines.
        if (p.Ink == Cyan && p.Width == 3) outlines.push_back(p);
        if (p.Ink == White && p.Width == 1) divisions.push_back(p);
    }
    EXPECT_EQ(outlines.size(), 8u);
    // The largest coordinate, 9000, sets the scale: a left margin of a tenth (900), a width of 1.3
    // times (11700) and a height of 1.2 times (10800), negative so that y grows upwards. The top,
    // 5900, is the highest y, 5000, plus 900.
    EXPECT_EQ(outlines[0].Scale, (UserScale{-900, 5900, 11700, -10800})) << "R = 9000 from x = 0";
    // Hand-placed ends: x lines run from edge A-B to edge D-C, y lines from
    // A-D to B-C, each at the same fraction of the slanted edge.
    const std::array<std::array<double, 4>, 5> expected{{{2000, 1000, 2000, 3000},
                                                         {3000, 1000, 3000, 3000},
                                                         {4000, 1000, 4000, 3000},
                                                         {7000, 1000, 7000, 4000},
                                                         {5000, 2000, 9000, 3000}}};
    // Block 1 has three inner lines in x and none in y, block 2 one in each. Half way along block
    // 2, D-C is at y = 4000; half way up, A-D is at 2000 and B-C at 3000.
    ASSERT_EQ(divisions.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_DOUBLE_EQ(divisions[i].Points[0].X, expected[i][0]) << i;
        EXPECT_DOUBLE_EQ(divisions[i].Points[0].Y, expected[i][1]) << i;
        EXPECT_DOUBLE_EQ(divisions[i].Points[1].X, expected[i][2]) << i;
        EXPECT_DOUBLE_EQ(divisions[i].Points[1].Y, expected[i][3]) << i;
    }
    // One digit of 8 by 16 pixels on an 800 by 600 canvas, in user units: 117 wide and -288 high.
    // The text is placed by its top left corner, so half of each leads to its centre. That centre
    // is the mean of the four corners: block 2's y is (1000 + 1000 + 5000 + 3000) / 4 = 2500, not
    // the 3000 midway between A and C.
    const double w = 8 * 11700.0 / 800, h = -16 * 10800.0 / 600;
    const std::array<UserPoint, 2> centres{{{3000, 2000}, {7000, 2500}}};
    for (int b = 1; b <= 2; ++b) {
        const auto number = canvas.Texts(std::to_string(b));
        ASSERT_EQ(number.size(), 1u) << b;
        EXPECT_EQ(number[0].Ink, Cyan);
        EXPECT_FALSE(number[0].Opaque);
        EXPECT_DOUBLE_EQ(number[0].Points[0].X + w / 2, centres[b - 1].X);
        EXPECT_DOUBLE_EQ(number[0].Points[0].Y + h / 2, centres[b - 1].Y);
    }
}

TEST_F(BlockPictureTest, DegenerateCornersDrawNothing) {
    for (int b = 1; b <= 2; ++b)
        for (int k = 1; k <= 4; ++k) Data.BlockCorner(b, k, 1) = 0;
    EXPECT_EQ(DrawBlockDivision(canvas, Data), DrawStatus::InvalidX);
    EXPECT_EQ(canvas.Primitives().size(), 1u) << "only the clearing";
    // x now runs from 100 to 400 and passes, so the check of y is reached.
    for (int b = 1; b <= 2; ++b)
        for (int k = 1; k <= 4; ++k) Data.BlockCorner(b, k, 1) = 100 * k, Data.BlockCorner(b, k, 2) = 0;
    EXPECT_EQ(DrawBlockDivision(canvas, Data), DrawStatus::InvalidY);
}

TEST_F(BlockPictureTest, AnEdgeWithoutRunLeavesItsDivisionLinesOut) {
    // Only the corner moves. Block 1 keeps its 4 parts and their points, so its three lines are
    // missing because of the edge, not for want of divisions.
    Data.BlockCorner(1, 2, 1) = 1000;  // B on A's vertical: edge A-B has no x run
    ASSERT_EQ(DrawBlockDivision(canvas, Data), DrawStatus::Drawn);
    int divisions = 0;
    for (const Primitive& p : canvas.OfKind(Primitive::Kind::Line)) divisions += p.Width == 1;
    EXPECT_EQ(divisions, 2) << "block 2's lines only";
}

TEST_F(BlockPictureTest, BlockUnderTheMouseBySpanOfAAndCHighestNumberWins) {
    // Block 2 is A (5000, 1000), C (9000, 5000), D (5000, 3000): its slanted
    // top makes (8000, 4500) lie outside the block yet inside A-C's span.
    struct Case {
        double x, y;
        int block;
    } const cases[] = {
        {3000, 2000, 1}, {1000, 1000, 1}, {5000, 2000, 2} /* shared edge */, {8000, 4500, 2},
        {500, 2000, 0},  {3000, 3500, 0}, {9000.5, 2000, 0},
    };
    // 0 stands for no block, and the limits belong to the span: (1000, 1000) is A itself and
    // counts as a hit.
    for (const Case& c : cases) EXPECT_EQ(BlockAt(Data, c.x, c.y), c.block) << c.x << ", " << c.y;
    // Corners compared in single precision: 0.1 mm is not exact in either.
    Data.BlockCorner(1, 1, 1) = 0.1;
    // The single nearest to 0.1 lies slightly above the double 0.1, so a mixed comparison would
    // miss this point. Near 0.1 singles are about 7e-9 apart: 0.0999999999 rounds to the same one,
    // 0.0999 does not.
    EXPECT_EQ(BlockAt(Data, 0.1, 2000), 1);
    EXPECT_EQ(BlockAt(Data, 0.0999, 2000), 0);
    EXPECT_EQ(BlockAt(Data, 0.0999999999, 2000), 1) << "the same single as 0.1";
}

TEST(BlockExamples, DivisionFigureNumbersTheFivePointsOfFourParts) {
    for (int direction : {1, 2}) {
        RecordingCanvas canvas(180, 150);
        DrawDivisionExample(canvas, direction);
        EXPECT_EQ(canvas.OfKind(Primitive::Kind::Box).size(), 1u);
        const auto lines = canvas.OfKind(Primitive::Kind::Line);
        // Four parts have five points, but the first and last lie on the box, which leaves three
        // lines.
        ASSERT_EQ(lines.size(), 3u) << direction;
        for (const Primitive& line : lines) {
            // x: upright lines across the box; y: level ones.
            if (direction == 1) EXPECT_EQ(line.Points[0].X, line.Points[1].X);
            else EXPECT_EQ(line.Points[0].Y, line.Points[1].Y);
        }
        for (int i = 0; i <= 4; ++i) EXPECT_EQ(canvas.Texts(std::to_string(i)).size(), 1u) << direction << " " << i;
    }
}

}  // namespace
