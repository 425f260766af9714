#include "app/HistoryCommands.h"

#include "app/frmMDImain.h"
#include "platform/testing/QtTestApp.h"
#include "results/tests/ResultProject.h"

#include <QAction>
#include <QApplication>

namespace {

class HistoryCommandsTest : public ResultProjectTest {
protected:
    static void SetUpTestSuite() { TestApplication(); }

    void SetUp() override {
        ResultProjectTest::SetUp();
        WriteAll();
        main = std::make_unique<frmMDImain>(Data, platform);
        ConnectHistoryCommands(*main, [this](frmTimeHistory&) { ++pickerOpened; });
    }
    void TearDown() override {
        main.reset();
        QApplication::processEvents();
    }

    void Choose(const char* item) {
        main->MenuItem(item)->trigger();
        QApplication::processEvents();
    }
    frmTimeHistory* Window() const { return main->Windows().Find<frmTimeHistory>("frmTimeHistory"); }
    void CloseWindow() {
        if (frmTimeHistory* w = Window()) w->close();
        QApplication::processEvents();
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
    Data.DisplayMode = "FEMThermalColor";
    for (const auto& c : cases) {
        Choose(c.item);
        EXPECT_EQ(Data.HistoryMode, c.word) << c.item;
        frmTimeHistory* window = Window();
        ASSERT_NE(window, nullptr) << c.item;
        EXPECT_TRUE(window->isVisible()) << c.item;
        EXPECT_EQ(window->Loaded().HistoryMode, c.word) << c.item;
        EXPECT_EQ(window->Loaded().StepCount, c.stepCount) << c.item;
        CloseWindow();
        EXPECT_EQ(Window(), nullptr) << c.item;
    }
    EXPECT_EQ(Data.DisplayMode, "FEMThermalColor");
    EXPECT_TRUE(platform.FileDialogs.empty()) << "a project was named";
    EXPECT_TRUE(platform.Messages.empty());
}

TEST_F(HistoryCommandsTest, WithoutAProjectEachCommandOffersItsOwnFiles) {
    const std::string base = Data.ProjectBase;
    for (const HistoryCommand& command : HistoryCommands) {
        Data.ProjectBase.clear();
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
    EXPECT_EQ(platform.OnlyMessage(), "ファイルが見つかりません。\rp.fem");
    EXPECT_EQ(platform.Messages[0].Title, "ファイルエラ－");
    EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Exclamation);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_TRUE(main->findChildren<frmTimeHistory*>().isEmpty()) << "nothing left behind";
    WriteAll();
    Choose("mnuFEMStressTimeHistory");
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->Loaded().Whole);
}

TEST_F(HistoryCommandsTest, AnOpenWindowTakesTheNewWordAndComesForwardWithoutReading) {
    Choose("mnuFEMThermalTimeHistory");
    frmTimeHistory* first = Window();
    ASSERT_NE(first, nullptr);
    Remove(".cst");  // would fail if read
    Choose("mnuCPMStressCrackIndex");
    EXPECT_EQ(Data.HistoryMode, "CPMCrackIndex");
    EXPECT_EQ(Window(), first);
    EXPECT_EQ(first->Loaded().HistoryMode, "Temperature");
    EXPECT_TRUE(platform.Messages.empty());
    // The window's picker hook is the one given.
    first->findChild<QAction*>("mnuPlotNode")->trigger();
    EXPECT_EQ(pickerOpened, 1);
}

}  // namespace
