// The pictures of the result window, drawn from the window's own
// ResultView through the drawing layer (platform/PictureCanvas.h).
//
// Every picture starts with the view frame (BeginResultFrame):
//   - the canvas cleared in IndexColor(-1), outlines in IndexColor(0);
//   - the window's view box widened over the corners of the elements
//     FirstDrawElement..LastDrawElement.  The box starts at the origin when
//     the window opens and only grows while it is open, so narrowing the
//     element range keeps the place and scale of the earlier pictures;
//   - a box without x (then y) extent: nothing more is drawn and the status
//     goes back to the window, which shows the message after the event
//     (platform/DeferredMessage.h); the box and R keep their values;
//   - R, the larger extent, is the window's own: the base of its pan step
//     (R/20) and of the drawers' scales; the mesh windows' MeshExtent is
//     never touched;
//   - the user scale of the shared zoom and pan (platform/ViewFrame.h),
//     solid lines of 1 pixel.
//
// The drawers are looked up by kind (ResultDrawers.h).
#pragma once

#include "DisplayModes.h"
#include "platform/FieldRange.h"
#include "platform/PictureCanvas.h"
#include "platform/ViewFrame.h"

#include <span>
#include <vector>

struct ProgramData;
struct ResultView;

// The cells of a contour in pixels: the same for every step, so they are
// mapped once (the bilinear image of each cell, then the user scale) and
// drawn again at every frame of an animation.  Mapped anew when the user
// scale, the picture's size, the mesh or the kind of cell changes.
struct ContourCells {
    const ResultMesh* Mesh = nullptr;
    const double* Corners = nullptr;  // the mesh's corner table when mapped
    int ElementCount = 0;
    int CellsPerElement = 0;  // 16 nodal cells or 9 Gauss-point patches
    UserScale Scale;
    int PixelWidth = 0;
    int PixelHeight = 0;
    std::vector<PixelPoint> Points;  // 4 a cell, element by element from element 1
    bool Mapped = false;             // the elements have four corners, so cells

    bool Holds(int e) const { return Mapped && e >= 1 && e <= ElementCount; }
    std::span<const PixelPoint> Cell(int e, int cell) const {
        return {Points.data() + (static_cast<std::size_t>(e - 1) * CellsPerElement + cell) * 4, 4};
    }
};

// The view box and drawing size of a result window, kept while it is open.
struct ResultFrame {
    ViewFrame Box;  // BoxXMin .. BoxYMax
    double BoxWidth = 0;
    double BoxHeight = 0;
    double DrawSize = 0;  // R of the last picture drawn
    ContourCells Cells;   // of the last contour drawn

    // The pan step of the result window.
    double PanStep() const { return DrawSize / 20; }
};

// What "倍率設定" takes: a factor of the drawings up to a thousand either
// way (a negative one turns the deformation over); 0, an answer without a
// number, draws the colour range undivided.
FieldRange MagnificationRange();

// What the window's menus set for its pictures.
struct PictureOptions {
    double PicFactor = 1.0;       // "倍率設定"
    bool PlotElementNo = false;   // "要素番号表示"
    bool PlotNodalNo = false;     // "節点番号表示"
    bool Monochrome = false;      // "モノクロ表示" checked in this window (the deformed mesh dotted)
};

// Everything one drawing works with.
struct ResultPicture {
    PictureCanvas& Canvas;
    const ProgramData& Data;  // colour switches, zoom and pan, DisplayStep, title and legend factors
    const ResultView& View;   // the mesh and tables the window read
    ResultFrame& Frame;
    const PictureOptions& Options;
};

using ResultDrawerFunction = DrawStatus (*)(ResultPicture& picture);

// The view frame; every drawer calls it first and stops unless it returns Drawn.
DrawStatus BeginResultFrame(ResultPicture& picture);

// The mesh picture: the frame, then for each element of the range its
// outline in IndexColor(0), its number in IndexColor(1) centred on the mean
// of its corners (transparent), and the numbers of its corner nodes in
// IndexColor(3) centred on the nodes, each on a box of the back colour.
DrawStatus DrawMesh(ResultPicture& picture);
// The outline of element e, corner to corner, in the colour.
void OutlineOf(PictureCanvas& canvas, const ResultMesh& mesh, int e, Color color);
// The numbers of element e, each only when its menu item is checked: the
// element's at its centre in elementColor, those of its corner nodes in
// nodeColor, on a box of the back colour when nodesOnBox.
void DrawElementNumbers(ResultPicture& picture, int e, Color elementColor, Color nodeColor, bool nodesOnBox);
