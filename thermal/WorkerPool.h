// A few threads kept for the whole of a run, so that work shared out many
// thousand times (every pass of every step, a fraction of a millisecond
// each) costs neither the start of a thread nor, mostly, a wake-up: between
// rounds a worker keeps looking for the next one for a moment before it
// sleeps.
//
// The work of a round is a list of items taken one at a time from a shared
// counter by the calling thread and every worker alike.  A thread that gets
// no processor (the machine busy with something else) holds up the round by
// at most the item it took; the others, the caller among them, take the
// rest.  A round does not wait for a worker that never woke up.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class WorkerPool {
public:
    // `threads` counts the calling thread: 1 runs everything on the caller.
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int Threads() const { return static_cast<int>(workers_.size()) + 1; }

    // The processors this process may run on (at least 1).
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

private:
    void Loop();
    // Takes and does items of round `round` until none is left.
    void Drain(std::uint32_t round);

    // Round, item count and next item in one word, so that a thread takes an
    // item of the round it saw or none at all.
    static std::uint32_t RoundOf(std::uint64_t s) { return static_cast<std::uint32_t>(s >> 32); }
    static int CountOf(std::uint64_t s) { return static_cast<int>((s >> 16) & 0xFFFF); }
    static int NextOf(std::uint64_t s) { return static_cast<int>(s & 0xFFFF); }

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable start_, finished_;
    const std::function<void(int)>* work_ = nullptr;
    std::atomic<std::uint64_t> state_{0};
    std::atomic<int> done_{0};  // items of the current round that returned
    std::mutex failureMutex_;
    std::exception_ptr failure_;  // of the lowest failing item of the round
    int failureItem_ = 0;
    std::atomic<bool> stop_{false};
};
