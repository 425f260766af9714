/*
 * Checks how division points are placed on the edges of a block: in equal parts, one typed point
 * at a time, and through StartDivision, which chooses between the two by DivMode. OneBlock builds
 * the data set, the routine under test changes it, and the tests read back the counts, the lists
 * or the verdict of LastPointOnCorner. Direction 1 keeps x on A-B in DivLower and x on D-C in
 * DivUpper; direction 2 keeps y on A-D and on B-C. Indexes start at 1, and n divisions mean n + 1
 * points.
 */
#include "mesh/DivisionPoints.h"

#include "mesh/BlockFiles.h"
#include "platform/RunTime.h"
#include "project/ProgramData.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <vector>

namespace {

// One block with corners A, B, C, D and empty division lists.
ProgramData OneBlock(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy) {
    ProgramData Data;
    Data.BlockCount = 1;
    Data.BlockCorner.ReDim(1, 4, 2);
    const double xy[4][2] = {{ax, ay}, {bx, by}, {cx, cy}, {dx, dy}};
    for (int k = 1; k <= 4; ++k)
        for (int d = 1; d <= 2; ++d) Data.BlockCorner(1, k, d) = xy[k - 1][d - 1];
    // The stream holds no text, so the division counts start at 0, which the refusal tests below
    // rely on.
    std::istringstream none;
    ReadBlockDivisionFile(none, Data);  // allocates the lists, as the drawing window does
    return Data;
}

// Reads block 1 only; count is the number of points, so it is one more than the number of
// divisions.
std::vector<double> List(const Array<double>& list, int direction, int count) {
    std::vector<double> v;
    for (int i = 1; i <= count; ++i) v.push_back(list(1, i, direction));
    return v;
}

TEST(DivideEqually, SpreadsThePointsEvenlyOverBothEdges) {
    // A trapezoid whose top edge D-C is shorter and whose right edge rises higher.
    ProgramData Data = OneBlock(0, 0, 1000, 0, 900, 600, 100, 400);
    // A-B runs from 0 to 1000 in steps of 250, D-C from 100 to 900 in steps of 200.
    DivideEqually(Data, 1, 1, 4);
    EXPECT_EQ(Data.DivCount(1, 1), 4);
    EXPECT_EQ(List(Data.DivLower, 1, 5), (std::vector<double>{0, 250, 500, 750, 1000}));
    EXPECT_EQ(List(Data.DivUpper, 1, 5), (std::vector<double>{100, 300, 500, 700, 900}));
    EXPECT_TRUE(LastPointOnCorner(Data, 1, 1));

    DivideEqually(Data, 1, 2, 2);
    EXPECT_EQ(Data.DivCount(1, 2), 2);
    EXPECT_EQ(List(Data.DivLower, 2, 3), (std::vector<double>{0, 200, 400}));  // on A-D
    EXPECT_EQ(List(Data.DivUpper, 2, 3), (std::vector<double>{0, 300, 600}));  // on B-C
    EXPECT_TRUE(LastPointOnCorner(Data, 1, 2));
}

TEST(DivideEqually, ALastPointOneRoundingUnitOffTheCornerStillLandsOnIt) {
    ProgramData Data = OneBlock(0, 0, 1000, 0, 1000, 500, 0, 500);
    DivideEqually(Data, 1, 1, 15);
    EXPECT_NE(Data.DivLower(1, 16, 1), 1000.0);  // the arithmetic misses by a unit in the last place
    // The corner test has to forgive this rounding error, yet it still refuses 999.99 against 1000
    // in a later test.
    EXPECT_TRUE(LastPointOnCorner(Data, 1, 1));
}

TEST(StoreTypedPoint, PlacesTheMatchingPointAtTheSameFractionOfTheOppositeEdge) {
    ProgramData Data = OneBlock(0, 0, 10000, 0, 8000, 5000, 2000, 5000);
    // 5000 is half of A-B, so the point on D-C becomes 2000 + 0.5 * 6000 = 5000.
    StoreTypedPoint(Data, 1, 1, 3, 5000);
    EXPECT_EQ(Data.DivLower(1, 3, 1), 5000);
    EXPECT_EQ(Data.DivUpper(1, 3, 1), 5000);
    StoreTypedPoint(Data, 1, 1, 1, 0);
    EXPECT_EQ(Data.DivLower(1, 1, 1), 0);
    EXPECT_EQ(Data.DivUpper(1, 1, 1), 2000);

    // y on A-D, matched on B-C of a block whose right edge is twice as high.
    ProgramData tall = OneBlock(0, 0, 1000, 100, 1000, 2100, 0, 1000);
    // 250 is a quarter of A-D; B-C runs from 100 to 2100, which gives 100 + 0.25 * 2000 = 600.
    StoreTypedPoint(tall, 1, 2, 2, 250);
    EXPECT_EQ(tall.DivLower(1, 2, 2), 250);
    EXPECT_EQ(tall.DivUpper(1, 2, 2), 600);
}

TEST(LastPointOnCorner, WarnsWhenTheTypedPointsStopShortOfTheCorner) {
    ProgramData Data = OneBlock(0, 0, 1000, 0, 1000, 500, 0, 500);
    // With two divisions the last point is number 3, the one compared with the corner.
    Data.DivCount(1, 1) = 2;
    StoreTypedPoint(Data, 1, 1, 1, 0);
    StoreTypedPoint(Data, 1, 1, 2, 400);
    StoreTypedPoint(Data, 1, 1, 3, 999.99);
    EXPECT_FALSE(LastPointOnCorner(Data, 1, 1));
    StoreTypedPoint(Data, 1, 1, 3, 1000);
    EXPECT_TRUE(LastPointOnCorner(Data, 1, 1));
}

TEST(StartDivision, FollowsTheTaskOfDivMode) {
    ProgramData Data = OneBlock(0, 0, 1000, 0, 1000, 500, 0, 500);
    Data.CurrentBlock = 1;
    Data.XDivCount = 2;
    Data.YDivCount = 5;

    Data.DivMode = 11;  // x in equal parts
    // In the modes used here the tens digit picks equal parts (1) or typed points (2), and the
    // units digit the direction.
    EXPECT_EQ(StartDivision(Data), 2);
    EXPECT_EQ(List(Data.DivLower, 1, 3), (std::vector<double>{0, 500, 1000}));

    // A marker that equal division would replace by 500 / 5 = 100.
    Data.DivLower(1, 2, 2) = 77;
    Data.DivMode = 22;  // y by typed points: the count only, the lists as they were
    EXPECT_EQ(StartDivision(Data), 5);
    EXPECT_EQ(Data.DivCount(1, 2), 5);
    EXPECT_EQ(Data.DivLower(1, 2, 2), 77);
}

TEST(StartDivision, RefusesCountsTheGeneratorCannotTakeAndChangesNothing) {
    ProgramData Data = OneBlock(0, 0, 1000, 0, 1000, 500, 0, 500);
    Data.CurrentBlock = 1;
    // A count set beforehand shows whether a refused call has already written its own.
    Data.DivCount(1, 1) = 3;
    for (int mode : {11, 21})
        for (int count : {0, -2, 50, 100}) {
            Data.DivMode = mode;
            Data.XDivCount = count;
            EXPECT_THROW(StartDivision(Data), UserMessageError) << mode << " " << count;
            EXPECT_EQ(Data.DivCount(1, 1), 3);
        }
    // DivMode is still 21 from the last round; 49 is the largest count accepted.
    Data.XDivCount = 49;
    EXPECT_EQ(StartDivision(Data), 49);
}

TEST(StartDivision, RefusesAnEdgePairWithoutRunInTheDirection) {
    struct Case {
        const char* name;
        std::array<double, 8> corners;  // A, B, C, D
        int mode;
    };
    // Each case flattens one edge and leaves its partner with a run, so checking a single edge of
    // the pair would not be enough.
    const Case cases[] = {
        {"A-B without width", {0, 0, 0, 0, 1000, 500, 0, 500}, 11},
        {"D-C without width", {0, 0, 1000, 0, 500, 500, 500, 500}, 21},
        {"A-D without height", {0, 0, 1000, 0, 1000, 500, 0, 0}, 12},
        {"B-C without height", {0, 0, 1000, 500, 1000, 500, 0, 500}, 22},
    };
    for (const Case& c : cases) {
        const auto& v = c.corners;
        ProgramData Data = OneBlock(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
        Data.CurrentBlock = 1;
        Data.DivMode = c.mode;
        // The count is valid in both directions, which leaves the geometry as the only reason to
        // refuse.
        Data.XDivCount = Data.YDivCount = 4;
        EXPECT_THROW(StartDivision(Data), UserMessageError) << c.name;
        EXPECT_EQ(Data.DivCount(1, 1), 0) << c.name;
        EXPECT_EQ(Data.DivCount(1, 2), 0) << c.name;
        EXPECT_EQ(Data.DivLower(1, 2, 1), 0) << c.name;
    }
}

TEST(StoreTypedPoint, RefusesAnEdgeWithoutExtentInItsDirection) {
    ProgramData Data = OneBlock(0, 0, 0, 0, 0, 500, 0, 500);  // A-B has no width
    try {
        // With A.x equal to B.x the fraction along the edge would need a division by zero.
        StoreTypedPoint(Data, 1, 1, 2, 10);
        ADD_FAILURE() << "stored";
    } catch (const UserMessageError& e) {
        EXPECT_EQ(e.Text(), "ブロックの辺ＡＢにＸ方向の幅がないため、分割座標を入力できません。");
    }
    EXPECT_EQ(Data.DivLower(1, 2, 1), 0);

    ProgramData flat = OneBlock(0, 0, 1000, 0, 1000, 0, 0, 0);  // A-D has no height
    EXPECT_THROW(StoreTypedPoint(flat, 1, 2, 2, 10), UserMessageError);
    EXPECT_EQ(flat.DivLower(1, 2, 2), 0);
}

}  // namespace
