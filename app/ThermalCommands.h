// The commands of the "ＦＥＭ温度解析" menu that the frame runs itself.
#pragma once

#include "project/RunStepList.h"

#include <string>
#include <vector>

class frmMDImain;
class Platform;
struct ProgramData;

// The files the thermal analysis writes, the copy of the step list it ran
// on last (project/RunStepList.h).
inline const std::vector<std::string> ThermalResultFiles = {".out", ".tmp", ".del", ".mtp", ".qdt", ThermalRunStepList};

// Attaches the thermal-branch commands to their menu items.
void ConnectThermalCommands(frmMDImain& main);

// "温度解析": the thermal analysis of the saved deck; without the deck or
// its schedule, one message that says to save the thermal data.
void mnuThermalCalcStart_Click(ProgramData& Data, Platform& platform);
