#include "thermal/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// A machine with nothing else to run, whatever the one running the tests
// has: tests of judging and looking must not find it crowded.
int QuietMachine() { return 0; }
// One whose processors are all taken by others, twice over.
int CrowdedMachine(int processors) { return 2 * processors + 16; }

// The processor counts a crowded machine is made of: the count of the
// machine that runs the tests, and a count that few machines have.
std::vector<int> ProcessorCounts() { return {WorkerPool::UsableProcessors(), 256}; }

// A clock of the test's own: it moves only when the test or an item moves
// it, so that what the pool judges by time (how long a round took, whether
// a worker has looked long enough) is the same on any machine at any load.
// It starts a second in, as a steady clock does.
struct RecordedClock {
    static inline std::atomic<std::int64_t> ns{1'000'000'000};
    static std::int64_t Now() { return ns.load(); }
    static void Advance(std::chrono::nanoseconds d) { ns += d.count(); }
};

WorkerPool::Machine QuietRecordedMachine() { return {.Runnable = QuietMachine, .NowNs = RecordedClock::Now}; }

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
                pool.Run(pool.Threads(), [&](int part) { sums[part] += round; });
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
                pool.Run(pool.Threads(), [&](int part) {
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
        pool.Run(pool.Threads(), [&](int part) {
            if (part == 0) sum = 1;
        });
        EXPECT_EQ(sum, 1);
    }
}

// Work given to the caller for the round runs once, on the calling thread.
// Quiet, it runs while the other threads take the items (its share among
// them); crowded, as alone, once every item has returned.  A failing item
// is raised before a failure of that work, which is raised when no item
// failed.
TEST(WorkerPoolTest, TheCallersOwnWorkRunsOnceBesideTheItems) {
    const int processors = WorkerPool::UsableProcessors();
    for (const bool crowded : {false, true}) {
        WorkerPool::Machine machine{.Runnable = QuietMachine};
        if (crowded) machine = {.Runnable = [processors] { return CrowdedMachine(processors); }, .Processors = processors};
        for (const auto sharing : {WorkerPool::Sharing::Always, WorkerPool::Sharing::Judged}) {
            for (int threads : {1, 4}) {
                SCOPED_TRACE(std::string(crowded ? "crowded, " : "quiet, ") + std::to_string(threads) + " threads" +
                             (sharing == WorkerPool::Sharing::Always ? ", always shared" : ""));
                WorkerPool pool(threads, sharing, machine);
                const std::thread::id caller = std::this_thread::get_id();
                for (int count : {0, 1, 40}) {
                    std::vector<int> ran(static_cast<std::size_t>(count), 0);
                    std::atomic<int> byOthers{0}, returned{0};
                    int meanwhile = 0;
                    pool.Run(
                        count,
                        [&](int item) {
                            ++ran[static_cast<std::size_t>(item)];
                            if (std::this_thread::get_id() != caller) ++byOthers;
                            // Long enough that work begun beside the items
                            // finds some of them under way.
                            std::this_thread::sleep_for(std::chrono::microseconds(50));
                            ++returned;
                        },
                        [&] {
                            EXPECT_EQ(std::this_thread::get_id(), caller);
                            ++meanwhile;
                            if (crowded || threads == 1) {
                                EXPECT_EQ(returned.load(), count) << "begun before the items' end";
                            } else if (count > 1 && sharing == WorkerPool::Sharing::Always) {
                                // The others take every item, the caller's share too.
                                const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                                while (byOthers.load() < count && std::chrono::steady_clock::now() < end) {
                                }
                                EXPECT_EQ(byOthers.load(), count);
                            }
                        });
                    EXPECT_EQ(meanwhile, 1) << count << " items";
                    EXPECT_EQ(ran, std::vector<int>(static_cast<std::size_t>(count), 1)) << count << " items";
                }
                const std::function<void(int)> failing = [](int item) {
                    if (item == 5) throw std::runtime_error("item");
                };
                const std::function<void(int)> fine = [](int) {};
                const auto failingMeanwhile = [] { throw std::runtime_error("meanwhile"); };
                for (const auto& [work, expected] : {std::pair{failing, "item"}, std::pair{fine, "meanwhile"}}) {
                    try {
                        pool.Run(16, work, failingMeanwhile);
                        ADD_FAILURE() << "no failure raised";
                    } catch (const std::runtime_error& e) {
                        EXPECT_EQ(std::string(e.what()), expected);
                    }
                }
            }
        }
    }
}

// A machine for the choice: the seconds an item takes with each number of
// threads (a number missing from the table is never used).
struct Machine {
    std::map<int, double> Item;
};

// Runs `rounds` rounds of 10 items on `machine`; the rounds with each
// number of threads.
std::map<int, int> Drive(HelperChoice& choice, const Machine& machine, int rounds) {
    std::map<int, int> used;
    for (int r = 0; r < rounds; ++r) {
        const int n = choice.Threads();
        ++used[n];
        choice.Round(n, 10 * machine.Item.at(n), 10);
    }
    return used;
}

// Crowded, the caller works alone for the first 8 rounds, then every
// thread is tried for 2; they stay while a round with them takes at most
// 0.95 of one alone (smoothed 3:1 over the rounds), else the caller is
// alone again for 8, 16, 32 ... rounds up to 512, and a win halves that.
TEST(AloneOrAllTest, TriesEveryThreadAndKeepsThemWhileTheyPay) {
    AloneOrAll choice;
    const auto alone = [&](int rounds, double wall) {
        for (int r = 0; r < rounds; ++r) {
            ASSERT_FALSE(choice.WithAll()) << "round " << r << " of " << rounds << " alone";
            choice.Round(false, wall, 100);
        }
    };
    const auto all = [&](int rounds, double wall) {
        for (int r = 0; r < rounds; ++r) {
            ASSERT_TRUE(choice.WithAll()) << "round " << r << " of " << rounds << " with all";
            choice.Round(true, wall, 100);
        }
    };
    alone(8, 1.0);
    all(2, 0.96);  // 0.96 > 0.95 of 1.0: lost
    alone(8, 1.0);
    all(2, 0.96);  // lost again: 16 rounds alone next
    alone(16, 1.0);
    all(2, 0.5);   // won: the threads stay, judged every round
    all(50, 0.5);  // the wins halve the wait from 32 back to 8
    all(1, 2.0);   // one slow round among fast ones: 0.75 * 0.5 + 0.25 * 2 = 0.875, kept
    all(1, 2.0);   // 0.75 * 0.875 + 0.25 * 2 = 1.156: lost, alone for 8
    alone(8, 1.0);
    EXPECT_TRUE(choice.WithAll());
}

// The numbers judged: 1, 2, 4, ... and the most.
TEST(HelperChoiceTest, JudgesTheDoublingNumbersUpToTheMost) {
    const struct {
        int Most;
        std::vector<int> Counts;
    } cases[] = {{1, {1}}, {2, {1, 2}}, {3, {1, 2, 3}}, {6, {1, 2, 4, 6}}, {8, {1, 2, 4, 8}}, {9, {1, 2, 4, 8, 9}}};
    for (const auto& c : cases) {
        HelperChoice choice(c.Most);
        EXPECT_EQ(choice.Counts(), c.Counts) << "most " << c.Most;
        EXPECT_EQ(choice.Threads(), c.Most) << "starts with the most";
    }
    HelperChoice alone(1);
    EXPECT_EQ(Drive(alone, Machine{{{1, 0.1}}}, 100), (std::map<int, int>{{1, 100}}));
}

// A quiet machine, where every thread pays: the choice stays with the most
// and tries the next number down after 16 rounds, then after 32, 64, ...
// 512 rounds as that keeps losing, each try one waking round and eight
// judged ones.
TEST(HelperChoiceTest, StaysWithTheMostWhileEveryThreadPays) {
    HelperChoice choice(8);
    const Machine quiet{{{1, 1.0}, {2, 0.52}, {4, 0.27}, {8, 0.15}}};
    std::vector<int> waits;
    int settled = 0;
    for (int r = 0; r < 3000; ++r) {
        const int n = choice.Threads();
        if (n == 8) {
            ++settled;
        } else {
            ASSERT_EQ(n, 4) << "round " << r;
            if (settled > 0) waits.push_back(settled);
            settled = 0;
        }
        choice.Round(n, 10 * quiet.Item.at(n), 10);
    }
    EXPECT_EQ(choice.Settled(), 8);
    EXPECT_EQ(waits, (std::vector<int>{16, 32, 64, 128, 256, 512, 512, 512, 512}));
    EXPECT_DOUBLE_EQ(choice.Time(4), 0.27);
    EXPECT_DOUBLE_EQ(choice.Time(8), 0.15);
}

// A machine whose processors are taken by others: four threads are fastest,
// and the choice settles there from eight, trying two and eight now and
// then.  When the machine turns quiet it goes back to eight; when it fills
// again, back to four.
TEST(HelperChoiceTest, SettlesOnTheFastestNumberNowAndFollowsTheMachine) {
    const Machine busy{{{1, 1.0}, {2, 0.62}, {4, 0.45}, {8, 0.66}}};
    const Machine quiet{{{1, 1.0}, {2, 0.52}, {4, 0.27}, {8, 0.15}}};
    HelperChoice choice(8);
    Drive(choice, busy, 100);
    EXPECT_EQ(choice.Settled(), 4);
    std::map<int, int> used = Drive(choice, busy, 5000);
    EXPECT_EQ(choice.Settled(), 4);
    EXPECT_GT(used[4], 5000 * 95 / 100);
    EXPECT_GT(used[2], 0) << "fewer tried now and then";
    EXPECT_GT(used[8], 0) << "more tried now and then";
    EXPECT_EQ(used[1], 0) << "never tried: two stays slower";

    used = Drive(choice, quiet, 600);
    EXPECT_EQ(choice.Settled(), 8) << "quiet again";
    EXPECT_GT(used[8], 0);
    Drive(choice, busy, 600);
    EXPECT_EQ(choice.Settled(), 4) << "busy again";
}

// Going up takes at most 0.95 of the time now; going down, no more than
// now: with equal times fewer threads leave the processors to others.
TEST(HelperChoiceTest, MovesUpOnlyForAClearGainAndDownWhenNothingIsLost) {
    HelperChoice level(8);
    Drive(level, Machine{{{1, 1.0}, {2, 0.6}, {4, 0.4}, {8, 0.4}}}, 200);
    EXPECT_EQ(level.Settled(), 4) << "eight no faster than four";
    HelperChoice small(8);
    Drive(small, Machine{{{1, 1.0}, {2, 0.6}, {4, 0.4}, {8, 0.5}}}, 100);
    ASSERT_EQ(small.Settled(), 4);
    Drive(small, Machine{{{1, 1.0}, {2, 0.6}, {4, 0.4}, {8, 0.39}}}, 2000);
    EXPECT_EQ(small.Settled(), 4) << "eight 2.5 % faster: not worth four more threads";
    Drive(small, Machine{{{1, 1.0}, {2, 0.6}, {4, 0.4}, {8, 0.37}}}, 2000);
    EXPECT_EQ(small.Settled(), 8) << "7.5 % faster";

    // Rounds that tell nothing change nothing.
    HelperChoice fresh(4);
    fresh.Round(4, 1.0, 0);
    fresh.Round(4, -1.0, 10);
    fresh.Round(3, 1.0, 10);
    EXPECT_EQ(fresh.Time(4), 0);
    EXPECT_EQ(fresh.Time(3), 0);
    EXPECT_EQ(fresh.Threads(), 4);
}

// A round of the pool's items that its helpers hold up, timed on the
// recorded clock: a helper's first item of the round takes 2 ms (its wake-up
// and a slow item), every other item 20 us.  The caller's first item waits
// until a helper has done one, so that a round given to helpers is held up
// by them whichever thread gets a processor first: such a round takes 2 ms
// and more (2 ms more for each helper that did an item), the caller's alone
// 0.32 ms.  Returns whether a helper did an item.
bool RoundHeldUpByHelpers(WorkerPool& pool, std::vector<int>& ran) {
    static std::atomic<long> rounds{0};
    const long round = ++rounds;
    const std::thread::id caller = std::this_thread::get_id();
    const long threadsBefore = pool.ThreadRounds();
    std::atomic<int> byHelpers{0};
    bool callerStarted = false;
    pool.Run(static_cast<int>(ran.size()), [&](int item) {
        ++ran[static_cast<std::size_t>(item)];
        if (std::this_thread::get_id() != caller) {
            thread_local long joined = 0;
            RecordedClock::Advance(joined != round ? std::chrono::microseconds(2000) : std::chrono::microseconds(20));
            joined = round;
            ++byHelpers;
            return;
        }
        RecordedClock::Advance(std::chrono::microseconds(20));
        // The caller counted the round's threads before any item began.
        if (std::exchange(callerStarted, true) || pool.ThreadRounds() - threadsBefore == 1) return;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (byHelpers.load() == 0 && std::chrono::steady_clock::now() < end) std::this_thread::yield();
    });
    return byHelpers > 0;
}

// Helpers that hold every round up (RoundHeldUpByHelpers) are left asleep
// for nearly every round: only the first rounds and the tries now and then
// wait for one, and every item still runs once.
TEST(WorkerPoolTest, HelpersThatHoldRoundsUpAreLeftAsleep) {
    WorkerPool pool(4, WorkerPool::Sharing::Judged, QuietRecordedMachine());
    std::vector<int> ran(16, 0);
    int heldUp = 0;  // rounds in which a helper did an item
    const int rounds = 800;
    for (int round = 1; round <= rounds; ++round) {
        if (RoundHeldUpByHelpers(pool, ran)) ++heldUp;
        for (int item = 0; item < 16; ++item) ASSERT_EQ(ran[item], round) << "item " << item;
    }
    EXPECT_EQ(pool.Rounds(), rounds);
    EXPECT_LT(heldUp, rounds / 4) << "always sharing would hold up all " << rounds;
}

// A thread that stops in the middle of an item (it lost its processor)
// holds the round up by that item alone: the other threads take the rest
// of its share from the far end (crowded, of the one heap all take from).
// The stopped item waits until every other item has returned, which
// happens only if they were taken by others.
TEST(WorkerPoolTest, AThreadThatStopsHoldsTheRoundUpByOneItemOnly) {
    struct Case {
        const char* Name;
        int Processors;
        bool Crowded;
    };
    std::vector<Case> cases{{"quiet", 0, false}};
    for (int processors : ProcessorCounts()) cases.push_back({"crowded", processors, true});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + ", " + std::to_string(c.Processors) + " processors");
        const int processors = c.Processors;
        WorkerPool::Machine machine{.Processors = processors};
        machine.Runnable = c.Crowded ? WorkerPool::RunnableCount([processors] { return CrowdedMachine(processors); })
                                     : WorkerPool::RunnableCount(QuietMachine);
        WorkerPool pool(4, WorkerPool::Sharing::Always, machine);
        const std::thread::id caller = std::this_thread::get_id();
        const int count = 40;
        for (int round = 0; round < 20; ++round) {
            std::atomic<int> returned{0};
            std::atomic<bool> stopped{false};
            std::vector<int> ran(count, 0);
            std::atomic<bool> gaveUp{false};
            pool.Run(count, [&](int item) {
                ++ran[item];
                if (std::this_thread::get_id() != caller && !stopped.exchange(true)) {
                    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                    while (returned.load() < count - 1)
                        if (std::chrono::steady_clock::now() > end) {
                            gaveUp = true;
                            break;
                        }
                }
                ++returned;
            });
            EXPECT_FALSE(gaveUp) << "round " << round << ": the others left items of the stopped thread's share";
            EXPECT_EQ(ran, std::vector<int>(count, 1)) << "round " << round;
        }
        EXPECT_EQ(pool.CrowdedRounds(), c.Crowded ? 20 : 0);
    }
}

// Rounds that follow one another closely (50 us of the caller's own work
// between them) find the workers looking for them, with no waking; after a
// pause the workers sleep, and a round wakes them.  Timed on the recorded
// clock: a worker that gets no processor for a while (a busy machine) has
// not looked any longer for it.
TEST(WorkerPoolTest, WorkersLookForRoundsThatFollowAtOnceAndSleepAfterAPause) {
    WorkerPool pool(4, WorkerPool::Sharing::Always, QuietRecordedMachine());
    std::vector<long> sums(4, 0);
    const int rounds = 2000;
    for (int round = 0; round < rounds; ++round) {
        pool.Run(pool.Threads(), [&](int part) { sums[part] += part; });
        RecordedClock::Advance(std::chrono::microseconds(50));  // the serial part
    }
    EXPECT_EQ(pool.Wakes(), 0) << "every round found the 3 workers looking";
    const int pauses = 5;
    for (int round = 0; round < pauses; ++round) {
        // A pause of 50 ms and more: the clock goes on while it lasts, as a
        // worker that had not yet begun to look when it began (one without a
        // processor) looks for its while from when it begins.
        RecordedClock::Advance(std::chrono::milliseconds(50));
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (pool.SleepingWorkers() < 3 && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            RecordedClock::Advance(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(pool.SleepingWorkers(), 3) << "asleep after pause " << round;
        pool.Run(pool.Threads(), [&](int part) { sums[part] += part; });
    }
    EXPECT_EQ(pool.Wakes(), 3 * pauses) << "every worker woken after every pause";
    for (int part = 0; part < 4; ++part) EXPECT_EQ(sums[part], static_cast<long>(rounds + pauses) * part);
}

// The machine's count of threads ready to run is the fourth field of the
// kernel's load line, unknown (0) when the line holds no sane count; and it
// is crowded when the threads of others leave the run fewer processors than
// its threads less half of them, whatever the counts.
TEST(WorkerPoolTest, TellsACrowdedMachineFromTheCountOfThreadsReadyToRun) {
    struct Line {
        const char* text;
        int runnable;
    };
    for (const Line& l : {
             Line{"0.52 0.58 0.59 3/612 12345\n", 3},
             Line{"19.87 20.01 17.44 17/640 2210", 17},
             Line{"", 0},
             Line{"0.52 0.58 0.59", 0},
             Line{"busy", 0},
             Line{"0.52 0.58 0.59 0/612 12345", 0},
             Line{"0.52 0.58 0.59 4194304/4194400 1", 4194304},  // the most threads Linux numbers
             Line{"0.52 0.58 0.59 4194305/4194400 1", 0},
             Line{"0.52 0.58 0.59 1073741824/1073741900 1", 0},  // 2^30
             Line{"0.52 0.58 0.59 4294967299/4294967300 1", 0},  // wraps to 3 as an int
             Line{"0.52 0.58 0.59 99999999999999999999999/1 1", 0},
             Line{"0.52 0.58 0.59 -3/612 12345", 0},
             Line{"0.52 0.58 0.59 3x/612 12345", 0},
             Line{"0.52 0.58 0.59 /612 12345", 0},
         })
        EXPECT_EQ(WorkerPool::RunnableIn(l.text), l.runnable) << '"' << l.text << '"';
    EXPECT_GE(WorkerPool::RunnableThreads(), 0);

    struct Case {
        int others, processors, threads;
        bool crowded;
    };
    for (const Case& c : {
             Case{0, 8, 8, false},   // a quiet machine
             Case{2, 8, 8, false},   // a desktop's own few
             Case{4, 8, 8, false},   // 8 + 4 = 12: half the run's threads may share
             Case{5, 8, 8, true},
             Case{16, 8, 8, true},   // beside 16 busy loops
             Case{16, 8, 2, true},
             Case{7, 8, 2, false},   // one of the 2 shares a processor
             Case{8, 8, 2, true},
             Case{3, 4, 4, true},
             Case{0, 1, 2, false},   // one processor, two threads
             Case{1 << 30, 8, 8, true},  // 2 * (others + threads) is beyond an int
             Case{std::numeric_limits<int>::max(), 8, 8, true},
             Case{std::numeric_limits<int>::max() - 4, std::numeric_limits<int>::max(), 8, false},  // the edge
             Case{std::numeric_limits<int>::max() - 3, std::numeric_limits<int>::max(), 8, true},
             Case{-std::numeric_limits<int>::max(), 8, 8, false},
             Case{-8, 8, 8, false},  // the count unknown (0) less the run's own awake threads
         })
        EXPECT_EQ(WorkerPool::Crowds(c.others, c.processors, c.threads), c.crowded)
            << c.others << " others, " << c.processors << " processors, " << c.threads << " threads";
}

// On a crowded machine a round goes to every thread or to the caller alone
// (AloneOrAll), never to some of them, and helpers that hold rounds up
// (RoundHeldUpByHelpers) are left asleep; no round is judged for the quiet
// machine's numbers.  As soon as the machine is quiet again the pool judges
// those, and leaves such helpers asleep too.  The machine's count is read
// at most every 20 ms.
TEST(WorkerPoolTest, ACrowdedMachineGivesARoundToEveryThreadOrToTheCallerAlone) {
    for (int processors : ProcessorCounts()) {
        SCOPED_TRACE(std::to_string(processors) + " processors");
        std::atomic<int> runnable{CrowdedMachine(processors)};
        std::atomic<int> reads{0};
        WorkerPool pool(4, WorkerPool::Sharing::Judged,
                        {.Runnable =
                             [&] {
                                 ++reads;
                                 return runnable.load();
                             },
                         .Processors = processors,
                         .NowNs = RecordedClock::Now});
        std::vector<int> ran(16, 0);
        int heldUp = 0, rounds = 0;
        const auto round = [&] {
            if (RoundHeldUpByHelpers(pool, ran)) ++heldUp;
            ++rounds;
        };
        const std::int64_t start = RecordedClock::Now();
        for (int i = 0; i < 200; ++i) round();
        EXPECT_EQ(pool.CrowdedRounds(), 200);
        EXPECT_EQ(pool.ThreadRounds(), pool.LoneRounds() + 4 * (200 - pool.LoneRounds())) << "all or the caller alone";
        EXPECT_LT(heldUp, 200 / 4) << "helpers that hold rounds up are left asleep";
        const double ms = 1e-6 * static_cast<double>(RecordedClock::Now() - start);
        EXPECT_LE(reads.load(), 1 + static_cast<int>(ms / 20)) << "read in " << ms << " ms";

        runnable = 0;
        RecordedClock::Advance(std::chrono::milliseconds(25));
        heldUp = 0;
        for (int i = 0; i < 800; ++i) round();
        EXPECT_EQ(pool.CrowdedRounds(), 200);
        EXPECT_LT(heldUp, 800 / 4) << "judged again, the helpers are left asleep";
        EXPECT_EQ(ran, std::vector<int>(16, rounds));
    }
}

}  // namespace
