/*
 * Finds or creates the routine host and remembers it in the game's root.
 */
#include "game/data/CoroutineRunner.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace Tarvel {

CoroutineRunner* CoroutineRunner::Instance() {
    // Taken by reference, so the assignments below fill the registration itself and later calls
    // return early.
    engine::Ref<CoroutineRunner>& instance = Registered();
    if (instance) return instance.get();
    instance = engine::GameObject::FindObjectOfType<CoroutineRunner>();
    if (!instance) {
        auto* go = engine::GameObject::Create("===COROUTINE RUNNER===");
        instance = go->AddComponent<CoroutineRunner>();
        // Otherwise the next scene load would destroy the host.
        engine::SceneManager::DontDestroyOnLoad(go);
    }
    return instance.get();
}

engine::RoutineHandle CoroutineRunner::Run(engine::Routine routine) { return Instance()->StartRoutine(std::move(routine)); }

}  // namespace Tarvel
