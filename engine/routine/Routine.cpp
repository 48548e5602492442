#include "engine/routine/Routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine ended by exception: ") + e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

// ---- routine frames ----
// Frames of up to kLargest bytes are kept on free lists by size class (one class per kGrain bytes) and reused;
// the lists live for the whole run. Under AddressSanitizer every frame is a plain allocation, so a use after
// free of a frame is still caught.
namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPoolFrames = false;
#else
constexpr bool kPoolFrames = true;
#endif
#else
constexpr bool kPoolFrames = true;
#endif
constexpr size_t kGrain = 64, kLargest = 4096;
struct FreeFrame {
    FreeFrame* next;
};
FreeFrame* freeFrames[kLargest / kGrain + 1] = {};
size_t SizeClass(size_t size) { return (size + kGrain - 1) / kGrain; }
}  // namespace

void* Routine::promise_type::operator new(size_t size) {
    if (!kPoolFrames || size > kLargest) return ::operator new(size);
    size_t c = SizeClass(size);
    if (FreeFrame* f = freeFrames[c]) {
        freeFrames[c] = f->next;
        return f;
    }
    return ::operator new(c * kGrain);
}

void Routine::promise_type::operator delete(void* frame, size_t size) noexcept {
    if (!frame) return;
    if (!kPoolFrames || size > kLargest) {
        ::operator delete(frame);
        return;
    }
    size_t c = SizeClass(size);
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = freeFrames[c];
    freeFrames[c] = f;
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::await_suspend(Handle awaiting) {
    auto& scheduler = RoutineScheduler::Get();
    uint64_t child = scheduler.StartNested(awaiting, std::move(*this));
    // The child's first run may have stopped the awaiting routine (or destroyed its host): then it stays
    // suspended until the scheduler frees it, and never runs on.
    if (!scheduler.IsRunning(RoutineHandle{awaiting.promise().entryId})) return true;
    if (!scheduler.IsRunning(RoutineHandle{child})) return false;  // finished at once
    scheduler.SuspendOnRoutine(awaiting, child);
    return true;
}

bool RoutineHandle::IsRunning() const { return RoutineScheduler::Get().IsRunning(*this); }

void WaitNextFrame::await_suspend(Routine::Handle h) const {
    RoutineScheduler::Get().Suspend(h, RoutineScheduler::WaitKind::NextFrame);
}
void WaitEndOfFrame::await_suspend(Routine::Handle h) const {
    RoutineScheduler::Get().Suspend(h, RoutineScheduler::WaitKind::EndOfFrame);
}
void WaitFixedStep::await_suspend(Routine::Handle h) const {
    RoutineScheduler::Get().Suspend(h, RoutineScheduler::WaitKind::FixedStep);
}
void WaitSeconds::await_suspend(Routine::Handle h) const {
    RoutineScheduler::Get().Suspend(h, RoutineScheduler::WaitKind::ScaledUntil, Time::time() + seconds);
}
void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    RoutineScheduler::Get().Suspend(h, RoutineScheduler::WaitKind::RealUntil, Time::unscaledTime() + seconds);
}
void WaitUntil::await_suspend(Routine::Handle h) const { RoutineScheduler::Get().SuspendOn(h, condition, false); }
void WaitWhile::await_suspend(Routine::Handle h) const { RoutineScheduler::Get().SuspendOn(h, condition, true); }
void WaitRoutine::await_suspend(Routine::Handle h) const {
    RoutineScheduler::Get().SuspendOnRoutine(h, routine.id);
}

// ---- the scheduler ----

RoutineScheduler::RoutineScheduler() = default;
RoutineScheduler::~RoutineScheduler() {
    Destroy();
    if (current_ == this) current_ = nullptr;
}

void RoutineScheduler::Destroy() {
    for (uint32_t s = 0; s < entries_.size(); ++s)
        if (Entry& e = entries_[s]; e.used && e.frame) {
            e.frame.destroy();
            e.frame = {};
        }
    entries_.clear();
    freeSlots_.clear();
    toFree_.clear();
    hosts_.clear();
    hostCount_ = 0;
    polled_.clear();
    fixed_.clear();
    endOfFrame_.clear();
    scaled_.clear();
    real_.clear();
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) {
    uint32_t slot = uint32_t(id);
    if (slot >= entries_.size()) return nullptr;
    Entry& e = entries_[slot];
    return e.used && e.gen == uint32_t(id >> 32) ? &e : nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) const {
    return const_cast<RoutineScheduler*>(this)->Find(id);
}

bool RoutineScheduler::Valid(uint32_t slot, uint64_t ticket) const {
    const Entry& e = entries_[slot];
    return e.used && e.ticket == ticket && !e.done && !e.stopped;
}

uint64_t& RoutineScheduler::Counter(WaitKind kind) {
    switch (kind) {
        case WaitKind::FixedStep: return fixedCounter_;
        case WaitKind::EndOfFrame: return endCounter_;
        default: return frameCounter_;
    }
}

// Fixed-step and end-of-frame waits resume at the next pass of their kind. Every other wait is first
// checked in the update pass of the next frame, wherever in this frame it began.
uint64_t RoutineScheduler::Stamp(WaitKind kind) {
    if (kind == WaitKind::FixedStep || kind == WaitKind::EndOfFrame) return Counter(kind);
    return uint64_t(Time::frameCount());
}

// ---- hosts ----

namespace {
size_t HostHash(const void* host, size_t mask) {
    uint64_t x = uint64_t(reinterpret_cast<uintptr_t>(host));
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 33;
    return size_t(x) & mask;
}
}  // namespace

RoutineScheduler::HostCell* RoutineScheduler::FindHost(const void* host) {
    if (hosts_.empty()) return nullptr;
    size_t mask = hosts_.size() - 1;
    for (size_t i = HostHash(host, mask);; i = (i + 1) & mask) {
        HostCell& c = hosts_[i];
        if (c.head == kNone) return nullptr;
        if (c.host == host) return &c;
    }
}

RoutineScheduler::HostCell& RoutineScheduler::AddHost(const void* host) {
    if (HostCell* c = FindHost(host)) return *c;
    if ((hostCount_ + 1) * 2 > hosts_.size()) {
        std::vector<HostCell> old = std::move(hosts_);
        hosts_.assign(std::max<size_t>(64, old.size() * 2), HostCell{});
        hostCount_ = 0;
        for (HostCell& c : old)
            if (c.head != kNone) AddHost(c.host).head = c.head;
    }
    size_t mask = hosts_.size() - 1;
    size_t i = HostHash(host, mask);
    while (hosts_[i].head != kNone) i = (i + 1) & mask;
    hosts_[i].host = host;
    ++hostCount_;
    return hosts_[i];
}

// Removes a host's cell, moving later cells of its probe run back so that every lookup still finds them.
void RoutineScheduler::EraseHost(const void* host) {
    HostCell* c = FindHost(host);
    if (!c) return;
    size_t mask = hosts_.size() - 1;
    size_t hole = size_t(c - hosts_.data());
    hosts_[hole] = HostCell{};
    --hostCount_;
    for (size_t i = (hole + 1) & mask; hosts_[i].head != kNone; i = (i + 1) & mask) {
        size_t home = HostHash(hosts_[i].host, mask);
        // The cell may move into the hole when the hole lies on its way from home to here.
        bool movable = hole <= i ? (home <= hole || home > i) : (home <= hole && home > i);
        if (movable) {
            hosts_[hole] = hosts_[i];
            hosts_[i] = HostCell{};
            hole = i;
        }
    }
}

void RoutineScheduler::LinkHost(uint32_t slot) {
    Entry& e = entries_[slot];
    HostCell& c = AddHost(e.host);
    e.hostPrev = kNone;
    e.hostNext = c.head;
    if (c.head != kNone) entries_[c.head].hostPrev = slot;
    c.head = slot;
}

void RoutineScheduler::UnlinkHost(uint32_t slot) {
    Entry& e = entries_[slot];
    if (e.hostPrev != kNone) {
        entries_[e.hostPrev].hostNext = e.hostNext;
    } else if (HostCell* c = FindHost(e.host)) {
        // The host's last routine takes its cell with it (found while the cell still reads as taken).
        if (e.hostNext == kNone) EraseHost(e.host);
        else c->head = e.hostNext;
    }
    if (e.hostNext != kNone) entries_[e.hostNext].hostPrev = e.hostPrev;
    e.hostPrev = e.hostNext = kNone;
}

// ---- entries ----

// Heap order of timed waits: the earliest due on top, the earlier started first among equals.
bool RoutineScheduler::DueLater::operator()(const Timed& a, const Timed& b) const {
    return a.until != b.until ? a.until > b.until : a.seq > b.seq;
}

uint32_t RoutineScheduler::Allocate(const void* host, std::coroutine_handle<> frame) {
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = entries_.Add();
    }
    Entry& e = entries_[slot];
    uint32_t gen = e.gen;
    e = Entry{};
    e.gen = gen;
    e.used = true;
    e.seq = nextSeq_++;
    e.ticket = nextTicket_++;
    e.host = host;
    e.frame = frame;
    LinkHost(slot);
    return slot;
}

void RoutineScheduler::Free(uint32_t slot) {
    Entry& e = entries_[slot];
    Unwait(slot);
    // Routines still waiting for this one see it gone at their next check.
    for (uint32_t w = e.waiters; w != kNone;) {
        Entry& we = entries_[w];
        uint32_t next = we.waitNext;
        we.waitTarget = we.waitPrev = we.waitNext = kNone;
        w = next;
    }
    e.waiters = kNone;
    UnlinkHost(slot);
    if (e.frame) e.frame.destroy();
    e.frame = {};
    e.used = false;
    e.condition = nullptr;
    ++e.gen;
    if (e.gen == 0) e.gen = 1;
    freeSlots_.push_back(slot);
}

// Takes a routine out of the waiters of the routine it waits for.
void RoutineScheduler::Unwait(uint32_t slot) {
    Entry& e = entries_[slot];
    if (e.waitTarget == kNone) return;
    Entry& t = entries_[e.waitTarget];
    if (e.waitPrev != kNone) entries_[e.waitPrev].waitNext = e.waitNext;
    else t.waiters = e.waitNext;
    if (e.waitNext != kNone) entries_[e.waitNext].waitPrev = e.waitPrev;
    e.waitTarget = e.waitPrev = e.waitNext = kNone;
}

void RoutineScheduler::QueueFree(uint32_t slot) {
    Entry& e = entries_[slot];
    if (e.freeQueued) return;
    e.freeQueued = true;
    toFree_.push_back(slot);
}

// Puts a suspended routine on the list of its wait kind.
void RoutineScheduler::Enqueue(uint32_t slot) {
    Entry& e = entries_[slot];
    Ticket t{slot, e.ticket};
    switch (e.wait) {
        case WaitKind::FixedStep: fixed_.push_back(t); break;
        case WaitKind::EndOfFrame: endOfFrame_.push_back(t); break;
        case WaitKind::ScaledUntil:
        case WaitKind::RealUntil: {
            auto& heap = e.wait == WaitKind::ScaledUntil ? scaled_ : real_;
            heap.push_back(Timed{e.until, e.seq, slot, e.ticket});
            std::push_heap(heap.begin(), heap.end(), DueLater{});
            break;
        }
        case WaitKind::None: break;
        default: polled_.push_back(t); break;
    }
}

RoutineHandle RoutineScheduler::Start(const void* host, Routine routine) {
    if (!routine.Valid()) return {};
    auto h = routine.Release();
    uint32_t slot = Allocate(host, h);
    uint64_t id = IdOf(slot, entries_[slot]);
    h.promise().entryId = id;
    Resume(slot);
    return RoutineHandle{id};
}

uint64_t RoutineScheduler::StartNested(Routine::Handle awaiting, Routine child) {
    Entry* parent = Find(awaiting.promise().entryId);
    const void* host = parent ? parent->host : nullptr;
    auto h = child.Release();
    uint32_t slot = Allocate(host, h);
    uint64_t id = IdOf(slot, entries_[slot]);
    h.promise().entryId = id;
    if (parent) parent->child = id;
    Resume(slot);
    return id;
}

void RoutineScheduler::Suspend(Routine::Handle h, WaitKind kind, double until) {
    uint32_t slot = uint32_t(h.promise().entryId);
    Entry* e = Find(h.promise().entryId);
    if (!e) return;
    e->wait = kind;
    e->until = until;
    e->condition = nullptr;
    e->stamp = Stamp(kind);
    Enqueue(slot);
}

void RoutineScheduler::SuspendOn(Routine::Handle h, const std::function<bool()>& condition, bool negated) {
    uint32_t slot = uint32_t(h.promise().entryId);
    Entry* e = Find(h.promise().entryId);
    if (!e) return;
    e->wait = WaitKind::Condition;
    e->condition = &condition;
    e->negated = negated;
    e->stamp = Stamp(WaitKind::Condition);
    Enqueue(slot);
}

void RoutineScheduler::SuspendOnRoutine(Routine::Handle h, uint64_t other) {
    uint32_t slot = uint32_t(h.promise().entryId);
    Entry* e = Find(h.promise().entryId);
    if (!e) return;
    e->wait = WaitKind::Routine;
    e->waitFor = other;
    e->stamp = Stamp(WaitKind::Routine);
    Entry* target = Find(other);
    if (target && !target->done && !target->stopped) {
        // Resumed by the target's end, or checked every frame once the target is stopped.
        uint32_t t = uint32_t(other);
        e->waitTarget = t;
        e->waitPrev = kNone;
        e->waitNext = kNone;
        if (target->waiters == kNone) {
            target->waiters = slot;
        } else {
            uint32_t last = target->waiters;
            while (entries_[last].waitNext != kNone) last = entries_[last].waitNext;
            entries_[last].waitNext = slot;
            e->waitPrev = last;
        }
    } else {
        Enqueue(slot);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const Entry* e = Find(handle.id);
    return e && !e->done && !e->stopped;
}

size_t RoutineScheduler::RunningCount() const {
    size_t n = 0;
    for (uint32_t s = 0; s < entries_.size(); ++s)
        if (const Entry& e = entries_[s]; e.used && !e.done && !e.stopped) ++n;
    return n;
}

void RoutineScheduler::Resume(uint32_t slot) {
    Entry& e = entries_[slot];
    if (!e.used || e.done || e.stopped || e.running) return;
    Unwait(slot);
    e.wait = WaitKind::None;
    e.ticket = nextTicket_++;
    e.running = true;
    // Slots never move and are never freed while their routine runs, so `e` stays valid.
    e.frame.resume();
    e.running = false;
    if (e.frame.done()) Finish(slot);
    else if (e.stopped) QueueFree(slot);
}

void RoutineScheduler::Finish(uint32_t slot) {
    Entry& e = entries_[slot];
    if (e.done) return;
    e.done = true;
    QueueFree(slot);
    // Whoever waits on this routine goes on at once, in the same pass, in the order they began to wait.
    const uint64_t id = IdOf(slot, e);
    while (e.waiters != kNone) {
        uint32_t w = e.waiters;
        Unwait(w);
        Entry& we = entries_[w];
        if (we.used && we.wait == WaitKind::Routine && we.waitFor == id) Resume(w);
    }
}

void RoutineScheduler::MarkStopped(uint32_t slot) {
    Entry& e = entries_[slot];
    if (!e.used || e.done || e.stopped) return;
    e.stopped = true;
    if (!e.running) QueueFree(slot);
    // Routines waiting for this one go on at their next check.
    for (uint32_t w = e.waiters; w != kNone; w = entries_[w].waitNext) Enqueue(w);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    // A nested routine goes with the routine that awaits it, and its own nested one with it.
    for (uint64_t id = handle.id; id;) {
        Entry* e = Find(id);
        if (!e || e->done || e->stopped) return;
        MarkStopped(uint32_t(id));
        id = e->child;
    }
}

void RoutineScheduler::StopAll(const void* host) {
    HostCell* c = FindHost(host);
    if (!c) return;
    for (uint32_t s = c->head; s != kNone; s = entries_[s].hostNext) MarkStopped(s);
}

void RoutineScheduler::Step(WaitKind phase) {
    uint64_t& counter = Counter(phase);
    ++counter;
    const uint64_t frame = uint64_t(Time::frameCount());
    const double now = Time::time(), realNow = Time::unscaledTime();

    // The routines that may resume in this pass; routines that begin to wait during it wait for the next one.
    ready_.clear();
    auto take = [&](std::vector<Ticket>& list) {
        scratch_.swap(list);
        for (const Ticket& t : scratch_)
            if (Valid(t.slot, t.ticket)) ready_.push_back(Ready{entries_[t.slot].seq, t.slot, t.ticket});
        scratch_.clear();
    };
    auto due = [&](std::vector<Timed>& heap, double clock) {
        while (!heap.empty() && heap.front().until <= clock + 1e-9) {
            std::pop_heap(heap.begin(), heap.end(), DueLater{});
            const Timed t = heap.back();
            heap.pop_back();
            if (Valid(t.slot, t.ticket)) ready_.push_back(Ready{t.seq, t.slot, t.ticket});
        }
    };
    switch (phase) {
        case WaitKind::FixedStep: take(fixed_); break;
        case WaitKind::EndOfFrame: take(endOfFrame_); break;
        default:
            take(polled_);
            due(scaled_, now);
            due(real_, realNow);
            break;
    }
    std::sort(ready_.begin(), ready_.end(), [](const Ready& a, const Ready& b) { return a.seq < b.seq; });

    for (const Ready& r : ready_) {
        if (!Valid(r.slot, r.ticket)) continue;
        Entry& e = entries_[r.slot];
        bool byFrame = e.wait != WaitKind::FixedStep && e.wait != WaitKind::EndOfFrame;
        bool ready = byFrame ? e.stamp < frame : e.stamp < counter;
        if (ready && e.wait == WaitKind::Condition)
            ready = !e.condition || (*e.condition)() != e.negated;
        if (ready && e.wait == WaitKind::Routine) {
            const Entry* other = Find(e.waitFor);
            ready = !other || other->done || other->stopped;
        }
        if (!Valid(r.slot, r.ticket)) continue;  // the condition may have stopped it
        if (ready) Resume(r.slot);
        else Enqueue(r.slot);
    }
    Collect();
}

void RoutineScheduler::StepFrame() { Step(WaitKind::NextFrame); }
void RoutineScheduler::StepFixed() { Step(WaitKind::FixedStep); }
void RoutineScheduler::StepEndOfFrame() { Step(WaitKind::EndOfFrame); }

void RoutineScheduler::Collect() {
    size_t kept = 0;
    for (size_t i = 0; i < toFree_.size(); ++i) {
        uint32_t slot = toFree_[i];
        Entry& e = entries_[slot];
        if (e.running) {
            toFree_[kept++] = slot;  // stopped from inside: freed once it has suspended
            continue;
        }
        e.freeQueued = false;
        if (e.used) Free(slot);
    }
    toFree_.resize(kept);
    // Lists holding many stale tickets (routines stopped while they waited) are swept now and then.
    const size_t live = entries_.size() - freeSlots_.size();
    auto sweep = [&](auto& list) {
        if (list.size() <= 2 * live + 64) return false;
        std::erase_if(list, [&](const auto& t) { return !Valid(t.slot, t.ticket); });
        return true;
    };
    sweep(polled_);
    sweep(fixed_);
    sweep(endOfFrame_);
    if (sweep(scaled_)) std::make_heap(scaled_.begin(), scaled_.end(), DueLater{});
    if (sweep(real_)) std::make_heap(real_.begin(), real_.end(), DueLater{});
}

void RoutineScheduler::Clear() {
    for (uint32_t s = 0; s < entries_.size(); ++s) MarkStopped(s);
    Collect();
}

}  // namespace engine
