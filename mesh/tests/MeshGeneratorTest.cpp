/*
 * Checks the way from block corners and division points to a merged mesh, its three files and the
 * data block. SetBlocks loads the input, GenerateMesh returns the mesh with its merged pairs, and
 * CreateMesh also writes the files and fills Data. Nodes are numbered row by row inside a block
 * and block after block. With two or more blocks, nodes that lie close together merge into the
 * first of them and the rest close the gaps. Input that is refused must leave the files and the
 * node count as they were.
 */
#include "mesh/MeshGenerator.h"

#include "platform/Files.h"
#include "platform/RunTime.h"
#include "platform/testing/ScriptedPlatform.h"
#include "platform/testing/TempFolder.h"
#include "project/MeshReaders.h"
#include "project/ProgramData.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <limits>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One block: corners A, B, C, D and the division points of both edges of
// each direction (point 1 first); DivCount is the list size less one.
struct BlockInput {
    std::array<double, 8> corners;  // A.x, A.y, B.x, B.y, C.x, C.y, D.x, D.y
    // Lower lists belong to A-B (x) and A-D (y), upper lists to D-C and B-C. Both lists of a
    // direction need the same length, because SetBlocks takes the count from the lower one.
    std::vector<double> xLower, xUpper, yLower, yUpper;
};

// Gives n + 1 values with both ends included: from 0 to 1500 with n = 2 they are 0, 750 and 1500.
// n must be at least 1, since it is the divisor.
std::vector<double> Steps(double from, double to, int n) {
    std::vector<double> v;
    for (int i = 0; i <= n; ++i) v.push_back(from + (to - from) * i / n);
    return v;
}

// An axis-parallel rectangle in equal parts.
BlockInput Rect(double x0, double y0, double x1, double y1, int nx, int ny) {
    BlockInput b{{x0, y0, x1, y0, x1, y1, x0, y1}, Steps(x0, x1, nx), Steps(x0, x1, nx), Steps(y0, y1, ny),
                 Steps(y0, y1, ny)};
    return b;
}

void SetBlocks(ProgramData& Data, const std::vector<BlockInput>& blocks) {
    Data.BlockCount = static_cast<int>(blocks.size());
    Data.BlockCorner.ReDim(Data.BlockCount, 4, 2);
    Data.DivCount.ReDim(Data.BlockCount, 2);
    // The lists have room for 100 points, so a block with 50 divisions (51 points) can be stored
    // and then be refused by the generator itself.
    Data.DivLower.ReDim(Data.BlockCount, 100, 2);
    Data.DivUpper.ReDim(Data.BlockCount, 100, 2);
    for (int b = 1; b <= Data.BlockCount; ++b) {
        const BlockInput& in = blocks[b - 1];
        for (int k = 1; k <= 4; ++k)
            for (int d = 1; d <= 2; ++d) Data.BlockCorner(b, k, d) = in.corners[2 * (k - 1) + d - 1];
        // Row 0 stays empty so that the direction d, 1 or 2, can index the table directly.
        const std::vector<double>* lists[3][2] = {{}, {&in.xLower, &in.xUpper}, {&in.yLower, &in.yUpper}};
        for (int d = 1; d <= 2; ++d) {
            // A list with a single point gives a count of 0, which means no division in that
            // direction.
            Data.DivCount(b, d) = static_cast<int>(lists[d][0]->size()) - 1;
            for (std::size_t i = 0; i < lists[d][0]->size(); ++i) {
                Data.DivLower(b, static_cast<int>(i) + 1, d) = (*lists[d][0])[i];
                Data.DivUpper(b, static_cast<int>(i) + 1, d) = (*lists[d][1])[i];
            }
        }
    }
}

struct Node {
    double x, y;
};
using Corners = std::array<int, 4>;

// The sizes are asserted first so that the loops cannot index past the end of a shorter mesh.
// Coordinates may differ by a few rounding units, while labels must run from 1 without gaps and
// corner numbers must match in order.
void ExpectMesh(const GeneratedMesh& mesh, const std::vector<Node>& nodes, const std::vector<Corners>& elements) {
    ASSERT_EQ(mesh.Nodes.size(), nodes.size());
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        EXPECT_DOUBLE_EQ(mesh.Nodes[n].X, nodes[n].x) << "node " << n + 1;
        EXPECT_DOUBLE_EQ(mesh.Nodes[n].Y, nodes[n].y) << "node " << n + 1;
    }
    ASSERT_EQ(mesh.Elements.size(), elements.size());
    for (std::size_t e = 0; e < elements.size(); ++e) {
        EXPECT_EQ(mesh.Elements[e].Label, static_cast<int>(e) + 1);
        EXPECT_EQ(mesh.Elements[e].Node, elements[e]) << "element " << e + 1;
    }
}

// The first number of a pair is the node that is kept, the second the one that disappears; both
// are numbers from before the merge.
std::vector<MergedPair> Pairs(std::initializer_list<std::pair<int, int>> pairs) {
    std::vector<MergedPair> v;
    for (auto [s, d] : pairs) v.push_back({s, d});
    return v;
}

class MeshGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetDefaults(Data);
        Data.ProjectBase = (dir_ / "p").string();
    }
    std::string File(const char* ext) const { return ReadWholeFile(Data.ProjectBase + ext); }

    ProgramData Data;
    // Must stay above dir_: members are initialised in the order of their declaration, and dir_
    // takes its path from temp_.
    TempFolder temp_{"mesh"};
    const fs::path dir_ = temp_.Path();
};

TEST_F(MeshGeneratorTest, TwoBlocksSideBySideShareTheirEdge) {
    SetBlocks(Data, {Rect(0, -200, 1234.5, 800, 1, 1), Rect(1234.5, -200, 2469, 800, 1, 1)});
    Data.ElementLift.ReDim(Data.MaxElement);
    // Lift values other than zero are planted first, so the zeros found at the end must come from
    // CreateMesh.
    Data.ElementLift(1) = 2;
    Data.LiftData.ReDim(Data.MaxLift, 7);
    Data.LiftData(1, 4) = 999;
    CreateMesh(Data);

    // This file lists the nodes before merging: 2 and 5 both stand at (1234.50, -200.00).
    EXPECT_EQ(File(".wno"),
              "    8\r\n"
              "    1      0.00   -200.00\r\n"
              "    2   1234.50   -200.00\r\n"
              "    3      0.00    800.00\r\n"
              "    4   1234.50    800.00\r\n"
              "    5   1234.50   -200.00\r\n"
              "    6   2469.00   -200.00\r\n"
              "    7   1234.50    800.00\r\n"
              "    8   2469.00    800.00\r\n");
    EXPECT_EQ(File(".wel"),
              "    2\r\n"
              "    1         1         2         4         3\r\n"
              "    2         5         6         8         7\r\n");
    // The merged file starts with both counts. Nodes 5 and 7 are gone, so old node 6 becomes 5 and
    // old node 8 becomes 6; element 2 changes from 5 6 8 7 to 2 5 6 4.
    EXPECT_EQ(File(".wme"),
              "    6    2\r\n"
              "    1      0.00   -200.00\r\n"
              "    2   1234.50   -200.00\r\n"
              "    3      0.00    800.00\r\n"
              "    4   1234.50    800.00\r\n"
              "    5   2469.00   -200.00\r\n"
              "    6   2469.00    800.00\r\n"
              "    1         1         2         4         3\r\n"
              "    2         2         5         6         4\r\n");
    EXPECT_EQ(GenerateMesh(Data).MergedPairs, Pairs({{2, 5}, {4, 7}}));

    // The data block holds the merged mesh, and a new mesh has no lifts.
    EXPECT_EQ(Data.NodeCount, 6);
    EXPECT_EQ(Data.ElementCount, 2);
    EXPECT_EQ(Data.NodeX(5), 2469.0);
    EXPECT_EQ(Data.NodeY(5), -200.0);
    EXPECT_EQ(Data.ElementNode(2, 1), 2);
    EXPECT_EQ(Data.ElementNode(2, 3), 6);
    // The array keeps its full capacity and is not cut down to the 6 nodes in use.
    EXPECT_EQ(Data.NodeX.UBound(), Data.MaxNode);
    EXPECT_EQ(Data.ElementLift(1), 0);
    EXPECT_EQ(Data.LiftData(1, 4), 0);
}

TEST_F(MeshGeneratorTest, BlocksAroundAMiddleOneMergeWhateverTheirNumbering) {
    // Block 1 in the middle, 2 above, 3 below: block 3's top row meets block
    // 1's bottom row, found with higher numbers than block 2's shared nodes.
    SetBlocks(Data, {Rect(0, 1000, 2000, 2000, 2, 1), Rect(0, 2000, 2000, 3000, 2, 1), Rect(0, 0, 2000, 1000, 2, 1)});
    const GeneratedMesh mesh = GenerateMesh(Data);
    // Each block has six nodes: 1-6, 7-12 and 13-18. Block 3's top row is 16-18 and lies on nodes
    // 1-3. Pairs are ordered by the kept node, so {1, 16} comes before {4, 7} although block 2
    // precedes block 3.
    EXPECT_EQ(mesh.MergedPairs, Pairs({{1, 16}, {2, 17}, {3, 18}, {4, 7}, {5, 8}, {6, 9}}));
    // Six nodes disappear: old 10-12 become 7-9 and old 13-15 become 10-12, which is why the last
    // two elements start with 10 and 11.
    ExpectMesh(mesh,
               {{0, 1000}, {1000, 1000}, {2000, 1000}, {0, 2000}, {1000, 2000}, {2000, 2000},
                {0, 3000}, {1000, 3000}, {2000, 3000}, {0, 0}, {1000, 0}, {2000, 0}},
               {{1, 2, 5, 4}, {2, 3, 6, 5}, {4, 5, 8, 7}, {5, 6, 9, 8}, {10, 11, 2, 1}, {11, 12, 3, 2}});
}

TEST_F(MeshGeneratorTest, FourBlocksAtOneCornerKeepTheLowestNode) {
    SetBlocks(Data, {Rect(0, 0, 1000, 1000, 1, 1), Rect(1000, 0, 2000, 1000, 1, 1), Rect(0, 1000, 1000, 2000, 1, 1),
                     Rect(1000, 1000, 2000, 2000, 1, 1)});
    const GeneratedMesh mesh = GenerateMesh(Data);
    // Nodes 4, 7, 10 and 13 meet at (1000, 1000). Each of the later three is paired with 4 and not
    // with one another, so no pair names a node that has itself been dropped. 16 nodes less 7
    // pairs leave 9.
    EXPECT_EQ(mesh.MergedPairs, Pairs({{2, 5}, {3, 9}, {4, 7}, {4, 10}, {4, 13}, {8, 14}, {12, 15}}));
    ExpectMesh(mesh,
               {{0, 0}, {1000, 0}, {0, 1000}, {1000, 1000}, {2000, 0}, {2000, 1000}, {0, 2000}, {1000, 2000},
                {2000, 2000}},
               {{1, 2, 4, 3}, {2, 5, 6, 4}, {3, 4, 8, 7}, {4, 6, 9, 8}});
}

TEST_F(MeshGeneratorTest, MergesNodesCloserThanAHundredthAsTheNodeFileKeepsThem) {
    // Coordinates are rounded to two decimals before they are compared, so the typed distance does
    // not decide: 1000.011 is more than 0.01 away from 1000 but is kept as 1000.01 and merges.
    struct Case {
        double rightOfBlock1, leftOfBlock2;
        bool merged;
    } cases[] = {
        {2.00, 2.01, true},         // 0.01 apart: the difference computes just below 0.01
        {2.01, 2.02, false},        // 0.01 apart: just above
        {1000, 1000.004, true},     // both written as 1000.00
        {1000, 1000.006, true},     // written 1000.01, a difference just below 0.01
        {1000, 1000.02, false},
        {1000, 1000.011, true},     // written 1000.01
        {1000, 1000.015, false},    // written 1000.02
    };
    for (const Case& c : cases) {
        SetBlocks(Data, {Rect(0, 0, c.rightOfBlock1, 1000, 1, 1), Rect(c.leftOfBlock2, 0, 3000, 1000, 1, 1)});
        const GeneratedMesh mesh = GenerateMesh(Data);
        // Only the two nodes on the facing edges can meet, so a merge takes the 8 nodes down to 6.
        EXPECT_EQ(mesh.MergedPairs.size(), c.merged ? 2u : 0u) << c.rightOfBlock1 << " / " << c.leftOfBlock2;
        EXPECT_EQ(mesh.Nodes.size(), c.merged ? 6u : 8u) << c.rightOfBlock1 << " / " << c.leftOfBlock2;
    }
}

TEST_F(MeshGeneratorTest, OneBlockNeverMerges) {
    // Corners C and D 0.004 apart are both written (500.00, 1000.00): one
    // block keeps them as two nodes of a three-sided element...
    BlockInput sharp{{0, 0, 1000, 0, 500.004, 1000, 500, 1000}, {0, 1000}, {500, 500.004}, {0, 1000}, {0, 1000}};
    SetBlocks(Data, {sharp});
    const GeneratedMesh mesh = GenerateMesh(Data);
    // Node 3 is corner D and node 4 corner C. They would count as close, but with a single block
    // no merge takes place.
    EXPECT_TRUE(mesh.MergedPairs.empty());
    ExpectMesh(mesh, {{0, 0}, {1000, 0}, {500, 1000}, {500, 1000}}, {{1, 2, 4, 3}});

    // ...while with a second block anywhere they merge and the element is refused.
    SetBlocks(Data, {sharp, Rect(5000, 0, 6000, 1000, 1, 1)});
    EXPECT_THROW(GenerateMesh(Data), UserMessageError);
}

TEST_F(MeshGeneratorTest, AChainOfCloseNodesMergesIntoItsFirstNode) {
    // Block 2's left edge lies 0.01 right of block 1's, block 3's 0.01 right
    // of block 2's: nodes 2, 5 and 11 form a chain whose ends are 0.02 apart.
    SetBlocks(Data, {Rect(0, 0, 1000, 1000, 1, 1), Rect(1000.01, 0, 2000, 1000, 1, 1),
                     Rect(1000.02, -1000, 2000, 0, 1, 1)});
    const GeneratedMesh mesh = GenerateMesh(Data);
    // Node 11 is 0.02 away from node 2 and would not merge with it directly. It is close to node
    // 5, which has already gone into 2, so the pair names 2 and not 5.
    EXPECT_EQ(mesh.MergedPairs, Pairs({{2, 5}, {2, 11}, {4, 7}, {6, 12}}));
    // The kept node retains its own place, x = 1000. Old node 9 at (1000.02, -1000) has no
    // neighbour and becomes node 7 with its coordinates unchanged.
    ExpectMesh(mesh,
               {{0, 0}, {1000, 0}, {0, 1000}, {1000, 1000}, {2000, 0}, {2000, 1000}, {1000.02, -1000}, {2000, -1000}},
               {{1, 2, 4, 3}, {2, 5, 6, 4}, {7, 8, 5, 2}});
}

TEST_F(MeshGeneratorTest, PlacesNodesOnSlopingEdges) {
    // A node lies where the x line through two opposite x division points crosses the y line
    // through two opposite y points. In the trapezoid, the line y = 2500 meets A-D at x = 1000 and
    // B-C at x = 9000. Under the sloping top, the second y line joins (0, 500) to (4000, 1500) and
    // so passes x = 2000 at y = 1000.
    struct Case {
        const char* name;
        BlockInput block;
        std::vector<Node> nodes;
    } cases[] = {
        // A-D and B-C slope: level y lines end on them, x lines slope.
        {"trapezoid",
         {{0, 0, 10000, 0, 8000, 5000, 2000, 5000}, {0, 5000, 10000}, {2000, 5000, 8000}, {0, 2500, 5000}, {0, 2500, 5000}},
         {{0, 0}, {5000, 0}, {10000, 0}, {1000, 2500}, {5000, 2500}, {9000, 2500}, {2000, 5000}, {5000, 5000}, {8000, 5000}}},
        // D-C slopes: the x division points on it rise with it, y lines slope.
        {"sloping top",
         {{0, 0, 4000, 0, 4000, 3000, 0, 1000}, {0, 2000, 4000}, {0, 2000, 4000}, {0, 500, 1000}, {0, 1500, 3000}},
         {{0, 0}, {2000, 0}, {4000, 0}, {0, 500}, {2000, 1000}, {4000, 1500}, {0, 1000}, {2000, 2000}, {4000, 3000}}},
        // Every line slopes: node (i, j) = A + (i - 1)/2 AB + (j - 1)/2 AD.
        {"parallelogram",
         {{0, 0, 2000, 1000, 3000, 3000, 1000, 2000}, {0, 1000, 2000}, {1000, 2000, 3000}, {0, 1000, 2000}, {1000, 2000, 3000}},
         {{0, 0}, {1000, 500}, {2000, 1000}, {500, 1000}, {1500, 1500}, {2500, 2000}, {1000, 2000}, {2000, 2500}, {3000, 3000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetBlocks(Data, {c.block});
        // Each case has 2 by 2 divisions, so the same four elements apply whatever the shape.
        ExpectMesh(GenerateMesh(Data), c.nodes, {{1, 2, 5, 4}, {2, 3, 6, 5}, {4, 5, 8, 7}, {5, 6, 9, 8}});
    }
}

TEST_F(MeshGeneratorTest, ABlockWithoutDivisionsInOneDirectionGivesOneRowOfNodes) {
    // Block 2 divided in x only, its y lists never set: one row of nodes on
    // the y line through its point 1 (y = 0), no elements.  Its first node
    // meets block 1's node 2.
    BlockInput row{{1000, 0, 2000, 0, 2000, 1000, 1000, 1000}, {1000, 1500, 2000}, {1000, 1500, 2000}, {0}, {0}};
    SetBlocks(Data, {Rect(0, 0, 1000, 1000, 1, 1), row});
    const GeneratedMesh mesh = GenerateMesh(Data);
    // Block 2 adds only nodes 5, 6 and 7. Node 5 merges into 2, and 6 and 7 move up to 5 and 6.
    EXPECT_EQ(mesh.MergedPairs, Pairs({{2, 5}}));
    ExpectMesh(mesh, {{0, 0}, {1000, 0}, {0, 1000}, {1000, 1000}, {1500, 0}, {2000, 0}}, {{1, 2, 4, 3}});
}

TEST_F(MeshGeneratorTest, GeneratingTwiceGivesIdenticalFilesAndReadsBackWithTheMeshReader) {
    // Block 3 stands to the right of both others, and its y points 0, 1500 and 2500.25 each meet a
    // node of block 1 or 2 on x = 3000.
    SetBlocks(Data, {Rect(0, 0, 3000, 1500, 3, 2), Rect(0, 1500, 3000, 2500.25, 3, 4),
                     {{3000, 0, 4000, 0, 4000, 2500.25, 3000, 2500.25}, Steps(3000, 4000, 2), Steps(3000, 4000, 2),
                      {0, 1500, 2500.25}, {0, 1500, 2500.25}}});
    CreateMesh(Data);
    // The first run's contents are kept in memory because the second run writes to the same paths.
    const std::string files[3] = {File(".wno"), File(".wel"), File(".wme")};
    CreateMesh(Data);
    EXPECT_EQ(File(".wno"), files[0]);
    EXPECT_EQ(File(".wel"), files[1]);
    EXPECT_EQ(File(".wme"), files[2]);

    ProgramData read;
    SetDefaults(read);
    read.MeshFile = Data.ProjectBase + ".wme";
    ScriptedPlatform platform;
    ReadMesh(read, platform);
    EXPECT_TRUE(platform.Messages.empty());
    // The counts are asserted before the loops so that these stay inside the arrays that were
    // read.
    ASSERT_EQ(read.NodeCount, Data.NodeCount);
    ASSERT_EQ(read.ElementCount, Data.ElementCount);
    // 12 + 20 + 9 nodes; shared: 4 on y = 1500 and block 3's 3 on x = 3000.
    EXPECT_EQ(Data.NodeCount, 41 - 7);
    EXPECT_EQ(Data.ElementCount, 6 + 12 + 4);
    for (int n = 1; n <= Data.NodeCount; ++n) {
        // Exact equality requires Data to hold the coordinates as they are written: block 2's
        // second row lies at 1500 + 1000.25 / 4 = 1750.0625 and is kept as 1750.06.
        EXPECT_EQ(read.NodeX(n), Data.NodeX(n)) << n;
        EXPECT_EQ(read.NodeY(n), Data.NodeY(n)) << n;
    }
    for (int e = 1; e <= Data.ElementCount; ++e)
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(read.ElementNode(e, k), Data.ElementNode(e, k)) << e;
}

// A typed coordinate gives nodes every file holds when, kept with the node
// file's two decimals, it lies inside -10^5 .. 10^6 mm, the Gauss-point
// field of the stress results ("0.000" in 10 columns).
TEST(CoordinateHeld, TheGaussPointFieldAtTheNodeFilesTwoDecimals) {
    EXPECT_EQ(CoordinateRangeText(), "-99999.99～999999.99");
    // The value is rounded first and judged afterwards: 999999.994 becomes 999999.99 and fits,
    // while 999999.995 in the next list becomes 1000000.00 and does not.
    for (double v : {0.0, 999999.99, 999999.994, -99999.99, -99999.994, 1234.5678})
        EXPECT_TRUE(CoordinateHeld(v)) << v;
    // A NaN fails every ordered comparison, so a check that only looked for values below or above
    // the limits would let it pass.
    for (double v : {999999.995, 1e6, -99999.995, -1e5, -145773.688, 99999999.99, -9999999.99, 1e300,
                     std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        EXPECT_FALSE(CoordinateHeld(v)) << v;
}

TEST_F(MeshGeneratorTest, RefusesWhatTheAnalysesCouldNotUseAndKeepsTheOldFiles) {
    // Two blocks of 9 nodes share 3 on x = 1000, which leaves 15 nodes. The node limits of 14 and
    // 15 used below lie on either side of that.
    const std::vector<BlockInput> good = {Rect(0, 0, 1000, 1000, 2, 2), Rect(1000, 0, 2000, 1000, 2, 2)};
    SetBlocks(Data, good);
    CreateMesh(Data);
    const std::string before[3] = {File(".wno"), File(".wel"), File(".wme")};
    const int nodeCount = Data.NodeCount;

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each case starts from the good blocks and spoils them in its own way; says is a part of the
    // message that tells which check refused. For the element limit, two blocks of 49 * 49 = 2401
    // elements give 4802, above 3000.
    struct Case {
        const char* name;
        std::function<void(ProgramData&)> spoil;
        const char* says;
    } cases[] = {
        {"50 divisions", [](ProgramData& d) { SetBlocks(d, {Rect(0, 0, 1000, 1000, 50, 1)}); }, "分割数は0から49"},
        {"negative count", [](ProgramData& d) { d.DivCount(1, 2) = -1; }, "分割数は0から49"},
        {"too many elements",
         [](ProgramData& d) { SetBlocks(d, {Rect(0, 0, 1000, 1000, 49, 49), Rect(1000, 0, 2000, 1000, 49, 49)}); },
         "要素数が3000を超えます"},
        {"too many nodes", [](ProgramData& d) { d.MaxNode = 14; }, "節点数が14を超えます"},
        {"too many blocks", [](ProgramData& d) { d.MaxBlock = 1; }, "ブロックの数は1以下"},
        {"no block", [](ProgramData& d) { d.BlockCount = 0; }, "要素ができません"},
        {"no element",
         [](ProgramData& d) { SetBlocks(d, {{{0, 0, 1000, 0, 1000, 1000, 0, 1000}, {0, 500, 1000}, {0, 500, 1000}, {0}, {0}}}); },
         "要素ができません"},
        {"corner not a number", [nan](ProgramData& d) { d.BlockCorner(2, 3, 2) = nan; }, "2番目のブロックの座標の値が不正"},
        {"point not a number", [nan](ProgramData& d) { d.DivUpper(1, 3, 1) = nan; }, "1番目のブロックの座標の値が不正"},
        {"edge A-B without width",
         [](ProgramData& d) { d.BlockCorner(2, 2, 1) = 1000; }, "2番目のブロックの辺ＡＢか辺ＤＣ"},
        {"edge B-C without height",
         [](ProgramData& d) { d.BlockCorner(1, 3, 2) = 0; }, "1番目のブロックの辺ＡＤか辺ＢＣ"},
        {"crossed edges: a y line without x run",
         [](ProgramData& d) {
             // A-D and B-C cross at (500, 500), so both ends of the y line at height 500 fall on
             // that one point and the line has no direction.
             SetBlocks(d, {{{0, 0, 1000, 0, 0, 1000, 1000, 1000}, {0, 1000}, {1000, 0}, {0, 500, 1000}, {0, 500, 1000}}});
         },
         "分割線が交わらない"},
        {"corners on one line: parallel division lines",
         [](ProgramData& d) {
             // The corners all lie on y = x / 2, so x lines and y lines run the same way and have
             // no single crossing point.
             SetBlocks(d, {{{0, 0, 2000, 1000, 3000, 1500, 1000, 500}, {0, 2000}, {1000, 3000}, {0, 500}, {1000, 1500}}});
         },
         "分割線が交わらない"},
        {"flat block: a sloping x line without rise",
         [](ProgramData& d) {
             // All of block 2 lies on y = 0. Its y direction has no divisions, so the refusal
             // comes from the crossing of the lines and not from the edge heights. The sound first
             // block shows that the message names the right one.
             SetBlocks(d, {Rect(0, 0, 1000, 1000, 1, 1),
                           {{0, 0, 1000, 0, 1500, 0, 500, 0}, {0, 1000}, {500, 1500}, {0}, {0}}});
         },
         "2番目のブロックの分割線が交わらない"},
        {"repeated division point", [](ProgramData& d) { d.DivLower(1, 2, 1) = d.DivUpper(1, 2, 1) = 0; },
         "1番目のブロックに面積のない要素"},
        {"division points 0.004 apart merge into a repeated corner",
         [](ProgramData& d) { d.DivLower(2, 2, 2) = d.DivUpper(2, 2, 2) = 0.004; }, "2番目のブロックに面積のない要素"},
        // Nodes the coordinate fields of the files cannot hold.
        {"a block beyond the decks' coordinates",
         [](ProgramData& d) { SetBlocks(d, {Rect(0, 0, 1000, 1000, 1, 1), Rect(1e8, 0, 1e8 + 1000, 1000, 1, 1)}); },
         "2番目のブロックに、座標が -99999.99～999999.99 (mm) の範囲を越える節点ができます。"},
        {"a block beyond the Gauss points' coordinates",
         [](ProgramData& d) { SetBlocks(d, {Rect(0, 0, 1000, 1000, 1, 1), Rect(-150000, 0, -149000, 1000, 1, 1)}); },
         "2番目のブロックに、座標が -99999.99～999999.99 (mm) の範囲を越える節点ができます。"},
        {"a division point beyond them", [](ProgramData& d) { d.DivLower(1, 2, 1) = d.DivUpper(1, 2, 1) = -2e5; },
         "1番目のブロックに、座標が -99999.99～999999.99 (mm) の範囲を越える節点ができます。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Brings back limits that an earlier case lowered, such as MaxNode = 14 or MaxBlock = 1,
        // which would otherwise refuse the next case for the wrong reason.
        SetDefaults(Data);
        SetBlocks(Data, good);
        c.spoil(Data);
        try {
            CreateMesh(Data);
            ADD_FAILURE() << "not refused";
        } catch (const UserMessageError& e) {
            EXPECT_NE(e.Text().find(c.says), std::string::npos) << e.Text();
        }
        // Some refusals, such as an element without area, depend on computed nodes, so the whole
        // mesh has to pass its checks before an old file is replaced.
        EXPECT_EQ(File(".wno"), before[0]);
        EXPECT_EQ(File(".wel"), before[1]);
        EXPECT_EQ(File(".wme"), before[2]);
        EXPECT_EQ(Data.NodeCount, nodeCount);
    }
    // No file with the extension .part may be left in the folder by the refused runs.
    for (const auto& entry : fs::directory_iterator(dir_)) EXPECT_NE(entry.path().extension(), ".part");

    // Descending division points give a clockwise element; it is kept.
    SetDefaults(Data);
    // Points 1 and 2 lie at x = 1000 and x = 0, so the element runs (1000, 0), (0, 0), (0, 1000),
    // (1000, 1000). The area check must therefore not refuse an element for its sense of rotation.
    SetBlocks(Data, {{{0, 0, 1000, 0, 1000, 1000, 0, 1000}, {1000, 0}, {1000, 0}, {0, 1000}, {0, 1000}}});
    EXPECT_NO_THROW(CreateMesh(Data));
    EXPECT_EQ(Data.ElementCount, 1);

    // The outermost coordinates every file holds, as the node file keeps them.
    SetDefaults(Data);
    // -99999.994 and 999999.994 lie just outside the stated range as typed, but round to its
    // limits and are accepted.
    SetBlocks(Data, {Rect(-99999.994, -99999.99, 999999.99, 999999.994, 1, 1)});
    EXPECT_NO_THROW(CreateMesh(Data));
    EXPECT_EQ(Data.NodeX(1), -99999.99);
    EXPECT_EQ(Data.NodeY(4), 999999.99);

    // The node capacity counts the merged nodes: 15 of them fit 15.
    SetDefaults(Data);
    // The blocks give 18 nodes before merging, so a limit applied at that stage would refuse them.
    SetBlocks(Data, good);
    Data.MaxNode = 15;
    EXPECT_NO_THROW(CreateMesh(Data));
}

}  // namespace
