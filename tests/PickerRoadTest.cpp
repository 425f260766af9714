// The thermal result road through the main window, offscreen: a two-lift
// wall built and analysed the way the windows do it, then "温度分布",
// "材齢と温度の関係", "出力節点設定", a band around each of two nodes,
// "グラフ表示" and "数値をファイルに出力", as a user goes.  Everything shown
// is checked against the ".tmp" file as this test reads it.
#include "ResultRoad.h"
#include "RoadProject.h"

#include "app/HistoryCommands.h"
#include "app/ResultCommands.h"
#include "app/ThermalDeck.h"
#include "app/frmMDImain.h"
#include "platform/testing/QtTestApp.h"
#include "platform/testing/Shots.h"

#include <cmath>
#include <filesystem>

namespace {

using namespace result_road;

class PickerRoad : public RoadTest {
protected:
    static void SetUpTestSuite() { TestApplication(); }
};

TEST_F(PickerRoad, TheContourTheTwoPickedNodesAndTheExportShowTheTmpFile) {
    BuildTwoLiftWall();
    SaveTempData(Data);
    RunThermal();
    const NodalFile tmp = ReadTmpFile(Path(".tmp"));
    ASSERT_EQ(tmp.StepCount, Data.StepCount);
    ASSERT_EQ(tmp.NodeCount, 63);

    frmMDImain main(Data, platform);
    ConnectResultCommands(main);
    ConnectHistoryCommands(main);
    main.show();

    // "温度分布" at the step of day 10, when the wall's core is at its
    // hottest (the step the step window would be given).
    int hot = 0;
    for (const auto& [k, r] : tmp.Record)
        if (std::abs(r.Day - 10) < 1e-9) hot = k;
    ASSERT_GT(hot, 0);
    Data.DisplayStep = hot;
    main.MenuItem("mnuFEMThermalContour")->trigger();
    Settle();
    auto* pic = main.Windows().Find<Pic>("Pic");
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->windowTitle(), "ＦＥＭ温度解析　温度分布 - dam");
    pic->resize(1200, 860);
    Settle();
    const auto [lo, hi] = TemperatureRange(tmp);
    const NodalRecord& record = tmp.Record.at(hot);
    int cells = 0;
    for (int e = 1; e <= pic->View().Mesh.ElementCount; ++e)
        cells += CheckCornerCells(
            *pic, e,
            [&](int n) -> std::optional<double> {
                if (n < 1 || n > static_cast<int>(record.Temp.size())) return std::nullopt;
                return record.Temp[n - 1];
            },
            lo, hi);
    EXPECT_EQ(cells, 4 * 48) << "both lifts stand on day 10";
    Shot(pic, "thermal-contour");
    Trigger(pic, "mnuPicEnd");

    // Two nodes of the first lift, which have a temperature at every step:
    // the slab's core and its top corner, which the wall's heat reaches.
    const int a = NodeAt(2000, 500), b = NodeAt(4000, 1000);
    ASSERT_LT(a, b);
    main.MenuItem("mnuFEMThermalTimeHistory")->trigger();
    Settle();
    auto* graph = main.Windows().Find<frmTimeHistory>("frmTimeHistory");
    ASSERT_NE(graph, nullptr);
    Trigger(graph, "mnuPlotNode");
    auto* picker = graph->findChild<frmNodeSelect*>();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(picker));
    Settle();
    BandAround(picker->View(), 2000, 500);
    BandAround(picker->View(), 4000, 1000);
    ASSERT_EQ(picker->State().PickedCount(), 2);
    // The numbers on, as a user checks which nodes the bands took.
    Trigger(picker, "mnuElementNo");
    Trigger(picker, "mnuNodeNo");
    ASSERT_EQ(picker->State().PickedCount(), 2);
    Shot(picker, "thermal-picker");
    Trigger(picker, "mnuDrawGraph1");

    const PlotSeries& s = graph->Series();
    ASSERT_EQ(s.PlotNodeCount, 2);
    EXPECT_EQ(s.PlotNode(1), a);
    EXPECT_EQ(s.PlotNode(2), b);
    ASSERT_EQ(s.StepCount, tmp.StepCount);
    EXPECT_EQ(s.PlotValue(0, 1), 0.0);
    for (int k = 1; k <= s.StepCount; ++k)
        for (int j : {1, 2}) {
            const NodalRecord& r = tmp.Record.at(k);
            EXPECT_EQ(s.StepDay(k), r.Day) << "step " << k;
            EXPECT_EQ(s.PlotValue(k, j), r.Temp[s.PlotNode(j) - 1]) << "step " << k << " node " << s.PlotNode(j);
        }
    graph->resize(900, 640);
    Settle();
    Shot(graph, "thermal-graph");

    const std::string txt = Data.ProjectBase + "-history.txt";
    platform.AnswerFile(txt);
    Trigger(graph, "mnuFileWrite");
    CheckExport(txt, s, [&](int k, int j) { return tmp.Record.at(k).Temp[(j == 1 ? a : b) - 1]; });
    EXPECT_TRUE(platform.Messages.empty());
}

}  // namespace
