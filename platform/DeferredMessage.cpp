/*
 * Keeps the latest failure a window reports and shows it from a zero-delay timer, one box at a
 * time.
 */
#include "DeferredMessage.h"

#include "Platform.h"

#include <QTimer>

DeferredMessage::DeferredMessage(Platform& platform, QWidget* window, Title title)
    : platform_(platform), window_(window), title_(title) {}

void DeferredMessage::Report(DrawStatus status) {
    if (status == DrawStatus::Drawn || status == shown_) {
        if (status == DrawStatus::Drawn) shown_ = status;
        return;
    }
    shown_ = status;
    // The pending timer or the open box's loop reads shown_ afterwards, so a newer failure needs
    // no timer of its own.
    if (due_ || open_) return;
    due_ = true;
    QTimer::singleShot(0, &context_, [this] { Show(); });
}

void DeferredMessage::Show() {
    due_ = false;
    DrawStatus showing = shown_;
    while (showing != DrawStatus::Drawn) {
        const std::string title =
            title_ == Title::Caption && window_ ? window_->windowTitle().toStdString() : std::string();
        open_ = true;
        platform_.MsgBox(DrawStatusMessage(showing), MsgIcon::Critical, title);
        open_ = false;
        // Unchanged means nothing new was reported; otherwise the loop shows the newer failure, or
        // ends on Drawn.
        if (shown_ == showing) break;
        showing = shown_;
    }
}
