#include "WorkerPool.h"

#if defined(__linux__)
#include <sched.h>
#endif

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <fstream>
#include <string>

// ---- Whether helpers pay off ----------------------------------------------------

namespace {

// Helped rounds a choice needs before it may turn, and the ratio above
// which helpers count as losing: the caller's own items run beside the
// helpers and slow down with them, so its estimate of working alone errs
// high and the ratio low.
constexpr int kRoundsToJudge = 2;
constexpr double kLosing = 0.9;

}  // namespace

void HelperChoice::HelpedRound(double wall, int count, int own, double ownSeconds) {
    if (!withHelpers_ || own <= 0 || !(ownSeconds > 0) || count <= 0) return;  // nothing to compare with
    const double alone = ownSeconds / own * count;
    const double ratio = wall / alone;
    ratio_ = helpedSinceChoice_ == 0 ? ratio : 0.75 * ratio_ + 0.25 * ratio;
    ++helpedSinceChoice_;
    if (helpedSinceChoice_ < kRoundsToJudge) return;
    if (ratio_ > kLosing) {
        withHelpers_ = false;
        loneLeft_ = wait_;
        wait_ = std::min(2 * wait_, LongestWait);
    } else {
        // A win among losses (a quiet moment) shortens the waits a little;
        // helpers that keep winning bring them back to the first.
        wait_ = std::max(wait_ / 2, FirstTry);
    }
}

void HelperChoice::LoneRound() {
    if (withHelpers_ || --loneLeft_ > 0) return;
    withHelpers_ = true;
    helpedSinceChoice_ = 0;
}

// ---- The pool ---------------------------------------------------------------------

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

#if defined(__linux__)
// The processors the control group (version 2) lets the process use: the
// smallest quota on the way from its group up to the root; 0 when none.
int GroupProcessorQuota() {
    std::ifstream membership("/proc/self/cgroup");
    std::string line, group;
    while (std::getline(membership, line))
        if (line.rfind("0::", 0) == 0) group = line.substr(3);
    if (group.empty()) return 0;
    int quota = 0;
    for (;;) {
        std::ifstream max("/sys/fs/cgroup" + (group == "/" ? std::string() : group) + "/cpu.max");
        std::string limit;
        double period = 0;
        if (max >> limit >> period && limit != "max" && period > 0) {
            const int processors = std::max(1, static_cast<int>(std::ceil(std::stod(limit) / period)));
            quota = quota == 0 ? processors : std::min(quota, processors);
        }
        if (group == "/" || group.empty()) break;
        const std::size_t slash = group.find_last_of('/');
        group = slash == 0 || slash == std::string::npos ? "/" : group.substr(0, slash);
    }
    return quota;
}
#endif

}  // namespace

int WorkerPool::UsableProcessors() {
    int processors = std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
#if defined(__linux__)
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) processors = std::max(CPU_COUNT(&set), 1);
    try {
        if (const int quota = GroupProcessorQuota(); quota > 0) processors = std::min(processors, quota);
    } catch (const std::exception&) {
        // An unreadable quota leaves the affinity's count.
    }
#endif
    return processors;
}

WorkerPool::WorkerPool(int threads) {
    assert(threads >= 1);
    workerCount_ = threads - 1;
    workers_ = std::make_unique<Worker[]>(static_cast<std::size_t>(workerCount_));
    for (int i = 0; i < workerCount_; ++i) workers_[i].thread = std::thread(&WorkerPool::Loop, this, std::ref(workers_[i]));
}

WorkerPool::~WorkerPool() {
    stop_ = true;
    for (int i = 0; i < workerCount_; ++i) {
        workers_[i].call.fetch_add(1);
        workers_[i].call.notify_one();
    }
    for (int i = 0; i < workerCount_; ++i) workers_[i].thread.join();
}

void WorkerPool::Run(int count, const std::function<void(int)>& work) {
    assert(count >= 0 && count <= MaxItems);
    if (count == 0) return;
    ++rounds_;
    if (workerCount_ == 0 || count == 1 || !choice_.WithHelpers()) {
        if (workerCount_ > 0 && count > 1) {
            ++loneRounds_;
            choice_.LoneRound();
        }
        std::exception_ptr failure;
        for (int item = 0; item < count; ++item) {
            try {
                work(item);
            } catch (...) {
                if (!failure) failure = std::current_exception();
            }
        }
        if (failure) std::rethrow_exception(failure);
        return;
    }

    const Clock::time_point start = Clock::now();
    work_ = &work;
    done_.store(0);
    failure_ = nullptr;
    // Only the caller starts rounds.
    const std::uint32_t round = RoundOf(state_.load()) + 1;
    state_.store((static_cast<std::uint64_t>(round) << 32) | (static_cast<std::uint64_t>(count) << 16));
    for (int i = 0; i < workerCount_; ++i) {
        workers_[i].call.store(round);
        workers_[i].call.notify_one();
    }
    const Clock::time_point ownStart = Clock::now();
    const int own = Drain(round);
    const Clock::time_point ownEnd = Clock::now();
    // Asleep until the last item returns.
    for (std::uint32_t done = done_.load(); done != static_cast<std::uint32_t>(count); done = done_.load())
        done_.wait(done);
    choice_.HelpedRound(Seconds(start, Clock::now()), count, own, Seconds(ownStart, ownEnd));
    work_ = nullptr;
    if (failure_) std::rethrow_exception(failure_);
}

int WorkerPool::Drain(std::uint32_t round) {
    int did = 0;
    std::uint64_t s = state_.load();
    for (;;) {
        if (RoundOf(s) != round || NextOf(s) >= CountOf(s)) return did;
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
        ++did;
        if (done_.fetch_add(1) + 1 == static_cast<std::uint32_t>(count)) done_.notify_one();
        s = state_.load();
    }
}

void WorkerPool::Loop(Worker& self) {
    std::uint32_t seen = 0;  // rounds count from 1
    for (;;) {
        self.call.wait(seen);
        if (stop_) return;
        seen = self.call.load();
        Drain(seen);
    }
}
