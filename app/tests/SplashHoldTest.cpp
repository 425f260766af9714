#include "app/SplashHold.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(SplashHold, ReturnsOnlyAfterMoreThanTheSpan) {
    // Wherever the clock stands (the monotonic clock has no midnight), the
    // hold lasts just over two seconds from the call.
    for (auto origin : {Clock::time_point{}, Clock::time_point{86399s}, Clock::time_point{1'000'000h}}) {
        Clock::time_point now = origin;
        Clock::duration paused{};
        SplashClock clock;
        clock.Now = [&] { return now; };
        clock.Pause = [&](Clock::duration span) {
            EXPECT_GT(span, 0ns);
            now += span;
            paused += span;
        };
        HoldMoreThan(SplashHoldTime, clock);
        EXPECT_GT(now - origin, 2s);
        EXPECT_LT(now - origin, 2s + 25ms);
        EXPECT_EQ(paused, now - origin);
    }
}

TEST(SplashHold, SlowPausesDoNotShortenIt) {
    Clock::time_point now{};
    int pauses = 0;
    SplashClock clock;
    clock.Now = [&] { return now; };
    clock.Pause = [&](Clock::duration) {
        ++pauses;
        now += 700ms;  // a pause may last longer than asked
    };
    HoldMoreThan(SplashHoldTime, clock);
    EXPECT_EQ(pauses, 3);
    EXPECT_EQ(now, Clock::time_point{2100ms});
}

}  // namespace
