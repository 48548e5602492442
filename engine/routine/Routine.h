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
#include <unordered_map>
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
class RoutineScheduler {
public:
    static RoutineScheduler& Get();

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
    struct Entry {
        uint64_t id = 0;
        const void* host = nullptr;
        std::coroutine_handle<> frame;
        WaitKind wait = WaitKind::None;
        double until = 0;
        std::function<bool()> condition;
        bool conditionNegated = false;
        uint64_t waitFor = 0;
        uint64_t parent = 0;  // a nested routine's awaiting entry
        bool running = false;
        bool stopped = false;
        bool done = false;
        uint64_t stamp = 0;  // when it suspended (frame, or pass of its kind): it resumes in a later one only
    };
    Entry* Find(uint64_t id);
    void Suspend(Routine::Handle h, WaitKind kind, double until = 0);
    void SuspendOn(Routine::Handle h, std::function<bool()> condition, bool negated);
    void SuspendOnRoutine(Routine::Handle h, uint64_t other);
    uint64_t StartNested(Routine::Handle awaiting, Routine child);

private:
    void Resume(Entry& e);
    void Finish(Entry& e);
    void Step(WaitKind phase);
    void Collect();

    uint64_t& Counter(WaitKind kind);
    uint64_t Stamp(WaitKind kind);

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<uint64_t, Entry*> byId_;
    uint64_t nextId_ = 1;
    uint64_t frameCounter_ = 0, fixedCounter_ = 0, endCounter_ = 0;
};

}  // namespace engine
