// The commands of the "ＦＥＭ温度解析" menu that the frame runs itself.
#pragma once

class frmMDImain;
class Platform;
struct ProgramData;

// Attaches the thermal-branch commands to their menu items.
void ConnectThermalCommands(frmMDImain& main);

// "温度解析": the thermal analysis of the saved deck; without the deck or
// its schedule, one message that says to save the thermal data.
void mnuThermalCalcStart_Click(ProgramData& Data, Platform& platform);
