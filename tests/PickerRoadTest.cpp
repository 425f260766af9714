// The thermal result road through the main window, offscreen: a two-lift
// wall built and analysed the way the windows do it, then "材齢と温度の関係",
// "出力節点設定", a band around each of two nodes, "グラフ表示" and
// "数値をファイルに出力", as a user goes.
#include "RoadProject.h"

#include "app/HistoryCommands.h"
#include "app/ThermalDeck.h"
#include "app/frmMDImain.h"
#include "history/frmNodeSelect.h"
#include "history/frmTimeHistory.h"
#include "platform/MeshView.h"
#include "platform/testing/QtTestApp.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

namespace {

void Settle() {
    for (int i = 0; i < 4; ++i) QApplication::processEvents();
}

void Trigger(QWidget* window, const char* name) {
    QAction* action = window->findChild<QAction*>(name);
    ASSERT_NE(action, nullptr) << name;
    action->trigger();
    Settle();
}

// A band of twelve pixels around the node.
void BandAround(frmNodeSelect* picker, double x, double y) {
    MeshView* view = picker->View();
    QImageCanvas& c = view->Canvas();
    const QPoint at(static_cast<int>(c.ToPixelX(x)), static_cast<int>(c.ToPixelY(y)));
    const QPoint from = at + QPoint(6, 6), to = at - QPoint(6, 6);
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, to, view->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::LeftButton, {}, to);
    Settle();
}

class PickerRoad : public RoadTest {
protected:
    static void SetUpTestSuite() { TestApplication(); }
};

TEST_F(PickerRoad, TwoPickedNodesGiveTheirTemperaturesInTheGraphAndTheExport) {
    BuildTwoLiftWall();
    SaveTempData(Data);
    const TemperatureHistory history = RunThermal();
    ASSERT_FALSE(history.Step.empty());
    // Two nodes of the first lift: they have a temperature at every step.
    const int a = 1, b = 5;
    const double ax = Data.NodeX(a), ay = Data.NodeY(a), bx = Data.NodeX(b), by = Data.NodeY(b);

    frmMDImain main(Data, platform);
    ConnectHistoryCommands(main);
    main.show();
    main.MenuItem("mnuFEMThermalTimeHistory")->trigger();
    Settle();
    auto* graph = main.Windows().Find<frmTimeHistory>("frmTimeHistory");
    ASSERT_NE(graph, nullptr);
    Trigger(graph, "mnuPlotNode");
    auto* picker = graph->findChild<frmNodeSelect*>();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(picker));
    Settle();
    BandAround(picker, ax, ay);
    BandAround(picker, bx, by);
    ASSERT_EQ(picker->State().PickedCount(), 2);
    Trigger(picker, "mnuDrawGraph1");

    const PlotSeries& s = graph->Series();
    ASSERT_EQ(s.PlotNodeCount, 2);
    EXPECT_EQ(s.PlotNode(1), a);
    EXPECT_EQ(s.PlotNode(2), b);
    for (std::size_t i = 0; i < history.Step.size(); ++i) {
        const int k = history.Step[i];
        // ".tmp" keeps four significant figures.
        for (int j : {1, 2}) {
            const double t = history.Temp[i][static_cast<std::size_t>(s.PlotNode(j) - 1)];
            EXPECT_NEAR(s.PlotValue(k, j), t, 5e-4 * std::abs(t) + 1e-9) << "step " << k << " node " << s.PlotNode(j);
        }
    }
    const std::filesystem::path shots = "/work/shots/picker";
    std::filesystem::create_directories(shots);
    graph->grab().save(QString::fromStdString((shots / "road-graph.png").string()));

    const std::string txt = Data.ProjectBase + "-history.txt";
    platform.AnswerFile(txt);
    Trigger(graph, "mnuFileWrite");
    std::ifstream in(txt);
    ASSERT_TRUE(in.good());
    std::string line;
    std::getline(in, line);  // the header
    int lines = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        int step = 0;
        double day = 0, va = 0, vb = 0;
        fields >> step >> day >> va >> vb;
        ASSERT_GE(step, 1);
        char expected[32];
        std::snprintf(expected, sizeof expected, "%.2f", s.PlotValue(step, 1));
        EXPECT_NE(line.find(expected), std::string::npos) << line;
        EXPECT_NEAR(vb, s.PlotValue(step, 2), 0.005 + 1e-9) << line;
        ++lines;
    }
    EXPECT_EQ(lines, s.StepCount);
    EXPECT_TRUE(platform.Messages.empty());
}

}  // namespace
