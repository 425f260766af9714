#include "thermal/WorkerPool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Every part runs once a round and its writes are seen when Run returns,
// whether the workers were still looking for work (rounds in quick
// succession) or had gone to sleep (a pause between rounds).
TEST(WorkerPoolTest, EveryPartRunsOnceARoundAndIsDoneWhenRunReturns) {
    for (int threads : {1, 2, 4}) {
        WorkerPool pool(threads);
        ASSERT_EQ(pool.Threads(), threads);
        std::vector<long> sums(threads, 0);
        for (int round = 1; round <= 2000; ++round) {
            pool.Run([&](int part) { sums[part] += round; });
            for (int part = 0; part < threads; ++part)
                ASSERT_EQ(sums[part], static_cast<long>(round) * (round + 1) / 2) << threads << " threads, part " << part;
            if (round % 500 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
}

// A part that throws, on a worker or on the calling thread, lets the other
// parts finish; the lowest failing part's error reaches the caller, and the
// pool serves the next round.
TEST(WorkerPoolTest, AFailingPartIsRaisedOnTheCallerAfterTheOthersFinish) {
    WorkerPool pool(4);
    for (int failing : {0, 2}) {
        std::vector<int> ran(4, 0);
        try {
            pool.Run([&](int part) {
                ran[part] = 1;
                if (part == failing || part == 3) throw std::runtime_error("part " + std::to_string(part));
            });
            ADD_FAILURE() << "no failure raised";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "part " + std::to_string(failing));
        }
        EXPECT_EQ(ran, std::vector<int>(4, 1));
    }
    int sum = 0;
    pool.Run([&](int part) {
        if (part == 0) sum = 1;
    });
    EXPECT_EQ(sum, 1);
}

// The choice between helpers and the caller alone, from the rounds' times:
// helpers that lose (a round slower than the caller's own items say it
// would take alone) are dropped after two rounds; tried again after 8 lone
// rounds, then after 16, 32, ... while they keep losing, at most 512; kept
// while they win, each win halving the wait down to 8.  The ratio is
// smoothed: one losing round among winning ones does not drop them.
TEST(HelperChoiceTest, DropsHelpersThatLoseAndTriesThemLessAndLessOften) {
    HelperChoice choice;
    EXPECT_TRUE(choice.WithHelpers());
    const auto losing = [&] { choice.HelpedRound(2.0, 10, 2, 0.2); };   // alone: 1.0 s
    const auto winning = [&] { choice.HelpedRound(0.3, 10, 2, 0.2); };  // alone: 1.0 s
    const auto loneRounds = [&] {
        int n = 0;
        while (!choice.WithHelpers() && n < 10000) {
            choice.LoneRound();
            ++n;
        }
        return n;
    };

    winning();
    winning();
    winning();
    EXPECT_TRUE(choice.WithHelpers());
    EXPECT_NEAR(choice.Ratio(), 0.3, 1e-12);

    losing();
    EXPECT_TRUE(choice.WithHelpers()) << "one losing round among winning ones";
    losing();
    EXPECT_FALSE(choice.WithHelpers());
    EXPECT_EQ(loneRounds(), 8);
    for (int wait : {16, 32, 64, 128, 256, 512, 512}) {
        losing();
        EXPECT_TRUE(choice.WithHelpers()) << "a try lasts two rounds";
        losing();
        ASSERT_FALSE(choice.WithHelpers());
        EXPECT_EQ(loneRounds(), wait);
    }
    // A try that wins keeps the helpers; every round judged a win halves
    // the wait, down to the first: 512 to 256 to 128 here, and to 64 at the
    // first losing round, which the smoothed ratio still counts a win.
    winning();
    winning();
    winning();
    EXPECT_TRUE(choice.WithHelpers());
    for (int i = 0; i < 8; ++i) losing();
    ASSERT_FALSE(choice.WithHelpers());
    EXPECT_EQ(loneRounds(), 64);
    for (int i = 0; i < 12; ++i) winning();
    for (int i = 0; i < 8; ++i) losing();
    ASSERT_FALSE(choice.WithHelpers());
    EXPECT_EQ(loneRounds(), 8);

    // A round in which the caller took no item tells nothing.
    HelperChoice fresh;
    for (int i = 0; i < 10; ++i) fresh.HelpedRound(5.0, 10, 0, 0.0);
    EXPECT_TRUE(fresh.WithHelpers());
    EXPECT_EQ(fresh.Ratio(), 0);
}

// Helpers that hold every round up (each of their items waits 2 ms, the
// caller's take no time) are left asleep for nearly every round, and every
// item still runs once.
TEST(WorkerPoolTest, HelpersThatHoldRoundsUpAreLeftAsleep) {
    WorkerPool pool(4);
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<int> ran(16, 0);
    const int rounds = 200;
    for (int round = 1; round <= rounds; ++round) {
        pool.Run(16, [&](int item) {
            if (std::this_thread::get_id() != caller) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            ++ran[item];
        });
        for (int item = 0; item < 16; ++item) ASSERT_EQ(ran[item], round) << "item " << item;
    }
    EXPECT_EQ(pool.Rounds(), rounds);
    EXPECT_GT(pool.LoneRounds(), rounds * 8 / 10);
}

}  // namespace
