/*
 * Checks the way from mesh coordinates to a drawing region and from there to pixels. A frame is
 * widened over the mesh points, starting at the origin, and then combined with a zoom and a pan
 * that are kept outside it. View commands change just that zoom and pan, so one frame serves a
 * whole series of commands, and each step of a series builds on the one before.
 */
#include "platform/ViewFrame.h"
#include "platform/testing/RecordingCanvas.h"

#include <gtest/gtest.h>

namespace {

// State() returns a temporary, yet commands applied to it change these four fields: it refers to
// them and holds no copies, so the view must outlive it.
struct SharedView {
    double ZoomX = DefaultZoomX, ZoomY = DefaultZoomY, PanX = 0, PanY = 0;
    ViewState State() { return {ZoomX, ZoomY, PanX, PanY}; }
};

ViewFrame FrameOf(std::initializer_list<UserPoint> corners) {
    ViewFrame frame;
    for (const UserPoint& p : corners) frame.Widen(p.X, p.Y);
    return frame;
}

}  // namespace

TEST(ViewFrame, DefaultViewOfAMeshFromTheOrigin) {
    SharedView view;
    const ViewFrame frame = FrameOf({{0, 0}, {10000, 0}, {10000, 5000}, {0, 5000}});
    EXPECT_EQ(frame.Check(), DrawStatus::Drawn);
    EXPECT_EQ(frame.Extent(), 10000);
    // The larger span, 10000, times the default zooms of 1.3 and 1.2 gives 13000 by 12000. Both
    // spans use the same extent, so the height does not follow the mesh's 5000. The height is
    // negative because user y grows upwards and pixel y downwards.
    const UserScale scale = frame.Scale(view.State());
    EXPECT_DOUBLE_EQ(scale.Left, -1000);
    EXPECT_DOUBLE_EQ(scale.Top, 6000);
    EXPECT_DOUBLE_EQ(scale.Width, 13000);
    EXPECT_DOUBLE_EQ(scale.Height, -12000);
}

TEST(ViewFrame, ExtentsStartAtTheOriginAndXIsTestedFirst) {
    struct Case {
        const char* name;
        std::initializer_list<UserPoint> corners;
        DrawStatus status;
        double xMin, xMax, yMin, yMax;
    };
    // The origin is part of the extents, so a mesh from x = 10000 to 12000 spans 0 to 12000, and a
    // mesh with all x = 500 still has a width. A span of zero cannot be drawn; when both are zero,
    // x is the one reported.
    const Case cases[] = {
        {"no corner", {}, DrawStatus::InvalidX, 0, 0, 0, 0},
        {"all x = 0", {{0, 0}, {0, 300}}, DrawStatus::InvalidX, 0, 0, 0, 300},
        {"all x and y = 0", {{0, 0}}, DrawStatus::InvalidX, 0, 0, 0, 0},
        {"all y = 0", {{0, 0}, {700, 0}}, DrawStatus::InvalidY, 0, 700, 0, 0},
        {"all x = 500", {{500, 0}, {500, 300}}, DrawStatus::Drawn, 0, 500, 0, 300},
        {"away from the origin", {{10000, -200}, {12000, 400}}, DrawStatus::Drawn, 0, 12000, -200, 400},
    };
    for (const Case& c : cases) {
        ViewFrame frame;
        for (const UserPoint& p : c.corners) frame.Widen(p.X, p.Y);
        EXPECT_EQ(frame.Check(), c.status) << c.name;
        EXPECT_EQ(frame.XMin, c.xMin) << c.name;
        EXPECT_EQ(frame.XMax, c.xMax) << c.name;
        EXPECT_EQ(frame.YMin, c.yMin) << c.name;
        EXPECT_EQ(frame.YMax, c.yMax) << c.name;
    }
    EXPECT_EQ(DrawStatusMessage(DrawStatus::InvalidX), "節点のＸ座標の値が不正です");
    EXPECT_EQ(DrawStatusMessage(DrawStatus::InvalidY), "節点のＹ座標の値が不正です");
    EXPECT_EQ(DrawStatusMessage(DrawStatus::Drawn), "");
}

TEST(ViewFrame, ZoomKeepsTheTopLeftCornerAndRestoresExactly) {
    SharedView view;
    // One corner is enough, as the origin is the other.
    const ViewFrame frame = FrameOf({{10000, 5000}});
    // Each step halves the zoom, so three give 1.3 / 8 and a width of 1625. Dividing and
    // multiplying by two is exact in binary, which is why the way back can be compared with plain
    // equality.
    for (int i = 0; i < 3; ++i) ApplyViewCommand(view.State(), ViewCommand::Big, 2000);
    EXPECT_EQ(view.ZoomX, 1.3 / 8);
    EXPECT_EQ(view.ZoomY, 1.2 / 8);
    EXPECT_DOUBLE_EQ(view.ZoomX, 0.1625);
    EXPECT_DOUBLE_EQ(view.ZoomY, 0.15);
    const UserScale zoomed = frame.Scale(view.State());
    EXPECT_DOUBLE_EQ(zoomed.Left, -1000);
    EXPECT_DOUBLE_EQ(zoomed.Top, 6000);
    EXPECT_DOUBLE_EQ(zoomed.Width, 1625);
    for (int i = 0; i < 3; ++i) ApplyViewCommand(view.State(), ViewCommand::Small, 2000);
    EXPECT_EQ(view.ZoomX, 1.3);
    EXPECT_EQ(view.ZoomY, 1.2);
}

TEST(ViewFrame, ZoomStopsAtTwoToTheTenthEitherWay) {
    SharedView view;
    for (int i = 0; i < 15; ++i) ApplyViewCommand(view.State(), ViewCommand::Big, 0);
    EXPECT_EQ(view.ZoomX, 1.3 / 1024);
    EXPECT_EQ(view.ZoomY, 1.2 / 1024);
    // Steps beyond the limit are not remembered: after 15 commands one way, ten the other way are
    // enough to return to the start.
    for (int i = 0; i < 10; ++i) ApplyViewCommand(view.State(), ViewCommand::Small, 0);
    EXPECT_EQ(view.ZoomX, 1.3);
    for (int i = 0; i < 25; ++i) ApplyViewCommand(view.State(), ViewCommand::Small, 0);
    EXPECT_EQ(view.ZoomX, 1.3 * 1024);
    EXPECT_EQ(view.ZoomY, 1.2 * 1024);
}

TEST(ViewFrame, PanMovesTheRegionAndResetRestoresEverything) {
    SharedView view;
    const ViewFrame frame = FrameOf({{10000, 5000}});
    struct Case {
        ViewCommand command;
        double left, top;
    };
    // "上に移動" raises the region (the mesh moves down), "右に移動" moves it right.
    const Case cases[] = {{ViewCommand::Up, -1000, 8000},
                          {ViewCommand::Down, -1000, 6000},
                          {ViewCommand::Right, 1000, 6000},
                          {ViewCommand::Left, -1000, 6000}};
    // The view is carried from case to case: Up lifts the top from 6000 to 8000 and Down takes it
    // back, so the order of the table matters.
    for (const Case& c : cases) {
        ApplyViewCommand(view.State(), c.command, 2000);
        const UserScale scale = frame.Scale(view.State());
        EXPECT_DOUBLE_EQ(scale.Left, c.left) << static_cast<int>(c.command);
        EXPECT_DOUBLE_EQ(scale.Top, c.top) << static_cast<int>(c.command);
    }
    // Pan and zoom are both moved off their defaults first, so that the reset has something to
    // restore in each.
    ApplyViewCommand(view.State(), ViewCommand::Up, 2000);
    ApplyViewCommand(view.State(), ViewCommand::Big, 2000);
    ApplyViewCommand(view.State(), ViewCommand::Initial, 2000);
    EXPECT_EQ(view.ZoomX, 1.3);
    EXPECT_EQ(view.ZoomY, 1.2);
    EXPECT_EQ(view.PanX, 0);
    EXPECT_EQ(view.PanY, 0);
}

TEST(PictureCanvas, UserScaleMapsToPixelsAndBack) {
    RecordingCanvas canvas(1300, 600);
    // 13000 units over 1300 pixels make 10 units a pixel across, and 12000 over 600 make 20 down.
    // User y = 0 is thus (0 - 6000) / -12000 of the height, pixel 300.
    canvas.SetScale(-1000, 6000, 13000, -12000);
    EXPECT_DOUBLE_EQ(canvas.ToPixelX(-1000), 0);
    EXPECT_DOUBLE_EQ(canvas.ToPixelX(12000), 1300);
    EXPECT_DOUBLE_EQ(canvas.ToPixelY(6000), 0);
    EXPECT_DOUBLE_EQ(canvas.ToPixelY(0), 300);
    EXPECT_DOUBLE_EQ(canvas.ToUserX(100), 0);
    EXPECT_DOUBLE_EQ(canvas.ToUserY(600), -6000);
    // Text sizes: 8 x 16 pixels a character.
    EXPECT_DOUBLE_EQ(canvas.TextWidth("12"), 160);
    // 16 pixels at 20 units each, negative because the scale's height is. The width beside it is
    // two characters of 8 pixels at 10 units, and counts characters, not bytes.
    EXPECT_DOUBLE_EQ(canvas.TextHeight("12"), -320);
    EXPECT_DOUBLE_EQ(canvas.TextWidth("節点"), 160);
    // With a width of zero the way to pixels would divide by zero, so the earlier scale stays in
    // force.
    canvas.SetScale(0, 0, 0, 100);
    EXPECT_DOUBLE_EQ(canvas.Scale().Width, 13000) << "a zero width is ignored";
}
