// The opening and the "終了" of the mesh window in each of its input modes
// (InputMode), without the window: what a stay in a mode starts from, and
// what confirming it stores.
//
//   "InitialTemp"      nodes: initial temperature, fixed flag    ".ini"
//   "Lift"             elements: lift, date, rise, heat flag     ".lf1" ".lf2" ".wk6"
//   "ThermalMaterial"  elements: thermal material                ".mat"
//   "Fix"              nodes: supports                           the support list, in memory
//   "StressMaterial"   elements: stress material                 in memory
//   "Show"             nothing
//   "CPMMesh"          elements, then nodes: the CP section, cut out by the
//                      CP method (CreateCPMMesh) before "終了" clears the
//                      selection
//
#pragma once

#include "ModelWorkFiles.h"

struct ProgramData;

// The window's opening: a fresh selection (AllocateSelection) and the mode's
// edited flag at 0.  What the mode entered before comes back, so that a
// second stay adds to it instead of writing the rest over as zero: the
// mode's work file when it fits the mesh in memory, and in "Fix" the support
// list in memory, whose nodes become picked with their conditions again.
// Returns what became of the work file; Missing for the modes without one.
WorkFileState BeginMeshInput(ProgramData& Data);

// "終了": writes the mode's work file when a dialog of the mode was confirmed
// since the opening ("Lift" sets LiftCount first), or builds the support list
// in "Fix"; then enables the next item of the thermal work flow and clears the
// selection.  A work file that cannot be written raises before anything is
// enabled or cleared, so the window can say so and stay open with the input.
void EndMeshInput(ProgramData& Data);

