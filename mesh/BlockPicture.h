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

// The block under a point of the picture (mm): the highest-numbered block b
// with A.x <= x <= C.x and A.y <= y <= C.y, its corners A and C taken in
// single precision as the mouse reports positions; 0 for none.  Only A and C
// count, so a skewed block is tested as the rectangle they span.
int BlockAt(const ProgramData& Data, double x, double y);
