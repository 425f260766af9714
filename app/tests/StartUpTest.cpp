/*
 * Runs the whole program start against a scripted platform and a hand-driven clock, and checks the
 * splash, the chart file and the first state of the menus. The fixture points Data at a temporary
 * folder, so a test can decide what rnrm.dat holds before it calls StartProgram. The clock's Pause
 * both moves the time on and looks at the windows, which is how a test sees into the hold. The
 * last test paints the splash picture into an image and samples two pixels.
 */
#include "app/StartUp.h"
#include "app/frmSplush.h"
#include "platform/Files.h"
#include "platform/testing/QtTestApp.h"
#include "platform/testing/ScriptedPlatform.h"
#include "platform/testing/TempFolder.h"
#include "project/ProgramData.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using Clock = std::chrono::steady_clock;

// Qt lists top-level widgets even when hidden, so nullptr means the window does not exist, not
// merely that it is out of sight.
QWidget* TopLevel(const char* name) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String(name)) return widget;
    return nullptr;
}

class StartUpTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApplication(); }

    void SetUp() override {
        Data.AppPath = folder_.string();
        clock.Now = [this] { return now; };
        // Time passes only here, so the hold costs no real waiting. splashUpDuringHold starts true
        // and one pause without a visible splash turns it false for good; with no pause at all it
        // would stay true, which the check of the elapsed time rules out.
        clock.Pause = [this](Clock::duration span) {
            now += span;
            QWidget* splash = TopLevel("frmSplush");
            splashUpDuringHold = splashUpDuringHold && splash && splash->isVisible();
            splashCaption = splash ? splash->windowTitle().toStdString() : "";
            mainUpDuringHold = mainUpDuringHold || TopLevel("frmMDImain");
        };
    }

    // Each value equals its position in the file, so a value read back shows its place: with 5130
    // written, element (1, 16, 2, 2) must hold the last one.
    void WriteCharts(int count) {
        std::ofstream out(folder_ / "rnrm.dat");
        for (int k = 1; k <= count; ++k) out << k << '\n';
    }

    // Must stay before folder_, which is initialised from it: members are built in declaration
    // order.
    TempFolder temp_{"startup"};
    const std::filesystem::path folder_ = temp_.Path();
    ProgramData Data;
    ScriptedPlatform platform;
    Clock::time_point now{};
    SplashClock clock;
    bool splashUpDuringHold = true;
    bool mainUpDuringHold = false;
    std::string splashCaption;
};

TEST_F(StartUpTest, SplashHoldsThenTheMainWindowComesUpWithTheMeshItems) {
    WriteCharts(5130);
    auto main = StartProgram(Data, platform, clock);
    EXPECT_GT(now - Clock::time_point{}, std::chrono::seconds(2));
    EXPECT_TRUE(splashUpDuringHold);
    EXPECT_FALSE(mainUpDuringHold) << "the main window waits for the splash";
    EXPECT_EQ(splashCaption, "VELKO");
    EXPECT_EQ(TopLevel("frmSplush"), nullptr) << "the splash is released";

    EXPECT_TRUE(platform.Messages.empty());
    EXPECT_TRUE(Data.RNRMChartLoaded);
    EXPECT_TRUE(Data.RNRMChartProblem.empty());
    EXPECT_EQ(Data.RNRMChartValue(1, 16, 2, 2), 5130);
    EXPECT_EQ(Data.MaxNode, 3000) << "defaults set";
    EXPECT_TRUE(Data.ProjectBase.empty()) << "no project is named";
    EXPECT_FALSE(Data.NodeX.IsAllocated()) << "no model array is allocated";
    ASSERT_TRUE(main);
    EXPECT_TRUE(main->isVisible());
    for (int i = 0; i < WorkFlowItemCount; ++i) {
        const auto item = static_cast<WorkFlowItem>(i);
        const bool meshItem =
            item == WorkFlowItem::mnuThermalMesh || item == WorkFlowItem::mnuFEMMesh || item == WorkFlowItem::mnuCPMMesh;
        EXPECT_EQ(main->MenuItem(WorkFlowItemName(item))->isEnabled(), meshItem) << WorkFlowItemName(item);
    }
}

TEST_F(StartUpTest, StartsWithoutTheChartsSilentlyAndKeepsTheReason) {
    WriteCharts(100);
    auto main = StartProgram(Data, platform, clock);
    ASSERT_TRUE(main);
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(platform.Messages.empty()) << "the charts ship with the program: start-up says nothing of them";
    EXPECT_FALSE(Data.RNRMChartLoaded);
    EXPECT_NE(Data.RNRMChartProblem.find((folder_ / "rnrm.dat").string()), std::string::npos);
    EXPECT_TRUE(main->MenuItem("mnuThermalMesh")->isEnabled());
}

TEST_F(StartUpTest, LoadsTheChartsThatShipBesideTheProgram) {
    // Replaces the temporary folder set by SetUp, so the charts are looked for beside the
    // executable.
    Data.AppPath = ExecutableFolder();
    auto main = StartProgram(Data, platform, clock);
    EXPECT_TRUE(Data.RNRMChartLoaded);
    EXPECT_TRUE(Data.RNRMChartProblem.empty());
    EXPECT_TRUE(platform.Messages.empty());
}

// At height 320 the top lift runs from about y 153 to 196, so the core sample at (280, 174) falls
// in its middle.
TEST(SplashPicture, WarmCoreInTheTopLiftCoolSky) {
    TestApplication();
    QImage image(560, 320, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    DrawSplashPicture(painter, image.rect());
    painter.end();
    // The block spans x 8%..92%, y 48%..88% of the picture; its top lift is the upper third.
    const QColor core = image.pixelColor(560 / 2, int(320 * (0.48 + 0.40 / 6)));
    const QColor sky = image.pixelColor(5, 5);
    EXPECT_GT(core.red(), core.blue()) << "the youngest lift's core is warm";
    EXPECT_GT(sky.blue(), sky.red());
}

}  // namespace
