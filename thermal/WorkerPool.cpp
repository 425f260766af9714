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
    for (int part = 1; part < threads; ++part) workers_.emplace_back(&WorkerPool::Loop, this, part);
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    start_.notify_all();
    for (std::thread& w : workers_) w.join();
}

void WorkerPool::Run(const std::function<void(int)>& work) {
    assert(pending_ == 0);
    work_ = &work;
    failures_.assign(workers_.size() + 1, nullptr);
    pending_ = static_cast<int>(workers_.size());
    {
        std::lock_guard lock(mutex_);
        ++round_;
    }
    start_.notify_all();
    Call(0);
    const auto finished = [&] { return pending_.load() == 0; };
    if (!SpinFor(finished)) {
        std::unique_lock lock(mutex_);
        done_.wait(lock, finished);
    }
    work_ = nullptr;
    for (const std::exception_ptr& failure : failures_)
        if (failure) std::rethrow_exception(failure);
}

void WorkerPool::Call(int part) {
    try {
        (*work_)(part);
    } catch (...) {
        failures_[static_cast<std::size_t>(part)] = std::current_exception();
    }
}

void WorkerPool::Loop(int part) {
    std::uint64_t seen = 0;
    for (;;) {
        const auto called = [&] { return stop_.load() || round_.load() != seen; };
        if (!SpinFor(called)) {
            std::unique_lock lock(mutex_);
            start_.wait(lock, called);
        }
        if (stop_) return;
        seen = round_;
        Call(part);
        if (--pending_ == 0) {
            std::lock_guard lock(mutex_);
            done_.notify_one();
        }
    }
}
