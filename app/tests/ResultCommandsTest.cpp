// The ten picture commands of "解析結果", chosen on the main window.
#include "app/ResultCommands.h"
#include "app/frmMDImain.h"
#include "platform/QImageCanvas.h"
#include "platform/testing/QtTestApp.h"
#include "results/Pic.h"
#include "results/tests/ResultProject.h"

#include <QAction>
#include <QApplication>

namespace {


class ResultCommandsTest : public ResultProjectTest {
protected:
    static void SetUpTestSuite() { TestApplication(); }

    void SetUp() override {
        ResultProjectTest::SetUp();
        main = std::make_unique<frmMDImain>(Data, platform);
        ConnectResultCommands(*main);
    }
    void TearDown() override {
        main.reset();
        Settle();
    }

    void Choose(const char* item) {
        main->MenuItem(item)->trigger();
        Settle();
    }
    Pic* Window() const { return main->Windows().Find<Pic>("Pic"); }

    std::unique_ptr<frmMDImain> main;
};

TEST_F(ResultCommandsTest, EachCommandStoresItsWordAndOpensTheWindowLoadedForIt) {
    WriteAll();
    for (const PictureCommand& command : PictureCommands) {
        SCOPED_TRACE(command.Item);
        Data.HistoryMode = "Temperature";
        Choose(command.Item);
        EXPECT_EQ(Data.DisplayMode, command.Word);
        EXPECT_EQ(Data.HistoryMode, "Temperature");
        Pic* pic = Window();
        ASSERT_NE(pic, nullptr);
        EXPECT_EQ(pic->LoadedMode(), command.Word);
        EXPECT_TRUE(pic->isVisible());
        pic->close();
        Settle();
        EXPECT_EQ(Window(), nullptr);
    }
    EXPECT_TRUE(platform.FileDialogs.empty()) << "a project is named";
    EXPECT_TRUE(platform.Messages.empty());
}

TEST_F(ResultCommandsTest, WithoutAProjectTheOpenDialogNamesOneAndACancelOpensNothing) {
    WriteAll();
    const std::string base = Data.ProjectBase;
    Data.ProjectBase.clear();
    platform.CancelFile();
    Choose("mnuFEMThermalContour");
    ASSERT_EQ(platform.FileDialogs.size(), 1u);
    EXPECT_EQ(platform.FileDialogs[0].Request.Kind, FileDialogKind::Open);
    EXPECT_EQ(platform.FileDialogs[0].Request.Title, "ファイル名を入力してください。");
    EXPECT_EQ(platform.FileDialogs[0].Filter, "デ－タ(*.dat)|*.dat");
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(platform.Messages[0].Text, "ファイルを選んでください。");
    EXPECT_EQ(platform.Messages[0].Title, "ファイルエラ－");
    EXPECT_EQ(Window(), nullptr);

    platform.AnswerFile(base + ".sdt");
    Choose("mnuFEMStressArrow");
    EXPECT_EQ(platform.FileDialogs[1].Filter, "デ－タ(*.sdt)|*.sdt");
    EXPECT_EQ(Data.ProjectBase, base);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->LoadedMode(), "FEMStressArrow");
}

TEST_F(ResultCommandsTest, ASecondCommandWhileOpenReadsAndDrawsNothing) {
    WriteAll();
    Choose("mnuFEMThermalMesh");
    Pic* pic = Window();
    ASSERT_NE(pic, nullptr);
    const QImage before = pic->Canvas().Image().copy();
    const int drawings = pic->DrawingCount();
    const std::size_t runs = pic->View().Runs.size();

    Choose("mnuFEMStressColor");
    EXPECT_EQ(Data.DisplayMode, "FEMStressColor");
    EXPECT_EQ(Window(), pic);
    EXPECT_EQ(pic->LoadedMode(), "FEMThermalMesh");
    EXPECT_EQ(pic->View().Runs.size(), runs);
    EXPECT_EQ(pic->DrawingCount(), drawings);
    EXPECT_EQ(pic->Canvas().Image(), before);

    // The next redraw is of the loaded mode.
    pic->resize(520, 400);
    Settle();
    EXPECT_EQ(pic->DrawingCount(), drawings + 1);
    EXPECT_EQ(pic->windowTitle().toStdString(), "ＦＥＭ温度解析（要素分割図）");
    EXPECT_TRUE(pic->Item("mnuMonochrome")->isVisible());
    EXPECT_FALSE(pic->Item("mnuStep")->isVisible());
    EXPECT_TRUE(platform.Messages.empty());
}

TEST_F(ResultCommandsTest, ViewingTheStressMeshLeavesUnsavedSupportsAndMaterials) {
    WriteAll();
    Data.FixNodeCount = 2;
    Data.FixNode(1) = 7;
    Data.FixNode(2) = 9;
    Data.FixFlag(1, 1) = 1;
    Data.MaterialCode(3) = 2;
    Data.ElementMaterial(3, 1) = 28000;
    Data.NodeCount = 3;
    Data.ElementCount = 1;
    Choose("mnuFEMStressMesh");
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->View().Mesh.Loaded);
    EXPECT_EQ(Data.FixNodeCount, 2);
    EXPECT_EQ(Data.FixNode(1), 7);
    EXPECT_EQ(Data.FixNode(2), 9);
    EXPECT_EQ(Data.FixFlag(1, 1), 1);
    EXPECT_EQ(Data.MaterialCode(3), 2);
    EXPECT_EQ(Data.ElementMaterial(3, 1), 28000);
    EXPECT_EQ(Data.NodeCount, 3);
    EXPECT_EQ(Data.ElementCount, 1);
}

}  // namespace
