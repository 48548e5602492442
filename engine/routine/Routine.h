#pragma once
// Resumable routines on C++20 coroutines. A routine is a function returning `Routine` that suspends with
// `co_await` on one of the waits below. Started routines run to their first wait at once; the scheduler then
// resumes them once per frame (after the frame's updates), after a fixed step, or at the end of the frame.
//
//   Routine Blink(Image* img) {
//       while (true) { img->enabled = !img->enabled; co_await WaitSeconds{0.5f}; }
//   }
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class RoutineScheduler;

// The handle of a started routine; stays valid (reads as not running) after the routine ends.
struct RoutineHandle {
    uint64_t id = 0;
    bool IsRunning() const;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

class Routine {
public:
    struct promise_type {
        uint64_t entryId = 0;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come from per-size free lists, so starting a routine allocates nothing in steady state.
        static void* operator new(size_t size);
        static void operator delete(void* frame, size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Gives the coroutine frame to the caller (the scheduler).
    Handle Release() { auto h = handle_; handle_ = {}; return h; }
    bool Valid() const { return bool(handle_); }

    // Awaiting a routine starts it under the awaiting routine's host and resumes when it has finished.
    bool await_ready() const noexcept { return !handle_; }
    bool await_suspend(Handle awaiting);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

// Waits. Each is a small value and may be shared and reused (a cache of waits holds them).
struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Seconds of scaled game time: they do not pass while the time scale is 0.
struct WaitSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Seconds of real time: they pass while the game is paused.
struct WaitRealSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Checked once per frame, first at the next frame. A condition wait holds a callable, and g++ 12 destroys the
// captures of a temporary awaited in place twice; so it is named before it is awaited:
//     WaitUntil loaded{[op] { return op->isDone(); }};
//     co_await loaded;
// (awaiting a temporary does not compile).
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
    WaitUntil& operator co_await() & { return *this; }
    void operator co_await() && = delete;
};
struct WaitWhile {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
    WaitWhile& operator co_await() & { return *this; }
    void operator co_await() && = delete;
};
// Waits for another started routine to end.
struct WaitRoutine {
    RoutineHandle routine;
    bool await_ready() const { return !routine.IsRunning(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Runs every routine of the game. Hosts are opaque owner pointers (components); stopping a host stops its routines.
//
// Costs: starting, stopping one routine and stopping all of a host's are proportional to what they touch
// (each host keeps its own list). A pass resumes the routines that are due: next-frame, condition and
// fixed-step waits are kept in lists of their kind, timed waits in order of their due time; within one pass
// routines resume in the order they were started. A pass allocates nothing once its lists have grown.
class RoutineScheduler {
public:
    // The running engine's scheduler.
    static RoutineScheduler& Get() {
        RoutineScheduler* s = current_;
        return s ? *s : FindCurrent();
    }
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(const void* host, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const void* host);
    bool IsRunning(RoutineHandle handle) const;
    size_t RunningCount() const;

    // Frame loop side.
    void StepFrame();        // next-frame, timed and conditional waits
    void StepFixed();        // fixed-step waits
    void StepEndOfFrame();   // end-of-frame waits
    void Clear();            // stops everything (tests, shutdown)

    enum class WaitKind { None, NextFrame, EndOfFrame, FixedStep, ScaledUntil, RealUntil, Condition, Routine };

    // The waits' side.
    void Suspend(Routine::Handle h, WaitKind kind, double until = 0);
    // The condition is read where the wait keeps it, so the wait must live while the routine waits (a wait
    // is a local of the routine: awaiting a temporary condition wait does not compile).
    void SuspendOn(Routine::Handle h, const std::function<bool()>& condition, bool negated);
    void SuspendOnRoutine(Routine::Handle h, uint64_t other);
    uint64_t StartNested(Routine::Handle awaiting, Routine child);

private:
    static constexpr uint32_t kNone = 0xffffffffu;
    // The engine's scheduler once it has been asked for, so that finding it takes one load.
    static inline RoutineScheduler* current_ = nullptr;
    static RoutineScheduler& FindCurrent();
    struct Entry {
        uint32_t gen = 1;  // raised when the slot is freed; part of the handle's id
        bool used = false;
        bool running = false;
        bool stopped = false;
        bool done = false;
        bool freeQueued = false;
        bool negated = false;
        WaitKind wait = WaitKind::None;
        uint64_t seq = 0;     // start order
        uint64_t ticket = 0;  // the current suspension; queued tickets of an earlier one are stale
        uint64_t stamp = 0;   // when it suspended (frame, or pass of its kind): it resumes in a later one only
        double until = 0;
        const std::function<bool()>* condition = nullptr;
        const void* host = nullptr;
        std::coroutine_handle<> frame;
        uint64_t waitFor = 0;  // the routine awaited
        uint64_t child = 0;    // the nested routine being awaited: it stops with this one
        uint32_t hostPrev = kNone, hostNext = kNone;
        uint32_t waiters = kNone;                   // first routine waiting for this one to end
        uint32_t waitPrev = kNone, waitNext = kNone;  // among the waiters of `waitTarget`
        uint32_t waitTarget = kNone;
    };
    struct Ticket {
        uint32_t slot;
        uint64_t ticket;
    };
    struct Timed {
        double until;
        uint64_t seq;
        uint32_t slot;
        uint64_t ticket;
    };
    struct Ready {
        uint64_t seq;
        uint32_t slot;
        uint64_t ticket;
    };
    // Each host's routines, in an open-addressed table keyed by the host pointer.
    struct HostCell {
        const void* host = nullptr;
        uint32_t head = kNone;
    };

    // Heap order of timed waits, as a type so that the heap's steps take it inline.
    struct DueLater {
        bool operator()(const Timed& a, const Timed& b) const;
    };
    static uint64_t IdOf(uint32_t slot, const Entry& e) { return (uint64_t(e.gen) << 32) | slot; }
    Entry* Find(uint64_t id);
    const Entry* Find(uint64_t id) const;
    bool Valid(uint32_t slot, uint64_t ticket) const;
    uint32_t Allocate(const void* host, std::coroutine_handle<> frame);
    void Free(uint32_t slot);
    void Resume(uint32_t slot);
    void Finish(uint32_t slot);
    void MarkStopped(uint32_t slot);
    void QueueFree(uint32_t slot);
    void Enqueue(uint32_t slot);
    void Unwait(uint32_t slot);
    void Step(WaitKind phase);
    void Collect();
    void Destroy();

    HostCell* FindHost(const void* host);
    HostCell& AddHost(const void* host);
    void EraseHost(const void* host);
    void LinkHost(uint32_t slot);
    void UnlinkHost(uint32_t slot);

    uint64_t& Counter(WaitKind kind);
    uint64_t Stamp(WaitKind kind);

    // Entries in chunks of one size: a slot never moves, and finding one takes a shift and a mask.
    class EntryTable {
    public:
        Entry& operator[](uint32_t slot) { return chunks_[slot >> kChunkBits][slot & kChunkMask]; }
        const Entry& operator[](uint32_t slot) const { return chunks_[slot >> kChunkBits][slot & kChunkMask]; }
        uint32_t size() const { return size_; }
        // A fresh entry at the end; its slot.
        uint32_t Add() {
            if ((size_ >> kChunkBits) == chunks_.size()) chunks_.push_back(std::make_unique<Entry[]>(kChunk));
            return size_++;
        }
        void clear() {
            chunks_.clear();
            size_ = 0;
        }

    private:
        static constexpr uint32_t kChunkBits = 6, kChunk = 1u << kChunkBits, kChunkMask = kChunk - 1;
        std::vector<std::unique_ptr<Entry[]>> chunks_;
        uint32_t size_ = 0;
    };

    EntryTable entries_;  // freed slots are reused
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> toFree_;
    std::vector<HostCell> hosts_;
    size_t hostCount_ = 0;
    std::vector<Ticket> polled_;  // next-frame, condition and routine waits, checked every frame
    std::vector<Ticket> fixed_, endOfFrame_;
    std::vector<Timed> scaled_, real_;  // heaps by due time
    std::vector<Ticket> scratch_;
    std::vector<Ready> ready_;
    uint64_t nextSeq_ = 1, nextTicket_ = 1;
    uint64_t frameCounter_ = 0, fixedCounter_ = 0, endCounter_ = 0;
};

}  // namespace engine
