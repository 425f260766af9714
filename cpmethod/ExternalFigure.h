// The explanatory figure of "L/H, Ec/Er の考え方": a wall placed in two lifts
// on a footing that rests on rock or ground, the lengths and moduli the
// restraint charts take, and which chart each part uses.  Drawn in a fixed
// 720 x 540 user frame (y downward), whatever the canvas's pixel size.
#pragma once

class PictureCanvas;

inline constexpr int ExternalFigureWidth = 720;
inline constexpr int ExternalFigureHeight = 540;

void DrawExternalFigure(PictureCanvas& canvas);
