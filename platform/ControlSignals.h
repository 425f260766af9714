// What a window's own controls report to it — a combo box's choice, a box
// left, a key in a box — through one object that drops all of it when it
// goes.
//
// A window declares its ControlSignals as its LAST member, so that it goes
// first once the window's destructor has begun.  Qt destroys the controls
// only afterwards, in ~QWidget, and a control losing its focus there still
// reports (an editable combo box holding the text of one of its entries
// reports an activation): by then the window is no longer of its own class
// and its members are gone, so nothing may reach it any more.
//
//   ControlSignals signals_;   // last member
//   signals_.Connect(cboPlace, &QComboBox::activated, [this](int i) { cboPlace_Click(i); });
//   signals_.OnFocusOut(txtHeight, [this](Qt::FocusReason) { BoxLeft(txtHeight); });
#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <utility>

class QEvent;
class QWidget;

class ControlSignals {
public:
    ControlSignals();
    ~ControlSignals();
    ControlSignals(const ControlSignals&) = delete;
    ControlSignals& operator=(const ControlSignals&) = delete;

    // The control's signal calls the slot for as long as this object stands.
    template <typename Sender, typename Signal, typename Slot>
    QMetaObject::Connection Connect(const Sender* control, Signal signal, Slot&& slot) {
        return QObject::connect(control, signal, context_.get(), std::forward<Slot>(slot));
    }

    // Every event of the control passes the watch first; a watch that
    // returns true stops the event there.
    void Watch(QObject* control, std::function<bool(QEvent*)> watch);
    // The control has lost the keyboard focus, for the reason given.
    void OnFocusOut(QWidget* control, std::function<void(Qt::FocusReason)> left);

private:
    // Receives the connections and owns the watches: deleting it ends both.
    std::unique_ptr<QObject> context_;
};
