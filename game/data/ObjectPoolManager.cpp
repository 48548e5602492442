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

ObjectPoolManager* Manager() {
    ObjectPoolManager* m = ObjectPoolManager::Instance();
    if (!m) engine::Log::Error("ObjectPoolManager: no pool manager in the scene");
    return m;
}
}  // namespace

// ---- InstanceQueue ----

void InstanceQueue::emplace_back(GameObject* go) {
    refs_.emplace_back(go);
    ids_.push_back(go ? go->GetInstanceID() : 0);
}

void InstanceQueue::pop_front() {
    refs_[head_] = {};
    ++head_;
    // The taken front is dropped once it is as long as the rest, so taking stays constant time.
    if (head_ > 16 && head_ * 2 > refs_.size()) Filter([](const Item&, uint64_t) { return true; });
}

template <class Keep>
void InstanceQueue::Filter(Keep keep) {
    size_t kept = 0;
    for (size_t i = head_; i < refs_.size(); ++i) {
        if (!keep(refs_[i], ids_[i])) continue;
        refs_[kept] = refs_[i];
        ids_[kept] = ids_[i];
        ++kept;
    }
    refs_.resize(kept);
    ids_.resize(kept);
    head_ = 0;
}

// ---- Pool ----

Pool::Pool(GameObject* obj_, engine::Transform* home_) : obj(obj_), home(home_) {}

void Pool::Prune() {
    inactiveList.Filter([this](const Ref<GameObject>& r, uint64_t id) {
        if (!r) places_.erase(id);
        return bool(r);
    });
    for (size_t i = activeList.size(); i-- > 0;)
        if (!activeList[i]) {
            const uint64_t id = activePlaces_[i]->id;
            RemoveActive(i);
            places_.erase(id);
        }
}

void Pool::AddActive(GameObject* instance) {
    const uint64_t id = instance->GetInstanceID();
    Place& place = places_[id];
    place = Place{false, uint32_t(activeList.size()), id};
    activeList.emplace_back(instance);
    activePlaces_.push_back(&place);
}

void Pool::RemoveActive(size_t index) {
    size_t last = activeList.size() - 1;
    if (index != last) {
        activeList[index] = activeList[last];
        activePlaces_[index] = activePlaces_[last];
        activePlaces_[index]->index = uint32_t(index);
    }
    activeList.pop_back();
    activePlaces_.pop_back();
}

GameObject* Pool::Spawn(engine::Vector3 pos, engine::Quaternion rot) {
    GameObject* instance = nullptr;
    while (!instance && !inactiveList.empty()) {
        instance = inactiveList.front().get();
        uint64_t id = inactiveList.FrontId();
        inactiveList.pop_front();
        if (!instance) places_.erase(id);  // destroyed while it was ready
    }
    if (instance) {
        // Its whole pose is set below: the pose it had while ready does not matter.
        instance->transform()->SetParent(nullptr, false);
        // Each life starts from the template's values, whatever the last one left in the fields.
        if (obj) engine::ResetFromTemplate(instance, obj.get());
        instance->transform()->SetPosition(pos);
        instance->transform()->SetRotation(rot);
        // Listed before it wakes, so a hook that gives it straight back finds it handed out.
        AddActive(instance);
        instance->SetActive(true);
        return instance;
    }
    if (!obj) return nullptr;
    instance = engine::Instantiate(obj.get(), pos, rot);
    if (instance) AddActive(instance);
    return instance;
}

bool Pool::Unspawn(GameObject* instance) {
    if (!instance) return true;
    auto it = places_.find(instance->GetInstanceID());
    if (it == places_.end()) return false;
    if (it->second.ready) return true;
    size_t index = it->second.index;
    if (index >= activeList.size() || activeList[index].get() != instance) return false;
    RemoveActive(index);
    it->second.ready = true;
    instance->SetActive(false);
    instance->transform()->SetParent(home.get(), false);
    // References taken during this life (a tower's target, a shot's) read as none from now on.
    instance->Recycle();
    inactiveList.emplace_back(instance);
    return true;
}

void Pool::MatchObjectCount(int count) {
    if (count > cap || !obj) return;
    for (int total = GetTotalObjectCount(); total < count; ++total) {
        GameObject* instance = engine::Instantiate(obj.get());
        if (!instance) return;  // logged by Instantiate
        instance->SetActive(false);
        instance->transform()->SetParent(home.get());
        places_[instance->GetInstanceID()] = Place{true, 0, instance->GetInstanceID()};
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
    return m ? m->SpawnImpl(obj, pos, rot, activeDuration) : nullptr;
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
    if (ObjectPoolManager* m = Manager()) m->UnspawnImpl(obj);
    else if (obj) Destroy(obj);  // no pool can take it back
}

void ObjectPoolManager::Unspawn(engine::Transform* objT) { Unspawn(objT ? objT->gameObject() : nullptr); }

void ObjectPoolManager::Unspawn(GameObject* obj, float delay) {
    if (ObjectPoolManager* m = Manager()) m->StartDelayedReturn(obj, delay);
}

void ObjectPoolManager::Unspawn(engine::Transform* objT, float delay) { Unspawn(objT ? objT->gameObject() : nullptr, delay); }

int ObjectPoolManager::New(GameObject* obj, int count) {
    ObjectPoolManager* m = Manager();
    return m ? m->NewImpl(obj, count) : -1;
}

int ObjectPoolManager::GetPoolID(const GameObject* obj) const {
    if (!obj) return -1;
    // A destroyed template's pool reads none, so a new template in its place never takes its pool.
    if (obj == lastTemplate_ && poolList[size_t(lastPool_)].obj.get() == obj) return lastPool_;
    auto it = poolOfTemplate_.find(obj->GetInstanceID());
    if (it == poolOfTemplate_.end() || poolList[size_t(it->second)].obj.get() != obj) return -1;
    lastTemplate_ = obj;
    lastPool_ = it->second;
    return it->second;
}

int ObjectPoolManager::NewImpl(GameObject* obj, int count) {
    if (!obj) return -1;
    int id = GetPoolID(obj);
    if (id >= 0) {
        poolList[size_t(id)].MatchObjectCount(count);
        return id;
    }
    Pool pool(obj, GetOPMTransform());
    pool.MatchObjectCount(count);
    poolList.push_back(std::move(pool));
    id = int(poolList.size()) - 1;
    poolOfTemplate_[obj->GetInstanceID()] = id;
    return id;
}

GameObject* ObjectPoolManager::SpawnImpl(GameObject* obj, engine::Vector3 pos, engine::Quaternion rot,
                                         float activeDuration) {
    if (!obj) {
        engine::Log::Warning("NullReferenceException: obj unspecified");
        return nullptr;
    }
    int id = GetPoolID(obj);
    if (id == -1) {
        if (showUninitiatedPoolWarning)
            engine::Log::Warning("ObjectPoolManager: trying to spawn uninitiated object (" + obj->name() +
                                 " (GameObject)), creating new pool");
        id = NewImpl(obj, 1);
    }
    Ref<GameObject> instance = poolList[size_t(id)].Spawn(pos, rot);
    if (!instance) return nullptr;
    poolOfInstance_[instance->GetInstanceID()] = id;
    if (activeDuration > 0) StartDelayedReturn(instance.get(), activeDuration);
    return instance.get();
}

void ObjectPoolManager::UnspawnImpl(GameObject* obj) {
    if (!obj) return;
    const uint64_t objId = obj->GetInstanceID();
    UnspawningQueue& queue = unspawningQueue();
    if (auto pending = queue.empty() ? queue.end() : queue.find(objId); pending != queue.end()) {
        // Stopped and forgotten; the list keeps its room for the object's next delayed return.
        for (engine::RoutineHandle h : pending->second) StopRoutine(h);
        pending->second.clear();
    }
    auto known = poolOfInstance_.find(objId);
    if (known != poolOfInstance_.end() && size_t(known->second) < poolList.size() &&
        poolList[size_t(known->second)].Unspawn(obj))
        return;
    // Not handed out by a spawn (a warmed-up instance, or a foreign object): every pool is asked in turn.
    for (size_t i = 0; i < poolList.size(); ++i)
        if (poolList[i].Unspawn(obj)) {
            poolOfInstance_[objId] = int(i);
            return;
        }
    Destroy(obj);
}

void ObjectPoolManager::StartDelayedReturn(GameObject* obj, float delay) {
    if (!obj) return;
    engine::RoutineHandle h = StartRoutine(UnspawnRoutine(obj, delay));
    if (!h.IsRunning()) return;
    auto& handles = unspawningQueue()[obj->GetInstanceID()];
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
    auto pending = unspawningQueue().find(id);
    if (pending == unspawningQueue().end()) co_return;
    auto& handles = pending->second;
    std::erase_if(handles, [](engine::RoutineHandle r) { return !r.IsRunning(); });
    if (handles.size() <= 1) unspawningQueue().erase(pending);
}

void ObjectPoolManager::Visit(engine::FieldVisitor& v) { v.Field("showUninitiatedPoolWarning", showUninitiatedPoolWarning); }

}  // namespace Tarvel
