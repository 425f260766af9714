// The node picker offscreen, opened from the time-history window of the
// two-lift strip (nodes n = 3 row + column + 1 at x = 500 column,
// y = 400 row), driven by mouse drags at pixels computed from its picture's
// transform and by its menus.
#include "history/frmNodeSelect.h"

#include "history/frmTimeHistory.h"
#include "platform/MeshView.h"
#include "platform/ViewMenus.h"
#include "platform/testing/QtTestApp.h"
#include "platform/testing/RecordingCanvas.h"
#include "platform/testing/Shots.h"
#include "project/FieldFormat.h"
#include "results/tests/ResultProject.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>


namespace {

using namespace result_files;


// Opens the graph window and then the node picker from it, sends real mouse and menu input to the
// picker, and reads back its pick counts, its picture or the series it handed to the graph. Open
// must run first in a test, since Drag, Choose and the readers go through the picker it creates.
// Both windows work on the Data and platform of the base fixture, so a value put in Data before
// Open reaches both. The graph belongs to the fixture, while the picker can vanish during a test
// by its own menus.
class frmNodeSelectTest : public ResultProjectTest {
protected:
    static void SetUpTestSuite() { TestApplication(); }

    // The result files must exist before Open, because loading the graph window reads them.
    void SetUp() override {
        ResultProjectTest::SetUp();
        WriteAll();
    }
    void TearDown() override {
        delete graph;  // closes the picker with it
        QApplication::processEvents();
    }

    // Handling one event can post others, such as a layout or a repaint after a resize, so the
    // queue is run several times.
    static void Settle() {
        for (int i = 0; i < 4; ++i) QApplication::processEvents();
    }

    // The word must be in Data before Load, which picks the results by it. A failed ASSERT here
    // leaves this helper but not the calling test.
    void Open(const char* word) {
        Data.HistoryMode = word;
        graph = frmTimeHistory::Load(Data, platform);
        // Without this, closing the graph would also delete it, and TearDown would delete it a
        // second time.
        graph->setAttribute(Qt::WA_DeleteOnClose, false);
        graph->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(graph));
        picker = frmNodeSelect::Open(*graph, Data, platform);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(picker));
        // Activation is waited for before a test picks anything, because coming back to the picker
        // from another window empties the picks.
        ASSERT_TRUE(QTest::qWaitForWindowActive(picker));
        Settle();
    }

    // Items are found by object name, so captions can change without touching the tests. The item
    // may close and destroy the picker, which is why nothing here uses it after the trigger.
    void Choose(const char* name) {
        QAction* item = picker->findChild<QAction*>(name);
        ASSERT_NE(item, nullptr) << name;
        item->trigger();
        Settle();
    }

    QImageCanvas& Canvas() const { return picker->View()->Canvas(); }
    QPoint PixelOf(double x, double y) const {
        // The cast cuts off the fraction, so the pixel can lie up to one pixel from the exact
        // point. Tests that need an exact hit check the way back with ToUserX and ToUserY.
        return {static_cast<int>(Canvas().ToPixelX(x)), static_cast<int>(Canvas().ToPixelY(y))};
    }
    Color At(QPoint p) const {
        const QRgb c = Canvas().Image().pixel(p);
        return Rgb(qRed(c), qGreen(c), qBlue(c));
    }

    // A left-button drag between two points of the mesh (millimetres), or a
    // click when both are the same pixel.
    void Drag(double x1, double y1, double x2, double y2) {
        MeshView* view = picker->View();
        const QPoint from = PixelOf(x1, y1), to = PixelOf(x2, y2);
        QTest::mousePress(view, Qt::LeftButton, {}, from);
        if (from != to) {
            for (const QPoint at : {(from + to) / 2, to}) {
                // A move event names no button of its own; the held left button is passed in the
                // state argument, which marks this as a drag.
                QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                                 Qt::NoModifier);
                QApplication::sendEvent(view, &move);
            }
        }
        QTest::mouseRelease(view, Qt::LeftButton, {}, to);
        Settle();
    }

    std::vector<int> Picked() const {
        // Entry 0 is skipped since nodes count from 1. A node picked twice is listed once, and the
        // list is in ascending order whatever the order of picking.
        std::vector<int> nodes;
        const auto& pick = picker->State().NodePick;
        for (int n = 1; n < static_cast<int>(pick.size()); ++n)
            if (pick[n] > 0) nodes.push_back(n);
        return nodes;
    }

    void Shot(const char* name) const { ::Shot(picker, name); }

    frmTimeHistory* graph = nullptr;
    // Becomes null by itself when the picker is destroyed, which is how the tests see that it
    // closed.
    QPointer<frmNodeSelect> picker;
};

TEST_F(frmNodeSelectTest, OpensOnceWithItsMenusAndTheMeshOfTheWord) {
    Open("Temperature");
    EXPECT_EQ(picker->windowTitle().toStdString(), "出力する節点を選択してください。 - p");
    // Five rows of three nodes give 15, and the four by two cells between them give 8 elements.
    EXPECT_EQ(picker->Mesh().NodeCount, 15);
    EXPECT_EQ(picker->Mesh().ElementCount, 8);
    // The strip is 1000 wide and 1600 high; R is the larger extent.
    EXPECT_DOUBLE_EQ(picker->State().R, 1600);
    EXPECT_EQ(frmNodeSelect::Open(*graph, Data, platform), picker.data()) << "at most one";
    const struct {
        const char* name;
        const char* caption;
    } items[] = {{"mnuPlot", "プロット設定"}, {"mnuNodeNo", "節点番号表示"}, {"mnuElementNo", "要素番号表示"},
                 {"mnuDraw", "描画"},         {"mnuDrawGraph1", "グラフ表示"}, {"mnuClear1", "クリア"},
                 {"mnuEnd", "終了"},          {"mnuDrawGraph2", "グラフ表示"}, {"mnuClear2", "クリア"},
                 {"mnuInitial", "元に戻す"},  {"mnuBig", "拡大"},             {"mnuRight", "右に移動"}};
    for (const auto& item : items) {
        QAction* action = picker->findChild<QAction*>(item.name);
        ASSERT_NE(action, nullptr) << item.name;
        EXPECT_EQ(action->text().toStdString(), item.caption) << item.name;
    }
    EXPECT_EQ(picker->Zoom()->title().toStdString(), "ズ－ム");
    EXPECT_EQ(picker->Popup()->objectName(), "mnuPopup");
    EXPECT_FALSE(picker->menuBar()->actions().contains(picker->Popup()->menuAction()));
    EXPECT_TRUE(platform.Messages.empty());

    Data.HistoryMode = "CPMStress";
    // Open overwrites the pointer, so the first graph has to go before the second is loaded.
    delete graph;
    graph = nullptr;
    Open("CPMStress");
    EXPECT_EQ(picker->Mesh().NodeCount, 20) << "the CP section";
}

TEST_F(frmNodeSelectTest, BandsPickEitherWayBordersIncludedClicksNothingAndAccumulate) {
    Open("Temperature");
    // Lower right to upper left around nodes 2, 3, 5, 6 (x 500..1000, y 0..400).
    Drag(1100, -100, 400, 500);
    EXPECT_EQ(Picked(), (std::vector<int>{2, 3, 5, 6}));
    Choose("mnuClear1");
    EXPECT_TRUE(Picked().empty());
    Drag(400, 500, 1100, -100);
    EXPECT_EQ(Picked(), (std::vector<int>{2, 3, 5, 6}));
    Choose("mnuClear2");
    // 4 mm a pixel both ways (R 1600: 2080 x 1920 mm on 520 x 480 pixels),
    // so node 5 lies on a pixel: the band's corner exactly on it picks it.
    picker->resize(520, 480 + picker->menuBar()->height());
    Settle();
    ASSERT_EQ(picker->View()->size(), QSize(520, 480));
    // The left and lower edges lie at -160, hence (500 + 160) / 4 = 165 across and 480 - (400 +
    // 160) / 4 = 340 down.
    ASSERT_EQ(PixelOf(500, 400), QPoint(165, 340));
    // Exact equality matters here: a rounding remainder would put node 5 beside the border instead
    // of on it.
    ASSERT_EQ(Canvas().ToUserX(165), 500);
    ASSERT_EQ(Canvas().ToUserY(340), 400);
    Drag(500, 400, 1100, 900);
    EXPECT_EQ(Picked(), (std::vector<int>{5, 6, 8, 9}));
    Drag(950, 750, 950, 750);  // a click next to node 9
    EXPECT_EQ(Picked(), (std::vector<int>{5, 6, 8, 9}));
    // This band holds node 9 alone, at (1000, 800). Its count rises to 2 instead of switching the
    // pick off, and node 5 keeps its 1.
    Drag(800, 700, 1100, 900);  // node 9 again
    EXPECT_EQ(picker->State().NodePick[9], 2);
    EXPECT_EQ(picker->State().NodePick[5], 1);
}

TEST_F(frmNodeSelectTest, PictureGreyBackgroundGreenDiscsAndTheZoomMenu) {
    // A marker value, compared at the end to show that the picker leaves it alone.
    Data.MeshExtent = 77;  // a mesh window's
    Open("Temperature");
    Drag(400, 300, 600, 500);  // node 5
    ASSERT_EQ(Picked(), (std::vector<int>{5}));
    EXPECT_EQ(At({3, 3}), Rgb(77, 77, 77));
    EXPECT_EQ(At(PixelOf(500, 400)), Rgb(0, 255, 0)) << "a picked node is a green disc";
    // Halfway between nodes 1 and 2 on the bottom edge, well clear of the disc at node 5.
    EXPECT_EQ(At(PixelOf(250, 0)), Rgb(255, 255, 255)) << "outlines white";
    Shot("picker-selection");

    // A deep copy, so that later drawing into the canvas cannot alter the picture compared
    // against.
    const QImage first = Canvas().Image().copy();
    Choose("mnuBig");
    Choose("mnuBig");
    EXPECT_NE(Canvas().Image(), first);
    Choose("mnuInitial");
    EXPECT_EQ(Canvas().Image(), first);
    const double left = Canvas().Scale().Left;
    Choose("mnuRight");
    // One step to the right moves the view by a fifth of R, 1600 / 5 = 320, and leaves the same
    // amount in Data.PanX.
    EXPECT_DOUBLE_EQ(Canvas().Scale().Left - left, 1600.0 / 5);
    EXPECT_DOUBLE_EQ(Data.PanX, 320);
    Choose("mnuInitial");

    Data.ReverseColor = true;
    // The flag is set directly in Data and not through a menu, so the redraw has to be asked for.
    picker->View()->RedrawNow();
    EXPECT_EQ(At({3, 3}), Rgb(77, 77, 77)) << "the background ignores reversed colours";
    EXPECT_EQ(At(PixelOf(250, 0)), Rgb(0, 0, 0)) << "outlines black when reversed";
    EXPECT_EQ(Data.MeshExtent, 77) << "the picker's R is its own";
}

TEST_F(frmNodeSelectTest, ComingBackFromAnotherWindowClearsPicksAndNodeNumbersOnly) {
    Open("Temperature");
    Choose("mnuNodeNo");
    Choose("mnuElementNo");
    Drag(-100, -100, 100, 100);
    ASSERT_EQ(Picked(), (std::vector<int>{1}));

    // The pop-up menu opened and closed: nothing changes.
    picker->Popup()->popup(picker->mapToGlobal(QPoint(50, 50)));
    Settle();
    picker->Popup()->close();
    // The pop-up may have taken the activation, so it is given back to the picker; this must not
    // count as a return from another window.
    picker->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(picker));
    Settle();
    EXPECT_EQ(Picked(), (std::vector<int>{1}));
    EXPECT_TRUE(picker->findChild<QAction*>("mnuNodeNo")->isChecked());

    // Now the activation really goes to another window and back, which drops the picks and the
    // node numbers but leaves the element numbers on.
    graph->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(graph));
    Settle();
    picker->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(picker));
    Settle();
    EXPECT_TRUE(Picked().empty());
    EXPECT_FALSE(picker->findChild<QAction*>("mnuNodeNo")->isChecked());
    EXPECT_TRUE(picker->findChild<QAction*>("mnuElementNo")->isChecked());
}

TEST_F(frmNodeSelectTest, AZeroExtentMeshShowsItsMessageOnce) {
    Open("Temperature");
    ResultMesh flat = picker->Mesh();
    // Index 1 is the x coordinate. With every x at 0 the mesh has no width to scale by.
    for (int n = 1; n <= flat.NodeCount; ++n) flat.NodeCoord(n, 1) = 0;
    picker->close();
    Settle();
    // Built directly, since Open would take the mesh from the results and not the flattened one.
    auto* lone = new frmNodeSelect(*graph, Data, platform, flat);
    lone->show();
    lone->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(lone));
    Settle();
    graph->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(graph));
    lone->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(lone));
    // The return to the window and the resize both give it cause to draw again, yet the message
    // count must stay at one.
    lone->resize(500, 400);
    Settle();
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(platform.Messages[0].Text, "節点のＸ座標の値が不正です");
}

TEST_F(frmNodeSelectTest, HandOverGivesTheSeriesOfThePickedNodesAndClosesThePicker) {
    Open("Temperature");
    // A value unlike the one expected after the hand-over, so the check of 1.3 proves a reset.
    Data.ZoomX = 2.6;
    Drag(-100, 700, 100, 900);    // node 7
    Drag(900, -100, 1100, 100);   // node 3
    Drag(900, 1500, 1100, 1700);  // node 15
    // Node 15 is picked before the clear and not after it, so a leftover would show as a third
    // series.
    Choose("mnuClear1");
    Drag(900, -100, 1100, 100);   // node 3
    Drag(-100, 700, 100, 900);    // node 7
    Choose("mnuNodeNo");
    Choose("mnuElementNo");
    Shot("picker-numbers");
    Choose("mnuDrawGraph1");
    EXPECT_TRUE(picker.isNull()) << "closed";
    EXPECT_EQ(Data.ZoomX, 1.3);
    EXPECT_EQ(Data.ZoomY, 1.2);
    EXPECT_EQ(Data.PanX, 0);
    EXPECT_EQ(Data.PanY, 0);
    const PlotSeries& s = graph->Series();
    ASSERT_EQ(s.PlotNodeCount, 2) << "no series of the cleared picks";
    EXPECT_EQ(s.PlotNode(1), 3);
    EXPECT_EQ(s.PlotNode(2), 7);
    ASSERT_EQ(s.StepCount, 8);
    // Column 1 belongs to node 3 and column 2 to node 7; step 0 is not a result step and stays 0.
    for (int k = 1; k <= 8; ++k) {
        EXPECT_DOUBLE_EQ(s.PlotValue(k, 1), TempOf(3, k)) << k;
        EXPECT_DOUBLE_EQ(s.PlotValue(k, 2), TempOf(7, k)) << k;
    }
    EXPECT_EQ(s.PlotValue(0, 1), 0);
    RecordingCanvas canvas;
    // A copy, so drawing on the recording canvas leaves the window's own axes as they are.
    GraphAxes axes = graph->Axes();
    DrawPlot(canvas, axes, s, Data, GraphLines::DotLine);
    EXPECT_EQ(canvas.Texts("節点  3").size(), 1u);
    EXPECT_TRUE(platform.Messages.empty());
    ::Shot(graph, "graph-after-handover");
}

TEST_F(frmNodeSelectTest, TheDataBlockKeepsItsSelectionAndModel) {
    // Four entries are fewer than the mesh has nodes, so a picker that used this array would have
    // to resize it, and the UBound check would tell.
    Data.NodePick.ReDim(4);
    Data.NodePick(2) = 1;
    Data.FixCondition.ReDim(4);
    Data.FixCondition(3) = 2;
    Data.MeshExtent = 55;
    const int nodes = Data.NodeCount;
    Open("FEMStress");
    // The band covers the whole strip, so there are picks that could be handed over when the
    // picker is ended.
    Drag(-100, -100, 1100, 1700);
    Choose("mnuEnd");
    EXPECT_TRUE(picker.isNull());
    EXPECT_EQ(Data.NodePick(2), 1);
    EXPECT_EQ(Data.NodePick.UBound(), 4);
    EXPECT_EQ(Data.FixCondition(3), 2);
    EXPECT_EQ(Data.MeshExtent, 55);
    EXPECT_EQ(Data.NodeCount, nodes);
    EXPECT_EQ(graph->Series().PlotNodeCount, 0) << "\"終了\" hands nothing over";
}

TEST_F(frmNodeSelectTest, ClosingTheGraphClosesThePicker) {
    Open("Temperature");
    Data.PanX = 10;
    delete graph;
    // Keeps TearDown from deleting the graph again.
    graph = nullptr;
    Settle();
    EXPECT_TRUE(picker.isNull());
    EXPECT_EQ(Data.PanX, 0);
}

}  // namespace
