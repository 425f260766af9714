#include "thermal/WorkerPool.h"

#include <gtest/gtest.h>

#include <chrono>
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

}  // namespace
