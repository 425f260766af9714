#include "ThermalProjectFixture.h"
#include "app/CPCommands.h"
#include "app/frmMDImain.h"
#include "platform/testing/QtTestApp.h"
#include "platform/testing/ScriptedPlatform.h"

#include <QAction>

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
        platform.Messages.clear();
        main->MenuItem(item)->trigger();
        ASSERT_EQ(platform.Messages.size(), 1u) << item;
        EXPECT_NE(platform.Messages[0].Text.find("53"), std::string::npos) << platform.Messages[0].Text;
        EXPECT_FALSE(main->Windows().IsOpen("frmCPM"));
        EXPECT_FALSE(main->Windows().IsOpen("frmRNRM"));
        EXPECT_TRUE(Enabled("mnuCPMCalcStart")) << item << ": a read section would disable it";
    }
}

TEST_F(CPCommandsTest, TheAnalysisNamesItsProjectByTheDeckAndTellsWhatStoppedIt) {
    Data.ProjectBase.clear();
    platform.AnswerFile(Path(".cpm"));
    main->MenuItem("mnuCPMCalcStart")->trigger();
    ASSERT_EQ(platform.FileDialogs.size(), 1u);
    EXPECT_EQ(platform.FileDialogs[0].Filter, "デ－タ(*.cpm)|*.cpm");
    EXPECT_EQ(Data.ProjectBase, Base());
    // The analysis names the file it misses.
    const std::string missing = platform.OnlyMessage();
    EXPECT_NE(missing.find("ファイルが見つかりません。"), std::string::npos) << missing;
    EXPECT_NE(missing.find(Path(".cpm")), std::string::npos) << missing;

    // Not a missing file: the refusal is shown, not swallowed.
    platform.Messages.clear();
    Write(".cpm", "    0    0    0\r\n");
    main->MenuItem("mnuCPMCalcStart")->trigger();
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
