#include "engine/core/Engine.h"

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/EngineState.h"
#include "engine/core/GameObject.h"
#include "engine/core/ListGaps.h"
#include "engine/core/SceneManager.h"
#include "engine/routine/Routine.h"
#include "engine/time/Time.h"
#include "engine/time/TimeScaleArbiter.h"

namespace engine {
namespace detail {
EngineState& State() {
    static EngineState state;
    return state;
}
}  // namespace detail

RoutineScheduler& RoutineScheduler::FindCurrent() {
    current_ = &detail::State().routines;
    return *current_;
}

namespace {
detail::LoopState& L() { return detail::State().loop; }
}  // namespace

// Drops unregistered entries, keeping the enable order (no update pass is running).
void Engine::CompactBehaviours(bool sparseOnly) {
    auto& l = L();
    for (int h = 0; h < Component::kHookCount; ++h) {
        detail::HookList& hook = l.hooks[h];
        if (!hook.holes || (sparseOnly && hook.holes * 8 <= hook.list.size())) continue;
        // The components that move learn their new places.
        detail::CloseGaps(hook.list, detail::HookList::kHole, [h](uintptr_t entry, size_t place) {
            reinterpret_cast<Component*>(entry & ~detail::HookList::kIdle)->hookIndex_[h] = int(place);
        });
        hook.holes = 0;
    }
}

namespace {
struct FrameStartModule {
    void (*frameStart)();
    void (*reset)();
};
std::vector<FrameStartModule>& Modules() {
    static std::vector<FrameStartModule> m;
    return m;
}
}  // namespace

void Engine::AddFrameStartModule(void (*frameStart)(), void (*reset)()) {
    for (auto& m : Modules())
        if (m.frameStart == frameStart && m.reset == reset) return;
    Modules().push_back({frameStart, reset});
}

namespace {
std::vector<void (*)()>& EndModules() {
    static std::vector<void (*)()> m;
    return m;
}
}  // namespace

void Engine::AddFrameEndModule(void (*frameEnd)()) {
    for (auto* m : EndModules())
        if (m == frameEnd) return;
    EndModules().push_back(frameEnd);
}

void Engine::Register(Component* c) {
    if (c->isTransform_) return;
    // A component with no per-frame hook joins no list; once started, it has nothing to wait for either.
    if (!c->hooks_) {
        c->registered_ = true;
        if (c->started_) return;
    }
    auto& l = L();
    if (!c->registered_) {
        c->registered_ = true;
        for (int h = 0; h < Component::kHookCount; ++h) {
            if (!(c->hooks_ & (1u << h))) continue;
            c->hookIndex_[h] = int(l.hooks[h].list.size());
            l.hooks[h].list.push_back(reinterpret_cast<uintptr_t>(c));
        }
    }
    // Listed once however often it is switched on before its start: the first listing decides its turn.
    if (!c->started_ && !c->startListed_) {
        c->startListed_ = true;
        l.pendingStart.emplace_back(c, c->Alive());
    }
}

void Engine::Unregister(Component* c) {
    // A component with no per-frame hook is in no list: only its flag changes.
    if (!c->hooks_) {
        c->registered_ = false;
        return;
    }
    auto& l = L();
    bool sweep = false;
    for (int h = 0; h < Component::kHookCount; ++h) {
        int& index = c->hookIndex_[h];
        detail::HookList& hook = l.hooks[h];
        if (index >= 0 && size_t(index) < hook.list.size() &&
            (hook.list[size_t(index)] & ~detail::HookList::kIdle) == reinterpret_cast<uintptr_t>(c)) {
            hook.list[size_t(index)] = detail::HookList::kHole;
            ++hook.holes;
            // Objects switched off and on between frames leave holes; sweep them before they outnumber the rest.
            sweep = sweep || (hook.holes > 64 && hook.holes * 2 > hook.list.size());
        }
        index = -1;
    }
    c->registered_ = false;
    if (l.passes == 0 && sweep) CompactBehaviours();
}

void Engine::SetHookIdle(Component* c, uint8_t hook, bool idle) {
    if (hook >= Component::kHookCount) return;
    const int index = c->hookIndex_[hook];
    auto& list = L().hooks[hook].list;
    if (index < 0 || size_t(index) >= list.size()) return;
    uintptr_t& entry = list[size_t(index)];
    if ((entry & ~detail::HookList::kIdle) != reinterpret_cast<uintptr_t>(c)) return;
    entry = reinterpret_cast<uintptr_t>(c) | (idle ? detail::HookList::kIdle : 0);
}

template <class Fn>
void Engine::ForEachBehaviour(int hook, Fn fn) {
    auto& l = L();
    auto& list = l.hooks[hook].list;
    // Components enabled during this pass wait for the next one.
    size_t n = list.size();
    ++l.passes;
    struct Leave {
        detail::LoopState& l;
        ~Leave() { --l.passes; }
    } leave{l};
    // A hook may list more components, moving the list: each entry is read through it afresh.
    // Holes and components passed over have the low bit set: neither is read.
    auto visit = [&](size_t i) {
        const uintptr_t entry = list[i];
        if (entry & detail::HookList::kIdle) return;
        Component* c = reinterpret_cast<Component*>(entry);
        if (c->started_ && c->enableHooked_) fn(c);
    };
    // Each hook first reads its component's flags, most often out of the cache: the ones a few places ahead are
    // fetched meanwhile.
    constexpr size_t kAhead = 4;
    size_t i = 0;
    for (; i + kAhead < n; ++i) {
        __builtin_prefetch(reinterpret_cast<const void*>(list[i + kAhead]));
        visit(i);
    }
    for (; i < n; ++i) visit(i);
}

void Engine::RunPendingStarts() {
    auto& l = L();
    // Components listed by these starts join the end and start in this call too, after the ones listed before.
    // The list keeps its storage for the next frame.
    for (size_t i = 0; i < l.pendingStart.size(); ++i) {
        auto [c, life] = l.pendingStart[i];
        if (!life.alive()) continue;
        c->startListed_ = false;
        if (c->started_ || !c->enableHooked_) continue;
        c->started_ = true;
        c->Start();
    }
    l.pendingStart.clear();
}

void Engine::ScheduleDestroy(Object* obj, float delay) {
    if (!obj || !obj->IsAlive()) return;
    L().destroys.push_back({obj, obj->Alive(), Time::time() + (delay > 0 ? delay : 0)});
}

void Engine::ProcessDestroys(bool all) {
    auto& l = L();
    if (l.destroys.empty()) return;
    const double now = Time::time();
    // The ones due leave the list for the loop's spare one, the rest close up in order; both keep their storage
    // from frame to frame. A destroy may schedule more: they join the list after the ones that wait.
    std::vector<detail::PendingDestroy> due = std::move(l.dueDestroys);
    due.clear();
    size_t kept = 0;
    for (auto& d : l.destroys) {
        if (all || d.due <= now + 1e-9) due.push_back(d);
        else l.destroys[kept++] = d;
    }
    l.destroys.erase(l.destroys.begin() + std::ptrdiff_t(kept), l.destroys.end());
    for (auto& d : due)
        if (d.life.alive()) Object::DestroyImmediate(d.obj);
    due.clear();
    if (due.capacity() > l.dueDestroys.capacity()) l.dueDestroys = std::move(due);
}

void Engine::Frame(float realDt) {
    inFrame_ = true;
    struct End {
        ~End() {
            inFrame_ = false;
            for (size_t i = 0; i < EndModules().size(); ++i) EndModules()[i]();
        }
    } end;
    auto& routines = RoutineScheduler::Get();
    int steps = Time::BeginFrame(realDt);
    SceneManager::SetInFrame(true);
    RunPendingStarts();
    for (size_t i = 0; i < Modules().size(); ++i)
        if (Modules()[i].frameStart) Modules()[i].frameStart();
    for (int i = 0; i < steps; ++i) {
        Time::BeginFixedStep();
        ForEachBehaviour(Component::kFixedUpdate, [](Component* c) { c->FixedUpdate(); });
        routines.StepFixed();
        Time::EndFixedStep();
        RunPendingStarts();
    }
    ForEachBehaviour(Component::kUpdate, [](Component* c) { c->Update(); });
    routines.StepFrame();
    ForEachBehaviour(Component::kLateUpdate, [](Component* c) { c->LateUpdate(); });
    SceneManager::SetInFrame(false);
    SceneManager::Step();
    routines.StepEndOfFrame();
    ProcessDestroys(false);
    // The passes skip holes and keep their order either way: a list is closed up only once holes are an eighth of
    // it, not after every frame in which something left it, which rewrote every later entry's place.
    CompactBehaviours(true);
}

void Engine::Reset() {
    auto& l = L();
    l.destroys.clear();
    SceneManager::Reset();
    RoutineScheduler::Get().Clear();
    for (auto& hook : l.hooks) {
        hook.list.clear();
        hook.holes = 0;
    }
    for (auto& [c, life] : l.pendingStart)
        if (life.alive()) c->startListed_ = false;
    l.pendingStart.clear();
    TimeScaleArbiter::Reset();
    Time::Reset();
    focus_ = true;
    for (size_t i = 0; i < Modules().size(); ++i)
        if (Modules()[i].reset) Modules()[i].reset();
}

namespace {
template <class Fn>
void ForEachLiveComponent(Fn fn) {
    std::vector<std::pair<Component*, detail::Liveness>> all;
    for (Scene* s : SceneManager::LiveScenes()) {
        std::vector<GameObject*> tree;
        for (GameObject* root : s->GetRootGameObjects()) root->CollectTree(tree, false);
        for (GameObject* go : tree)
            for (auto& c : go->components())
                if (c->isActiveAndEnabled()) all.emplace_back(c.get(), c->Alive());
    }
    for (auto& [c, life] : all)
        if (life.alive()) fn(c);
}
}  // namespace

void Engine::SendApplicationPause(bool paused) {
    ForEachLiveComponent([&](Component* c) { c->OnApplicationPause(paused); });
}
void Engine::SendApplicationFocus(bool focused) {
    focus_ = focused;
    ForEachLiveComponent([&](Component* c) { c->OnApplicationFocus(focused); });
}
void Engine::SendApplicationQuit() {
    ForEachLiveComponent([](Component* c) { c->OnApplicationQuit(); });
}

}  // namespace engine
