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

}  // namespace
