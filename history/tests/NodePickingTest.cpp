// The picker's logic without a window: which nodes bands pick, its picture,
// and the series it hands to the graph, on a 3 x 3 node grid and tables
// whose values are known by hand.
#include "history/NodePicking.h"

#include "mesh/RubberBand.h"
#include "platform/testing/RecordingCanvas.h"
#include "project/FieldFormat.h"
#include "project/ProgramData.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Nodes n = 1 + i + cols·j at (spacing·i, spacing·j), i < cols, j < rows;
// elements counter-clockwise from their lower left.
ResultMesh Grid(int cols, int rows, double spacing = 1000) {
    ResultMesh mesh;
    mesh.NodeCount = cols * rows;
    mesh.ElementCount = (cols - 1) * (rows - 1);
    mesh.NodeCoord.ReDim(mesh.NodeCount, 2);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            mesh.NodeCoord(1 + i + cols * j, 1) = spacing * i;
            mesh.NodeCoord(1 + i + cols * j, 2) = spacing * j;
        }
    mesh.ElementNode.ReDim(mesh.ElementCount, 4);
    int e = 0;
    for (int j = 0; j + 1 < rows; ++j)
        for (int i = 0; i + 1 < cols; ++i) {
            const int n = 1 + i + cols * j;
            ++e;
            mesh.ElementNode(e, 1) = n;
            mesh.ElementNode(e, 2) = n + 1;
            mesh.ElementNode(e, 3) = n + 1 + cols;
            mesh.ElementNode(e, 4) = n + cols;
        }
    mesh.FirstDrawElement = 1;
    mesh.LastDrawElement = mesh.ElementCount;
    mesh.Loaded = true;
    return mesh;
}

std::vector<int> Picked(const PickerState& s) {
    std::vector<int> nodes;
    for (int n = 1; n < static_cast<int>(s.NodePick.size()); ++n)
        if (s.NodePick[n] > 0) nodes.push_back(n);
    return nodes;
}

void Band(PickerState& s, const ResultMesh& mesh, double x1, double y1, double x2, double y2, bool dragged = true) {
    s.BandX1 = x1;
    s.BandY1 = y1;
    s.BandX2 = x2;
    s.BandY2 = y2;
    s.BandDrawn = dragged ? 1 : 0;
    PickNodesInBand(mesh, s);
}

TEST(InBandCornersTest, BoundsIncludedEitherWay) {
    struct Case {
        double x1, y1, x2, y2, x, y;
        bool inside;
    } cases[] = {
        {0, 0, 10, 10, 5, 5, true},    {10, 10, 0, 0, 5, 5, true},   {0, 10, 10, 0, 5, 5, true},
        {0, 0, 10, 10, 10, 0, true},   {0, 0, 10, 10, 10.5, 5, false}, {0, 0, 10, 10, 5, -0.1, false},
        {3, 3, 3, 3, 3, 3, true},
    };
    for (const Case& c : cases) EXPECT_EQ(InBand(c.x1, c.y1, c.x2, c.y2, c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST(PickNodesInBandTest, EitherDirectionBorderClickAndAccumulation) {
    const ResultMesh mesh = Grid(3, 3);
    PickerState s;
    s.Reset(mesh.NodeCount);
    // Lower left to upper right over the lower-left element, its border on nodes 2, 4, 5.
    Band(s, mesh, -10, -10, 1000, 1000);
    EXPECT_EQ(Picked(s), (std::vector<int>{1, 2, 4, 5}));
    EXPECT_EQ(s.BandDrawn, 0);

    PickerState back;
    back.Reset(mesh.NodeCount);
    Band(back, mesh, 1000, 1000, -10, -10);  // upper right to lower left
    EXPECT_EQ(Picked(back), Picked(s));

    Band(s, mesh, 500, 500, 1500, 1500, false);  // a click: nothing
    EXPECT_EQ(s.NodePick[5], 1);
    EXPECT_EQ(s.NodeInBand, std::vector<int>(10, 0));

    Band(s, mesh, 500, 500, 1500, 1500);  // node 5 a second time
    EXPECT_EQ(s.NodePick[5], 2);
    EXPECT_EQ(s.NodeInBand[5], 1);
    EXPECT_EQ(s.PickedCount(), 4);

    s.ClearPicks();
    EXPECT_TRUE(Picked(s).empty());
}

class DrawPickerMeshTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetDefaults(Data);
        Data.ZoomX = 1.3;
        Data.ZoomY = 1.2;
    }
    ProgramData Data;
};

TEST_F(DrawPickerMeshTest, GreyBackgroundFrameFromOriginAndPickedDiscs) {
    // The mesh lies at x 1000..3000, y 1000..2000: the frame starts at the origin, R = 3000.
    ResultMesh mesh = Grid(3, 2);
    for (int n = 1; n <= mesh.NodeCount; ++n) {
        mesh.NodeCoord(n, 1) += 1000;
        mesh.NodeCoord(n, 2) += 1000;
    }
    PickerState s;
    s.Reset(mesh.NodeCount);
    s.NodePick[5] = 2;
    for (const bool reversed : {false, true}) {
        Data.ReverseColor = reversed;
        RecordingCanvas canvas(600, 450);
        ASSERT_EQ(DrawPickerMesh(canvas, mesh, s, Data), DrawStatus::Drawn);
        EXPECT_DOUBLE_EQ(s.R, 3000);
        const auto& all = canvas.Primitives();
        ASSERT_FALSE(all.empty());
        EXPECT_EQ(all.front().Type, Primitive::Kind::Clear);
        EXPECT_EQ(all.front().Ink, Rgb(77, 77, 77));
        // Left edge 0 - R/10, top 2000 + R/10, width 1.3 R, height -1.2 R.
        EXPECT_EQ(canvas.Scale(), (UserScale{-300, 2300, 3900, -3600}));
        const auto lines = canvas.OfKind(Primitive::Kind::Line);
        EXPECT_EQ(lines.size(), 8u);
        for (const Primitive& l : lines) EXPECT_EQ(l.Ink, IndexColor(Data, 0));
        EXPECT_EQ(IndexColor(Data, 0), reversed ? Rgb(0, 0, 0) : Rgb(255, 255, 255));
        const auto discs = canvas.OfKind(Primitive::Kind::Circle);
        ASSERT_EQ(discs.size(), 1u);
        EXPECT_DOUBLE_EQ(discs[0].Points[0].X, 2000);
        EXPECT_DOUBLE_EQ(discs[0].Points[0].Y, 2000);
        EXPECT_DOUBLE_EQ(discs[0].Radius, 20);
        EXPECT_EQ(discs[0].Fill, IndexColor(Data, 3));
    }
}

TEST_F(DrawPickerMeshTest, NumbersElementTransparentNodesOnTheirBox) {
    const ResultMesh mesh = Grid(2, 2);
    PickerState s;
    s.Reset(mesh.NodeCount);
    s.PlotElementNo = true;
    s.PlotNodalNo = true;
    RecordingCanvas canvas;
    ASSERT_EQ(DrawPickerMesh(canvas, mesh, s, Data), DrawStatus::Drawn);
    const auto element = canvas.Texts("1");
    ASSERT_EQ(element.size(), 2u);  // element 1 and node 1
    EXPECT_FALSE(element[0].Opaque);
    EXPECT_EQ(element[0].Ink, IndexColor(Data, 1));
    EXPECT_TRUE(element[1].Opaque);
    EXPECT_EQ(element[1].Ink, IndexColor(Data, 3));
    EXPECT_EQ(canvas.Texts("4").size(), 1u);
}

TEST_F(DrawPickerMeshTest, ZeroExtentDrawsOnlyTheBackground) {
    ResultMesh mesh = Grid(2, 2);
    for (int n = 1; n <= mesh.NodeCount; ++n) mesh.NodeCoord(n, 1) = 0;
    PickerState s;
    s.Reset(mesh.NodeCount);
    RecordingCanvas canvas;
    EXPECT_EQ(DrawPickerMesh(canvas, mesh, s, Data), DrawStatus::InvalidX);
    EXPECT_EQ(canvas.Primitives().size(), 1u);
}

// A table of nodes 1..rows and steps 0..steps holding 100 n + k, step 0 included.
HistoryData Table(const char* word, int rows, int steps) {
    HistoryData h;
    h.HistoryMode = word;
    h.StepCount = steps;
    h.LiftCount = 2;
    h.LiftInfo.ReDim(3, 3);
    h.LiftInfo(1, 2) = rows / 2;
    h.LiftInfo(2, 2) = rows - 5;
    h.StepDay.ReDim(steps);
    for (int k = 0; k <= steps; ++k) h.StepDay(k) = 0.5 * k;
    NodeStepTable<double>& t = std::string_view(word) == "Temperature" ? h.NodeTemp : h.NodeStress;
    t.Allocate(rows, steps);
    for (int k = 0; k <= steps; ++k)
        for (int n = 1; n <= rows; ++n) t.StepForWriting(k)[n] = 100 * n + k;
    t.MarkAllRead();
    return h;
}

TEST(PickedSeriesTest, AscendingNodesStepZeroStaysZero) {
    const ResultMesh mesh = Grid(7, 7);  // 49 nodes
    const HistoryData h = Table("FEMStress", 49, 3);
    std::vector<int> pick(50, 0);
    pick[12] = 1;
    pick[3] = 2;
    pick[40] = 1;
    const PlotSeries s = PickedSeries(h, mesh, pick);
    ASSERT_EQ(s.PlotNodeCount, 3);
    EXPECT_EQ(s.PlotNode(1), 3);
    EXPECT_EQ(s.PlotNode(2), 12);
    EXPECT_EQ(s.PlotNode(3), 40);
    EXPECT_EQ(s.StepCount, 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(s.PlotValue(0, i), 0);
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(s.PlotValue(k, i), 100 * s.PlotNode(i) + k);
    }
    EXPECT_EQ(s.StepDay(3), 1.5);
}

TEST(PickedSeriesTest, TemperatureStopsAtTheLastStageAndTableAndMeshLimitTheNodes) {
    const ResultMesh mesh = Grid(7, 7);
    std::vector<int> pick(50, 0);
    pick[3] = pick[44] = pick[45] = 1;
    // The last stage has 49 - 5 = 44 nodes: node 45 is left out.
    PlotSeries s = PickedSeries(Table("Temperature", 49, 2), mesh, pick);
    ASSERT_EQ(s.PlotNodeCount, 2);
    EXPECT_EQ(s.PlotNode(2), 44);
    EXPECT_EQ(s.PlotValue(2, 2), 4402);
    // A table of 40 nodes: 44 and 45 are beyond it.
    s = PickedSeries(Table("FEMStress", 40, 2), mesh, pick);
    ASSERT_EQ(s.PlotNodeCount, 1);
    EXPECT_EQ(s.PlotNode(1), 3);
    // Picks beyond the mesh count nothing; none picked gives no series.
    std::vector<int> beyond(60, 0);
    beyond[55] = 1;
    s = PickedSeries(Table("FEMStress", 60, 2), mesh, beyond);
    EXPECT_EQ(s.PlotNodeCount, 0);
}

TEST(PickedSeriesTest, MissingStepsStayZero) {
    const ResultMesh mesh = Grid(2, 2);
    HistoryData h = Table("FEMStress", 4, 3);
    h.NodeStress.MarkRead(3, false);
    const PlotSeries s = PickedSeries(h, mesh, {0, 1, 0, 0, 0});
    ASSERT_EQ(s.PlotNodeCount, 1);
    EXPECT_EQ(s.PlotValue(2, 1), 102);
    EXPECT_EQ(s.PlotValue(3, 1), 0);
}

TEST(PickerMeshSourceTest, ByWord) {
    EXPECT_EQ(PickerMeshSource("Temperature"), MeshSource::ThermalDeck);
    EXPECT_EQ(PickerMeshSource("FEMCrackIndex"), MeshSource::ThermalDeck);
    EXPECT_EQ(PickerMeshSource("CPMStress"), MeshSource::CPSection);
}

}  // namespace
