// The picture of the finite-element mesh in the four windows that show it:
// the block drawing window once the mesh exists, the mesh window in every
// input mode, the heat-transfer boundary window and the CP mesh window.
//
// One frame for all four (platform/ViewFrame.h): black background, the
// extents of every element from the origin, R, the shared zoom and pan;
// then block outlines (cyan, 3 pixels), element outlines, optional element
// numbers (cyan, centred, transparent) and node numbers (green, centred on
// the node, opaque: the box blanks the lines under it), each element in
// turn, then the window's node marks:
//
//   window        blocks  elements drawn        outline                      node marks
//   DrawArea      yes     all                   white, 1                     none
//   Boundary      yes     all                   picked: green, 2; else       by InputMode: "Fix" support
//                                               white, 1                     glyphs, "InitialTemp" ramp
//                                                                            discs/squares, else green discs
//   CPM           no      all                   as Boundary                  "Fix" glyphs, else green discs
//   Conductivity  no      lifts <= HeatTransLift  lift parity: even white,   green discs
//                         (frame of all)          odd cyan; marked sides
//                                                 green, 2
//
// Marks are sized in model units (radius R/150), so they zoom with the mesh.
// The three windows other than DrawArea store R in MeshExtent (the base of
// their pan step, MeshPanStep); the heat-transfer window's drawing also
// empties the edge selection EdgeInBand.  A mesh with no x (then y) extent
// draws nothing and returns the status for the window to report.
#pragma once

#include "platform/ViewFrame.h"

class PictureCanvas;
struct ProgramData;

enum class MeshWindow { DrawArea, Boundary, Conductivity, CPM };

struct MeshPictureOptions {
    MeshWindow Window = MeshWindow::Boundary;
    bool PlotElementNo = false;  // "要素番号表示" checked
    bool PlotNodalNo = false;    // "節点番号表示" checked
};

// The whole picture, from a cleared canvas.
DrawStatus DrawElementMesh(PictureCanvas& canvas, ProgramData& Data, const MeshPictureOptions& options);

// The selection of the last band over a drawn picture: a disc of the mark
// radius in IndexColor(5) on every node of NodeInBand, and the four sides of
// every element of ElementInBand 4 pixels wide in the same colour (the line
// width is 2 afterwards).  Flags beyond the mesh or the arrays are passed over.
void DrawBandMarks(PictureCanvas& canvas, const ProgramData& Data);

// The pan step of the mesh windows (R/5 of their last picture) and their
// mark radius (R/150).
double MeshPanStep(const ProgramData& Data);
double MeshMarkRadius(const ProgramData& Data);
