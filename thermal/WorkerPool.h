// A few threads kept for the whole of a run, so that work shared out many
// thousand times (every pass of every step, a fraction of a millisecond
// each) costs no start of a thread.  Between rounds the workers sleep: a
// thread that looked for work instead would take the processor from the
// run's own serial part whenever the machine is busy.
//
// The work of a round is a list of items taken one at a time from a shared
// counter by the calling thread and the workers alike.  A thread that gets
// no processor (the machine busy with something else) holds up the round by
// the item it took; the others, the caller among them, take the rest.
//
// On a busy machine the workers may cost more than they give: a round waits
// for its slowest item, and a worker that loses its processor in the middle
// of one holds it up until it gets it back.  So the rounds of each kind of
// work (told apart by their item count) are timed with helpers and without,
// and the caller works alone while helpers do not pay off, trying them
// again now and then, less often while they keep losing.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

// Whether the next round of one kind of work should have helpers, from the
// wall times of the rounds of that kind with helpers and without, each
// smoothed over the last few.  Starts alone, which costs nothing beside one
// thread, and tries helpers after FirstTry rounds; a try lasts TryRounds
// rounds, and helpers stay while a round with them takes at most
// KeepShare of a round alone.
class HelperChoice {
public:
    static constexpr int FirstTry = 8;
    static constexpr int LongestWait = 512;
    static constexpr int TryRounds = 2;
    static constexpr double KeepShare = 0.95;

    bool WithHelpers() const { return withHelpers_; }

    // A round of `count` items took `wall` seconds, with helpers or alone.
    void Round(bool helped, double wall, int count);

    // Smoothed seconds an item, alone and with helpers; 0 before any.
    double Alone() const { return alone_; }
    double Helped() const { return helped_; }

private:
    bool withHelpers_ = false;
    double alone_ = 0, helped_ = 0;
    int helpedSinceTry_ = 0;
    int aloneLeft_ = FirstTry;  // rounds alone before the next try
    int wait_ = FirstTry;       // rounds alone after a lost try
};

class WorkerPool {
public:
    // Judged: helpers while they pay off (HelperChoice); Always: helpers in
    // every round of more than one item, for tests of the shared path.
    enum class Sharing { Judged, Always };

    // `threads` counts the calling thread: 1 runs everything on the caller.
    explicit WorkerPool(int threads, Sharing sharing = Sharing::Judged);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int Threads() const { return workerCount_ + 1; }

    // The processors this process may run on (at least 1): those of its
    // affinity mask, no more than its control group's processor quota.
    static int UsableProcessors();

    // The most items a round may hold.
    static constexpr int MaxItems = 65535;

    // Calls work(item) once for every item 0..count-1, on whichever thread
    // takes it, and returns when all have returned.  An item that throws
    // does not end the program: once all items have returned, the failure
    // of the lowest such item is raised here.
    void Run(int count, const std::function<void(int)>& work);
    // One item per thread.
    void Run(const std::function<void(int)>& work) { Run(Threads(), work); }

    // Rounds of more than one item so far, and those the caller did alone
    // because helpers did not pay off.
    long Rounds() const { return rounds_; }
    long LoneRounds() const { return loneRounds_; }

private:
    struct Worker {
        std::thread thread;
        std::atomic<std::uint32_t> call{0};  // the last round it was called to
    };

    HelperChoice& ChoiceFor(int count);
    void Loop(Worker& self);
    // Takes and does items of round `round` until none is left.
    void Drain(std::uint32_t round);

    // Round, item count and next item in one word, so that a thread takes an
    // item of the round it saw or none at all.
    static std::uint32_t RoundOf(std::uint64_t s) { return static_cast<std::uint32_t>(s >> 32); }
    static int CountOf(std::uint64_t s) { return static_cast<int>((s >> 16) & 0xFFFF); }
    static int NextOf(std::uint64_t s) { return static_cast<int>(s & 0xFFFF); }

    int workerCount_ = 0;
    std::unique_ptr<Worker[]> workers_;
    const std::function<void(int)>* work_ = nullptr;
    std::atomic<std::uint64_t> state_{0};
    std::atomic<std::uint32_t> done_{0};  // items of the current round that returned
    std::mutex failureMutex_;
    std::exception_ptr failure_;  // of the lowest failing item of the round
    int failureItem_ = 0;
    std::atomic<bool> stop_{false};
    Sharing sharing_ = Sharing::Judged;
    std::vector<std::pair<int, HelperChoice>> choices_;  // by item count
    long rounds_ = 0, loneRounds_ = 0;
};
