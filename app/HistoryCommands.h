// The seven time-history commands of the menu "解析結果": each names the
// project if none is named (the open dialog with its own filter), stores its
// word in HistoryMode and opens the time-history window on the result file
// of the word.  The file and the mesh its node picker shows must be there
// and the file read whole first: a missing one gives its one message naming
// the command that makes it (MissingFiles.h), a damaged one its reader's
// message, and no window is opened, or the open one stays as it was.  An
// open window of the same word and project only comes forward; of another,
// it is reloaded in place (frmTimeHistory::Reload).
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
