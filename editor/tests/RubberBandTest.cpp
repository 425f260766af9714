/*
 * Checks how a dragged rectangle is turned into selected nodes and elements. Band records two
 * opposite corners and marks the band as drawn; a check then flags what lies inside and clears
 * that mark. One band therefore serves one check, and a check without a new band empties its own
 * selection. Nodes on the border count as inside, and an element needs all of its corners inside.
 */
#include "EditorTestSupport.h"

#include "mesh/RubberBand.h"

namespace {

using RubberBand = EditorTest;

// Three by two elements of 100 mm: nodes on x = 0, 100, 200, 300 and
// y = 0, 100, 200.
constexpr RectBlock kGrid{0, 0, 300, 200, 3, 2};

TEST_F(RubberBand, NodesOnTheBandsBorderAreInsideWhicheverWayItIsDragged) {
    Mesh({kGrid});
    // Expected nodes are given by coordinates, which keeps the cases independent of the mesh
    // numbering.
    struct Case {
        const char* name;
        double x1, y1, x2, y2;
        std::vector<std::pair<double, double>> nodes;
    } cases[] = {
        {"border through four nodes", 100, 0, 200, 100, {{100, 0}, {200, 0}, {100, 100}, {200, 100}}},
        {"dragged from upper right", 200, 100, 100, 0, {{100, 0}, {200, 0}, {100, 100}, {200, 100}}},
        {"dragged from upper left", 100, 100, 200, 0, {{100, 0}, {200, 0}, {100, 100}, {200, 100}}},
        {"a line of no width", 300, -5, 300, 250, {{300, 0}, {300, 100}, {300, 200}}},
        {"between the nodes", 10, 10, 90, 90, {}},
    };
    for (const auto& c : cases) {
        Band(c.x1, c.y1, c.x2, c.y2);
        NodeOutInCheck(Data);
        std::vector<int> expected;
        for (auto [x, y] : c.nodes) expected.push_back(NodeAt(x, y));
        // Flagged lists numbers in ascending order, whereas the cases name nodes in any order, so
        // the expected list is sorted first.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Flagged(Data.NodeInBand, Data.NodeCount), expected) << c.name;
        EXPECT_EQ(Data.NodeInBand.UBound(), Data.NodeCount) << c.name;
        EXPECT_EQ(Data.BandDrawn, 0) << c.name;
    }
}

TEST_F(RubberBand, AClickWithoutADragEmptiesTheSelection) {
    Mesh({kGrid});
    Band(0, 0, 300, 200);
    NodeOutInCheck(Data);
    ElementOutInCheck(Data);  // BandDrawn was cleared by the node check
    // All 4 by 3 nodes are flagged. The element check found no band left and selected nothing,
    // although the corners were unchanged.
    EXPECT_EQ(Flagged(Data.NodeInBand, Data.NodeCount).size(), 12u);
    EXPECT_TRUE(Flagged(Data.ElementInBand, Data.ElementCount).empty());

    Data.BandX1 = 0, Data.BandY1 = 0, Data.BandX2 = 300, Data.BandY2 = 200;  // no drag: BandDrawn stays 0
    NodeOutInCheck(Data);
    EXPECT_TRUE(Flagged(Data.NodeInBand, Data.NodeCount).empty());
}

TEST_F(RubberBand, AnElementIsSelectedOnlyWithAllFourCorners) {
    Mesh({kGrid});
    Band(0, 0, 200, 100);  // two whole elements; the band's border runs on their sides
    ElementOutInCheck(Data);
    EXPECT_EQ(Flagged(Data.ElementInBand, Data.ElementCount), (std::vector<int>{ElementAt(0, 0), ElementAt(100, 0)}));
    EXPECT_EQ(Data.BandDrawn, 0);

    // The second element's right corners are at x = 200, so 0.01 is enough to drop it.
    Band(0, 0, 199.99, 100);  // the second element's right side just outside
    ElementOutInCheck(Data);
    EXPECT_EQ(Flagged(Data.ElementInBand, Data.ElementCount), (std::vector<int>{ElementAt(0, 0)}));

    // Nodes of the band that close no element are flagged without any element.
    Band(150, 50, 350, 250);
    NodeOutInCheck(Data);
    // Drawn a second time, as the node check has cleared BandDrawn.
    Band(150, 50, 350, 250);
    ElementOutInCheck(Data);
    EXPECT_EQ(Flagged(Data.NodeInBand, Data.NodeCount), (std::vector<int>{NodeAt(200, 100), NodeAt(300, 100),
                                                                          NodeAt(200, 200), NodeAt(300, 200)}));
    EXPECT_EQ(Flagged(Data.ElementInBand, Data.ElementCount), (std::vector<int>{ElementAt(200, 100)}));
}

TEST_F(RubberBand, ThreeCornersOfASkewedElementDoNotSelectIt) {
    // One trapezoid: its upper right corner reaches past x = 100.
    Data.NodeCount = 4;
    Data.ElementCount = 1;
    // The corners run round the element, and node n is made its corner n below.
    const double xy[4][2] = {{0, 0}, {100, 0}, {120, 100}, {0, 100}};
    for (int n = 1; n <= 4; ++n) {
        Data.NodeX(n) = xy[n - 1][0];
        Data.NodeY(n) = xy[n - 1][1];
        Data.ElementNode(1, n) = n;
    }
    // Nodes 1, 2 and 4 are inside, node 3 at x = 120 is not. Widening the band to 120 puts it on
    // the border and selects the element.
    Band(0, 0, 100, 100);
    ElementOutInCheck(Data);
    EXPECT_EQ(Data.ElementInBand(1), 0);
    Band(0, 0, 120, 100);
    ElementOutInCheck(Data);
    EXPECT_EQ(Data.ElementInBand(1), 1);

    // Without elements there is nothing to flag, but the band must still be used up, or it would
    // act on the next check.
    Data.ElementCount = 0;
    Band(0, 0, 120, 100);
    ElementOutInCheck(Data);
    EXPECT_EQ(Data.BandDrawn, 0);
}

}  // namespace
