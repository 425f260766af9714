// The splash window stays up a little while after the program is ready, so
// that the user sees it: its closing waits until more than two seconds have
// passed since the closing began.  The wait runs on a clock that never goes
// back (a wall clock would wait a day at midnight or forever after a clock
// change); the clock and the pause are passed in so tests need not sleep.
#pragma once

#include <chrono>
#include <functional>

struct SplashClock {
    using Clock = std::chrono::steady_clock;
    std::function<Clock::time_point()> Now = [] { return Clock::now(); };
    // Lets time pass, for at most the given span; the window system may paint meanwhile.
    std::function<void(Clock::duration)> Pause;
};

inline constexpr std::chrono::milliseconds SplashHoldTime{2000};

// Returns once more than `span` has passed on the clock since the call.
void HoldMoreThan(std::chrono::steady_clock::duration span, const SplashClock& clock);
