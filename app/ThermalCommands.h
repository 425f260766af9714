// The commands of the "ＦＥＭ温度解析" menu that the frame runs itself.
#pragma once

class frmMDImain;

// Attaches the thermal-branch commands to their menu items.
void ConnectThermalCommands(frmMDImain& main);
