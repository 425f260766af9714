// The small explanation figures of the block dialogs, drawn through the
// picture layer like every other picture of the program: the three blocks
// of the block-count dialog, the corner letters of the corner dialog and the
// numbered division points of the division dialog (four parts).
//
// Each drawer fills the whole canvas in its own scale (a 100 by 100 square
// with y downward, stretched to the canvas) on the dialog's light back
// colour.
#pragma once

class PictureCanvas;

// Three rectangles: one wide below, two side by side above it.
void DrawBlockCountExample(PictureCanvas& canvas);
// A rectangle with A lower left, B lower right, C upper right, D upper left.
void DrawCornerExample(PictureCanvas& canvas);
// A rectangle divided in four parts along x (direction 1: the points 0 to 4
// numbered under its lower edge) or along y (direction 2: numbered left of
// its left edge, 0 at the bottom).
void DrawDivisionExample(PictureCanvas& canvas, int direction);
