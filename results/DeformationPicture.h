// The two pictures of the FEM stress analysis without colour contours: the
// deformed mesh and the principal-stress crosses of the displayed step.
//
// Both start with the view frame (BeginResultFrame) and the title
// "Step No.=" above the box, then draw element by element from the tables
// the window read (".dis", ".sre"); they read nothing else.
//
// Scales, from the R of the picture just framed:
//   deformed mesh: s = R / MaxDisplacement / 20, so the largest displacement
//     component of the run is drawn R/20 x PicFactor long; MaxDisplacement 0
//     gives s = 0 and the deformed mesh lies on the undeformed one;
//   crosses: a line of a stress equal to ArrowStressMax is R / |StressScaleMax|
//     / 5 x PicFactor long; ArrowStressMax or StressScaleMax 0 draws no crosses.
// A cross line is red (IndexColor(2)) for a tensile stress and cyan
// (IndexColor(1)) otherwise: the colour goes by the stress itself, so a
// section in compression everywhere, whose stress range has a negative upper
// limit, still draws its compression cyan, and so does a negative PicFactor.
// Elements and steps outside the tables draw their outlines only.
#pragma once

#include "ResultPicture.h"

DrawStatus DrawDeformation(ResultPicture& picture);
DrawStatus DrawStressArrow(ResultPicture& picture);

// The title of a per-step picture: "Step No.=" and the step in a field of
// four, in the fore colour, from (BoxXMin + 0.95 R, BoxYMax + R/12).
void DrawStepTitle(ResultPicture& picture);

// Where a title meant to start at x starts: there, unless it would then run
// closer to the right edge of the picture than a line's height (a long
// title over a narrow or wide, low window), in which case it ends that far
// from the edge, but never starts left of the box.
double FitTitleX(const ResultPicture& picture, double x, std::string_view title);
