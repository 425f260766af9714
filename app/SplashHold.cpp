#include "SplashHold.h"

#include <algorithm>
#include <cassert>

void HoldMoreThan(std::chrono::steady_clock::duration span, const SplashClock& clock) {
    assert(clock.Now && clock.Pause);
    using namespace std::chrono_literals;
    const auto start = clock.Now();
    for (auto elapsed = clock.Now() - start; elapsed <= span; elapsed = clock.Now() - start) {
        // Short pauses keep the splash painted if it is uncovered meanwhile.
        clock.Pause(std::min<std::chrono::steady_clock::duration>(span - elapsed + 1ms, 20ms));
    }
}
