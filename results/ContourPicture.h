// The colour contours of the result window: nine nodal contours drawn from
// one template and a table of its members, and the Gauss-point stress
// contour.  Qt-free; they draw through the ResultPicture's canvas.
//
// The template, after the view frame (BeginResultFrame):
//   - the label "Step No.=" + FormatRight(DisplayStep, "##0", 4) at
//     BoxXMin + 0.95 R, BoxYMax + R/12, or an all-period member's title;
//   - the legend: 11 boxes from BoxYMax - R/3 up to BoxYMax between
//     LegendLeftFactor R and LegendRightFactor R right of BoxXMin, box i in
//     ColorScale(lo + i dv), white separators in every colour mode, labels
//     FormatRight(v, "##0.0", 5) one text height right of the legend,
//     standing on their separators, and the legend frame;
//   - elements 1 to nE (the element range limits only the frame), each cut
//     into 4 x 4 cells.  A cell is the image, under the bilinear map of the
//     element's four corners, of its parametric square ((c - 1)/4 .. c/4
//     across, (r - 1)/4 .. r/4 up), so the colours stay inside the outline of
//     any quadrilateral.  Cell (r, c) carries the nodal values interpolated at
//     (c - 1)/3 across and (r - 1)/3 up: the corner cells carry the nodal
//     values themselves.  Then the outline in IndexColor(1), the element
//     number in IndexColor(-1) and the node numbers in IndexColor(2), both
//     transparent.
//
// The colour range is divided by PicFactor (used undivided when it is 0 or
// not finite); the crack members run from 0 to 5 / PicFactor.  An element
// whose nodes or step fall outside the tables read is drawn in outline only.
#pragma once

#include "ResultPicture.h"

#include <array>

// ---- The nodal contours -------------------------------------------------
DrawStatus DrawThermalColor(ResultPicture& picture);
DrawStatus DrawCPStressColor(ResultPicture& picture);
DrawStatus DrawFEMCrackIndex(ResultPicture& picture);
DrawStatus DrawCPMCrackIndex(ResultPicture& picture);
DrawStatus DrawMaxTemp(ResultPicture& picture);
DrawStatus DrawMaxStressF(ResultPicture& picture);
DrawStatus DrawMaxCrackF(ResultPicture& picture);
DrawStatus DrawMaxStressC(ResultPicture& picture);
DrawStatus DrawMaxCrackC(ResultPicture& picture);

// ---- The Gauss-point stress contour -------------------------------------
// The frame, label and legend of the template over the range of ".sre";
// each element of the model of the step record (the "<=" rule) is cut into
// 3 x 3 patches at the parametric splits 0, 5/18, 13/18, 1 (the 5 : 8 : 5
// weights of the 3-point rule), patch (i, j), i along corner 1 -> 2 and j
// along corner 1 -> 4, in the colour of s1 of Gauss point (i - 1) 3 + j,
// neither interpolated nor clamped.  Outlines and element numbers in
// IndexColor(-1), node numbers in IndexColor(2).  A deck of other than 3
// Gauss points a direction gets outlines without patches.
DrawStatus DrawStressColor(ResultPicture& picture);

// The 16 cell values of an element from its corner values v1..v4 (corners
// counter-clockwise from the lower left), row-major from the bottom row:
// T(r, c) at index (r - 1) * 4 + (c - 1).
std::array<double, 16> ContourCellValues(double v1, double v2, double v3, double v4);

// The colour range of a contour divided by the magnification; a magnification
// of 0 or one that is not finite, or a quotient that is not, leaves it undivided.
double MagnifiedLimit(double limit, double picFactor);
