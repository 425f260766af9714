// The commands of the "ＦＥＭ応力解析" menu that run without a window of
// their own: saving the stress input deck and the stress analysis.
#pragma once

class frmMDImain;

// Attaches "応力解析デ－タの保存" (mnuSaveStressDat) and "ＦＥＭ温度応力解析"
// (mnuFEMCalcStart) to their menu items.
void ConnectStressCommands(frmMDImain& main);

// While the model in memory was read and typed for a project that is no
// longer open (ProgramData::ModelOfAnotherProject): one message saying to
// read this project's mesh first ("メッシュ読み込み"), and true.  The commands
// that store or save the stress input run it first.
bool RefuseModelOfAnotherProject(frmMDImain& main);
