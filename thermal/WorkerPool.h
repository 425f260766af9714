// A few threads kept for the whole of a run, so that work shared out many
// thousand times (every pass of every step, a fraction of a millisecond
// each) costs neither the start of a thread nor, mostly, a wake-up: between
// rounds a worker keeps looking for the next one for a moment before it
// sleeps.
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

    // The processors this process may run on (at least 1).  A worker that
    // waits for a processor while the others look for work would hold up
    // every round: a pool should not be made larger than this.
    static int UsableProcessors();

    // Calls work(part) once for every part 0..Threads()-1, part 0 on the
    // calling thread, and returns when all have returned.  A part that
    // throws does not end the program: once all parts have returned, the
    // failure of the lowest such part is raised here.
    void Run(const std::function<void(int)>& work);

private:
    void Loop(int part);
    void Call(int part);

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable start_, done_;
    const std::function<void(int)>* work_ = nullptr;
    std::vector<std::exception_ptr> failures_;  // by part, of the current round
    std::atomic<std::uint64_t> round_{0};  // how many times Run handed out work
    std::atomic<int> pending_{0};          // workers still on the current round
    std::atomic<bool> stop_{false};
};
