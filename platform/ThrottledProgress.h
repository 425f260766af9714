// A progress window that passes on only the values that move a bar by a
// visible amount: about a thousandth of its maximum, and always the maximum
// itself.  A run that reports every element or equation of a large model
// would otherwise spend a noticeable share of its time just reporting.
#pragma once

#include "Platform.h"

#include <array>

class ThrottledProgress final : public ProgressWindow {
public:
    explicit ThrottledProgress(ProgressWindow& window) : window_(window) {}

    void Show() override { window_.Show(); }
    void Close() override { window_.Close(); }
    void SetMax(ProgressBarKind bar, int max) override {
        Bar& b = bars_[static_cast<int>(bar)];
        b.Max = max;
        b.Stride = max / 1000 > 1 ? max / 1000 : 1;
        b.Shown = -1;
        window_.SetMax(bar, max);
    }
    void SetValue(ProgressBarKind bar, int value) override {
        Bar& b = bars_[static_cast<int>(bar)];
        if (b.Shown >= 0 && value != b.Max && value >= b.Shown && value - b.Shown < b.Stride) return;
        b.Shown = value;
        window_.SetValue(bar, value);
    }

private:
    struct Bar {
        int Max = 0;
        int Stride = 1;
        int Shown = -1;  // the value last passed on; -1 none since SetMax
    };
    ProgressWindow& window_;
    std::array<Bar, 3> bars_{};
};
