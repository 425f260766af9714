// The start of the program: the splash window, which loads the restraint
// charts; its close after the hold; the data block's defaults; the main
// window with the start-up menu states (the three mesh items).  No project
// is named afterwards.  A problem with the restraint charts is shown once the
// main window is up, and the program goes on without them.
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
