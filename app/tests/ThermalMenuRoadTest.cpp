// The thermal road through the main menu and the windows, driven by object
// names, typed cells and mouse bands as a user drives them, against the
// headless road: the model, the deck, the schedule and the results must be
// the same files.  The first run starts at File New and "メッシュ作成" with
// the block windows, then gives the mesh window its initial temperatures,
// lifts and materials; the second builds the model headlessly, restarts the
// program after the step list and goes on from File Open, with no step
// calendar in memory.
#include "ScheduleProject.h"
#include "ThermalMenuRoad.h"

namespace {

// From File New to "計算終了" with the program alone: every file of the
// project, model, schedule, deck and results, as the headless road left it.
TEST_F(ThermalMenuRoad, TwoLiftWallFromFileNewThroughTheWindowsGivesTheHeadlessFiles) {
    const auto headless = Headless("menu");
    BlocksThroughTheWindows(dir_ / "menu");
    ModelThroughTheWindows();
    ThroughTheMenus(false);
    const auto made = ProjectFiles(dir_ / "menu");
    for (const char* ext : kResults) EXPECT_FALSE(headless.at(ext).empty()) << ext;
    for (const char* ext : {".wk1", ".wk2", ".wk3", ".wme", ".ini", ".lf1", ".lf2", ".mat", ".wk9"})
        EXPECT_TRUE(headless.count(ext)) << ext;  // the model's files are among those compared
    for (const auto& [ext, text] : headless) {
        ASSERT_TRUE(made.count(ext)) << ext << " missing";
        EXPECT_TRUE(made.at(ext) == text) << ext << " differs";
    }
    for (const auto& [ext, text] : made) EXPECT_TRUE(headless.count(ext)) << ext << " only through the windows";
}

TEST_F(ThermalMenuRoad, ARestartAfterTheStepListGivesTheSameFiles) {
    const auto headless = HeadlessThenModel("restart");
    ThroughTheMenus(true);
    for (const char* ext : kResults) EXPECT_TRUE(File(ext) == headless.at(ext)) << ext << " differs";
}

}  // namespace
