// The start of the program: the splash window, which loads the restraint
// charts; its close after the hold; the data block's defaults; the main
// window with the start-up menu states (the three mesh items).  No project
// is named afterwards.  The restraint charts ship with the program: without
// them it starts all the same, and says so only where they would be used.
#pragma once

#include "SplashHold.h"
#include "frmMDImain.h"

#include <memory>

struct ProgramData;
class Platform;

std::unique_ptr<frmMDImain> StartProgram(ProgramData& Data, Platform& platform, const SplashClock& clock);

// The hold of a real start: the splash keeps being painted, and user input
// waits until the main window is up.
SplashClock DesktopSplashClock();
