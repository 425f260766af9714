// The message of a picture that could not be drawn ("節点のＸ座標の値が不正
// です", critical icon), shown after the event that drew has ended, never
// from inside a paint, resize or timer event.
//
// A window reports the status of every drawing.  A failure is shown once,
// on a zero-delay timer; the same failure at later redraws (activation after
// the box closes, resizes, zooms) shows nothing until the picture changes:
// a drawing that succeeds, or PictureChanged() when the window's data did.
// At most one box is open; a different failure reported meanwhile is shown
// after it closes.
#pragma once

#include "ViewFrame.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

class Platform;

class DeferredMessage {
public:
    enum class Title { Caption, None };  // the window's caption at that moment, or no title

    DeferredMessage(Platform& platform, QWidget* window, Title title = Title::Caption);

    void Report(DrawStatus status);
    void PictureChanged() { shown_ = DrawStatus::Drawn; }

private:
    void Show();

    Platform& platform_;
    QPointer<QWidget> window_;
    Title title_;
    DrawStatus shown_ = DrawStatus::Drawn;  // failure shown (or due) since the picture last changed
    bool due_ = false;
    bool open_ = false;
    QObject context_;  // ends a due message with this object
};
