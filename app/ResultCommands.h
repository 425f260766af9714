// The ten picture commands of the menu "解析結果": each names the project
// when none is (the open dialog with its own filter), stores its word in
// DisplayMode and opens the result window "Pic", inside the file-dialog
// trap.  Every file of the mode must be there and read whole first: a
// missing one gives its one message naming the command that makes it
// (MissingFiles.h), a damaged one its reader's message, and the window is
// not opened, or stays as it was.  An open window of the same mode and
// project only comes forward; of another, it is reloaded in place.
#pragma once

class frmMDImain;

struct PictureCommand {
    const char* Item;    // the menu item
    const char* Filter;  // of the project dialog
    const char* Word;    // stored in DisplayMode
};

// In menu order.
inline constexpr PictureCommand PictureCommands[] = {
    {"mnuFEMThermalContour", "デ－タ(*.dat)|*.dat", "FEMThermalColor"},
    {"mnuFEMThermalMesh", "デ－タ(*.dat)|*.dat", "FEMThermalMesh"},
    {"mnuFEMStressDeformation", "デ－タ(*.sdt)|*.sdt", "FEMStressDeformation"},
    {"mnuFEMStressArrow", "デ－タ(*.sdt)|*.sdt", "FEMStressArrow"},
    {"mnuFEMStressColor", "デ－タ(*.sdt)|*.sdt", "FEMStressColor"},
    {"mnuFEMStressCrackIndexContour", "デ－タ(*.fem)|*.fem", "FEMCrackIndex"},
    {"mnuFEMStressMesh", "デ－タ(*.dat)|*.dat", "FEMStressMesh"},
    {"mnuCPMStressContour", "デ－タ(*.cst)|*.cst", "CPMStressColor"},
    {"mnuCPMStressCrackIndexContour", "デ－タ(*.cst)|*.cst", "CPMCrackIndex"},
    {"mnuCPMStressMesh", "デ－タ(*.cst)|*.cst", "CPMStressMesh"},
};

// Attaches the ten commands to their menu items.
void ConnectResultCommands(frmMDImain& main);
