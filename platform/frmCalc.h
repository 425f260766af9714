// The progress window "計算中": three bars, time step, element of the thermal
// assembly and equation of the band decomposition.
//
// The analyses run on the window thread and set the bars from their inner
// loops, up to millions of times a run; the window therefore repaints at
// most about ten times a second, and while it is up it blocks every other
// window of the program and cannot be closed, so no command can start in
// the middle of a run.
#pragma once

#include "Platform.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <chrono>
#include <functional>

class QProgressBar;

class frmCalc : public QWidget {
public:
    explicit frmCalc(QWidget* owner = nullptr);

    QProgressBar* Bar(ProgressBarKind bar) const;
    // Allows closing again once the run is over.
    void EndRun() { running_ = false; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QProgressBar* prgCalcTime;
    QProgressBar* ProgressBar1;
    QProgressBar* ProgressBar2;
    bool running_ = true;
};

// The program's progress window as the analyses see it: values are kept as
// they come and shown at the next repaint, at most every RepaintInterval.
class QtProgressWindow final : public ProgressWindow {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds RepaintInterval{100};

    explicit QtProgressWindow(std::function<QWidget*()> owner,
                              std::function<Clock::time_point()> now = [] { return Clock::now(); });
    ~QtProgressWindow() override;

    void Show() override;
    void Close() override;
    void SetMax(ProgressBarKind bar, int max) override;
    void SetValue(ProgressBarKind bar, int value) override;

    // The window while a run shows it; null otherwise.
    frmCalc* Window() const { return window_; }

private:
    void Repaint();

    std::function<QWidget*()> owner_;
    std::function<Clock::time_point()> now_;
    QPointer<frmCalc> window_;
    std::array<int, 3> max_{100, 100, 100};
    std::array<int, 3> value_{};
    Clock::time_point lastRepaint_{};
};
