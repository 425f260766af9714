// The frame of every mesh and result picture: which part of the model the
// picture shows, from the drawn coordinates and the view state that all
// picture windows share (zoom factors and pan offsets).
//
// The extents start at the origin, so the origin always lies inside the
// picture; R is the larger of the x and y extents; the picture shows
// ZoomX·R across and ZoomY·R down, with y upward, its top-left corner R/10
// left of and above the extents, moved by the pan offsets.  Zooming keeps
// that corner where it is.  A picture whose x (then y) extent is zero is not
// drawn: its drawer returns InvalidX (InvalidY) and the window shows the
// message afterwards (platform/DeferredMessage.h).
//
// A window's drawer widens a ViewFrame over what it draws:
//   ViewFrame frame;                               // a frame per drawing, or
//   for (corner...) frame.Widen(x, y);             // one kept while the window
//   if (DrawStatus s = frame.Check(); s != DrawStatus::Drawn) return s;   // is open
//   canvas.SetScale(frame.Scale(view));
#pragma once

#include "PictureCanvas.h"

#include <string_view>

enum class DrawStatus {
    Drawn,
    InvalidX,  // "節点のＸ座標の値が不正です"
    InvalidY,  // "節点のＹ座標の値が不正です"
};

// The message of a status that failed; empty for Drawn.
std::string_view DrawStatusMessage(DrawStatus status);

// The shared view state, by reference to where the program keeps it
// (ProgramData: SharedView(Data)).
struct ViewState {
    double& ZoomX;
    double& ZoomY;
    double& PanX;
    double& PanY;
};

inline constexpr double DefaultZoomX = 1.3;
inline constexpr double DefaultZoomY = 1.2;
// Zoom factors stay within 2^-10 .. 2^10 times the defaults; being powers of
// two, a zoom in and a zoom out still cancel exactly.
inline constexpr double MinZoomFactor = 1.0 / 1024;
inline constexpr double MaxZoomFactor = 1024;

// The seven view commands, in the order of their menu.
enum class ViewCommand { Initial, Big, Small, Up, Down, Right, Left };

// "元に戻す": 1.3, 1.2, 0, 0 (also what closing a zooming window does).
void ResetView(ViewState view);
// Applies a command; the pan commands move the visible region by panStep
// (R/5 in the mesh windows and the node picker, R/20 in the result window):
// "上に移動" raises it, so the picture moves down.
void ApplyViewCommand(ViewState view, ViewCommand command, double panStep);

class ViewFrame {
public:
    // Back to the origin alone.
    void Reset() { *this = ViewFrame(); }
    void Widen(double x, double y) {
        if (x > XMax) XMax = x;
        if (x < XMin) XMin = x;
        if (y > YMax) YMax = y;
        if (y < YMin) YMin = y;
    }
    // Exact comparisons, x first.
    DrawStatus Check() const {
        if (XMax == XMin) return DrawStatus::InvalidX;
        if (YMax == YMin) return DrawStatus::InvalidY;
        return DrawStatus::Drawn;
    }
    // R: the larger of the x and y extents.
    double Extent() const { return XMax - XMin >= YMax - YMin ? XMax - XMin : YMax - YMin; }
    // The user scale of the picture for the view state: width ZoomX·R,
    // height -(ZoomY·R), top YMax + R/10 + PanY, left XMin - R/10 + PanX.
    UserScale Scale(double zoomX, double zoomY, double panX, double panY) const;
    UserScale Scale(const ViewState& view) const { return Scale(view.ZoomX, view.ZoomY, view.PanX, view.PanY); }

    double XMin = 0;
    double XMax = 0;
    double YMin = 0;
    double YMax = 0;
};
