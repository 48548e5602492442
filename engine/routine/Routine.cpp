#include "engine/routine/Routine.h"

#include <cstdio>
#include <exception>

#include "engine/time/Time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: routine ended by exception: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "error: routine ended by an unknown exception\n");
    }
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

RoutineScheduler& RoutineScheduler::Get() {
    static RoutineScheduler scheduler;
    return scheduler;
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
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

RoutineHandle RoutineScheduler::Start(const void* host, Routine routine) {
    if (!routine.Valid()) return {};
    auto h = routine.Release();
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->host = host;
    entry->frame = h;
    h.promise().entryId = entry->id;
    Entry& e = *entry;
    byId_[e.id] = &e;
    entries_.push_back(std::move(entry));
    Resume(e);
    return RoutineHandle{e.id};
}

uint64_t RoutineScheduler::StartNested(Routine::Handle awaiting, Routine child) {
    Entry* parent = Find(awaiting.promise().entryId);
    const void* host = parent ? parent->host : nullptr;
    auto h = child.Release();
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->host = host;
    entry->frame = h;
    entry->parent = parent ? parent->id : 0;
    h.promise().entryId = entry->id;
    Entry& e = *entry;
    byId_[e.id] = &e;
    entries_.push_back(std::move(entry));
    Resume(e);
    return e.id;
}

void RoutineScheduler::Suspend(Routine::Handle h, WaitKind kind, double until) {
    Entry* e = Find(h.promise().entryId);
    if (!e) return;
    e->wait = kind;
    e->until = until;
    e->condition = nullptr;
    e->stamp = Stamp(kind);
}

void RoutineScheduler::SuspendOn(Routine::Handle h, std::function<bool()> condition, bool negated) {
    Entry* e = Find(h.promise().entryId);
    if (!e) return;
    e->wait = WaitKind::Condition;
    e->condition = std::move(condition);
    e->conditionNegated = negated;
    e->stamp = Stamp(WaitKind::Condition);
}

void RoutineScheduler::SuspendOnRoutine(Routine::Handle h, uint64_t other) {
    Entry* e = Find(h.promise().entryId);
    if (!e) return;
    e->wait = WaitKind::Routine;
    e->waitFor = other;
    e->stamp = Stamp(WaitKind::Routine);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    auto it = byId_.find(handle.id);
    return it != byId_.end() && !it->second->done && !it->second->stopped;
}

size_t RoutineScheduler::RunningCount() const {
    size_t n = 0;
    for (auto& e : entries_)
        if (!e->done && !e->stopped) ++n;
    return n;
}

void RoutineScheduler::Resume(Entry& e) {
    if (e.done || e.stopped || e.running) return;
    uint64_t id = e.id;
    e.wait = WaitKind::None;
    e.running = true;
    e.frame.resume();
    // The entry may have been stopped from inside; entries are never freed while running.
    Entry* self = Find(id);
    if (!self) return;
    self->running = false;
    if (self->frame.done()) Finish(*self);
}

void RoutineScheduler::Finish(Entry& e) {
    if (e.done) return;
    e.done = true;
    // Whoever waits on this routine goes on at once, in the same pass.
    std::vector<uint64_t> waiters;
    for (auto& other : entries_)
        if (!other->done && !other->stopped && other->wait == WaitKind::Routine && other->waitFor == e.id)
            waiters.push_back(other->id);
    for (uint64_t w : waiters)
        if (Entry* we = Find(w)) Resume(*we);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    Entry* e = Find(handle.id);
    if (!e || e->done || e->stopped) return;
    e->stopped = true;
    // A nested routine goes with the routine that awaits it.
    std::vector<uint64_t> children;
    for (auto& other : entries_)
        if (other->parent == e->id && !other->done && !other->stopped) children.push_back(other->id);
    for (uint64_t c : children) Stop(RoutineHandle{c});
}

void RoutineScheduler::StopAll(const void* host) {
    for (auto& e : entries_)
        if (e->host == host && !e->done) e->stopped = true;
}

void RoutineScheduler::Step(WaitKind phase) {
    uint64_t& counter = Counter(phase);
    ++counter;
    const uint64_t frame = uint64_t(Time::frameCount());
    // Snapshot: routines started during this pass wait for the next one.
    std::vector<uint64_t> ids;
    ids.reserve(entries_.size());
    for (auto& e : entries_) ids.push_back(e->id);
    const double now = Time::time(), realNow = Time::unscaledTime();
    for (uint64_t id : ids) {
        Entry* e = Find(id);
        if (!e || e->done || e->stopped || e->running) continue;
        bool byFrame = e->wait != WaitKind::FixedStep && e->wait != WaitKind::EndOfFrame;
        if (byFrame ? e->stamp >= frame : e->stamp >= counter) continue;
        bool ready = false;
        switch (e->wait) {
            case WaitKind::NextFrame: ready = phase == WaitKind::NextFrame; break;
            case WaitKind::EndOfFrame: ready = phase == WaitKind::EndOfFrame; break;
            case WaitKind::FixedStep: ready = phase == WaitKind::FixedStep; break;
            case WaitKind::ScaledUntil: ready = phase == WaitKind::NextFrame && now >= e->until - 1e-9; break;
            case WaitKind::RealUntil: ready = phase == WaitKind::NextFrame && realNow >= e->until - 1e-9; break;
            case WaitKind::Condition:
                ready = phase == WaitKind::NextFrame && (!e->condition || e->condition() != e->conditionNegated);
                break;
            case WaitKind::Routine: {
                Entry* other = Find(e->waitFor);
                ready = phase == WaitKind::NextFrame && (!other || other->done || other->stopped);
                break;
            }
            case WaitKind::None: break;
        }
        if (ready) {
            e = Find(id);
            if (e) Resume(*e);
        }
    }
    Collect();
}

void RoutineScheduler::StepFrame() { Step(WaitKind::NextFrame); }
void RoutineScheduler::StepFixed() { Step(WaitKind::FixedStep); }
void RoutineScheduler::StepEndOfFrame() { Step(WaitKind::EndOfFrame); }

void RoutineScheduler::Collect() {
    size_t kept = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if ((e.done || e.stopped) && !e.running) {
            byId_.erase(e.id);
            if (e.frame) e.frame.destroy();
            entries_[i].reset();
        } else {
            if (kept != i) entries_[kept] = std::move(entries_[i]);
            ++kept;
        }
    }
    entries_.resize(kept);
}

void RoutineScheduler::Clear() {
    for (auto& e : entries_) e->stopped = true;
    Collect();
}

}  // namespace engine
