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

void HelperChoice::Round(bool helped, double wall, int count) {
    if (count <= 0 || !(wall >= 0)) return;
    const double perItem = wall / count;
    const auto smooth = [](double average, double x) { return average > 0 ? 0.75 * average + 0.25 * x : x; };
    if (!helped) {
        alone_ = smooth(alone_, perItem);
        if (!withHelpers_ && --aloneLeft_ <= 0) {
            withHelpers_ = true;
            helpedSinceTry_ = 0;
        }
        return;
    }
    // Each try is judged on its own rounds, not on those of an earlier one.
    helped_ = helpedSinceTry_ == 0 ? perItem : smooth(helped_, perItem);
    if (!withHelpers_ || ++helpedSinceTry_ < TryRounds) return;
    if (helped_ > KeepShare * alone_) {
        withHelpers_ = false;
        aloneLeft_ = wait_;
        wait_ = std::min(2 * wait_, LongestWait);
    } else {
        // A win among losses (a quiet moment) shortens the waits a little;
        // helpers that keep winning bring them back to the first.
        wait_ = std::max(wait_ / 2, FirstTry);
    }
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

WorkerPool::WorkerPool(int threads, Sharing sharing) : sharing_(sharing) {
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

HelperChoice& WorkerPool::ChoiceFor(int count) {
    for (auto& [itemCount, choice] : choices_)
        if (itemCount == count) return choice;
    choices_.emplace_back(count, HelperChoice());
    return choices_.back().second;
}

namespace {

// Every item on the caller, in order; the first failure, once all returned.
std::exception_ptr RunAlone(int count, const std::function<void(int)>& work) {
    std::exception_ptr failure;
    for (int item = 0; item < count; ++item) {
        try {
            work(item);
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    return failure;
}

}  // namespace

void WorkerPool::Run(int count, const std::function<void(int)>& work) {
    assert(count >= 0 && count <= MaxItems);
    if (count == 0) return;
    if (workerCount_ == 0 || count == 1) {
        if (const std::exception_ptr failure = RunAlone(count, work)) std::rethrow_exception(failure);
        return;
    }
    ++rounds_;
    HelperChoice& choice = ChoiceFor(count);
    const Clock::time_point start = Clock::now();
    if (sharing_ == Sharing::Judged && !choice.WithHelpers()) {
        ++loneRounds_;
        const std::exception_ptr failure = RunAlone(count, work);
        choice.Round(false, Seconds(start, Clock::now()), count);
        if (failure) std::rethrow_exception(failure);
        return;
    }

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
    Drain(round);
    // Asleep until the last item returns.
    for (std::uint32_t done = done_.load(); done != static_cast<std::uint32_t>(count); done = done_.load())
        done_.wait(done);
    choice.Round(true, Seconds(start, Clock::now()), count);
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
