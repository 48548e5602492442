#include "game/data/ObjectPoolManager.h"

#include <algorithm>

#include "engine/core/Field.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Tarvel {
namespace {
using engine::GameObject;
using engine::Ref;

bool Holds(const std::vector<Ref<GameObject>>& list, const GameObject* obj) {
    return std::any_of(list.begin(), list.end(), [obj](const Ref<GameObject>& r) { return r.get() == obj; });
}

ObjectPoolManager* Manager() {
    ObjectPoolManager* m = ObjectPoolManager::Instance();
    if (!m) engine::Log::Error("ObjectPoolManager: no pool manager in the scene");
    return m;
}
}  // namespace

// ---- Pool ----

Pool::Pool(GameObject* obj_, engine::Transform* home_) : obj(obj_), home(home_) {}

void Pool::Prune() {
    auto dead = [](const Ref<GameObject>& r) { return !r; };
    std::erase_if(inactiveList, dead);
    std::erase_if(activeList, dead);
}

GameObject* Pool::Spawn(engine::Vector3 pos, engine::Quaternion rot) {
    Prune();
    GameObject* instance = nullptr;
    if (!inactiveList.empty()) {
        instance = inactiveList.front().get();
        inactiveList.erase(inactiveList.begin());
        instance->transform()->SetParent(nullptr);
        instance->transform()->SetPosition(pos);
        instance->transform()->SetRotation(rot);
        instance->SetActive(true);
    } else {
        if (!obj) return nullptr;
        instance = engine::Instantiate(obj.get(), pos, rot);
    }
    activeList.emplace_back(instance);
    return instance;
}

bool Pool::Unspawn(GameObject* instance) {
    if (!instance) return true;
    auto it = std::find_if(activeList.begin(), activeList.end(),
                           [instance](const Ref<GameObject>& r) { return r.get() == instance; });
    if (it != activeList.end()) {
        instance->SetActive(false);
        instance->transform()->SetParent(home.get());
        activeList.erase(it);
        inactiveList.emplace_back(instance);
        return true;
    }
    return Holds(inactiveList, instance);
}

void Pool::MatchObjectCount(int count) {
    if (count > cap || !obj) return;
    while (GetTotalObjectCount() < count) {
        GameObject* instance = engine::Instantiate(obj.get());
        instance->SetActive(false);
        instance->transform()->SetParent(home.get());
        inactiveList.emplace_back(instance);
    }
}

int Pool::GetTotalObjectCount() {
    Prune();
    return int(inactiveList.size() + activeList.size());
}

// ---- ObjectPoolManager ----

GameObject* ObjectPoolManager::Spawn(GameObject* obj, engine::Vector3 pos, engine::Quaternion rot, float activeDuration) {
    ObjectPoolManager* m = Manager();
    return m ? m->_Spawn(obj, pos, rot, activeDuration) : nullptr;
}

GameObject* ObjectPoolManager::Spawn(GameObject* obj, float activeDuration) {
    return Spawn(obj, engine::Vector3::zero(), engine::Quaternion::identity(), activeDuration);
}

engine::Transform* ObjectPoolManager::Spawn(engine::Transform* objT, engine::Vector3 pos, engine::Quaternion rot,
                                            float activeDuration) {
    GameObject* instance = Spawn(objT ? objT->gameObject() : nullptr, pos, rot, activeDuration);
    return instance ? instance->transform() : nullptr;
}

void ObjectPoolManager::Unspawn(GameObject* obj) {
    if (ObjectPoolManager* m = Manager()) m->_Unspawn(obj);
    else if (obj) Destroy(obj);  // no pool can take it back
}

void ObjectPoolManager::Unspawn(engine::Transform* objT) { Unspawn(objT ? objT->gameObject() : nullptr); }

void ObjectPoolManager::Unspawn(GameObject* obj, float delay) {
    if (ObjectPoolManager* m = Manager()) m->StartDelayedReturn(obj, delay);
}

void ObjectPoolManager::Unspawn(engine::Transform* objT, float delay) { Unspawn(objT ? objT->gameObject() : nullptr, delay); }

int ObjectPoolManager::New(GameObject* obj, int count) {
    ObjectPoolManager* m = Manager();
    return m ? m->_New(obj, count) : -1;
}

int ObjectPoolManager::GetPoolID(const GameObject* obj) const {
    if (!obj) return -1;
    for (size_t i = 0; i < poolList.size(); ++i)
        if (poolList[i].obj.get() == obj) return int(i);
    return -1;
}

int ObjectPoolManager::_New(GameObject* obj, int count) {
    if (!obj) return -1;
    int id = GetPoolID(obj);
    if (id >= 0) {
        poolList[size_t(id)].MatchObjectCount(count);
        return id;
    }
    Pool pool(obj, GetOPMTransform());
    pool.MatchObjectCount(count);
    poolList.push_back(std::move(pool));
    return int(poolList.size()) - 1;
}

GameObject* ObjectPoolManager::_Spawn(GameObject* obj, engine::Vector3 pos, engine::Quaternion rot, float activeDuration) {
    if (!obj) {
        engine::Log::Warning("NullReferenceException: obj unspecified");
        return nullptr;
    }
    int id = GetPoolID(obj);
    if (id == -1) {
        if (showUninitiatedPoolWarning)
            engine::Log::Warning("ObjectPoolManager: trying to spawn uninitiated object (" + obj->name() +
                                 " (GameObject)), creating new pool");
        id = _New(obj, 1);
    }
    GameObject* instance = poolList[size_t(id)].Spawn(pos, rot);
    if (instance && activeDuration > 0) StartDelayedReturn(instance, activeDuration);
    return instance;
}

void ObjectPoolManager::_Unspawn(GameObject* obj) {
    if (!obj) return;
    auto pending = unspawningQueue.find(obj->GetInstanceID());
    if (pending != unspawningQueue.end()) {
        auto handles = std::move(pending->second);
        unspawningQueue.erase(pending);
        for (engine::RoutineHandle h : handles) StopRoutine(h);
    }
    for (Pool& pool : poolList)
        if (pool.Unspawn(obj)) return;
    Destroy(obj);
}

void ObjectPoolManager::StartDelayedReturn(GameObject* obj, float delay) {
    if (!obj) return;
    engine::RoutineHandle h = StartRoutine(UnspawnRoutine(obj, delay));
    if (!h.IsRunning()) return;
    auto& handles = unspawningQueue[obj->GetInstanceID()];
    std::erase_if(handles, [](engine::RoutineHandle r) { return !r.IsRunning(); });
    handles.push_back(h);
}

engine::Routine ObjectPoolManager::UnspawnRoutine(Ref<GameObject> spawnedObj, float activeDuration) {
    const uint64_t id = spawnedObj->GetInstanceID();
    co_await engine::WaitSeconds{activeDuration};
    if (spawnedObj) {
        Unspawn(spawnedObj.get());
        co_return;
    }
    // The object was destroyed meanwhile: forget what was recorded for it once nothing else is pending.
    auto pending = unspawningQueue.find(id);
    if (pending == unspawningQueue.end()) co_return;
    auto& handles = pending->second;
    std::erase_if(handles, [](engine::RoutineHandle r) { return !r.IsRunning(); });
    if (handles.size() <= 1) unspawningQueue.erase(pending);
}

void ObjectPoolManager::Visit(engine::FieldVisitor& v) { v.Field("showUninitiatedPoolWarning", showUninitiatedPoolWarning); }

}  // namespace Tarvel
