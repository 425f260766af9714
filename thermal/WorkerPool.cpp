#include "WorkerPool.h"

#if defined(__linux__)
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cassert>
#include <charconv>
#include <chrono>
#include <cmath>
#include <fstream>
#include <string>
#include <string_view>

// ---- How many threads pay off -------------------------------------------------

HelperChoice::HelperChoice(int most) {
    assert(most >= 1);
    for (int n = 1; n < most; n *= 2) counts_.push_back(n);
    counts_.push_back(most);
    time_.assign(counts_.size(), 0.0);
    wait_.assign(counts_.size(), FirstTry);
    since_.assign(counts_.size(), 0);
    settled_ = static_cast<int>(counts_.size()) - 1;
}

int HelperChoice::IndexOf(int threads) const {
    const auto at = std::find(counts_.begin(), counts_.end(), threads);
    return at == counts_.end() ? -1 : static_cast<int>(at - counts_.begin());
}

double HelperChoice::Time(int threads) const {
    const int i = IndexOf(threads);
    return i < 0 ? 0 : time_[static_cast<std::size_t>(i)];
}

void HelperChoice::Round(int threads, double wall, int count) {
    const int i = IndexOf(threads);
    if (i < 0 || count <= 0 || !(wall >= 0)) return;
    const double perItem = wall / count;
    const auto at = [](int k) { return static_cast<std::size_t>(k); };
    if (i == trying_) {
        // The first round of a try wakes its threads: not judged.
        if (++tryRounds_ > 1) trySum_ += perItem;
        if (tryRounds_ < TryRounds + 1) return;
        const double tried = trySum_ / TryRounds, now = time_[at(settled_)];
        time_[at(i)] = tried;
        const bool better = i > settled_ ? tried <= MoveUp * now : tried <= now;
        trying_ = -1;
        if (better) {
            settled_ = i;
            std::fill(since_.begin(), since_.end(), 0);
            for (int k : {i - 1, i + 1})
                if (k >= 0 && k < static_cast<int>(counts_.size())) wait_[at(k)] = FirstTry;
        } else {
            since_[at(i)] = 0;
            wait_[at(i)] = std::min(2 * wait_[at(i)], LongestWait);
        }
        return;
    }
    if (i != settled_ || trying_ >= 0) return;
    time_[at(i)] = time_[at(i)] > 0 ? 0.875 * time_[at(i)] + 0.125 * perItem : perItem;
    const int down = settled_ - 1, up = settled_ + 1;
    const bool downDue = down >= 0 && ++since_[at(down)] >= wait_[at(down)];
    const bool upDue = up < static_cast<int>(counts_.size()) && ++since_[at(up)] >= wait_[at(up)];
    if (downDue && (downNext_ || !upDue)) {
        trying_ = down;
        downNext_ = false;
    } else if (upDue) {
        trying_ = up;
        downNext_ = true;
    } else {
        return;
    }
    tryRounds_ = 0;
    trySum_ = 0;
}

void AloneOrAll::Round(bool all, double wall, int count) {
    if (count <= 0 || !(wall >= 0)) return;
    const double perItem = wall / count;
    const auto smooth = [](double average, double x) { return average > 0 ? 0.75 * average + 0.25 * x : x; };
    if (!all) {
        alone_ = smooth(alone_, perItem);
        if (!withAll_ && --aloneLeft_ <= 0) {
            withAll_ = true;
            allSinceTry_ = 0;
        }
        return;
    }
    // Each try is judged on its own rounds, not on those of an earlier one.
    all_ = allSinceTry_ == 0 ? perItem : smooth(all_, perItem);
    if (!withAll_ || ++allSinceTry_ < TryRounds) return;
    if (all_ > KeepShare * alone_) {
        withAll_ = false;
        aloneLeft_ = wait_;
        wait_ = std::min(2 * wait_, LongestWait);
    } else {
        // A win among losses (a quiet moment) shortens the waits a little;
        // wins in a row bring them back to the first.
        wait_ = std::max(wait_ / 2, FirstTry);
    }
}

// ---- The pool ---------------------------------------------------------------------

namespace {

using Clock = std::chrono::steady_clock;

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

int WorkerPool::RunnableIn(const char* loadLine) {
    // The fourth field, "running/all", after the three averages.  A count
    // no kernel writes (more threads than it has process numbers) tells
    // nothing about the machine, and is not let near an int.
    const std::string_view line(loadLine);
    std::size_t at = 0;
    const auto skip = [&](bool blanks) {
        const std::size_t was = at;
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t') == blanks) ++at;
        return at > was;
    };
    for (int field = 0; field < 3; ++field) {
        skip(true);
        if (!skip(false)) return 0;
    }
    skip(true);
    long running = -1;
    const auto [end, error] = std::from_chars(line.data() + at, line.data() + line.size(), running);
    if (error != std::errc() || end == line.data() + line.size() || *end != '/') return 0;
    return running >= 0 && running <= MostRunnable ? static_cast<int>(running) : 0;
}

int WorkerPool::RunnableThreads() {
#if defined(__linux__)
    // Read every few rounds: no stream, no allocation.
    const int file = ::open("/proc/loadavg", O_RDONLY | O_CLOEXEC);
    if (file < 0) return 0;
    char line[128];
    const ssize_t got = ::read(file, line, sizeof line - 1);
    ::close(file);
    if (got <= 0) return 0;
    line[got] = '\0';
    return RunnableIn(line);
#else
    return 0;
#endif
}

namespace {

// How long a thread looks for work before it sleeps: four times the usual
// time between two rounds (the gaps of a run vary: the start of a lift
// leaves a longer one, and a worker that sleeps through it costs a
// wake-up), at least long enough to see a round that follows at once and
// never more than two milliseconds.
constexpr double LeastLookNs = 20e3, MostLookNs = 2e6;
constexpr std::int64_t CallerLookNs = 100'000;

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// Whether `ready` turned true within `ns` nanoseconds of looking, on the
// clock `now`.  A worker that looks gives its processor to whatever else
// wants it between two looks (`yield`): on a busy machine the run's own
// serial part and the other programs lose nothing to it, on a quiet one it
// sees a round within a microsecond.  The caller, waiting for the end of
// its own round, keeps its processor.
template <typename Ready>
bool LookFor(const Ready& ready, std::int64_t ns, bool yield, std::int64_t (*now)()) {
    const std::int64_t end = now() + ns;
    for (int i = 1;; ++i) {
        if (ready()) return true;
        if (yield && i > 64) {
            std::this_thread::yield();
        } else {
            Pause();
            if (i % 64 != 0) continue;
        }
        if (now() > end) return ready();
    }
}

}  // namespace

std::int64_t WorkerPool::SteadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

WorkerPool::WorkerPool(int threads, Sharing sharing, RunnableCount runnable)
    : WorkerPool(threads, sharing, Machine{.Runnable = std::move(runnable)}) {}

WorkerPool::WorkerPool(int threads, Sharing sharing, Machine machine)
    : sharing_(sharing), runnable_(std::move(machine.Runnable)), now_(machine.NowNs) {
    assert(threads >= 1 && now_ != nullptr);
    if (threads > 1) processors_ = machine.Processors > 0 ? machine.Processors : UsableProcessors();
    workerCount_ = threads - 1;
    workers_ = std::make_unique<Worker[]>(static_cast<std::size_t>(workerCount_));
    shares_ = std::make_unique<Share[]>(static_cast<std::size_t>(threads));
    lookNs_.store(static_cast<std::int64_t>(MostLookNs / 2));
    for (int i = 0; i < workerCount_; ++i) workers_[i].thread = std::thread(&WorkerPool::Loop, this, i);
}

WorkerPool::~WorkerPool() {
    stop_.store(true);
    for (int i = 0; i < workerCount_; ++i) {
        workers_[i].call.fetch_add(1);
        workers_[i].call.notify_one();
    }
    for (int i = 0; i < workerCount_; ++i) workers_[i].thread.join();
}

void WorkerPool::WatchLoad(std::int64_t now) {
    if (!runnable_ || (loadReadAt_ > 0 && now - loadReadAt_ < LoadReadNs)) return;
    loadReadAt_ = now;
    // The run's own threads that are awake are in the machine's count: the
    // caller, and workers looking for work.
    int own = 1;
    for (int i = 0; i < workerCount_; ++i) own += workers_[i].asleep.load(std::memory_order_relaxed) ? 0 : 1;
    crowded_.store(Crowds(runnable_() - own, processors_, Threads()), std::memory_order_relaxed);
}

AloneOrAll& WorkerPool::CrowdedChoiceFor(int count) {
    for (auto& [itemCount, choice] : crowdedChoices_)
        if (itemCount == count) return choice;
    crowdedChoices_.emplace_back(count, AloneOrAll());
    return crowdedChoices_.back().second;
}

HelperChoice& WorkerPool::ChoiceFor(int count) {
    for (auto& [itemCount, choice] : choices_)
        if (itemCount == count) return choice;
    choices_.emplace_back(count, HelperChoice(std::min(Threads(), count)));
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

// `meanwhile` after every item; the items' failure before its own.
// `afterItems` runs as soon as the items have returned, failing or not.
template <typename AfterItems>
void RunAloneThen(int count, const std::function<void(int)>& work, const std::function<void()>& meanwhile,
                  const AfterItems& afterItems) {
    const std::exception_ptr failure = RunAlone(count, work);
    afterItems();
    if (failure) std::rethrow_exception(failure);
    if (meanwhile) meanwhile();
}

}  // namespace

void WorkerPool::Run(int count, const std::function<void(int)>& work, const std::function<void()>& meanwhile) {
    assert(count >= 0 && count <= MaxItems);
    if (workerCount_ == 0 || count <= 1) {
        RunAloneThen(count, work, meanwhile, [] {});
        return;
    }
    const std::int64_t start = now_();
    // The last round is judged with the serial part that followed it, as
    // long as that is not one of the rare long pauses (a new lift, a
    // factorisation), which would tell nothing about the threads.
    if (lastEnd_ > 0) {
        const double gap = static_cast<double>(start - lastEnd_);
        const double counted = usualGapNs_ > 0 ? std::min(gap, 4 * usualGapNs_) : gap;
        if (lastChoice_)
            lastChoice_->Round(lastThreads_, 1e-9 * static_cast<double>(lastEnd_ - lastStart_) + 1e-9 * counted,
                               lastCount_);
        if (lastThreads_ > 1) {
            usualGapNs_ = usualGapNs_ > 0 ? 0.875 * usualGapNs_ + 0.125 * counted : gap;
            lookNs_.store(static_cast<std::int64_t>(std::clamp(4 * usualGapNs_, LeastLookNs, MostLookNs)),
                          std::memory_order_relaxed);
        }
    }
    ++rounds_;
    WatchLoad(start);
    const bool crowded = crowded_.load(std::memory_order_relaxed);
    crowdedRounds_ += crowded ? 1 : 0;
    HelperChoice& choice = ChoiceFor(count);
    AloneOrAll* crowdedChoice = sharing_ == Sharing::Judged && crowded ? &CrowdedChoiceFor(count) : nullptr;
    int threads = choice.Threads();
    if (sharing_ == Sharing::Always || (crowdedChoice && crowdedChoice->WithAll()))
        threads = std::min(Threads(), count);
    else if (crowdedChoice)
        threads = 1;
    threadRounds_ += threads;
    lastChoice_ = sharing_ == Sharing::Judged && !crowded ? &choice : nullptr;
    lastThreads_ = threads;
    lastCount_ = count;
    lastStart_ = start;
    // The round ends when the caller is done, failing or not.
    struct EndOfRound {
        std::int64_t (*now)();
        std::int64_t& end;
        ~EndOfRound() { end = now(); }
    } endOfRound{now_, lastEnd_};
    // Crowded, a round is judged on its items alone, the caller's own work
    // aside, as the earlier pool judged its rounds: that work beside the
    // items would make a round with every thread look faster by the part of
    // it that the items hide, and keep every thread where on the items they
    // do not pay.
    const auto judgeItems = [&] {
        if (crowdedChoice) crowdedChoice->Round(threads > 1, 1e-9 * static_cast<double>(now_() - start), count);
    };
    if (threads == 1) {
        ++loneRounds_;
        RunAloneThen(count, work, meanwhile, judgeItems);
        return;
    }

    work_ = &work;
    done_.store(0);
    failure_ = nullptr;
    // Only the caller starts rounds.
    const std::uint32_t round = static_cast<std::uint32_t>(round_.load() >> 32) + 1;
    // Crowded, every item lies in the caller's share and the others take
    // them from its far end one at a time, as from one counter: whichever
    // thread has a processor takes the next, and none waits on a share of
    // its own that a thread without one holds.
    for (int t = 0; t < threads; ++t) {
        const int first = crowded ? (t == 0 ? 0 : count) : static_cast<int>(static_cast<long>(count) * t / threads);
        const int end = crowded ? count : static_cast<int>(static_cast<long>(count) * (t + 1) / threads);
        shares_[t].word.store(ShareWord(round, first, end));
    }
    round_.store((static_cast<std::uint64_t>(round) << 32) | (static_cast<std::uint64_t>(threads) << 16) |
                 static_cast<std::uint64_t>(count));
    for (int i = 0; i < threads - 1; ++i) {
        Worker& w = workers_[i];
        w.call.store(round);
        if (w.asleep.load()) {
            ++wakes_;
            w.call.notify_one();
        }
    }
    // Workers not called see that a round started without them and sleep.
    latest_.store(round);
    // Quiet, the caller does its own work while the others take the items.
    // Crowded, it takes items at once and does its own work once the round
    // is over, as alone: a woken worker there waits for a processor, often
    // longer than the round's items take.
    std::exception_ptr meanwhileFailure;
    if (meanwhile && !crowded) {
        try {
            meanwhile();
        } catch (...) {
            meanwhileFailure = std::current_exception();
        }
    }
    Drain(round, 0, threads, count);
    AwaitEnd(count, crowded);
    work_ = nullptr;
    if (failure_) std::rethrow_exception(failure_);
    if (meanwhileFailure) std::rethrow_exception(meanwhileFailure);
    if (crowded) {
        judgeItems();
        if (meanwhile) meanwhile();
    }
}

void WorkerPool::AwaitEnd(int count, bool crowded) {
    const auto n = static_cast<std::uint32_t>(count);
    // The items still under way when the caller runs out take a few
    // microseconds; a round that takes much longer to end waits for a thread
    // that lost its processor, which the caller had better leave to it.  On
    // a crowded machine the caller sleeps at once: time spent looking is
    // charged to it by the scheduler and taken from the serial part.
    const std::int64_t look = std::min<std::int64_t>(lookNs_.load(std::memory_order_relaxed), CallerLookNs);
    if (!crowded && LookFor([&] { return done_.load() == n; }, look, false, now_)) return;
    callerAsleep_.store(true);
    for (std::uint32_t done = done_.load(); done != n; done = done_.load()) done_.wait(done);
    callerAsleep_.store(false);
}

void WorkerPool::Do(int item) {
    try {
        (*work_)(item);
    } catch (...) {
        std::lock_guard lock(failureMutex_);
        if (!failure_ || item < failureItem_) {
            failure_ = std::current_exception();
            failureItem_ = item;
        }
    }
}

void WorkerPool::Drain(std::uint32_t round, int own, int threads, int count) {
    std::uint32_t did = 0;
    // An item taken belongs to this round, which cannot end before it
    // returns: work_ is the round's.
    std::atomic<std::uint64_t>& mine = shares_[own].word;
    for (std::uint64_t s = mine.load();;) {
        if (RoundOf(s) != round || NextOf(s) >= EndOf(s)) break;
        if (!mine.compare_exchange_weak(s, s + (1u << 16))) continue;
        Do(NextOf(s));
        ++did;
        s = mine.load();
    }
    for (int k = 1; k < threads; ++k) {
        std::atomic<std::uint64_t>& other = shares_[(own + k) % threads].word;
        for (std::uint64_t s = other.load();;) {
            if (RoundOf(s) != round || NextOf(s) >= EndOf(s)) break;
            if (!other.compare_exchange_weak(s, s - 1)) continue;
            Do(EndOf(s) - 1);
            ++did;
            s = other.load();
        }
    }
    if (did == 0) return;
    if (done_.fetch_add(did) + did == static_cast<std::uint32_t>(count) && callerAsleep_.load()) done_.notify_one();
}

std::uint32_t WorkerPool::AwaitCall(Worker& self, std::uint32_t seen) {
    std::uint32_t call = seen;
    // Looks while rounds keep coming; a round started without this worker
    // (fewer threads pay off) sends it to sleep at once, and so does a
    // crowded machine.  The caller tells that a round started only after
    // calling its workers: one that is done with the round by then reads
    // the round before, which is no later round.  So the round is read
    // before the call: a worker that sees a later round then sees its own
    // call too, where read the other way round it could take a round it
    // was called to for one without it and lie down in the caller's way.
    const auto called = [&] {
        const bool later = static_cast<std::int32_t>(latest_.load() - seen) > 0;
        call = self.call.load();
        return call != seen || stop_.load(std::memory_order_relaxed) || later;
    };
    if (crowded_.load(std::memory_order_relaxed)) {
        if (called() && call != seen) return call;
    } else if (LookFor(called, lookNs_.load(std::memory_order_relaxed), true, now_) && call != seen) {
        return call;
    }
    self.sleepsAfter.store(seen, std::memory_order_relaxed);
    self.asleep.store(true);
    while ((call = self.call.load()) == seen) self.call.wait(seen);
    self.asleep.store(false);
    return call;
}

int WorkerPool::SleepingWorkers() const {
    int asleep = 0;
    // One that was called meanwhile is waking up, or about to.
    for (int i = 0; i < workerCount_; ++i) {
        const Worker& w = workers_[i];
        asleep += w.asleep.load() && w.call.load() == w.sleepsAfter.load(std::memory_order_relaxed) ? 1 : 0;
    }
    return asleep;
}

void WorkerPool::Loop(int index) {
    Worker& self = workers_[index];
    std::uint32_t seen = 0;  // rounds count from 1
    for (;;) {
        seen = AwaitCall(self, seen);
        if (stop_.load()) return;
        // Called late, the worker may find its round over, or a later one
        // under way that it was not called to: then it does nothing.
        const std::uint64_t r = round_.load();
        if (static_cast<std::uint32_t>(r >> 32) != seen) continue;
        const int threads = static_cast<int>((r >> 16) & 0xFFFF), count = static_cast<int>(r & 0xFFFF);
        if (index + 1 < threads) Drain(seen, index + 1, threads, count);
    }
}
