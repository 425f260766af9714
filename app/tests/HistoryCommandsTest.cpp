/*
 * Drives the time-history menu commands through a real main window and checks the data they load,
 * the messages they raise and what becomes of a window already open. The fixture starts from a
 * full set of result files, and a test then removes, replaces or truncates some of them before
 * choosing a menu item. The shared Data carries the project and the chosen word, while the
 * scripted platform supplies queued dialog answers and records messages. Answers must therefore be
 * queued before the call that asks for them, and recorded messages cleared before a later check
 * counts them.
 */
#include "app/HistoryCommands.h"

#include "app/frmMDImain.h"
#include "history/NodePicking.h"
#include "history/frmNodeSelect.h"
#include "platform/MeshView.h"
#include "platform/QImageCanvas.h"
#include "platform/testing/QtTestApp.h"
#include "results/tests/ResultProject.h"

#include <QAction>
#include <QApplication>
#include <QPointer>

#include <vector>

namespace {

using namespace result_files;

class HistoryCommandsTest : public ResultProjectTest {
protected:
    static void SetUpTestSuite() { TestApplication(); }

    void SetUp() override {
        ResultProjectTest::SetUp();
        WriteAll();
        main = std::make_unique<frmMDImain>(Data, platform);
        // The picker hook only counts here, so a test can tell that the graph's menu reached it
        // without a picker window appearing.
        ConnectHistoryCommands(*main, [this](frmTimeHistory&) { ++pickerOpened; });
    }
    void TearDown() override {
        // The main window is destroyed and leftover events are run while Data and platform, which
        // it was built on, still exist.
        main.reset();
        QApplication::processEvents();
    }

    // Events are processed after the trigger so that shows and repaints posted by the command are
    // delivered before the caller checks anything.
    void Choose(const char* item) {
        main->MenuItem(item)->trigger();
        QApplication::processEvents();
    }
    frmTimeHistory* Window() const { return main->Windows().Find<frmTimeHistory>("frmTimeHistory"); }
    void CloseWindow() {
        if (frmTimeHistory* w = Window()) w->close();
        QApplication::processEvents();
        // Outside an event loop, processEvents() does not carry out deferred deletions, so they
        // are sent by hand; otherwise Window() could still find the closed window.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<frmMDImain> main;
    int pickerOpened = 0;
};

TEST_F(HistoryCommandsTest, EachCommandStoresItsWordAndOpensTheWindowWithItsData) {
    const struct {
        const char* item;
        const char* word;
        int stepCount;  // of the file the word reads
    } cases[] = {
        {"mnuFEMThermalTimeHistory", "Temperature", 8},   {"mnuFEMStressTimeHistory", "FEMStress", 8},
        {"mnuFEMTensileStrength", "FEMTensileStrength", 8}, {"mnuFEMStressCrackIndex", "FEMCrackIndex", 8},
        {"mnuCPMStressTimeHistory", "CPMStress", 7},      {"mnuCPMTensileStrength", "CPMTensileStrength", 7},
        {"mnuCPMStressCrackIndex", "CPMCrackIndex", 7},
    };
    // A display word set beforehand, so the check after the loop can prove that the history
    // commands write HistoryMode and leave DisplayMode alone.
    Data.DisplayMode = "FEMThermalColor";
    for (const auto& c : cases) {
        Choose(c.item);
        EXPECT_EQ(Data.HistoryMode, c.word) << c.item;
        frmTimeHistory* window = Window();
        ASSERT_NE(window, nullptr) << c.item;
        EXPECT_TRUE(window->isVisible()) << c.item;
        EXPECT_EQ(window->Loaded().HistoryMode, c.word) << c.item;
        EXPECT_EQ(window->Loaded().StepCount, c.stepCount) << c.item;
        // Closing between cases makes each command build a new window; left open, the next case
        // would test the reload path instead.
        CloseWindow();
        EXPECT_EQ(Window(), nullptr) << c.item;
    }
    EXPECT_EQ(Data.DisplayMode, "FEMThermalColor");
    EXPECT_TRUE(platform.FileDialogs.empty()) << "a project was named";
    EXPECT_TRUE(platform.Messages.empty());
}

TEST_F(HistoryCommandsTest, WithoutAProjectEachCommandOffersItsOwnFiles) {
    // Kept because the loop clears ProjectBase, and the last part needs the real path to answer
    // the dialog.
    const std::string base = Data.ProjectBase;
    for (const HistoryCommand& command : HistoryCommands) {
        Data.ProjectBase.clear();
        // The cancel is queued first, since the file dialog is answered while Choose() is still
        // running.
        platform.CancelFile();
        Choose(command.Item);
        EXPECT_EQ(platform.FileDialogs.back().Filter, command.Filter) << command.Item;
        EXPECT_EQ(platform.FileDialogs.back().Request.Kind, FileDialogKind::Open);
        EXPECT_EQ(Window(), nullptr);
        ASSERT_EQ(platform.Messages.size(), 1u);
        EXPECT_EQ(platform.Messages[0].Text, "ファイルを選んでください。");
        EXPECT_EQ(platform.Messages[0].Title, "ファイルエラ－");
        platform.Messages.clear();
    }
    // The dialog record is not cleared in the loop, so with one dialog per command, index 5 is the
    // sixth command's.
    EXPECT_EQ(platform.FileDialogs[5].Filter, "デ－タ(*.cpm)|*.cpm");
    // The CP tensile strength: a ".cpm" names the project, the window reads ".cst".
    Data.ProjectBase.clear();
    platform.AnswerFile(base + ".cpm");
    Choose("mnuCPMTensileStrength");
    EXPECT_EQ(Data.ProjectBase, base);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->Loaded().StepCount, 7);
    EXPECT_TRUE(Window()->Loaded().Whole);
}

TEST_F(HistoryCommandsTest, AMissingStressFileEndsTheCommandAndALaterCommandReadsAgain) {
    Remove(".fem");
    Choose("mnuFEMStressTimeHistory");
    EXPECT_EQ(platform.OnlyMessage(),
              "ファイルが見つかりません。\rp.fem\r「ＦＥＭ応力解析」→「ＦＥＭ温度応力解析」で作成してください。");
    EXPECT_EQ(platform.Messages[0].Title, "ファイルエラ－");
    EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Exclamation);
    EXPECT_EQ(Window(), nullptr);
    // Window() looks the graph up by name among the main window's windows, while this searches
    // Qt's object tree, so a graph that was built but never opened would be caught too.
    EXPECT_TRUE(main->findChildren<frmTimeHistory*>().isEmpty()) << "nothing left behind";
    // With the files back, the same command has to succeed, which shows that the failed attempt
    // left nothing that blocks a retry.
    WriteAll();
    Choose("mnuFEMStressTimeHistory");
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->Loaded().Whole);
}

TEST_F(HistoryCommandsTest, AMissingFileOrMeshGivesOneMessageAndNoWindow) {
    const struct {
        const char* Missing;
        const char* Item;
        const char* Line;
    } cases[] = {
        {".tmp", "mnuFEMThermalTimeHistory", "「ＦＥＭ温度解析」→「温度解析」で作成してください。"},
        {".dat", "mnuFEMTensileStrength", "「ＦＥＭ温度解析」→「温度解析デ－タの保存」で作成してください。"},
        {".cst", "mnuCPMTensileStrength", "「ＣＰＭ応力解析」→「ＣＰＭ温度応力解析」で作成してください。"},
        {".cm", "mnuCPMStressCrackIndex", "「ＣＰＭ応力解析」→「メッシュ作成」で作成してください。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Item);
        // Restores the file the previous case removed, so that exactly one is missing in each
        // case.
        WriteAll();
        Remove(c.Missing);
        platform.Messages.clear();
        Choose(c.Item);
        // The message has three parts separated by "\r": the fixed sentence, the file name and the
        // menu path that creates it. For ".tmp" the middle part is "p.tmp".
        EXPECT_EQ(platform.OnlyMessage(), std::string("ファイルが見つかりません。\rp") + c.Missing + "\r" + c.Line);
        EXPECT_EQ(platform.Messages[0].Title, "ファイルエラ－");
        EXPECT_EQ(Window(), nullptr);
        EXPECT_TRUE(main->findChildren<frmTimeHistory*>().isEmpty());
    }
}

// The same command again: forward only while the window's file is as it
// was read; written since, it is read again in place, the picked nodes and
// typed axes kept; gone, one message and a caption that says so.
TEST_F(HistoryCommandsTest, TheSameWordReadsItsFileAgainOnlyWhenItChanged) {
    Choose("mnuFEMThermalTimeHistory");
    frmTimeHistory* graph = Window();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->windowTitle().toStdString(), "ＦＥＭ温度解析　材齢と温度の関係 - p");
    graph->ShowSeries(SeriesOfNodes(graph->Loaded(), {3, 7}));
    QApplication::processEvents();
    // Counted after the pending events have run, so a repaint still owed to ShowSeries() is not
    // mistaken for one caused by the next command.
    const int drawings = graph->Drawings();
    Choose("mnuFEMThermalTimeHistory");
    EXPECT_EQ(Window(), graph);
    EXPECT_EQ(graph->Drawings(), drawings) << "not drawn again";
    EXPECT_TRUE(platform.Messages.empty());

    // A typed Y axis, then a new run's temperatures put in the file's place.
    for (const char* answer : {"0", "80", "10"}) platform.AnswerInput(answer);
    // Takes the three queued answers in order; the second, 80, is the maximum checked further
    // down.
    graph->mnuYaxis_Click();
    // Five degrees above the fixture's own temperatures, so a value from the new run cannot be
    // confused with one from the old.
    auto warmer = [](int n, int k) { return TempOf(n, k) + 5; };
    ReplaceFile(".tmp", TemperatureFile(TwoLifts(), warmer));
    Choose("mnuFEMThermalTimeHistory");
    ASSERT_EQ(Window(), graph);
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    const PlotSeries& s = graph->Series();
    ASSERT_EQ(s.PlotNodeCount, 2);
    EXPECT_EQ(s.PlotNode(1), 3);
    EXPECT_EQ(s.PlotNode(2), 7);
    // PlotValue takes the step and then the position among the plotted nodes, whereas TempOf takes
    // the node and then the step. Position 2 holds node 7, so (6, 2) must equal TempOf(7, 6) + 5.
    EXPECT_EQ(s.PlotValue(6, 2), warmer(7, 6)) << "the new run at the same nodes";
    EXPECT_EQ(graph->Axes().AxisYManual, 1);
    EXPECT_EQ(graph->Axes().AxisYMax, 80);
    EXPECT_GT(graph->Drawings(), drawings);

    // Gone: the missing-file message once, the graph on the earlier run.
    Remove(".tmp");
    Choose("mnuFEMThermalTimeHistory");
    EXPECT_EQ(platform.OnlyMessage(),
              "ファイルが見つかりません。\rp.tmp\r「ＦＥＭ温度解析」→「温度解析」で作成してください。");
    ASSERT_EQ(Window(), graph);
    EXPECT_TRUE(graph->ShowsEarlierRun());
    EXPECT_EQ(graph->windowTitle().toStdString(), "ＦＥＭ温度解析　材齢と温度の関係 - p（前回の計算結果）");
    // The file is gone, so this value can only come from what the window already held: the warmer
    // run.
    EXPECT_EQ(graph->Series().PlotValue(6, 2), warmer(7, 6));

    platform.Messages.clear();
    WriteAll();
    Choose("mnuFEMThermalTimeHistory");
    EXPECT_TRUE(platform.Messages.empty());
    EXPECT_FALSE(graph->ShowsEarlierRun());
    // WriteAll() put the original temperatures back, so the extra 5 must have disappeared after
    // the reload.
    EXPECT_EQ(graph->Series().PlotValue(6, 2), TempOf(7, 6));
    graph->findChild<QAction*>("mnuPlotNode")->trigger();
    EXPECT_EQ(pickerOpened, 1) << "the window's picker hook is the one given";
}

TEST_F(HistoryCommandsTest, AnotherWordOnTheSameMeshShowsItsQuantityAtTheSameNodes) {
    Choose("mnuFEMThermalTimeHistory");
    frmTimeHistory* graph = Window();
    ASSERT_NE(graph, nullptr);
    graph->setGeometry(140, 80, 640, 480);
    Settle();
    // Read after Settle(), so that it is the position actually given to the window, which may
    // differ from the one requested.
    const QRect placed = graph->geometry();
    ResultMesh mesh;
    ASSERT_TRUE(LoadResultMesh(mesh, MeshSource::ThermalDeck, Data, platform));
    // Picks are indexed by node number from 1, hence the extra element; entry 0 stays unused.
    std::vector<int> picks(mesh.NodeCount + 1, 0);
    picks[3] = picks[12] = 1;
    graph->ShowSeries(PickedSeries(graph->Loaded(), mesh, picks));
    ASSERT_EQ(graph->Series().PlotNodeCount, 2);
    // Plot positions follow ascending node number: node 3 is position 1 and node 12 is position 2.
    EXPECT_EQ(graph->Series().PlotValue(4, 1), TempOf(3, 4));
    // A manual axis typed for temperatures; the change of word below must discard it, unlike a
    // reload of the same word, which keeps it.
    platform.AnswerInput("-5");
    platform.AnswerInput("60");
    platform.AnswerInput("5");
    graph->mnuYaxis_Click();
    ASSERT_EQ(graph->Axes().AxisYManual, 1);
    // The picker stays open on the same mesh with its pick.
    frmNodeSelect* picker = frmNodeSelect::Open(*graph, Data, platform);
    ASSERT_NE(picker, nullptr);
    // A QPointer turns null when its object is destroyed, so the check at the end can tell a
    // surviving picker from a deleted one without touching freed memory.
    QPointer<frmNodeSelect> kept = picker;

    Choose("mnuFEMStressCrackIndex");
    ASSERT_EQ(Window(), graph);
    EXPECT_EQ(graph->Loaded().HistoryMode, "FEMCrackIndex");
    EXPECT_EQ(graph->geometry(), placed);
    const PlotSeries& s = graph->Series();
    ASSERT_EQ(s.PlotNodeCount, 2);
    EXPECT_EQ(s.PlotNode(1), 3);
    EXPECT_EQ(s.PlotNode(2), 12);
    ASSERT_EQ(s.StepCount, 8);
    // All eight steps are compared, since a graph that kept its temperatures or mixed the two
    // quantities could still match at a single step.
    for (int j = 1; j <= 8; ++j) EXPECT_NEAR(s.PlotValue(j, 1), CrackOf(3, j), 1e-9) << j;
    EXPECT_NEAR(s.PlotValue(8, 2), CrackOf(12, 8), 1e-9);
    EXPECT_EQ(graph->Axes().AxisYManual, 0) << "automatic axes, as a new window has";
    EXPECT_EQ(graph->Axes().AxisYTitle, "ひび割れ指数");
    EXPECT_GT(graph->Drawings(), 0);
    EXPECT_TRUE(kept) << "the picker shows the same mesh";
    EXPECT_TRUE(platform.Messages.empty());
}

TEST_F(HistoryCommandsTest, AnotherMeshStartsThePickerAnewAndEachMeshKeepsItsNodes) {
    Choose("mnuFEMStressTimeHistory");
    frmTimeHistory* graph = Window();
    ASSERT_NE(graph, nullptr);
    ResultMesh mesh;
    ASSERT_TRUE(LoadResultMesh(mesh, MeshSource::ThermalDeck, Data, platform));
    std::vector<int> picks(mesh.NodeCount + 1, 0);
    picks[5] = 1;
    graph->ShowSeries(PickedSeries(graph->Loaded(), mesh, picks));
    QPointer<frmNodeSelect> picker = frmNodeSelect::Open(*graph, Data, platform);
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->Mesh().Path, Path(".dat"));

    Choose("mnuCPMStressCrackIndex");
    ASSERT_EQ(Window(), graph);
    EXPECT_EQ(graph->Loaded().HistoryMode, "CPMCrackIndex");
    EXPECT_EQ(graph->Loaded().StepCount, 7);
    EXPECT_FALSE(picker) << "the FEM mesh's picker is gone";
    // Node 5 of the thermal mesh means nothing on the section, so the pick must not carry over.
    EXPECT_EQ(graph->Series().PlotNodeCount, 0);
    EXPECT_EQ(platform.OnlyMessage(), frmTimeHistory::NoNodesNotice) << "said once";
    platform.Messages.clear();
    const QImage& image = graph->View()->Canvas().Image();
    // Samples every third pixel both ways and stops at the first that is not black; the mask drops
    // the alpha byte, so opaque black (0xFF000000) counts as 0.
    bool black = true;
    for (int y = 0; y < image.height() && black; y += 3)
        for (int x = 0; x < image.width() && black; x += 3) black = (image.pixel(x, y) & 0xFFFFFF) == 0;
    EXPECT_TRUE(black) << "black until nodes are picked";
    // A new picker reads the section.
    picker = frmNodeSelect::Open(*graph, Data, platform);
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->Mesh().Path, Path(".cm"));
    EXPECT_TRUE(platform.Messages.empty());

    // Each kind of mesh keeps the nodes picked on it: back on the FEM
    // histories the graph shows node 5 again, and back on the CP ones the
    // section's node, without a word.
    std::vector<int> sectionPicks(picker->Mesh().NodeCount + 1, 0);
    // Node 2 here and node 5 on the FEM mesh differ on purpose, so the switches below show which
    // mesh's pick came back.
    sectionPicks[2] = 1;
    graph->ShowSeries(PickedSeries(graph->Loaded(), picker->Mesh(), sectionPicks));
    ASSERT_EQ(graph->Series().PlotNodeCount, 1);
    Choose("mnuFEMStressTimeHistory");
    ASSERT_EQ(Window(), graph);
    ASSERT_EQ(graph->Series().PlotNodeCount, 1);
    EXPECT_EQ(graph->Series().PlotNode(1), 5);
    Choose("mnuCPMStressCrackIndex");
    ASSERT_EQ(graph->Series().PlotNodeCount, 1);
    EXPECT_EQ(graph->Series().PlotNode(1), 2);
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
}

TEST_F(HistoryCommandsTest, AReloadThatFailsLeavesTheWindowAsItWas) {
    Choose("mnuFEMThermalTimeHistory");
    frmTimeHistory* graph = Window();
    ASSERT_NE(graph, nullptr);
    // The open graph shows temperatures, so both failures below come from a command for another
    // word and must not disturb it.
    Remove(".cst");
    Choose("mnuCPMStressTimeHistory");
    EXPECT_EQ(platform.OnlyMessage(),
              "ファイルが見つかりません。\rp.cst\r「ＣＰＭ応力解析」→「ＣＰＭ温度応力解析」で作成してください。");
    platform.Messages.clear();
    // A ".fem" cut short: its reader's one message.
    const std::string fem = AllFiles().at(".fem");
    // Half the text leaves a file that opens but ends too early, a different failure from the
    // missing file above.
    Write(".fem", fem.substr(0, fem.size() / 2));
    Choose("mnuFEMStressTimeHistory");
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(Window(), graph);
    // What the window holds is checked, since a failed load must not replace the temperatures with
    // partly read stresses.
    EXPECT_EQ(graph->Loaded().HistoryMode, "Temperature");
    EXPECT_TRUE(graph->Loaded().Whole);
}

}  // namespace
