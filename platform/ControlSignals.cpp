/*
 * Routes a control's events to callbacks through filter objects parented to the context, so
 * destroying ControlSignals destroys every filter and no callback runs after that.
 */
#include "ControlSignals.h"

#include <QFocusEvent>
#include <QPointer>
#include <QWidget>

namespace {

// An event filter on one control, a child of the context: it goes with it,
// and Qt skips a filter that is gone.
class EventWatch final : public QObject {
public:
    EventWatch(QObject* context, QObject* control, std::function<bool(QEvent*)> watch)
        : QObject(context), control_(control), watch_(std::move(watch)) {
        control->installEventFilter(this);
    }
    ~EventWatch() override {
        if (control_) control_->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        return watched == control_ && watch_(event);
    }

private:
    // Turns null when the control is destroyed first, so the destructor does not touch a dead
    // control.
    QPointer<QObject> control_;
    std::function<bool(QEvent*)> watch_;
};

}  // namespace

ControlSignals::ControlSignals() : context_(std::make_unique<QObject>()) {}

ControlSignals::~ControlSignals() = default;

void ControlSignals::Watch(QObject* control, std::function<bool(QEvent*)> watch) {
    // Not a leak: the context is the parent and deletes the filter.
    new EventWatch(context_.get(), control, std::move(watch));
}

void ControlSignals::OnFocusOut(QWidget* control, std::function<void(Qt::FocusReason)> left) {
    Watch(control, [left = std::move(left)](QEvent* event) {
        if (event->type() == QEvent::FocusOut) left(static_cast<QFocusEvent*>(event)->reason());
        // False lets the control handle its own loss of focus as usual.
        return false;
    });
}
