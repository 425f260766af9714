// A few threads kept for the whole of a run, so that work shared out many
// thousand times (every pass of every step, a fraction of a millisecond
// each) costs no start of a thread and, while rounds keep coming, no
// wake-up either.
//
// Between rounds a worker looks for the next one for a bounded while, about
// four times the usual time between two rounds as the pool measures it
// (never more than two milliseconds), and then sleeps: a round that follows
// at once finds its workers awake (waking a sleeping thread costs tens of
// microseconds, a good part of a round), and once rounds stop coming the
// workers cost nothing.  Between two looks a worker gives its processor to
// whatever else wants it, so that on a busy machine looking takes nothing
// from the run's serial part or from other programs.  The caller likewise
// looks for the end of its round for a while before it sleeps.
//
// The items of a round are dealt out in contiguous shares, one per thread
// of the round, each thread keeping the same share round after round while
// the number of threads stays (its elements stay in its own cache).  A
// thread that has finished its share takes the items left at the far end of
// the others', one at a time; so a thread that gets no processor (the
// machine busy with something else) holds up the round by the item it is
// doing at most, and a thread that wakes late finds its share done.
//
// On a busy machine more threads can cost more than they give: each one
// that loses its processor in the middle of an item holds the round up, and
// workers looking for work take processors from the run's own serial part.
// So the rounds of each kind of work (told apart by their item count) are
// timed, together with the serial part that follows them, for each number
// of threads tried, and the pool settles on the number that is fastest now,
// trying its neighbours again now and then (HelperChoice).
//
// A machine whose processors are all taken by other programs is another
// matter: there a thread that keeps looking for work stays runnable and is
// scheduled as one that has had its share, so looking costs more than a
// wake-up, and judged round by round fewer threads look about as fast as
// many, while many threads that sleep at once and are woken every round
// get more of the machine than any number that looks.  So the caller reads
// now and then how many threads the machine has ready to run (all programs
// together); while more of them are not the run's own than the processors
// less half the run's threads, the machine is crowded: a round goes to all
// threads or to the caller alone (AloneOrAll), its items lie in one heap
// that whichever thread has a processor takes from (a share kept for a
// thread that waits for one only waits with it), the workers and the caller
// sleep as soon as their part of the round is done, and the caller does its
// own serial work after the round, which is judged on its items alone: the
// way of the pool that came before this one, which is the faster there.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

// The number of threads for the next round of one kind of work, from the
// wall times of its rounds (the pool counts the serial part after a round
// in it) with each number tried.  The numbers judged are 1, 2, 4, ... up to
// the most the pool has (that one included).  Starts with the most; after
// FirstTry rounds tries the next number down, and then the next number up,
// each for one round that wakes its threads and TryRounds rounds that are
// judged against the smoothed time of the number settled on.  It moves to
// the number tried when that takes at most MoveUp of the time an item takes
// now (going up) or no more than now (going down: with equal times fewer
// threads leave the processors to others).  A try that loses doubles that
// number's wait, up to LongestWait rounds; a move sets the waits of the new
// neighbours back to FirstTry.
class HelperChoice {
public:
    static constexpr int FirstTry = 16;
    static constexpr int LongestWait = 512;
    static constexpr int TryRounds = 8;
    static constexpr double MoveUp = 0.95;

    // `most` counts the calling thread; 1 runs every round alone.
    explicit HelperChoice(int most = 1);

    // Threads for the next round.
    int Threads() const { return counts_[static_cast<std::size_t>(trying_ >= 0 ? trying_ : settled_)]; }
    // The number settled on, tries aside.
    int Settled() const { return counts_[static_cast<std::size_t>(settled_)]; }
    // The numbers judged, in ascending order.
    const std::vector<int>& Counts() const { return counts_; }

    // A round of `count` items with `threads` threads took `wall` seconds.
    void Round(int threads, double wall, int count);

    // Smoothed seconds an item with `threads` threads; 0 before any.
    double Time(int threads) const;

private:
    int IndexOf(int threads) const;

    std::vector<int> counts_;
    std::vector<double> time_;  // smoothed seconds an item, by count
    std::vector<int> wait_;     // rounds settled before the next try of each count
    std::vector<int> since_;    // rounds settled since each count was last tried
    int settled_ = 0;
    int trying_ = -1;           // the count under try, -1 none
    int tryRounds_ = 0;         // rounds of the try so far, the waking one included
    double trySum_ = 0;
    bool downNext_ = true;      // which neighbour is tried first when both are due
};

// On a crowded machine, whether the next round of one kind of work goes to
// every thread or to the caller alone, from the wall times of its rounds
// each way, smoothed over the last few: there a round's threads sleep and
// are woken, so the only choice worth its tries is all or none.  Starts
// alone, which costs nothing beside one thread, and tries every thread
// after FirstTry rounds; a try lasts TryRounds rounds, and every thread
// stays while a round with them takes at most KeepShare of a round alone.
// A lost try doubles the rounds alone before the next, up to LongestWait;
// a won one halves them, down to FirstTry.
class AloneOrAll {
public:
    static constexpr int FirstTry = 8;
    static constexpr int LongestWait = 512;
    static constexpr int TryRounds = 2;
    static constexpr double KeepShare = 0.95;

    bool WithAll() const { return withAll_; }

    // A round of `count` items took `wall` seconds, with every thread or alone.
    void Round(bool all, double wall, int count);

private:
    bool withAll_ = false;
    double alone_ = 0, all_ = 0;  // smoothed seconds an item
    int allSinceTry_ = 0;
    int aloneLeft_ = FirstTry;  // rounds alone before the next try
    int wait_ = FirstTry;       // rounds alone after a lost try
};

class WorkerPool {
public:
    // Judged: as many threads as pay off (HelperChoice); Always: every
    // thread in every round of more than one item, for tests of the shared
    // path.
    enum class Sharing { Judged, Always };

    // How many threads the machine has ready to run now, all programs
    // together; 0 when it cannot tell.
    using RunnableCount = std::function<int()>;

    // What the pool reads of the machine.  A test gives its own, so that the
    // rules the pool follows are checked on counts and times of its choice,
    // not on those of whatever machine runs it, at whatever load.
    struct Machine {
        // Tells the pool how crowded the machine is.
        RunnableCount Runnable = RunnableThreads;
        // The processors the run may use; 0 for those it has (UsableProcessors).
        int Processors = 0;
        // Nanoseconds on a clock that never goes back.
        std::int64_t (*NowNs)() = SteadyNs;
    };

    // `threads` counts the calling thread: 1 runs everything on the caller.
    // `runnable` tells the pool how crowded the machine is.
    explicit WorkerPool(int threads, Sharing sharing = Sharing::Judged, RunnableCount runnable = RunnableThreads);
    WorkerPool(int threads, Sharing sharing, Machine machine);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int Threads() const { return workerCount_ + 1; }

    // The processors this process may run on (at least 1): those of its
    // affinity mask, no more than its control group's processor quota.
    static int UsableProcessors();

    // The threads ready to run on this machine now (the kernel's count), 0
    // when it cannot be read; and that count read from the kernel's load
    // line ("0.52 0.58 0.59 3/612 12345": 3).
    static int RunnableThreads();
    // A count beyond MostRunnable, or a line not of that form, is 0.
    static int RunnableIn(const char* loadLine);
    // Linux numbers its threads below 2^22 (PID_MAX_LIMIT).
    static constexpr int MostRunnable = 1 << 22;
    // Whether `others` threads ready to run that are not the run's leave
    // its `threads` too few of `processors`; any ints.
    static bool Crowds(int others, int processors, int threads) {
        const std::int64_t o = others, p = processors, t = threads;
        return 2 * (o + t) > 2 * p + t;
    }

    // The steady clock in nanoseconds.
    static std::int64_t SteadyNs();

    // How often the machine's count is read, at most.
    static constexpr std::int64_t LoadReadNs = 20'000'000;

    // The most items a round may hold.
    static constexpr int MaxItems = 65535;

    // Calls work(item) once for every item 0..count-1, on whichever thread
    // takes it, and returns when all have returned.  An item that throws
    // does not end the program: once all items have returned, the failure
    // of the lowest such item is raised here.
    //
    // `meanwhile`, when given, runs on the calling thread once the round has
    // started, before the caller takes items (the others take its share
    // meanwhile): serial work that does not depend on the items.  Alone, and
    // on a crowded machine, it runs after the items.  A failure of an item
    // is raised before one of `meanwhile`, which then does not run when it
    // runs after the items.
    void Run(int count, const std::function<void(int)>& work, const std::function<void()>& meanwhile = {});

    // Rounds of more than one item so far, those the caller did alone, and
    // the threads of all of them together (the caller's included).
    long Rounds() const { return rounds_; }
    long LoneRounds() const { return loneRounds_; }
    long ThreadRounds() const { return threadRounds_; }
    // Workers woken from their sleep to join a round; the others were
    // still looking for it.
    long Wakes() const { return wakes_; }
    // Rounds run while the machine was crowded.
    long CrowdedRounds() const { return crowdedRounds_; }
    // Workers asleep now, waiting for a round after the last they were
    // called to.
    int SleepingWorkers() const;

private:
    struct alignas(64) Worker {
        std::thread thread;
        std::atomic<std::uint32_t> call{0};  // the last round it was called to
        std::atomic<bool> asleep{false};
        std::atomic<std::uint32_t> sleepsAfter{0};  // the last round it saw before it fell asleep
    };
    // One thread's share of a round: the round, its next item from the front
    // and its end, in one word, so that a thread takes an item of the round
    // it saw or none at all.
    struct alignas(64) Share {
        std::atomic<std::uint64_t> word{0};
    };

    HelperChoice& ChoiceFor(int count);
    AloneOrAll& CrowdedChoiceFor(int count);
    // Reads the machine's count when it is due and decides whether it is
    // crowded.
    void WatchLoad(std::int64_t now);
    void Loop(int index);
    // Waits for a call to a round after `seen`; returns the round called to,
    // or `seen` when the pool stops.
    std::uint32_t AwaitCall(Worker& self, std::uint32_t seen);
    // Takes and does the items of round `round`: share `own` first, then
    // what is left of the others' from their far ends.
    void Drain(std::uint32_t round, int own, int threads, int count);
    // Does one item, keeping the lowest failure of the round.
    void Do(int item);
    // Waits for every item of the round to return.
    void AwaitEnd(int count, bool crowded);

    static std::uint64_t ShareWord(std::uint32_t round, int next, int end) {
        return (static_cast<std::uint64_t>(round) << 32) | (static_cast<std::uint64_t>(next) << 16) |
               static_cast<std::uint64_t>(end);
    }
    static std::uint32_t RoundOf(std::uint64_t s) { return static_cast<std::uint32_t>(s >> 32); }
    static int NextOf(std::uint64_t s) { return static_cast<int>((s >> 16) & 0xFFFF); }
    static int EndOf(std::uint64_t s) { return static_cast<int>(s & 0xFFFF); }

    int workerCount_ = 0;
    std::unique_ptr<Worker[]> workers_;
    std::unique_ptr<Share[]> shares_;  // one per thread, the caller's first
    // The round under way: its number, threads and item count in one word,
    // so that a worker called late reads those of its own round or sees
    // that it is over.
    alignas(64) std::atomic<std::uint64_t> round_{0};
    std::atomic<std::uint32_t> latest_{0};  // the last round started, with this worker or without
    std::atomic<std::int64_t> lookNs_{0};   // how long a thread looks for work before it sleeps
    alignas(64) std::atomic<std::uint32_t> done_{0};  // items of the current round that returned
    std::atomic<bool> callerAsleep_{false};
    const std::function<void(int)>* work_ = nullptr;
    std::mutex failureMutex_;
    std::exception_ptr failure_;  // of the lowest failing item of the round
    int failureItem_ = 0;
    std::atomic<bool> stop_{false};
    Sharing sharing_ = Sharing::Judged;
    RunnableCount runnable_;
    std::int64_t (*now_)() = SteadyNs;
    int processors_ = 1;
    std::int64_t loadReadAt_ = 0;
    std::atomic<bool> crowded_{false};
    std::deque<std::pair<int, HelperChoice>> choices_;  // by item count; a deque keeps lastChoice_ valid
    std::vector<std::pair<int, AloneOrAll>> crowdedChoices_;  // by item count
    // The kind of the last round and when it started, so that the serial
    // part after a round counts in its time; and the usual time from the end
    // of a round to the start of the next.
    HelperChoice* lastChoice_ = nullptr;
    int lastThreads_ = 0, lastCount_ = 0;
    std::int64_t lastStart_ = 0, lastEnd_ = 0;
    double usualGapNs_ = 0;
    long rounds_ = 0, loneRounds_ = 0, threadRounds_ = 0, wakes_ = 0, crowdedRounds_ = 0;
};
