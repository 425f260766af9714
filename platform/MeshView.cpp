/*
 * Shows an off-screen canvas and reports mouse input in its user coordinates. Redraw requests,
 * from resizing or window activation, meet in one timer that ends in RedrawNow, where the owner's
 * handler draws; paintEvent only copies the finished image. A minimised window records the redraw
 * as owed, and the filter on the top-level window asks for it again on restore. A left press opens
 * a band, moves stretch it and a release reports it, with pressed_ telling whether one is under
 * way.
 */
#include "MeshView.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRubberBand>

#include <algorithm>

namespace {

// A press that wanders less than this (pixels, across plus down) is a click.
constexpr int DragDistance = 3;

}  // namespace

MeshView::MeshView(QWidget* parent) : QWidget(parent), band_(new QRubberBand(QRubberBand::Rectangle, this)) {
    setObjectName("MeshView");
    // Qt does not clear the background first, so the canvas has to cover the widget; resizeEvent
    // keeps the two the same size.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    canvas_.Resize(width(), height());
    redrawTimer_.setSingleShot(true);
    redrawTimer_.setInterval(0);
    QObject::connect(&redrawTimer_, &QTimer::timeout, this, [this] { DrawWhenDue(); });
}

MeshView::~MeshView() = default;

bool MeshView::Minimised() const { return window()->isMinimized(); }

void MeshView::RequestRedraw() {
    if (!redrawTimer_.isActive()) redrawTimer_.start();
}

void MeshView::DrawWhenDue() {
    if (Minimised()) {
        redrawOwed_ = true;
        return;
    }
    RedrawNow();
}

void MeshView::RedrawNow() {
    if (Minimised()) {
        redrawOwed_ = true;
        return;
    }
    // A pending request is met by this drawing. Timer and owed mark are cleared before the handler
    // runs, so a request made inside it is kept.
    redrawTimer_.stop();
    redrawOwed_ = false;
    if (handlers_.Redraw) handlers_.Redraw();
    update();
}

QRect MeshView::BandRect() const { return band_->isVisible() ? band_->geometry() : QRect(); }

void MeshView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QImage& image = canvas_.Image();
    painter.drawImage(event->rect().topLeft(), image, event->rect());
}

void MeshView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    canvas_.Resize(width(), height());
    RequestRedraw();
}

void MeshView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The top-level window can differ from one show to the next if the view is reparented, so the
    // filter is moved here.
    if (window() != watchedWindow_) {
        if (watchedWindow_) watchedWindow_->removeEventFilter(this);
        watchedWindow_ = window();
        if (watchedWindow_ != this) watchedWindow_->installEventFilter(this);
    }
}

bool MeshView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_) {
        switch (event->type()) {
        case QEvent::WindowActivate:
            if (handlers_.Activated) handlers_.Activated();
            if (redrawOnActivation_) RequestRedraw();
            break;
        case QEvent::WindowDeactivate: DropBand(); break;
        case QEvent::WindowStateChange:
            if (redrawOwed_ && !Minimised()) RequestRedraw();
            break;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MeshView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    DropBand();
}

void MeshView::DropBand() {
    band_->hide();
    pressed_ = false;
}

void MeshView::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    const double x = canvas_.ToUserX(at.x());
    const double y = canvas_.ToUserY(at.y());
    if (event->button() == Qt::LeftButton && event->buttons() == Qt::LeftButton) {
        if (!bandsEnabled_) return;
        pressed_ = true;
        pressPixel_ = at.toPoint();
        bandEvent_ = {x, y, x, y, false};
        if (handlers_.BandStarted) handlers_.BandStarted(x, y);
    } else if (event->button() == Qt::RightButton && event->buttons() == Qt::RightButton) {
        if (handlers_.ContextMenuRequested) handlers_.ContextMenuRequested(event->globalPosition().toPoint(), x, y);
    }
}

void MeshView::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    const double x = canvas_.ToUserX(at.x());
    const double y = canvas_.ToUserY(at.y());
    if (handlers_.MouseMoved) handlers_.MouseMoved(x, y);
    if (!pressed_ || event->buttons() != Qt::LeftButton) return;
    // Across plus down, (1, 1) makes 2 and is still a click, while (2, 1) makes 3 and starts the
    // drag; once started, coming back near the press does not undo it.
    if (!bandEvent_.Dragged && (at.toPoint() - pressPixel_).manhattanLength() < DragDistance) return;
    bandEvent_.Dragged = true;
    bandEvent_.X2 = x;
    bandEvent_.Y2 = y;
    const QPoint to = at.toPoint();
    // Sorted corners let the band open in any direction: a press at (50, 40) moved to (20, 60)
    // gives (20, 40) to (50, 60).
    band_->setGeometry(QRect(QPoint(std::min(pressPixel_.x(), to.x()), std::min(pressPixel_.y(), to.y())),
                             QPoint(std::max(pressPixel_.x(), to.x()), std::max(pressPixel_.y(), to.y()))));
    band_->show();
    if (handlers_.BandMoved) handlers_.BandMoved(bandEvent_);
}

void MeshView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) return;
    // Clears pressed_ before the handler runs, so that a window it opens finds no press under way;
    // bandEvent_ is left intact for the report.
    DropBand();
    if (handlers_.BandFinished) handlers_.BandFinished(bandEvent_);
}
