#include "EndOfProgram.h"
#include "ThermalProjectFixture.h"
#include "app/ModelCommands.h"
#include "app/StressCommands.h"
#include "app/frmMDImain.h"
#include "platform/testing/MessageShots.h"
#include "platform/testing/QtTestApp.h"
#include "platform/testing/ScriptedPlatform.h"
#include "project/DeckReaders.h"
#include "project/tests/ThermalDeckText.h"
#include "stress/tests/StressProjectFiles.h"

#include <QAction>
#include <QTest>

namespace {

// The two-lift strip of the thermal deck (stage 1: 9 nodes, 4 elements;
// stage 2: 15 nodes, 8 elements; lift 2 placed at step 4 of 8 steps six
// hours apart), read back as the mesh command does, held along its base,
// element 1 of rock and the others of concrete by the strength formulas.
class StressCommandsTest : public ThermalProjectTest {
protected:
    static void SetUpTestSuite() { TestApplication(); }

    void SetUp() override {
        ThermalProjectTest::SetUp();
        main = std::make_unique<frmMDImain>(Data, platform);
        ConnectStressCommands(*main);
        ArrayIni(Data);
        Write(".dat", deck_text::Deck(2));
        Write(".stp", deck_text::Schedule(2, 8));
        ASSERT_TRUE(ReadTempData(Data, platform));
        Data.DofPerNode = 2;
        Data.WorkFlow.AfterStartUp();
        Data.WorkFlow.Enable(WorkFlowItem::mnuSaveStressDat);

        Data.FixNodeCount = 3;
        for (int k = 1; k <= 3; ++k) {
            Data.FixNode(k) = k;
            Data.FixFlag(k, 1) = Data.FixFlag(k, 2) = 1;
        }
        Data.ElementMaterial.ReDim(Data.ElementCount, 4);
        for (int e = 1; e <= Data.ElementCount; ++e) {
            Data.MaterialCode(e) = e == 1 ? -1 : 0;
            Data.ElementMaterial(e, 1) = e == 1 ? 15000 : 30;
            Data.ElementMaterial(e, 2) = 0.2;
            Data.ElementMaterial(e, 4) = 1e-5;
            const double coef[6] = {4.5, 0.95, 0.44, 0.5, 4700, 0.5};
            if (e > 1)
                for (int k = 1; k <= 6; ++k) Data.StrengthCoef(e, k) = coef[k - 1];
        }
        Write(".wc1", stress_files::Wc1({0.73, 0.73, 0.73, 0.865, 1, 1, 1}));
    }

    // What the thermal analysis leaves: one record per step, over the nodes
    // of the stage computed at that step.
    std::string Increments(int records) const {
        stress_files::Schedule s{{0, 4}, {}};
        for (int k = 0; k <= 8; ++k) s.Hour.push_back(deck_text::StepHourOf(k));
        std::vector<std::vector<double>> del;
        for (int k = 1; k <= records; ++k)
            del.emplace_back(static_cast<std::size_t>(deck_text::StageNodes(k <= 4 ? 1 : 2)), k <= 3 ? 8.0 - k : -2.5);
        return stress_files::Del(s, del);
    }

    bool Enabled(const char* item) const { return main->MenuItem(item)->isEnabled(); }

    ScriptedPlatform platform;
    std::unique_ptr<frmMDImain> main;
};

TEST_F(StressCommandsTest, SaveTheStressDataThenRunTheAnalysisToItsEnd) {
    EXPECT_FALSE(Enabled("mnuFEMCalcStart"));
    main->MenuItem("mnuSaveStressDat")->trigger();
    ASSERT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    EXPECT_TRUE(Exists(".sdt"));
    EXPECT_TRUE(Enabled("mnuFEMCalcStart"));

    Write(".del", Increments(8));
    main->MenuItem("mnuFEMCalcStart")->trigger();
    EXPECT_EQ(platform.OnlyMessage(), "計算終了");
    EXPECT_EQ(platform.Messages.front().Title, "");
    EXPECT_TRUE(platform.FileDialogs.empty());
    for (const char* result : {".sot", ".sre", ".sra", ".dis", ".fem", ".fmx"}) EXPECT_TRUE(Exists(result)) << result;
    EXPECT_EQ(platform.ProgressLog.ShowCount, 1);
    EXPECT_FALSE(platform.ProgressLog.Visible);
    EXPECT_EQ(platform.ProgressLog.Max[ProgressBarKind::Time], 8);
    EXPECT_EQ(platform.ProgressLog.Value[ProgressBarKind::Time], 8);
    EXPECT_FALSE(platform.Busy);
    // The extremes of every node of the last stage; the first line of ".fem".
    EXPECT_EQ(Read(".fmx").substr(0, 17), " 15            8 ");
    EXPECT_EQ(Read(".fem").substr(0, 22), "    2    8   15    8\r\n");
}

TEST_F(StressCommandsTest, TheAnalysisNamesTheProjectByItsStressDeck) {
    main->MenuItem("mnuSaveStressDat")->trigger();
    ASSERT_TRUE(platform.Messages.empty());
    Write(".del", Increments(8));
    Data.ProjectBase.clear();
    platform.AnswerFile(Path(".sdt"));
    main->MenuItem("mnuFEMCalcStart")->trigger();
    ASSERT_EQ(platform.FileDialogs.size(), 1u);
    EXPECT_EQ(platform.FileDialogs[0].Request.Kind, FileDialogKind::Open);
    EXPECT_EQ(platform.FileDialogs[0].Filter, "デ－タ(*.sdt)|*.sdt");
    EXPECT_EQ(Data.ProjectBase, Base());
    EXPECT_EQ(Data.ProjectFile, Path(".sdt"));
    EXPECT_EQ(platform.OnlyMessage(), "計算終了");
}

TEST_F(StressCommandsTest, AnAnalysisThatCannotRunSaysWhyAndTheProgramGoesOn) {
    main->MenuItem("mnuSaveStressDat")->trigger();
    ASSERT_TRUE(platform.Messages.empty());

    // No thermal analysis yet.
    main->MenuItem("mnuFEMCalcStart")->trigger();
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(platform.Messages[0].Text,
              "ファイルが見つかりません。\rp.del\r「ＦＥＭ温度解析」→「温度解析」で作成してください。");
    EXPECT_EQ(platform.Messages[0].Title, "ファイルエラ－");

    // Increments of a run that stopped early.
    Write(".del", Increments(6));
    main->MenuItem("mnuFEMCalcStart")->trigger();
    ASSERT_EQ(platform.Messages.size(), 2u);
    EXPECT_NE(platform.Messages[1].Text.find("記録が 6 個しかありません"), std::string::npos) << platform.Messages[1].Text;
    EXPECT_EQ(platform.ProgressLog.ShowCount, 0);
    EXPECT_FALSE(Exists(".sre"));

    Write(".del", Increments(8));
    main->MenuItem("mnuFEMCalcStart")->trigger();
    ASSERT_EQ(platform.Messages.size(), 3u);
    EXPECT_EQ(platform.Messages[2].Text, "計算終了");
    EXPECT_FALSE(platform.Busy);

    // The correction factors of the strength formulas gone.
    std::filesystem::remove(Path(".wc1"));
    main->MenuItem("mnuFEMCalcStart")->trigger();
    ASSERT_EQ(platform.Messages.size(), 4u);
    EXPECT_EQ(platform.Messages[3].Text, "ファイルが見つかりません。\rp.wc1");
}

// The supports and materials typed for one project stay in memory when
// another is opened or made; nothing of them is saved into the new one, and
// no support or material is typed on the old mesh, until the new project's
// mesh is read.
TEST_F(StressCommandsTest, TheStressInputOfOneProjectIsNeverSavedIntoAnother) {
    ConnectModelCommands(*main);
    Data.WorkFlow.AfterFileOpen();
    const std::string expected = "このプロジェクトの温度解析デ－タからメッシュが読み込まれていません。\r"
                                 "「メッシュ読み込み」からやりなおしてください。";
    // The same project opened again keeps its input.
    platform.AnswerFile(Path(".dat"));
    main->MenuItem("mnuFileOpen")->trigger();
    EXPECT_TRUE(ModelFromProjectDeck(Data));

    const std::filesystem::path other = dir_ / "other";
    std::filesystem::create_directory(other);
    Data.ProjectFile = Base() + ".dat";
    const std::string otherBase = (other / "q").string();
    std::ofstream(otherBase + ".dat", std::ios::binary) << deck_text::Deck(1);
    std::ofstream(otherBase + ".stp", std::ios::binary) << deck_text::Schedule(1, 8);
    struct Case {
        const char* FileCommand;
        const char* Answer;
    };
    for (const Case& c : {Case{"mnuFileOpen", ".dat"}, Case{"mnuFileNew", ".dat"}}) {
        SCOPED_TRACE(c.FileCommand);
        Data.ProjectBase = Base();
        Data.ProjectFile = Base() + ".dat";
        ArrayIni(Data);
        ASSERT_TRUE(ReadTempData(Data, platform));
        Data.FixNodeCount = 1;
        Data.FixNode(1) = 2;
        Data.FixFlag(1, 1) = 1;
        // Never saved: the command asks first; "いいえ" keeps the project and its input.
        platform.Questions.clear();
        // A dialog cancelled drops nothing and asks nothing.
        platform.CancelFile();
        main->MenuItem(c.FileCommand)->trigger();
        EXPECT_TRUE(platform.Questions.empty());
        EXPECT_EQ(Data.ProjectBase, Base());
        EXPECT_EQ(Data.FixNodeCount, 1);
        platform.Messages.clear();
        // Both ask once another project is chosen.
        platform.AnswerQuestion(false);
        platform.AnswerFile(otherBase + c.Answer);
        main->MenuItem(c.FileCommand)->trigger();
        ASSERT_EQ(platform.Questions.size(), 1u);
        EXPECT_EQ(platform.Questions[0].Text,
                  StressInputDropQuestion(c.FileCommand == std::string("mnuFileOpen") ? "ファイルの「開く」"
                                                                                      : "ファイルの「新規作成」",
                                          LeavesProject));
        EXPECT_EQ(Data.ProjectBase, Base());
        EXPECT_EQ(Data.ProjectFile, Base() + ".dat");
        EXPECT_EQ(Data.FixNodeCount, 1);
        EXPECT_TRUE(ModelFromProjectDeck(Data));
        platform.AnswerQuestion(true);
        platform.AnswerFile(otherBase + c.Answer);
        main->MenuItem(c.FileCommand)->trigger();
        ASSERT_EQ(Data.ProjectBase, otherBase);
        Data.WorkFlow.AfterFileOpen();
        platform.Messages.clear();
        for (const char* item : {"mnuSaveStressDat", "mnuFEMFixCondition", "mnuFEMMaterial"}) {
            SCOPED_TRACE(item);
            main->MenuItem(item)->trigger();
            QApplication::processEvents();
            // Saving says first what it could not do.
            EXPECT_TRUE(platform.OnlyMessage().ends_with(expected)) << platform.OnlyMessage();
            EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Exclamation);
            platform.Messages.clear();
            EXPECT_FALSE(FileExists(otherBase + ".sdt")) << "nothing saved into the other project";
            EXPECT_FALSE(main->Windows().IsOpen("frmBoundary"));
        }
        std::filesystem::remove(otherBase + ".sdt");
    }

    // Its own mesh read: the input starts there; saving goes by its own
    // checks again (here: no support yet).
    main->MenuItem("mnuFEMMesh")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(ModelFromProjectDeck(Data));
    EXPECT_EQ(Data.NodeCount, deck_text::StageNodes(1)) << "the other project's mesh";
    if (QWidget* shown = main->Windows().Find("frmBoundary")) shown->close();
    main->MenuItem("mnuSaveStressDat")->trigger();
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_FALSE(platform.Messages[0].Text.ends_with(expected)) << platform.Messages[0].Text;
}

// The supports and materials never saved go only when the user says so:
// "終了" and the close box ask the question of the commands that drop them,
// "いいえ" keeps the program; saved, the program ends at once.
TEST_F(StressCommandsTest, TheProgramEndsOnlyWhenTheUnsavedStressInputMayGo) {
    int ended = 0;
    main->SetEndProgram([&ended] { ++ended; });
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    const std::string question = frmMDImain::EndQuestion();
    EXPECT_EQ(question, "プログラムを終了すると、「応力解析デ－タの保存」で保存していない拘束条件と材料の強度特性は"
                        "消去されます。\r消去して続けますか？\r「いいえ」で入力を残します（「応力解析デ－タの保存」"
                        "で保存できます）。");
    ShotWithQuestion(main.get(), question, "", "frmMDImain-end-asks-before-dropping-unsaved-supports");
    EachWayAsksAndKeepsTheProgram(*main, platform, question, ended, [&] { EXPECT_EQ(Data.FixNodeCount, 3); });
    for (const WayToEnd& way : kWaysToEnd) {
        platform.AnswerQuestion(true);
        way.Take(*main);
    }
    EXPECT_EQ(ended, 2);
    EXPECT_FALSE(main->isVisible());

    // Saved: nothing to ask.
    main->show();
    main->MenuItem("mnuSaveStressDat")->trigger();
    ASSERT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    platform.Questions.clear();
    for (const WayToEnd& way : kWaysToEnd) way.Take(*main);
    EXPECT_TRUE(platform.Questions.empty());
    EXPECT_EQ(ended, 4);
}

}  // namespace
