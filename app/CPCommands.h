// The commands of the "ＣＰＭ応力解析" menu that follow the cut-out of the
// section: strengths ("強度設定", mnuCPMMaterial), restraint coefficients
// ("拘束条件（外部拘束係数）", mnuCPMFixCondition) and the analysis
// ("ＣＰＭ温度応力解析", mnuCPMCalcStart).
#pragma once

class frmMDImain;

void ConnectCPCommands(frmMDImain& main);
