// The main window as the window road tests drive it: the example wall
// (examples/wall1) copied into a test's folder, the program started the way
// a user starts it with the splash's hold passing on a clock of the test's
// own, and menu commands chosen as a user chooses them.
#pragma once

#include "app/SplashHold.h"
#include "app/StartUp.h"
#include "app/frmMDImain.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "platform/testing/ScriptedPlatform.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/QtTestApp.h"
#include "project/ProgramData.h"

#include <QAction>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

// Copies every file of examples/wall1 into `folder`, named `name` plus the
// file's own extension.
inline void CopyWallExample(const std::filesystem::path& folder, const std::string& name = "wall1") {
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(TSA_EXAMPLES_DIR) / "wall1"))
        std::filesystem::copy_file(entry.path(), folder / (name + entry.path().extension().string()));
}

// The example wall's schedule a month later with the same hours, as its
// windows write it: every placing in the lift window's ".lf2" and ".wk4",
// the end in ".wk4" and in the step window's ".wk9".  Each edit is the file,
// the text it holds and the text put in its place.
struct WallTextEdit {
    const char* File;
    const char* From;
    const char* To;
};
inline constexpr WallTextEdit kWallAMonthLater[] = {
    {".lf2", "2025 , 5 , 12", "2025 , 6 , 12"}, {".lf2", "2025 , 5 , 19", "2025 , 6 , 19"},
    {".wk4", "2025/06/11", "2025/07/12"},       {".wk4", "2025/05/12", "2025/06/12"},
    {".wk4", "2025/05/19", "2025/06/19"},       {".wk9", "2025/06/11", "2025/07/12"},
};

// StartProgram with no wait: the splash holds on a clock that moves only
// when the hold pauses.
inline std::unique_ptr<frmMDImain> StartWithoutWaiting(ProgramData& Data, Platform& platform) {
    SplashClock::Clock::time_point now{};
    SplashClock clock;
    clock.Now = [&now] { return now; };
    clock.Pause = [&now](SplashClock::Clock::duration span) { now += span; };
    return StartProgram(Data, platform, clock);
}

// Chooses the main window's menu item `item`, which must be there and
// enabled, and lets what it opens settle.
inline void ChooseMenu(frmMDImain& main, const char* item) {
    QAction* action = main.MenuItem(item);
    ASSERT_NE(action, nullptr) << item;
    ASSERT_TRUE(action->isEnabled()) << item;
    action->trigger();
    Settle();
}

// The program started on a copy of the example wall in a folder of the
// test's own, as the window road fixtures start it; each names its folder.
class WallExampleProgram : public ::testing::Test {
protected:
    explicit WallExampleProgram(const std::string& folder) : folder_(folder) {}

    static void SetUpTestSuite() { TestApplication(); }

    // Copies the wall and starts the program, not yet opening the project.
    void StartOnWallExample() {
        CopyWallExample(folder_.Path());
        Data.AppPath = ExecutableFolder();
        main = StartWithoutWaiting(Data, platform);
        ASSERT_TRUE(main);
    }

    TempFolder folder_;
    ProgramData Data;
    ScriptedPlatform platform;
    std::unique_ptr<frmMDImain> main;
};
