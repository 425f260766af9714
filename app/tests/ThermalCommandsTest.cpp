#include "ThermalProjectFixture.h"
#include "app/ThermalCommands.h"
#include "app/frmMDImain.h"
#include "platform/testing/QtTestApp.h"
#include "platform/testing/ScriptedPlatform.h"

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
    std::unique_ptr<frmMDImain> main;
};

TEST_F(ThermalCommandsTest, SavingTheThermalDataEnablesTheAnalysisOnlyWhenTheDeckIsWritten) {
    WriteAll(TwoLiftWorkFiles());
    Write(".lf1", Lines({"要素番号,リフト番号", " 1 , 0 ", " 2 , 0 ", " 3 , 0 ", " 4 , 0 "}));  // no lift
    main->MenuItem("mnuSaveTempDat")->trigger();
    EXPECT_EQ(platform.Messages.size(), 1u);
    EXPECT_FALSE(Exists(".dat"));
    EXPECT_FALSE(Enabled("mnuThermalCalcStart"));

    WriteAll(TwoLiftWorkFiles());
    platform.Messages.clear();
    main->MenuItem("mnuSaveTempDat")->trigger();
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    EXPECT_TRUE(Exists(".dat"));
    EXPECT_TRUE(Exists(".stp"));
    EXPECT_TRUE(Enabled("mnuThermalCalcStart"));
}

}  // namespace
