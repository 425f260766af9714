// The commands of the "ＦＥＭ温度解析" menu that the frame runs itself.
#pragma once

class frmMDImain;
class Platform;
struct ProgramData;

// Attaches the thermal-branch commands to their menu items.
void ConnectThermalCommands(frmMDImain& main);

// "温度解析": the thermal analysis of the saved deck.
void mnuThermalCalcStart_Click(ProgramData& Data, Platform& platform);
