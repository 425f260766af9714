/*
 * Drives the commands that save the thermal data and start the thermal analysis through the main
 * window's menu items, and reads the outcome from the files, the recorded messages, the progress
 * log and the enabled state of the items. Saving turns the work files into the .dat and .stp decks
 * and enables the analysis, which needs both. The tests of a bad or absent deck skip the saving:
 * they write the decks themselves and call AfterFileOpen to enable the analysis. A failed run must
 * end in one message and leave no .tmp.
 */
#include "ThermalProjectFixture.h"
#include "app/ThermalCommands.h"
#include "app/frmMDImain.h"
#include "platform/testing/MessageShots.h"
#include "platform/testing/QtTestApp.h"
#include "platform/testing/ScriptedPlatform.h"
#include "thermal/tests/ThermalTestProject.h"

#include <QAction>

namespace {

class ThermalCommandsTest : public ThermalProjectTest {
protected:
    static void SetUpTestSuite() { TestApplication(); }

    void SetUp() override {
        ThermalProjectTest::SetUp();
        main = std::make_unique<frmMDImain>(Data, platform);
        ConnectThermalCommands(*main);
        Data.WorkFlow.AfterStartUp();
        // Where the temperature-rise list leaves the work flow.
        Data.WorkFlow.SetEnabled(WorkFlowItem::mnuSaveTempDat, true);
    }

    bool Enabled(const char* item) const { return main->MenuItem(item)->isEnabled(); }

    ScriptedPlatform platform;
    // Declared after platform, which it is built on, so that the window is destroyed first.
    std::unique_ptr<frmMDImain> main;
};

TEST_F(ThermalCommandsTest, SavingTheThermalDataEnablesTheAnalysisOnlyWhenTheDeckIsWritten) {
    WriteAll(TwoLiftWorkFiles());
    // Overwrites the good lift file, so it has to come after WriteAll; the other work files stay
    // as they are in the successful save below.
    Write(".lf1", Lines({"要素番号,リフト番号", " 1 , 0 ", " 2 , 0 ", " 3 , 0 ", " 4 , 0 "}));  // no lift
    main->MenuItem("mnuSaveTempDat")->trigger();
    EXPECT_EQ(platform.Messages.size(), 1u);
    EXPECT_FALSE(Exists(".dat"));
    EXPECT_FALSE(Enabled("mnuThermalCalcStart"));

    // Writing the full set again puts the good .lf1 back. The message of the failed save is
    // cleared so that the check below speaks for this save alone.
    WriteAll(TwoLiftWorkFiles());
    platform.Messages.clear();
    main->MenuItem("mnuSaveTempDat")->trigger();
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    EXPECT_TRUE(Exists(".dat"));
    EXPECT_TRUE(Exists(".stp"));
    EXPECT_TRUE(Enabled("mnuThermalCalcStart"));
}

TEST_F(ThermalCommandsTest, TheAnalysisOfASavedDeckRunsToItsEnd) {
    WriteAll(TwoLiftWorkFiles());
    main->MenuItem("mnuSaveTempDat")->trigger();
    ASSERT_TRUE(Enabled("mnuThermalCalcStart")) << platform.MessageTexts().front();
    main->MenuItem("mnuThermalCalcStart")->trigger();
    EXPECT_EQ(platform.OnlyMessage(), "計算終了");
    EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::None);
    EXPECT_EQ(platform.Messages[0].Title, "");
    EXPECT_EQ(platform.ProgressLog.ShowCount, 1);
    EXPECT_FALSE(platform.ProgressLog.Visible);
    // The bar ends at the number of the last step, 5, although six records are written, because
    // record 0 is the initial state.
    EXPECT_EQ(platform.ProgressLog.Value[ProgressBarKind::Time], 5);
    EXPECT_FALSE(platform.Busy);
    // Five steps, lift 2 placed at step 3: a record for each of steps 0..5.
    const std::vector<NodalRecord> records = ReadRecords(Read(".tmp"), 4, {8, 8, 8, 10, 10, 10});
    // Records 0 to 2 hold 8 values and records 3 to 5 hold 10, as the nodes new with lift 2 join
    // at step 3.
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(records[i].Index, i);
    EXPECT_EQ(records[5].Values.size(), 10u);
    // The fixed nodes hold their 15.25 °C.
    EXPECT_EQ(records[5].Values[0], 15.25);
    EXPECT_EQ(TextLines(Read(".mtp")).size(), 11u);
}

// An element whose corners lie on one line ends the run: the user gets the
// reason, no listing or result of the failed run is left, and the program
// goes on.
TEST_F(ThermalCommandsTest, ADegenerateElementEndsTheRunAndTheProgramGoesOn) {
    TestProject p = Grid(2, 1, 500, 20);
    // Index 1 is element 2 in the message. Corners 3, 5, 5, 3 are just two distinct nodes, so the
    // area is zero; the element added next is flat in the same way, yet the message names the
    // first one.
    p.Elements[1].Node = {3, 5, 5, 3};
    p.Elements.push_back(TestElement{{4, 6, 6, 4}});
    p.StepHour = {0, 6, 12};
    Write(".dat", p.Dat());
    Write(".stp", p.Stp());
    // Nothing was saved through the menu here, so this is what enables the analysis; without it
    // the trigger below would do nothing.
    Data.WorkFlow.AfterFileOpen();
    main->show();
    main->MenuItem("mnuThermalCalcStart")->trigger();
    EXPECT_EQ(platform.OnlyMessage(),
              "リフト 1 の要素 2 の面積がゼロです。\r節点の座標を確認してください。計算を中止しました。");
    EXPECT_EQ(platform.Messages[0].Title, "計算エラ－");
    EXPECT_FALSE(Exists(".out"));
    EXPECT_FALSE(Exists(".tmp"));
    EXPECT_FALSE(platform.ProgressLog.Visible);
    EXPECT_EQ(platform.ProgressLog.CloseCount, 1);
    EXPECT_FALSE(platform.Busy);
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(Enabled("mnuThermalCalcStart"));

    // The program is still there: the mended deck runs.
    p = Grid(2, 1, 500, 20);
    // The new Grid replaces the whole project, including the step hours set before, so they are
    // set again.
    p.StepHour = {0, 6, 12};
    Write(".dat", p.Dat());
    Write(".stp", p.Stp());
    platform.Messages.clear();
    main->MenuItem("mnuThermalCalcStart")->trigger();
    EXPECT_EQ(platform.OnlyMessage(), "計算終了");
}

// A deck checked in a text editor and saved there with a typo: the run
// does not start, and the message names the file, the line and the item.
TEST_F(ThermalCommandsTest, AHandEditedDeckIsNamedAndNotRun) {
    TestProject p = Grid(2, 1, 500, 20);
    p.StepHour = {0, 6, 12};
    std::string dat = p.Dat();
    const std::size_t at = dat.find("3 500 0\r\n");
    // The search must succeed before the replacement, since std::string::replace throws when given
    // npos as its position.
    ASSERT_NE(at, std::string::npos);
    // Replaces the 7 characters "3 500 0" and leaves the line end in place, so the line count
    // holds and node 3 reads "0B" as its y coordinate.
    dat.replace(at, 7, "3 500 0B");
    Write(".dat", dat);
    Write(".stp", p.Stp());
    Data.WorkFlow.AfterFileOpen();
    main->show();
    main->MenuItem("mnuThermalCalcStart")->trigger();
    EXPECT_EQ(platform.OnlyMessage(), "p.dat の 6 行目「y 座標」が「0B」です。数値でなければなりません。\r「ＦＥＭ温度解析」→「温度解析デ－タの"
                                      "保存」で作成しなおせます。\r温度解析デ－タを確認してください。");
    EXPECT_EQ(platform.Messages[0].Title, "計算エラ－");
    ShotWithMessage(main.get(), platform.Messages[0].Text, platform.Messages[0].Icon, platform.Messages[0].Title,
                    "thermal-run-hand-edited-deck");
    // The deck is refused before the progress window is shown, unlike the zero-area element, where
    // the window is closed once.
    EXPECT_EQ(platform.ProgressLog.ShowCount, 0);
    EXPECT_FALSE(Exists(".tmp"));
}

TEST_F(ThermalCommandsTest, AMissingDeckSaysToSaveTheThermalData) {
    Data.WorkFlow.AfterFileOpen();
    for (const char* missing : {".dat", ".stp"}) {
        SCOPED_TRACE(missing);
        TestProject p = Grid(2, 1, 500, 20);
        p.StepHour = {0, 6, 12};
        Write(".dat", p.Dat());
        Write(".stp", p.Stp());
        // Both decks are written afresh in each round and one is then removed, so the message can
        // only be about that one.
        std::filesystem::remove(Path(missing));
        platform.Messages.clear();
        main->MenuItem("mnuThermalCalcStart")->trigger();
        EXPECT_EQ(platform.OnlyMessage(), std::string("ファイルが見つかりません。\rp") + missing +
                                              "\r「ＦＥＭ温度解析」→「温度解析デ－タの保存」で作成してください。");
        EXPECT_EQ(platform.Messages[0].Title, "ファイルエラ－");
        EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Exclamation);
        EXPECT_EQ(platform.ProgressLog.ShowCount, 0);
        EXPECT_FALSE(Exists(".tmp"));
        EXPECT_FALSE(Exists(".out"));
    }
}

}  // namespace
