// The seven commands that open the mesh window, through the main menu.
#include "app/CPCommands.h"
#include "app/ModelCommands.h"
#include "app/ScheduleCommands.h"
#include "app/ThermalCommands.h"
#include "app/frmMDImain.h"
#include "editor/frmBoundary.h"
#include "editor/tests/EditorTestSupport.h"
#include "platform/testing/HeldInput.h"
#include "platform/testing/MessageShots.h"
#include "platform/testing/QtTestApp.h"
#include "platform/testing/ScriptedPlatform.h"
#include "project/DeckReaders.h"
#include "project/tests/ThermalDeckText.h"
#include "stress/MaterialInput.h"
#include "stress/StressDeck.h"

#include <QAction>
#include <QApplication>

#include <fstream>
#include <memory>

namespace {

class ModelCommandsTest : public EditorTest {
protected:
    static void SetUpTestSuite() { TestApplication(); }

    void SetUp() override {
        EditorTest::SetUp();
        Data.AppPath = dir_.string();
        main = std::make_unique<frmMDImain>(Data, platform);
        ConnectModelCommands(*main);
        Data.WorkFlow.AfterFileOpen();
    }
    void TearDown() override {
        main.reset();
        Release();
    }
    static void Release() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void Choose(const char* item) {
        main->MenuItem(item)->trigger();
        QApplication::processEvents();
    }
    frmBoundary* MeshWindow() const { return main->Windows().Find<frmBoundary>("frmBoundary"); }
    std::string OpenMode() const { return MeshWindow() ? std::string(MeshWindow()->Mode().Word) : ""; }

    // The two-block mesh, as the block-mesh chain leaves it in ".wme".
    void Project() { Mesh({{0, 0, 5400, 3600, 3, 2}, {5400, 0, 9000, 3600, 2, 2}}); }
    // A saved thermal deck of two lifts.
    void Deck() {
        std::ofstream(Data.ProjectBase + ".dat", std::ios::binary) << deck_text::Deck(2);
        std::ofstream(Data.ProjectBase + ".stp", std::ios::binary) << deck_text::Schedule(2, 8);
    }

    // A section of one lift cut out of it: one element, two CP steps.
    void Section() {
        std::ofstream(Data.ProjectBase + ".cm", std::ios::binary)
            << "    1    2\r\n    2\r\n    4    1\r\n"
               "         1       0.0       0.0\r\n         2     500.0       0.0\r\n"
               "         3     500.0     400.0\r\n         4       0.0     400.0\r\n"
               "         1         1         2         3         4         1\r\n";
        std::ofstream(Data.ProjectBase + ".csp", std::ios::binary)
            << "    2\r\n    0       0.0  2024   4   1   0\r\n    1      24.0  2024   4   2   0\r\n"
               "    2      48.0  2024   4   3   0\r\n";
    }
    // The program's windows open besides the main window.
    int OtherWindows() const {
        int open = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) open += w != main.get() && w->isVisible();
        return open;
    }
    // Every window of the program closed, as a user closes them.
    // What the windows hold goes with them, as "はい" to each question.
    void CloseWindows() {
        DropHeldInput(main->Windows());
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != main.get() && w->isVisible()) w->close();
        Release();
    }

    ScriptedPlatform platform;
    std::unique_ptr<frmMDImain> main;
};

// Each thermal command reads the merged mesh, sizes its arrays and opens
// the window in its mode.
TEST_F(ModelCommandsTest, ThermalCommandsOpenTheirModeOnTheMergedMesh) {
    struct Case {
        const char* item;
        const char* mode;
    } cases[] = {{"mnuInitialTemp", "InitialTemp"}, {"mnuLift", "Lift"}, {"mnuMaterial", "ThermalMaterial"}};
    Project();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Data.NodeCount = Data.ElementCount = 0;
        Choose(c.item);
        EXPECT_TRUE(platform.Messages.empty());
        EXPECT_EQ(OpenMode(), c.mode);
        EXPECT_EQ(Data.InputMode, c.mode);
        EXPECT_EQ(Data.MeshFile, Data.ProjectBase + ".wme");
        EXPECT_EQ(Data.NodeCount, 18);
        EXPECT_EQ(Data.ElementCount, 10);
        MeshWindow()->close();
        Release();
    }
    EXPECT_EQ(Data.ElementMaterial.UBound(1), 10);
    EXPECT_EQ(Data.ElementHeatGen.UBound(1), 10);
    EXPECT_EQ(Data.NodeInitialTemp.UBound(1), 18);
    EXPECT_EQ(Data.NodeTempFixed.UBound(1), 18);
}

// A command that finds the window open in its own mode brings it forward
// and changes nothing; one for another mode asks to finish first.
TEST_F(ModelCommandsTest, AnOpenWindowKeepsItsModeAndInput) {
    Project();
    Choose("mnuInitialTemp");
    frmBoundary* window = MeshWindow();
    ASSERT_NE(window, nullptr);
    Data.NodeInitialTemp(3) = 21.5;
    Data.NodePick(3) = 1;
    std::filesystem::remove(Data.ProjectBase + ".wme");  // not read again
    Choose("mnuInitialTemp");
    EXPECT_EQ(MeshWindow(), window);
    EXPECT_TRUE(platform.Messages.empty());
    EXPECT_EQ(Data.NodeInitialTemp(3), 21.5);
    EXPECT_EQ(Data.NodePick(3), 1);

    for (const char* other : {"mnuLift", "mnuFEMMesh", "mnuFEMFixCondition"}) {
        SCOPED_TRACE(other);
        platform.Messages.clear();
        Choose(other);
        EXPECT_EQ(platform.OnlyMessage(),
                  "メッシュの画面は「初期温度・温度固定境界の設定」の入力中です。\r入力を「終了」で終えてから、選び直してください。");
        EXPECT_EQ(MeshWindow(), window);
        EXPECT_EQ(Data.InputMode, "InitialTemp");
        EXPECT_EQ(Data.NodeInitialTemp(3), 21.5);
    }
    EXPECT_TRUE(platform.FileDialogs.empty());
}

// A cancelled project check and a mesh that cannot be read open nothing and
// clear nothing.
TEST_F(ModelCommandsTest, CancelledCheckOrUnreadableMeshChangesNothing) {
    Project();
    Data.ElementMaterial(4, 1) = 2.7;
    Data.ProjectBase.clear();
    platform.CancelFile();
    Choose("mnuMaterial");
    ASSERT_EQ(platform.FileDialogs.size(), 1u);
    EXPECT_EQ(platform.FileDialogs[0].Filter, "デ－タ(*.dat)|*.dat");
    EXPECT_EQ(platform.OnlyMessage(), "ファイルを選んでください。");
    EXPECT_EQ(MeshWindow(), nullptr);
    EXPECT_EQ(Data.ElementMaterial(4, 1), 2.7);

    platform.Messages.clear();
    platform.AnswerFile((dir_ / "other.dat").string());
    Choose("mnuInitialTemp");
    EXPECT_EQ(platform.OnlyMessage(), "Error Number =  53\rFile not found\rother.wme");
    EXPECT_EQ(MeshWindow(), nullptr);
}

// "メッシュ読み込み" shows the model of the thermal deck and enables the
// supports; the supports close the display and enable the materials, whose
// command clears the stress materials and restarts the table numbering.
TEST_F(ModelCommandsTest, FemCommandsSwitchTheirSuccessors) {
    Data.WorkFlow.AfterStartUp();
    Choose("mnuFEMMesh");
    EXPECT_EQ(MeshWindow(), nullptr) << "no deck";
    EXPECT_FALSE(Data.WorkFlow.IsEnabled(WorkFlowItem::mnuFEMFixCondition));
    ASSERT_FALSE(platform.Messages.empty());

    platform.Messages.clear();
    Deck();
    Data.DofPerNode = 1;
    Choose("mnuFEMMesh");
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    EXPECT_EQ(OpenMode(), "Show");
    EXPECT_EQ(Data.DofPerNode, 2);
    EXPECT_EQ(Data.NodeCount, deck_text::StageNodes(2));
    EXPECT_EQ(Data.ManualInputTable.UBound(1), Data.MaxStep);
    EXPECT_TRUE(Data.WorkFlow.IsEnabled(WorkFlowItem::mnuFEMFixCondition));
    EXPECT_FALSE(Data.WorkFlow.IsEnabled(WorkFlowItem::mnuFEMMaterial));
    frmBoundary* shown = MeshWindow();
    Choose("mnuFEMMesh");
    EXPECT_EQ(MeshWindow(), shown) << "brought forward";

    Choose("mnuFEMFixCondition");
    EXPECT_EQ(OpenMode(), "Fix");
    EXPECT_EQ(MeshWindow()->windowTitle(), "固定条件の設定");
    EXPECT_TRUE(Data.WorkFlow.IsEnabled(WorkFlowItem::mnuFEMMaterial));
    MeshWindow()->findChild<QAction*>("MeshEnd")->trigger();
    Release();
    EXPECT_EQ(MeshWindow(), nullptr);

    Data.ElementMaterial(2, 1) = 30;
    Data.ManualPatternNo = 4;
    Choose("mnuFEMMaterial");
    EXPECT_EQ(OpenMode(), "StressMaterial");
    EXPECT_EQ(Data.ElementMaterial(2, 1), 0);
    EXPECT_EQ(Data.ManualPatternNo, 1);
    EXPECT_TRUE(Data.WorkFlow.IsEnabled(WorkFlowItem::mnuSaveStressDat));
    EXPECT_TRUE(platform.Messages.empty());
}

// "拘束条件" and "材料の強度特性" wait for "メッシュ読み込み": on the thermal
// mesh of the project (or none) each says so in one message and opens
// nothing, so no support is entered that the mesh reading would drop.  Read
// again, the mesh drops what was entered on it with a word; so does
// "材料の強度特性" for the materials it enters afresh.
TEST_F(ModelCommandsTest, StressInputWaitsForTheMeshAndIsNeverDroppedWithoutAWord) {
    Project();
    Deck();
    const char* const noMesh =
        "このプロジェクトの温度解析デ－タからメッシュが読み込まれていません。\r「メッシュ読み込み」からやりなおしてください。";
    for (const char* item : {"mnuFEMFixCondition", "mnuFEMMaterial"}) {
        SCOPED_TRACE(item);
        platform.Messages.clear();
        Choose(item);
        EXPECT_EQ(platform.OnlyMessage(), noMesh);
        EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Exclamation);
        EXPECT_EQ(MeshWindow(), nullptr);
        // The thermal mesh of the project is not the stress model either.
        Choose("mnuInitialTemp");
        MeshWindow()->findChild<QAction*>("MeshEnd")->trigger();
        Release();
        platform.Messages.clear();
        Choose(item);
        EXPECT_EQ(platform.OnlyMessage(), noMesh);
        EXPECT_EQ(MeshWindow(), nullptr);
    }

    platform.Messages.clear();
    Choose("mnuFEMMesh");
    Choose("mnuFEMFixCondition");
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    ASSERT_EQ(OpenMode(), "Fix");
    Data.NodeInBand(1) = 1;
    ApplySupport(Data, 3);
    MeshWindow()->findChild<QAction*>("MeshEnd")->trigger();
    Release();
    ASSERT_EQ(Data.FixNodeCount, 1);
    // Nothing entered yet: the materials start without a word.
    Choose("mnuFEMMaterial");
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    ASSERT_EQ(OpenMode(), "StressMaterial");
    Data.MaterialCode(2) = -1;
    MeshWindow()->findChild<QAction*>("MeshEnd")->trigger();
    Release();
    // Never saved: asked first; "いいえ" keeps them and does nothing.
    platform.AnswerQuestion(false);
    Choose("mnuFEMMaterial");
    ASSERT_EQ(platform.Questions.size(), 1u);
    EXPECT_EQ(platform.Questions[0].Text, StressMaterialsDropQuestion);
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    EXPECT_EQ(MeshWindow(), nullptr);
    EXPECT_EQ(Data.MaterialCode(2), -1);
    // Saved, they are told to be gone once they are.
    Data.SavedStressInput = StressInputSignature(Data);
    Data.SavedStressMaterials = StressInputSignature(Data, false);
    Choose("mnuFEMMaterial");
    EXPECT_EQ(platform.OnlyMessage(), StressMaterialsClearedMessage);
    EXPECT_EQ(platform.Questions.size(), 1u);
    MeshWindow()->findChild<QAction*>("MeshEnd")->trigger();
    Release();

    platform.Messages.clear();
    Choose("mnuFEMMesh");
    EXPECT_EQ(platform.OnlyMessage(), StressInputClearedMessage);
    EXPECT_EQ(OpenMode(), "Show");
    platform.Messages.clear();
    Choose("mnuFEMMesh");  // brought forward, nothing read
    MeshWindow()->close();
    Release();
    Choose("mnuFEMMesh");
    EXPECT_TRUE(platform.Messages.empty()) << "nothing entered since: " << platform.MessageTexts().front();
}

// The thermal commands read the merged mesh over the model the supports
// were given on: nothing of the stress input is dropped, so nothing is
// asked.  The model of the deck is set aside with the supports and comes
// back, as it was, when the stress input goes on ("拘束条件").  Only the
// thermal deck saved anew drops it, asking first.
TEST_F(ModelCommandsTest, ThermalCommandsSetTheUnsavedSupportsAsideAndTheyComeBack) {
    Project();
    Deck();
    ConnectScheduleCommands(*main);
    ConnectThermalCommands(*main);
    const struct {
        const char* item;
        const char* mode;  // of the mesh window it opens; none: another window, or none on this project
    } commands[] = {{"mnuInitialTemp", "InitialTemp"}, {"mnuLift", "Lift"}, {"mnuMaterial", "ThermalMaterial"},
                    {"mnuStep", nullptr},          {"mnuThermalConductivity", nullptr}};
    Choose("mnuFEMMesh");
    Choose("mnuFEMFixCondition");
    Data.NodeInBand(1) = 1;
    ApplySupport(Data, 3);
    MeshWindow()->findChild<QAction*>("MeshEnd")->trigger();
    Release();
    const std::uint64_t held = StressInputSignature(Data);
    ASSERT_NE(held, Data.SavedStressInput) << "never saved";
    for (const auto& c : commands) {
        SCOPED_TRACE(c.item);
        CloseWindows();
        platform.Questions.clear();
        Choose(c.item);
        EXPECT_TRUE(platform.Questions.empty()) << platform.Questions.front().Text;
        EXPECT_FALSE(ModelFromProjectDeck(Data)) << "the thermal mesh in memory";
        if (c.mode) {
            EXPECT_EQ(OpenMode(), c.mode);
        }
        EXPECT_TRUE(HoldsUnsavedStressInput(Data)) << "set aside, still to be saved";
        CloseWindows();
        platform.Messages.clear();
        Choose("mnuFEMFixCondition");
        EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
        EXPECT_EQ(OpenMode(), "Fix");
        EXPECT_TRUE(ModelFromProjectDeck(Data)) << "the stress model back";
        EXPECT_EQ(StressInputSignature(Data), held) << "with its supports";
        EXPECT_EQ(Data.FixCondition(1), 3) << "picked again";
    }

    // The thermal deck saved anew: the supports go, once the user agrees.
    CloseWindows();
    const std::string deck = File(".dat");
    platform.Questions.clear();
    platform.AnswerQuestion(false);
    Choose("mnuSaveTempDat");
    ASSERT_EQ(platform.Questions.size(), 1u);
    EXPECT_EQ(platform.Questions[0].Text, StressInputDropQuestion("ＦＥＭ温度解析の「温度解析デ－タの保存」"));
    EXPECT_EQ(File(".dat"), deck);
    EXPECT_EQ(StressInputSignature(Data), held);
}

// The CP commands read the deck or the section into memory in place of the
// model the FEM stress input was entered on.  While the mesh window holds
// that input they wait; input finished and not written by "応力解析デ－タの
// 保存" is set aside with its model, without a word, and comes back when the
// stress input goes on.  While the CP strength window holds strengths not
// yet written, the commands that would clear them wait for it too.
TEST_F(ModelCommandsTest, CpCommandsSetTheUnsavedStressInputAsideAndItComesBack) {
    Project();
    Deck();
    Section();
    ConnectCPCommands(*main);
    const struct {
        const char* item;
        const char* window;  // what it opens
    } commands[] = {{"mnuCPMMesh", "frmBoundary"}, {"mnuCPMMaterial", "frmCPM"}, {"mnuCPMFixCondition", "frmRNRM"}};
    for (const auto& c : commands) {
        SCOPED_TRACE(c.item);
        CloseWindows();
        // Supports given on the stress mesh, the window still open.
        Choose("mnuFEMMesh");
        Choose("mnuFEMFixCondition");
        ASSERT_EQ(OpenMode(), "Fix");
        Data.NodeInBand(1) = 1;
        ApplySupport(Data, 3);
        platform.Messages.clear();
        Choose(c.item);
        EXPECT_EQ(platform.OnlyMessage(), std::string("メッシュの画面は「") + MeshWindow()->Mode().Caption +
                                              "」の入力中です。\r入力を「終了」で終えてから、選び直してください。");
        EXPECT_EQ(OpenMode(), "Fix") << "the input waits";
        EXPECT_EQ(Data.FixCondition(1), 3);

        // Finished, not saved: the command asks nothing and opens its window.
        MeshWindow()->findChild<QAction*>("MeshEnd")->trigger();
        Release();
        ASSERT_EQ(Data.FixNode(1), 1);
        platform.Messages.clear();
        platform.Questions.clear();
        const std::uint64_t held = StressInputSignature(Data);
        Choose(c.item);
        EXPECT_TRUE(platform.Questions.empty()) << platform.Questions.front().Text;
        EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
        EXPECT_TRUE(main->Windows().IsOpen(c.window));
        EXPECT_EQ(StressInputSignature(Data) == held, false) << "another model, or the deck's read anew";
        EXPECT_TRUE(HoldsUnsavedStressInput(Data)) << "set aside, still to be saved";
        // The stress input goes on: the model comes back with its supports.
        CloseWindows();
        Choose("mnuFEMFixCondition");
        EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
        EXPECT_TRUE(ModelFromProjectDeck(Data));
        EXPECT_EQ(StressInputSignature(Data), held);
        // Read again, the mesh starts them afresh once the user agrees.
        CloseWindows();
        platform.AnswerQuestion(true);
        Choose("mnuFEMMesh");
        EXPECT_EQ(platform.Questions.size(), 1u);
        EXPECT_EQ(Data.FixNode(1), 0);
        EXPECT_FALSE(HoldsUnsavedStressInput(Data));
    }

    // Stress materials as "応力解析デ－タの保存" leaves them: saved, so nothing is told.
    CloseWindows();
    Choose("mnuFEMMesh");
    Choose("mnuFEMMaterial");
    Data.MaterialCode(2) = -1;
    MeshWindow()->findChild<QAction*>("MeshEnd")->trigger();
    Release();
    Data.SavedStressInput = StressInputSignature(Data);
    platform.Messages.clear();
    Choose("mnuCPMMaterial");
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    EXPECT_TRUE(main->Windows().IsOpen("frmCPM"));

    // Strengths typed in the open CP strength window stay: the commands that
    // would clear them wait for its "終了", and its own command only brings
    // it forward.
    Data.ElementMaterial(1, 1) = 24;
    for (const char* item : {"mnuCPMFixCondition", "mnuCPMMesh", "mnuFEMMesh"}) {
        SCOPED_TRACE(item);
        platform.Messages.clear();
        Choose(item);
        EXPECT_EQ(platform.OnlyMessage(),
                  "「強度設定」の画面が開いています。\r強度の入力を「終了」で終えてから、選び直してください。");
        EXPECT_EQ(Data.ElementMaterial(1, 1), 24);
    }
    EXPECT_FALSE(main->Windows().IsOpen("frmRNRM"));
    EXPECT_EQ(MeshWindow(), nullptr);
    platform.Messages.clear();
    Choose("mnuCPMMaterial");
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    EXPECT_EQ(Data.ElementMaterial(1, 1), 24);

    // The mesh window only showing the stress mesh closes: the model in
    // memory is the section's now.  (Reading the mesh again drops the stress
    // materials saved and set aside, and says so.)
    CloseWindows();
    Choose("mnuFEMMesh");
    ASSERT_EQ(OpenMode(), "Show");
    EXPECT_EQ(platform.OnlyMessage(), StressInputClearedMessage);
    platform.Messages.clear();
    Choose("mnuCPMFixCondition");
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    EXPECT_TRUE(main->Windows().IsOpen("frmRNRM"));
    EXPECT_EQ(MeshWindow(), nullptr);
}

// "メッシュ作成" of the CP method: no deck opens nothing and switches no CP
// item; the deck opens the window in "CPMMesh" without block outlines and
// leaves the CP items up to the strengths enabled, those after disabled.
TEST_F(ModelCommandsTest, CpMeshCommandSwitchesTheCpItems) {
    Data.WorkFlow.CPMFixConditionOpened();
    Choose("mnuCPMMesh");
    EXPECT_EQ(MeshWindow(), nullptr) << "no deck";
    EXPECT_TRUE(Data.WorkFlow.IsEnabled(WorkFlowItem::mnuCPMCalcStart));
    ASSERT_FALSE(platform.Messages.empty());

    platform.Messages.clear();
    Deck();
    Data.DofPerNode = 1;
    Data.BlockCount = 2;
    Choose("mnuCPMMesh");
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    EXPECT_EQ(OpenMode(), "CPMMesh");
    EXPECT_EQ(MeshWindow()->windowTitle(), "ＣＰ法で用いる解析領域の選択");
    EXPECT_EQ(Data.DofPerNode, 2);
    EXPECT_EQ(Data.BlockCount, 0);
    EXPECT_EQ(Data.NodeCount, deck_text::StageNodes(2));
    EXPECT_TRUE(Data.WorkFlow.IsEnabled(WorkFlowItem::mnuCPMMesh));
    EXPECT_TRUE(Data.WorkFlow.IsEnabled(WorkFlowItem::mnuCPMMaterial));
    EXPECT_FALSE(Data.WorkFlow.IsEnabled(WorkFlowItem::mnuCPMFixCondition));
    EXPECT_FALSE(Data.WorkFlow.IsEnabled(WorkFlowItem::mnuCPMCalcStart));
    frmBoundary* shown = MeshWindow();
    Data.ElementInBand(1) = 1;
    Choose("mnuCPMMesh");
    EXPECT_EQ(MeshWindow(), shown) << "brought forward";
    EXPECT_EQ(Data.ElementInBand(1), 1) << "the selection kept";
}

}  // namespace
