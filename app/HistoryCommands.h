// The seven time-history commands of the menu "解析結果": each names the
// project if none is named (the open dialog with its own filter), stores its
// word in HistoryMode and opens the time-history window, which reads the
// result file of the word.  An open window only comes forward, reading
// nothing; a failed ".fem" or ".cst" read ends the command in its
// file-dialog trap and no window is left behind.
#pragma once

#include "history/frmTimeHistory.h"

class frmMDImain;

struct HistoryCommand {
    const char* Item;    // the menu item's name
    const char* Filter;  // the project dialog's filter
    const char* Word;    // stored in HistoryMode
};

inline constexpr HistoryCommand HistoryCommands[] = {
    {"mnuFEMThermalTimeHistory", "デ－タ(*.tmp)|*.tmp", "Temperature"},
    {"mnuFEMStressTimeHistory", "デ－タ(*.fem)|*.fem", "FEMStress"},
    {"mnuFEMTensileStrength", "デ－タ(*.fem)|*.fem", "FEMTensileStrength"},
    {"mnuFEMStressCrackIndex", "デ－タ(*.fem)|*.fem", "FEMCrackIndex"},
    {"mnuCPMStressTimeHistory", "デ－タ(*.cst)|*.cst", "CPMStress"},
    {"mnuCPMTensileStrength", "デ－タ(*.cpm)|*.cpm", "CPMTensileStrength"},
    {"mnuCPMStressCrackIndex", "デ－タ(*.cst)|*.cst", "CPMCrackIndex"},
};

// Attaches the seven commands; `openNodePicker` is what the window's
// "出力節点設定" does, the node picker (history/frmNodeSelect.h) when none is given.
void ConnectHistoryCommands(frmMDImain& main, frmTimeHistory::NodePickerOpener openNodePicker = {});
