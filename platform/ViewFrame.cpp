/*
 * Turns the shared zoom and pan numbers into the user scale of a picture and changes them by the
 * view commands; a smaller zoom factor shows less of the model, so the model looks larger.
 */
#include "ViewFrame.h"

#include <algorithm>

std::string_view DrawStatusMessage(DrawStatus status) {
    switch (status) {
    case DrawStatus::InvalidX: return "節点のＸ座標の値が不正です";
    case DrawStatus::InvalidY: return "節点のＹ座標の値が不正です";
    case DrawStatus::Drawn: break;
    }
    return {};
}

// The ViewState is a copy, but its members are references, so these assignments reach the shared
// numbers.
void ResetView(ViewState view) {
    view.ZoomX = DefaultZoomX;
    view.ZoomY = DefaultZoomY;
    view.PanX = 0;
    view.PanY = 0;
}

namespace {

double Zoomed(double zoom, double factor, double byDefault) {
    return std::clamp(zoom * factor, byDefault * MinZoomFactor, byDefault * MaxZoomFactor);
}

}  // namespace

void ApplyViewCommand(ViewState view, ViewCommand command, double panStep) {
    switch (command) {
    case ViewCommand::Initial: ResetView(view); break;
    case ViewCommand::Big:
        view.ZoomX = Zoomed(view.ZoomX, 0.5, DefaultZoomX);
        view.ZoomY = Zoomed(view.ZoomY, 0.5, DefaultZoomY);
        break;
    case ViewCommand::Small:
        view.ZoomX = Zoomed(view.ZoomX, 2, DefaultZoomX);
        view.ZoomY = Zoomed(view.ZoomY, 2, DefaultZoomY);
        break;
    case ViewCommand::Up: view.PanY += panStep; break;
    case ViewCommand::Down: view.PanY -= panStep; break;
    case ViewCommand::Right: view.PanX += panStep; break;
    case ViewCommand::Left: view.PanX -= panStep; break;
    }
}

// With extents 0..20 by 0..10, R is 20; at the default zoom without pan, left is -2, top 12, width
// 26 and height -24.
UserScale ViewFrame::Scale(double zoomX, double zoomY, double panX, double panY) const {
    const double r = Extent();
    return {XMin - r / 10 + panX, YMax + r / 10 + panY, zoomX * r, -(zoomY * r)};
}
