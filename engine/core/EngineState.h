#pragma once
// The engine's running state, owned by one object: the routines, the frame loop's lists and the scenes.
// Members are destroyed in reverse order, so at exit the scenes go first (their components still unregister
// from the loop and stop their routines), then the loop's lists, then the routines. Time is plain data.
// Engine internals only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/routine/Routine.h"

namespace engine {
class Component;
}

namespace engine::detail {

struct PendingDestroy {
    Object* obj;
    Liveness life;
    double due;
};

// Enabled components on active objects that override one per-frame hook, in enable order. An entry is the
// component's address; its low bit is set while the component asked to be passed over (Engine::SetHookIdle),
// and a hole (an unregistered entry) is that bit alone.
struct HookList {
    static constexpr uintptr_t kIdle = 1;
    static constexpr uintptr_t kHole = kIdle;
    std::vector<uintptr_t> list;
    size_t holes = 0;  // unregistered entries
};

struct LoopState {
    HookList hooks[3];  // FixedUpdate, Update, LateUpdate
    std::vector<std::pair<Component*, Liveness>> pendingStart;
    std::vector<PendingDestroy> destroys;
    std::vector<PendingDestroy> dueDestroys;  // spare storage for the destroys a frame carries out
    int passes = 0;  // update passes running: the lists keep their places meanwhile
};

struct SceneState {
    std::unordered_map<std::string, SceneManager::Builder> builders;
    std::vector<std::unique_ptr<Scene>> loaded;  // live scenes but the persistent one
    Scene* active = nullptr;
    std::unique_ptr<Scene> persistent;
    std::unique_ptr<Scene> templates;
    std::vector<std::shared_ptr<AsyncOperation>> pending;
    std::vector<std::function<void(Scene*)>> sceneLoaded;
    std::vector<std::unique_ptr<Scene>> retired;  // replaced during a destroy, destroyed after it
    bool inFrame = false;                         // a frame is running: loads wait for its scene step
    std::string deferredLoad;                     // a load asked for during the frame

    ~SceneState();
};

struct EngineState {
    RoutineScheduler routines;
    LoopState loop;
    SceneState scenes;
};

EngineState& State();

}  // namespace engine::detail
