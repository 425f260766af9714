/*
 * Shows the progress of a run in a modal window with three bars. The run reports maxima and
 * values, which are stored whether or not the window exists, and a repaint copies them to the
 * bars. Repaints triggered by values are limited by a clock, because the run occupies the same
 * thread that paints. The window refuses to close until the run is declared over, so Close does
 * that first.
 */
#include "frmCalc.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace {

int BarIndex(ProgressBarKind bar) { return static_cast<int>(bar); }

QProgressBar* AddBar(QVBoxLayout* layout, QWidget* parent, const char* label, const char* name) {
    layout->addWidget(new QLabel(QString::fromUtf8(label), parent));
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(QString::fromUtf8(name));
    bar->setRange(0, 100);
    bar->setValue(0);
    layout->addWidget(bar);
    return bar;
}

}  // namespace

// CustomizeWindowHint with only the title hint leaves out the default title bar buttons, the close
// button among them.
frmCalc::frmCalc(QWidget* owner) : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("frmCalc");
    setWindowTitle(QString::fromUtf8("計算中"));
    auto* layout = new QVBoxLayout(this);
    prgCalcTime = AddBar(layout, this, "Time Step", "prgCalcTime");
    ProgressBar1 = AddBar(layout, this, "Element No.", "ProgressBar1");
    ProgressBar2 = AddBar(layout, this, "Equation", "ProgressBar2");
    resize(420, sizeHint().height());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

QProgressBar* frmCalc::Bar(ProgressBarKind bar) const {
    switch (bar) {
    case ProgressBarKind::Time: return prgCalcTime;
    case ProgressBarKind::Element: return ProgressBar1;
    case ProgressBarKind::Equation: return ProgressBar2;
    }
    return prgCalcTime;
}

// Other close requests, such as one from the keyboard, end here and are ignored until EndRun has
// been called.
void frmCalc::closeEvent(QCloseEvent* event) {
    if (running_)
        event->ignore();
    else
        event->accept();
}

QtProgressWindow::QtProgressWindow(std::function<QWidget*()> owner, std::function<Clock::time_point()> now)
    : owner_(std::move(owner)), now_(std::move(now)) {}

// Deleting directly sends no close event, so this works even in the middle of a run. The pointer
// is null if the owner has already deleted the window as its child.
QtProgressWindow::~QtProgressWindow() { delete window_.data(); }

void QtProgressWindow::Show() {
    if (!window_) {
        window_ = new frmCalc(owner_ ? owner_() : nullptr);
        window_->setAttribute(Qt::WA_DeleteOnClose);
        // Input to every other window is dropped, not queued, while a run is on.
        window_->setWindowModality(Qt::ApplicationModal);
    }
    window_->show();
    window_->raise();
    Repaint();
}

void QtProgressWindow::Close() {
    if (!window_) return;
    // Must come before close(), which would otherwise be refused and leave the modal window up.
    window_->EndRun();
    window_->close();
    // Deletion on close is deferred by Qt, so the pointer is cleared by hand; a Show right after
    // this then makes a new window instead of reusing the dying one.
    window_ = nullptr;
    // The next run starts from a fresh window, as a newly loaded one would.
    max_.fill(100);
    value_.fill(0);
}

void QtProgressWindow::SetMax(ProgressBarKind bar, int max) {
    // A negative maximum would give the clamp in Repaint an upper bound below its lower one, which
    // std::clamp does not allow.
    max_[BarIndex(bar)] = std::max(max, 0);
    if (window_) window_->Bar(bar)->setMaximum(max_[BarIndex(bar)]);
}

void QtProgressWindow::SetValue(ProgressBarKind bar, int value) {
    value_[BarIndex(bar)] = value;
    // After a repaint at 0 ms, values at 40 and 90 ms are only stored; one at 100 ms repaints all
    // three bars with their latest values.
    if (window_ && now_() - lastRepaint_ >= RepaintInterval) Repaint();
}

void QtProgressWindow::Repaint() {
    for (ProgressBarKind bar : {ProgressBarKind::Time, ProgressBarKind::Element, ProgressBarKind::Equation}) {
        QProgressBar* widget = window_->Bar(bar);
        const int i = BarIndex(bar);
        // The maximum goes first because QProgressBar ignores a value outside its range. A stored
        // 60 with a maximum of 50 is shown as 50.
        widget->setMaximum(max_[i]);
        widget->setValue(std::clamp(value_[i], 0, max_[i]));
    }
    // The run holds the window thread: let the window system paint, while
    // the modality keeps user input away from every other window.
    QCoreApplication::processEvents();
    // Taken after the events are handled, so the time spent painting does not count towards the
    // next interval.
    lastRepaint_ = now_();
}
