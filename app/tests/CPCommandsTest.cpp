#include "ThermalProjectFixture.h"
#include "app/CPCommands.h"
#include "app/frmMDImain.h"
#include "platform/testing/QtTestApp.h"
#include "platform/testing/ScriptedPlatform.h"

#include <QAction>

#include <filesystem>

namespace {

// The CP commands on a project whose section files are missing or broken:
// each says why, opens nothing and switches no item (File Open has enabled
// them all; the strength command would disable the analysis).
class CPCommandsTest : public ThermalProjectTest {
protected:
    static void SetUpTestSuite() { TestApplication(); }

    void SetUp() override {
        ThermalProjectTest::SetUp();
        main = std::make_unique<frmMDImain>(Data, platform);
        ConnectCPCommands(*main);
        Data.WorkFlow.AfterFileOpen();
    }

    bool Enabled(const char* item) const { return main->MenuItem(item)->isEnabled(); }

    ScriptedPlatform platform;
    std::unique_ptr<frmMDImain> main;
};

TEST_F(CPCommandsTest, ASectionThatCannotBeReadOpensAndSwitchesNothing) {
    for (const char* item : {"mnuCPMMaterial", "mnuCPMFixCondition"}) {
        SCOPED_TRACE(item);
        // Not cut out yet: one message that says how to make it.
        platform.Messages.clear();
        main->MenuItem(item)->trigger();
        EXPECT_EQ(platform.OnlyMessage(),
                  "ファイルが見つかりません。\rp.cm\r「ＣＰＭ応力解析」→「メッシュ作成」で作成してください。");
        EXPECT_EQ(platform.Messages[0].Title, "ファイルエラ－");
        // Cut out but unreadable: its reader's report, naming the field.
        Write(".cm", "x\r\n");
        Write(".csp", "x\r\n");
        platform.Messages.clear();
        main->MenuItem(item)->trigger();
        ASSERT_EQ(platform.Messages.size(), 1u);
        EXPECT_EQ(platform.Messages[0].Text.rfind("p.cm の 1 行目「リフト数」が「x」です。数値でなければなりません。", 0), 0u)
            << platform.Messages[0].Text;
        EXPECT_FALSE(main->Windows().IsOpen("frmCPM"));
        EXPECT_FALSE(main->Windows().IsOpen("frmRNRM"));
        EXPECT_TRUE(Enabled("mnuCPMCalcStart")) << "a read section would disable it";
        std::filesystem::remove(Path(".cm"));
        std::filesystem::remove(Path(".csp"));
    }
}

TEST_F(CPCommandsTest, TheAnalysisNamesItsProjectByTheDeckAndTellsWhatStoppedIt) {
    Data.ProjectBase.clear();
    platform.AnswerFile(Path(".cpm"));
    main->MenuItem("mnuCPMCalcStart")->trigger();
    ASSERT_EQ(platform.FileDialogs.size(), 1u);
    EXPECT_EQ(platform.FileDialogs[0].Filter, "デ－タ(*.cpm)|*.cpm");
    EXPECT_EQ(Data.ProjectBase, Base());
    // Each input missing in turn, in the order the user makes them: one
    // message naming the command that makes it.
    const struct {
        const char* Extension;
        const char* Line;
    } inputs[] = {
        {".csp", "「ＣＰＭ応力解析」→「メッシュ作成」で作成してください。"},
        {".cdt", "「ＣＰＭ応力解析」→「メッシュ作成」で作成してください。"},
        {".cpm", "「ＣＰＭ応力解析」→「強度設定」で作成してください。"},
        {".rnm", "「ＣＰＭ応力解析」→「拘束条件（外部拘束係数）」で作成してください。"},
    };
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.Extension);
        EXPECT_EQ(platform.OnlyMessage(), std::string("ファイルが見つかりません。\rp") + input.Extension + "\r" + input.Line);
        EXPECT_EQ(platform.Messages[0].Title, "ファイルエラ－");
        EXPECT_EQ(platform.ProgressLog.ShowCount, 0);
        Write(input.Extension, "    0    0    0\r\n");
        platform.Messages.clear();
        main->MenuItem("mnuCPMCalcStart")->trigger();
    }

    // Not a missing file: the refusal is shown, not swallowed.
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_NE(platform.Messages[0].Text.find(".cpm"), std::string::npos) << platform.Messages[0].Text;
    EXPECT_FALSE(Exists(".cst"));

    Data.ProjectBase.clear();
    platform.CancelFile();
    platform.Messages.clear();
    main->MenuItem("mnuCPMCalcStart")->trigger();
    EXPECT_EQ(platform.OnlyMessage(), "ファイルを選んでください。");
}

}  // namespace
