// The thermal mesh command "メッシュ作成" of the main window and the chain
// of block-mesh windows it starts: frmBlock, frmCorner, frmDrawArea and
// frmInputDividedPoint, each kept once by the main window.
#pragma once

#include "mesh/BlockMeshChain.h"

class frmMDImain;

// Attaches mnuThermalMesh_Click to "mnuThermalMesh".
void ConnectMeshCommands(frmMDImain& main);

// The project check (open dialog, "デ－タ(*.dat)|*.dat"), then frmBlock.
void mnuThermalMesh_Click(frmMDImain& main);

// The block-mesh windows opened through the main window's registry.
BlockMeshChain MakeBlockMeshChain(frmMDImain& main);
