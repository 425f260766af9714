// The picture of the block drawing window before the mesh exists: every
// block's outline (cyan, 3 pixels), its inner division lines (white, 1
// pixel) and its number (cyan, centred on the mean of its corners,
// transparent), in the frame of the block corners (platform/ViewFrame.h).
// MeshExtent is left alone: it belongs to the mesh windows.
#pragma once

#include "platform/ViewFrame.h"

class PictureCanvas;
struct ProgramData;

DrawStatus DrawBlockDivision(PictureCanvas& canvas, const ProgramData& Data);
