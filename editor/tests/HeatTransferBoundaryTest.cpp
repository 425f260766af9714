#include "EditorTestSupport.h"

#include "editor/HeatTransferBoundary.h"
#include "platform/RunTime.h"

#include <sstream>

namespace {

// Two by two elements of 100 mm; the lower row is lift 1, the upper lift 2.
class HeatTransferBoundary : public EditorTest {
public:
    void SetUp() override {
        EditorTest::SetUp();
        Mesh({{0, 0, 200, 200, 2, 2}});
        Data.LiftCount = 2;
        Data.ElementLift(ElementAt(0, 100)) = 2;
        Data.ElementLift(ElementAt(100, 100)) = 2;
        ClearHeatTransferBoundary(Data);
        Data.HeatTransLift = 1;
    }

    // The corners the last band marked, element by element: {e, {k...}}.
    std::vector<std::pair<int, std::vector<int>>> Marked() const {
        std::vector<std::pair<int, std::vector<int>>> marked;
        for (int e = 1; e <= Data.ElementCount; ++e) {
            std::vector<int> corners;
            for (int k = 1; k <= 4; ++k)
                if (Data.EdgeInBand(e, k) == 1) corners.push_back(k);
            if (Data.EdgeInBand(e, 0) != static_cast<int>(corners.size())) ADD_FAILURE() << "count of " << e;
            if (!corners.empty()) marked.push_back({e, corners});
        }
        return marked;
    }

    void Line(double x1, double y1, double x2, double y2) {
        Band(x1, y1, x2, y2);
        LineOutInCheck(Data);
    }

    // Steps 0..4 on 1, 1, 2, 3 and 5 April 2026.
    void StepTable() {
        const int hours[5][2] = {{1, 0}, {1, 12}, {2, 0}, {3, 6}, {5, 0}};
        Data.StepCount = 4;
        Data.StepDate.ReDim(Data.MaxStep);
        for (int s = 0; s <= 4; ++s) Data.StepDate(s) = DateTime::FromParts(2026, 4, hours[s][0], hours[s][1], 0, 0);
    }

    struct Edge {
        int element, node1, node2, second, third;
        double c1, c2, c3;
        bool operator==(const Edge&) const = default;
    };
    std::vector<Edge> Edges(int lift) const {
        std::vector<Edge> edges;
        for (int j = 1; j <= Data.HeatTransEdgeCount(lift); ++j)
            edges.push_back({Data.HeatTransEdge(lift, j, 1), Data.HeatTransEdge(lift, j, 2),
                             Data.HeatTransEdge(lift, j, 3), Data.HeatTransEdge(lift, j, 4),
                             Data.HeatTransEdge(lift, j, 5), Data.HeatTransCoef(lift, j, 1),
                             Data.HeatTransCoef(lift, j, 2), Data.HeatTransCoef(lift, j, 3)});
        return edges;
    }
};

TEST_F(HeatTransferBoundary, ABandMarksTheSidesOfTheLiftsPlacedSoFar) {
    const int lowerLeft = ElementAt(0, 0), lowerRight = ElementAt(100, 0);
    const int upperLeft = ElementAt(0, 100), upperRight = ElementAt(100, 100);
    using Marks = std::vector<std::pair<int, std::vector<int>>>;

    // The bottom of a corner element; its neighbour touches the band at one
    // corner only, which counts for nothing but is still shown as touched.
    Line(-10, -10, 110, 10);
    EXPECT_EQ(Marked(), (Marks{{lowerLeft, {1, 2}}, {lowerRight, {1}}}));

    // A side between two elements is a side of both.
    Line(110, 110, 90, -10);
    EXPECT_EQ(Marked(), (Marks{{lowerLeft, {2, 3}}, {lowerRight, {1, 4}}}));

    // The top of lift 1: the elements of lift 2 are not there yet.
    Line(-10, 90, 210, 110);
    EXPECT_EQ(Marked(), (Marks{{lowerLeft, {3, 4}}, {lowerRight, {3, 4}}}));
    Data.HeatTransLift = 2;
    Line(-10, 90, 210, 110);
    EXPECT_EQ(Marked(), (Marks{{lowerLeft, {3, 4}}, {lowerRight, {3, 4}}, {upperLeft, {1, 2}}, {upperRight, {1, 2}}}));
}

TEST_F(HeatTransferBoundary, ABandOverMoreThanASideIsRefusedAndMarksNothing) {
    // Element lowerLeft gets two corners before lowerRight is found whole.
    try {
        Line(90, -10, 210, 110);
        FAIL();
    } catch (const UserMessageError& e) {
        EXPECT_EQ(e.Text(), "境界を指定してください。");
        EXPECT_EQ(e.Icon(), MsgIcon::Exclamation);
        EXPECT_EQ(e.Title(), "");
    }
    EXPECT_TRUE(Marked().empty());
    StepTable();
    EXPECT_EQ(AssignHeatTransferEdges(Data, {{14, 0, 0}, {}, {}}), 0);
    EXPECT_EQ(Data.HeatTransEdgeCount(1), 0);
}

TEST_F(HeatTransferBoundary, TwoOppositeCornersOfASkewedElementAreNoSide) {
    Data.NodeCount = 4;
    Data.ElementCount = 1;
    const double xy[4][2] = {{0, 0}, {120, -20}, {100, 100}, {-20, 120}};
    for (int n = 1; n <= 4; ++n) {
        Data.NodeX(n) = xy[n - 1][0];
        Data.NodeY(n) = xy[n - 1][1];
        Data.ElementNode(1, n) = n;
    }
    Data.ElementLift(1) = 1;
    Line(0, 0, 100, 100);  // corners 1 and 3 only
    EXPECT_TRUE(Marked().empty());
    Line(-5, -25, 125, 5);  // corners 1 and 2
    EXPECT_EQ(Marked().size(), 1u);
}

TEST_F(HeatTransferBoundary, TheDialogStoresEachSideWithItsPeriods) {
    StepTable();
    const int lowerLeft = ElementAt(0, 0), lowerRight = ElementAt(100, 0);
    const int n00 = NodeAt(0, 0), n10 = NodeAt(100, 0), n01 = NodeAt(0, 100), n11 = NodeAt(100, 100);

    // The left side of a corner element is side 4-1: corner 1 comes first.
    Line(-10, -10, 10, 110);
    MarkBandEdges(Data);
    EXPECT_EQ(Data.EdgeMark(lowerLeft, 4), 1);
    EXPECT_EQ(Data.EdgeMark(lowerLeft, 0), 2);
    // Period 2 from the calendar day of step 3 (its hour does not matter),
    // period 3 after the last step.
    EXPECT_EQ(AssignHeatTransferEdges(Data, {{14, 8, 2}, DateTime::FromParts(2026, 4, 3, 23, 0, 0),
                                             DateTime::FromDate(2026, 4, 6)}),
              1);
    // An interior side: one entry per element, each in its own corner order.
    Line(90, -10, 110, 110);
    EXPECT_EQ(AssignHeatTransferEdges(Data, {{6, 0, 0}, {}, {}}), 2);
    // A period 2 that starts on the placing day begins at the first step
    // after it (never step 0).
    Line(-10, -10, 10, 110);
    AssignHeatTransferEdges(Data, {{14, 8, 0}, DateTime::FromDate(2026, 4, 1), {}});

    const std::vector<Edge> expected = {
        {lowerLeft, n00, n01, 1, UnusedPeriodStep, 14, 8, 0},  // replaced in place by the third band
        {lowerLeft, n10, n11, 9999, 9999, 6, 0, 0},
        {lowerRight, n10, n11, 9999, 9999, 6, 0, 0},
    };
    EXPECT_EQ(Edges(1), expected);
    EXPECT_TRUE(Edges(2).empty());

    // The next lift starts with a clean picture; past the last the boundary is complete.
    EXPECT_FALSE(NextHeatTransLift(Data));
    EXPECT_EQ(Data.HeatTransLift, 2);
    EXPECT_EQ(Data.EdgeMark(lowerLeft, 4), 0);
    EXPECT_EQ(Data.EdgeMark(lowerLeft, 0), 0);
    EXPECT_TRUE(NextHeatTransLift(Data));
}

TEST_F(HeatTransferBoundary, ALiftHoldsNoMoreSidesThanItsList) {
    StepTable();
    Data.MaxNode = 8;  // two sides per lift
    ClearHeatTransferBoundary(Data);
    Data.HeatTransLift = 1;
    Line(-10, -10, 210, 10);  // the bottom: two sides
    AssignHeatTransferEdges(Data, {{14, 0, 0}, {}, {}});
    EXPECT_EQ(Data.HeatTransEdgeCount(1), 2);
    AssignHeatTransferEdges(Data, {{5, 0, 0}, {}, {}});  // the same sides again fit
    EXPECT_EQ(Edges(1)[1].c1, 5);

    Line(-10, -10, 10, 110);
    try {
        AssignHeatTransferEdges(Data, {{14, 0, 0}, {}, {}});
        FAIL();
    } catch (const UserMessageError& e) {
        EXPECT_NE(e.Text().find("2辺まで"), std::string::npos) << e.Text();
    }
    EXPECT_EQ(Data.HeatTransEdgeCount(1), 2);
    EXPECT_EQ(Edges(1)[0].c1, 5);
}

TEST_F(HeatTransferBoundary, WorkFileLinesAndReadingBack) {
    Data.HeatTransEdgeCount(1) = 2;
    const int edges[2][5] = {{ElementAt(0, 0), NodeAt(0, 0), NodeAt(100, 0), 3, UnusedPeriodStep},
                             {ElementAt(100, 0), NodeAt(200, 0), NodeAt(200, 100), 120, 455}};
    const double coef[2][3] = {{14, 8, 0}, {0.12345, 1234.5, 2}};
    for (int j = 1; j <= 2; ++j) {
        for (int f = 1; f <= 5; ++f) Data.HeatTransEdge(1, j, f) = edges[j - 1][f - 1];
        for (int p = 1; p <= 3; ++p) Data.HeatTransCoef(1, j, p) = coef[j - 1][p - 1];
    }
    std::ostringstream out;
    WriteHeatTransferBoundaryFile(out, Data);
    const std::string text = out.str();
    EXPECT_EQ(text,
              " 2 \r\n"
              "     1     1     2     3  9999        14.0000         8.0000         0.0000\r\n"
              "     2     3     6   120   455         0.1235      1234.5000         2.0000\r\n"
              " 0 \r\n");

    const ProgramData written = Data;
    ClearHeatTransferBoundary(Data);
    std::istringstream in(text);
    ASSERT_TRUE(ReadHeatTransferBoundaryFile(in, Data));
    EXPECT_EQ(Data.HeatTransEdgeCount(1), 2);
    EXPECT_EQ(Data.HeatTransEdgeCount(2), 0);
    EXPECT_TRUE(Data.HeatTransEdge == written.HeatTransEdge);
    EXPECT_EQ(Data.HeatTransCoef(1, 2, 1), 0.1235);

    // No lifts: nothing at all.
    Data.LiftCount = 0;
    std::ostringstream none;
    WriteHeatTransferBoundaryFile(none, Data);
    EXPECT_EQ(none.str(), "");
}

TEST_F(HeatTransferBoundary, AFileOfAnotherMeshOrOtherLiftsIsNotRead) {
    const std::string edge = " 1 \r\n 1 1 2 9999 9999 14 0 0\r\n";
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"one lift short", edge},
        {"a lift too many", edge + " 0 \r\n 0 \r\n"},
        {"nodes that are no side", " 1 \r\n 1 1 5 9999 9999 14 0 0\r\n 0 \r\n"},
        {"an element that does not exist", " 1 \r\n 5 1 2 9999 9999 14 0 0\r\n 0 \r\n"},
        {"an element of a later lift", " 1 \r\n 3 4 5 9999 9999 14 0 0\r\n 0 \r\n"},
        {"more edges than a lift holds", " 751 \r\n"},
    };
    Data.HeatTransEdgeCount(2) = 7;
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        EXPECT_FALSE(ReadHeatTransferBoundaryFile(in, Data)) << c.name;
        EXPECT_EQ(Data.HeatTransEdgeCount(1), 0) << c.name;
        EXPECT_EQ(Data.HeatTransEdgeCount(2), 7) << c.name;
    }
    std::istringstream fits(edge + " 0 \r\n");
    EXPECT_TRUE(ReadHeatTransferBoundaryFile(fits, Data));

    EXPECT_EQ(LoadHeatTransferBoundaryWorkFile(Data), WorkFileState::Missing);
    SaveHeatTransferBoundary(Data);
    ClearHeatTransferBoundary(Data);
    EXPECT_EQ(LoadHeatTransferBoundaryWorkFile(Data), WorkFileState::Loaded);
    EXPECT_EQ(Data.HeatTransEdgeCount(1), 1);
}

}  // namespace
