// The command of the menu item "温度解析デ－タの保存": names the project
// through the save dialog when none is named yet, then writes the thermal
// input deck and its step schedules.
#pragma once

struct ProgramData;
class Platform;

// Runs under the file-dialog trap: a cancelled dialog, a missing work file, a
// refusal or any other failure is shown to the user and leaves the deck on
// disk as it was.  Returns true when the deck was written, that is when the
// thermal analysis ("温度解析") may be enabled.
bool SaveThermalData(ProgramData& Data, Platform& platform);
