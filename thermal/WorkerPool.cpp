#include "WorkerPool.h"

#if defined(__linux__)
#include <sched.h>
#endif

#include <algorithm>
#include <cassert>
#include <chrono>

namespace {

// How long a thread keeps looking before it sleeps: about the solve and
// assembly between two passes of a step.
constexpr auto kSpin = std::chrono::microseconds(500);

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// Whether `ready` turned true within kSpin.
template <typename Ready>
bool SpinFor(const Ready& ready) {
    const auto end = std::chrono::steady_clock::now() + kSpin;
    for (int i = 1;; ++i) {
        if (ready()) return true;
        Pause();
        if (i % 256 == 0 && std::chrono::steady_clock::now() > end) return false;
    }
}

}  // namespace

int WorkerPool::UsableProcessors() {
#if defined(__linux__)
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(CPU_COUNT(&set), 1);
#endif
    return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

WorkerPool::WorkerPool(int threads) {
    assert(threads >= 1);
    for (int part = 1; part < threads; ++part) workers_.emplace_back(&WorkerPool::Loop, this);
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    start_.notify_all();
    for (std::thread& w : workers_) w.join();
}

void WorkerPool::Run(int count, const std::function<void(int)>& work) {
    assert(count >= 0 && count <= MaxItems);
    if (count == 0) return;
    work_ = &work;
    done_ = 0;
    failure_ = nullptr;
    std::uint32_t round = 0;
    {
        std::lock_guard lock(mutex_);
        round = RoundOf(state_.load()) + 1;
        state_ = (static_cast<std::uint64_t>(round) << 32) | (static_cast<std::uint64_t>(count) << 16);
    }
    if (count > 1) start_.notify_all();
    Drain(round);
    const auto finished = [&] { return done_.load() == count; };
    if (!SpinFor(finished)) {
        std::unique_lock lock(mutex_);
        finished_.wait(lock, finished);
    }
    work_ = nullptr;
    if (failure_) std::rethrow_exception(failure_);
}

void WorkerPool::Drain(std::uint32_t round) {
    std::uint64_t s = state_.load();
    for (;;) {
        if (RoundOf(s) != round || NextOf(s) >= CountOf(s)) return;
        if (!state_.compare_exchange_weak(s, s + 1)) continue;
        // The item is this thread's: its round cannot end before it returns,
        // so work_ and count are the round's.
        const int item = NextOf(s);
        const int count = CountOf(s);
        try {
            (*work_)(item);
        } catch (...) {
            std::lock_guard lock(failureMutex_);
            if (!failure_ || item < failureItem_) {
                failure_ = std::current_exception();
                failureItem_ = item;
            }
        }
        if (done_.fetch_add(1) + 1 == count) {
            std::lock_guard lock(mutex_);
            finished_.notify_one();
        }
        s = state_.load();
    }
}

void WorkerPool::Loop() {
    std::uint32_t seen = 0;  // rounds count from 1: a worker started late joins the round under way
    for (;;) {
        const auto called = [&] { return stop_.load() || RoundOf(state_.load()) != seen; };
        if (!SpinFor(called)) {
            std::unique_lock lock(mutex_);
            start_.wait(lock, called);
        }
        if (stop_) return;
        seen = RoundOf(state_.load());
        Drain(seen);
    }
}
