// The picture area of every window that shows a mesh or a graph: it shows
// a QImageCanvas's image and turns the mouse into user coordinates and
// rubber bands.  It knows nothing of meshes: the owning window draws into
// Canvas() and decides what a band or a click means.
//
// Redraws.  A resize keeps the old picture at the top left and asks for one
// redraw on a zero-delay timer, so a burst of resizes draws once; so does
// the window becoming active (Activated runs first, at once).  A minimised
// window draws nothing until it is shown again.  Commands redraw with
// RedrawNow.  What the owner draws into Canvas() outside its Redraw handler
// (the marks of a band) shows after update().
//
// Mouse (positions in the canvas's user scale, as of the last drawing):
//   - every move: MouseMoved;
//   - left button alone: press -> BandStarted; moving more than two pixels
//     away starts a drag: the band (QRubberBand, any direction) follows and
//     BandMoved reports each move; release -> the band disappears, then
//     BandFinished with Dragged false for a click.  Losing the window in
//     the middle (another window, hiding) removes the band and forgets the
//     press, so no rectangle is left behind;
//   - right button alone: ContextMenuRequested at the pointer, for the
//     owner's pop-up menu.
//
// Wiring in a window (the mesh window as an example):
//   view_ = new MeshView(this);                       // the central widget
//   message_ = std::make_unique<DeferredMessage>(platform, this);
//   zoom_ = new ZoomMenu(this, SharedView(Data), [this] { return MeshPanStep(Data); },
//                        [this] { view_->RedrawNow(); });
//   mnuPopup->addMenu(zoom_);
//   PlotElementNo = AddNumberToggle(Numbering, "PlotElementNo", ElementNumbersCaption,
//                                   [this] { view_->RedrawNow(); });
//   view_->SetHandlers({
//       .Redraw = [this] { message_->Report(DrawElementMesh(view_->Canvas(), Data, Options())); },
//       .Activated = [this] { Data.BandDrawn = 0; },
//       .BandStarted = [this](double x, double y) { view_->RedrawNow(); Data.BandX1 = x; Data.BandY1 = y; },
//       .BandMoved = [this](const BandEvent& b) { Data.BandX2 = b.X2; Data.BandY2 = b.Y2; Data.BandDrawn = 1; },
//       .BandFinished = [this](const BandEvent&) { /* checks, marks into Canvas() */ view_->update(); },
//       .ContextMenuRequested = [this](const QPoint& at, double, double) { mnuPopup->popup(at); },
//   });
#pragma once

#include "QImageCanvas.h"

#include <QPoint>
#include <QTimer>
#include <QWidget>

#include <functional>

class QRubberBand;

struct BandEvent {
    double X1 = 0;  // where the left button went down
    double Y1 = 0;
    double X2 = 0;  // where the band's moving corner is (the press point until a drag)
    double Y2 = 0;
    bool Dragged = false;
};

// Every member starts empty, so that a window names only the handlers it has.
struct MeshViewHandlers {
    std::function<void()> Redraw{};     // draw the whole picture into Canvas()
    std::function<void()> Activated{};  // the window became active; a redraw follows
    std::function<void(double x, double y)> MouseMoved{};
    std::function<void(double x, double y)> BandStarted{};
    std::function<void(const BandEvent&)> BandMoved{};
    std::function<void(const BandEvent&)> BandFinished{};
    std::function<void(const QPoint& globalPos, double x, double y)> ContextMenuRequested{};
};

class MeshView : public QWidget {
public:
    explicit MeshView(QWidget* parent = nullptr);
    ~MeshView() override;

    void SetHandlers(MeshViewHandlers handlers) { handlers_ = std::move(handlers); }
    // Whether the window becoming active redraws (the default); a window
    // with nothing to refresh on activation (the result window, whose
    // picture stays until a resize or a command) turns it off.
    void SetRedrawOnActivation(bool redraw) { redrawOnActivation_ = redraw; }

    QImageCanvas& Canvas() { return canvas_; }

    // One redraw once the events now queued have run.
    void RequestRedraw();
    // The owner's Redraw at once, then a repaint (minimised: on the next show).
    void RedrawNow();

    // The band on the screen, in widget pixels; empty when none is shown.
    QRect BandRect() const;

    // Whether the left button draws bands (on when made); a picture that
    // selects nothing (the time-history graph) turns them off, and the left
    // button then does nothing.
    void SetBandsEnabled(bool enabled) {
        bandsEnabled_ = enabled;
        if (!enabled) DropBand();
    }

    QSize sizeHint() const override { return {800, 600}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void DrawWhenDue();
    void DropBand();
    bool Minimised() const;

    QImageCanvas canvas_;
    MeshViewHandlers handlers_;
    QTimer redrawTimer_;
    QWidget* watchedWindow_ = nullptr;  // the top-level window whose activation and state count
    bool redrawOwed_ = false;  // a redraw skipped while minimised
    bool redrawOnActivation_ = true;
    QRubberBand* band_;
    bool pressed_ = false;
    bool bandsEnabled_ = true;
    QPoint pressPixel_;
    BandEvent bandEvent_;
};
