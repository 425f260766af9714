#include "thermal/WorkerPool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Every part runs once a round and its writes are seen when Run returns,
// rounds in quick succession or after a pause, shared with the workers in
// every round or as the pool judges.
TEST(WorkerPoolTest, EveryPartRunsOnceARoundAndIsDoneWhenRunReturns) {
    for (const auto sharing : {WorkerPool::Sharing::Always, WorkerPool::Sharing::Judged}) {
        for (int threads : {1, 2, 4}) {
            WorkerPool pool(threads, sharing);
            ASSERT_EQ(pool.Threads(), threads);
            std::vector<long> sums(threads, 0);
            for (int round = 1; round <= 2000; ++round) {
                pool.Run([&](int part) { sums[part] += round; });
                for (int part = 0; part < threads; ++part)
                    ASSERT_EQ(sums[part], static_cast<long>(round) * (round + 1) / 2)
                        << threads << " threads, part " << part;
                if (round % 500 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
    }
}

// A part that throws, on a worker or on the calling thread, lets the other
// parts finish; the lowest failing part's error reaches the caller, and the
// pool serves the next round; shared or alone.
TEST(WorkerPoolTest, AFailingPartIsRaisedOnTheCallerAfterTheOthersFinish) {
    for (const auto sharing : {WorkerPool::Sharing::Always, WorkerPool::Sharing::Judged}) {
        WorkerPool pool(4, sharing);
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
}

// The choice between helpers and the caller alone, from the wall times of
// rounds of one kind: alone for the first 8 rounds; then helpers are tried
// for two rounds and kept while a round with them takes at most 0.95 of one
// alone (each smoothed); losing tries come after 16, 32, ... lone rounds, at
// most 512, and every round judged a win halves the wait, down to 8.
TEST(HelperChoiceTest, TriesHelpersAndKeepsThemOnlyWhileTheyPayOff) {
    HelperChoice choice;
    const auto alone = [&](int rounds) {
        int n = 0;
        while (!choice.WithHelpers() && n < 10000) {
            choice.Round(false, 1.0, 10);  // 0.1 s an item
            ++n;
        }
        EXPECT_EQ(n, rounds);
        EXPECT_DOUBLE_EQ(choice.Alone(), 0.1);
    };
    const auto helped = [&](double wall) {
        ASSERT_TRUE(choice.WithHelpers());
        choice.Round(true, wall, 10);
    };

    alone(8);
    helped(0.5);
    helped(0.5);
    EXPECT_TRUE(choice.WithHelpers()) << "half the time alone: kept";
    for (int i = 0; i < 20; ++i) helped(0.5);
    helped(2.0);
    EXPECT_TRUE(choice.WithHelpers()) << "one slow round among fast ones (smoothed 0.875 s)";
    helped(2.0);
    EXPECT_FALSE(choice.WithHelpers()) << "two (1.16 s)";
    alone(8);

    // Losing tries: the wait doubles, up to 512.
    for (int wait : {16, 32, 64, 128, 256, 512, 512}) {
        helped(1.0);
        EXPECT_TRUE(choice.WithHelpers()) << "a try lasts two rounds";
        helped(1.0);
        EXPECT_FALSE(choice.WithHelpers()) << "as slow as alone: not worth them";
        alone(wait);
    }
    // A try judged on its own rounds: a win, then the waits shorten by half
    // with every round judged a win.
    helped(0.9);
    helped(0.9);
    EXPECT_TRUE(choice.WithHelpers()) << "0.9 of the time alone";
    helped(0.9);
    helped(5.0);
    EXPECT_FALSE(choice.WithHelpers()) << "one round five times as slow as alone";
    alone(128);

    // Rounds that tell nothing change nothing.
    HelperChoice fresh;
    fresh.Round(false, 1.0, 0);
    fresh.Round(true, -1.0, 10);
    EXPECT_EQ(fresh.Alone(), 0);
    EXPECT_EQ(fresh.Helped(), 0);
}

// Helpers that hold every round up (each of their items waits 2 ms, the
// caller's take no time) are left asleep for nearly every round, and every
// item still runs once.  Rounds of another size are another kind of work,
// judged apart: helpers that pay off there are kept.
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
