#include "game/data/ObjectPoolManager.h"

#include <algorithm>

#include "engine/core/Field.h"
#include "engine/core/GameObjectSwitch.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Tarvel {
namespace {
using engine::GameObject;
using engine::Ref;

// How many instances ahead of the one being spawned or returned a spawn or return fetches the objects of: far enough
// for the lines to arrive in time, with the entry of the instance after it fetched one further on still.
constexpr size_t kFetchAhead = 2;

ObjectPoolManager* Manager() {
    ObjectPoolManager* m = ObjectPoolManager::Instance();
    if (!m) engine::Log::Error("ObjectPoolManager: no pool manager in the scene");
    return m;
}
}  // namespace

// ---- InstanceQueue ----

void InstanceQueue::DropTaken() { Filter([](const Item&) { return true; }); }

template <class Keep>
void InstanceQueue::Filter(Keep keep) {
    size_t kept = 0;
    for (size_t i = head_; i < refs_.size(); ++i)
        if (keep(refs_[i])) refs_[kept++] = refs_[i];
    refs_.resize(kept);
    head_ = 0;
}

// ---- ActiveList ----

// The rest keep their numbers, as the base moves on by as much.
void ActiveList::DropTaken() {
    refs_.erase(refs_.begin(), refs_.begin() + ptrdiff_t(head_));
    base_ += uint32_t(head_);
    head_ = 0;
}

// ---- InstancePlaces ----

InstancePlace& InstancePlaces::Add(const GameObject* go) {
    const uint32_t h = go->HandleIndex();
    if (h >= byHandle_.size()) byHandle_.resize(std::max<size_t>(h + 1, byHandle_.size() * 2));
    InstancePlace& place = byHandle_[h];
    if (place.id != go->GetInstanceID()) {
        place = InstancePlace{};
        place.id = go->GetInstanceID();
    }
    return place;
}

// ---- Pool ----

Pool::Pool(GameObject* obj_, engine::Transform* home_, InstancePlaces* places, int id)
    : obj(obj_), home(home_), places_(places), id_(id) {}

// An entry left by a destroyed instance is never read again: the id it holds is never given to another object.
void Pool::Prune() {
    inactiveList.Filter([](const Ref<GameObject>& r) { return bool(r); });
    activeList.ForEachFromBack([this](uint32_t number, const Ref<GameObject>& r) {
        if (!r) RemoveActive(number);
    });
}

void Pool::AddActive(GameObject* instance) { AddActive(instance, places_->Add(instance)); }

void Pool::AddActive(GameObject* instance, InstancePlace& place) { AddActive(Ref<GameObject>(instance), place); }

void Pool::AddActive(const Ref<GameObject>& instance, InstancePlace& place) {
    place.pool = id_;
    place.ready = false;
    place.index = activeList.push_back(instance);
}

// Only a live instance's entry is kept up to date: the handle slot of one destroyed since may hold another
// pooled instance by now, whose entry is not this one's to write.
void Pool::RemoveActive(uint32_t number) {
    const Ref<GameObject>* moved = activeList.Remove(number);
    if (moved && *moved) places_->At(moved->TargetHandle()).index = number;
}

GameObject* Pool::Spawn(engine::Vector3 pos, engine::Quaternion rot) { return Spawn(obj.get(), pos, rot); }

// Nothing runs code of its own before the reset, so the template read at the start is the one the reset reads.
GameObject* Pool::Spawn(const GameObject* original, engine::Vector3 pos, engine::Quaternion rot) {
    GameObject* instance = nullptr;
    Ref<GameObject> taken;  // the instance's reference, listed again among the handed-out ones
    while (!instance && !inactiveList.empty()) {
        taken = inactiveList.take_front();
        instance = taken.get();  // none when destroyed while it was ready
    }
    if (instance) {
        // A ready instance has its entry already: it was listed when it became ready, and its handle is its own
        // while it lives.
        InstancePlace& place = places_->At(instance->HandleIndex());
        // Spawns mostly come in runs: while this one is set up, the objects of a ready instance further on are
        // fetched, as its entry lists them, and the entry of the one after that (as stored: a prefetch of a target
        // gone since does no harm).
        if (inactiveList.size() >= kFetchAhead)
            places_->At(inactiveList[kFetchAhead - 1].TargetHandle()).match.Prefetch();
        if (inactiveList.size() > kFetchAhead) places_->Prefetch(inactiveList[kFetchAhead].TargetHandle());
        // Listed before it wakes, so a hook that gives it straight back finds it handed out; nothing before the wake
        // runs code of its own, so being listed first is not seen.
        AddActive(taken, place);
        places_->At(lastSpawned_).spawnedNext = instance->HandleIndex();
        lastSpawned_ = instance->HandleIndex();
        // Each life starts from the template's values, whatever the last one left in the fields; it is reset while
        // still under the manager, as moving a switched-off object runs no hook. The root's pose is set below. A
        // template is never one of its pool's instances.
        const engine::FlatTree tree =
            original ? engine::ResetFromTemplateToPlace(instance, original, place.match) : place.match.Flat(instance);
        // Its whole pose is set as it leaves: the pose it had while ready does not matter.
        instance->SwitchOnAtRoot(tree, pos, rot);
        return instance;
    }
    if (!original) return nullptr;
    instance = engine::Instantiate(original, pos, rot);
    if (instance) AddActive(instance);
    return instance;
}

bool Pool::Unspawn(GameObject* instance) { return !instance || Unspawn(instance, places_->Find(instance)); }

bool Pool::Unspawn(GameObject* instance, InstancePlace* place) {
    if (!place || place->pool != id_) return false;
    if (place->ready) return true;
    const uint32_t number = place->index;
    const Ref<GameObject>* listed = activeList.At(number);
    if (!listed || listed->get() != instance) return false;
    // Returns mostly follow the spawns: while this one is taken back, the objects of an instance handed out after
    // it are fetched, as its entry lists them, and the entry of the one handed out after that.
    {
        const InstancePlace* ahead = place;
        for (size_t k = 1; k < kFetchAhead; ++k) ahead = &places_->At(ahead->spawnedNext);
        const InstancePlace& fetched = places_->At(ahead->spawnedNext);
        fetched.match.Prefetch();
        places_->Prefetch(fetched.spawnedNext);
    }
    RemoveActive(number);
    place->ready = true;
    // Switched off and put under the manager; references taken during this life (a tower's target, a shot's) read
    // as none from now on.
    if (const engine::FlatTree tree = place->match.Flat(instance); tree.items)
        instance->SwitchOffUnder(home.get(), tree, place->match.GenSteps());
    else instance->SwitchOffUnder(home.get());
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
        InstancePlace& place = places_->Add(instance);
        place.pool = id_;
        place.ready = true;
        inactiveList.emplace_back(instance);
    }
}

int Pool::GetTotalObjectCount() {
    Prune();
    return int(inactiveList.size() + activeList.size());
}

// ---- ObjectPoolManager ----

// The two entry points of every spawn and return take the pool's own steps inline: they run thousands of times a
// battle, and each call between them cost as much as a step.
[[gnu::flatten]] GameObject* ObjectPoolManager::Spawn(GameObject* obj, engine::Vector3 pos, engine::Quaternion rot,
                                                      float activeDuration) {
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

[[gnu::flatten]] void ObjectPoolManager::Unspawn(GameObject* obj) {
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

int ObjectPoolManager::FindPoolID(const GameObject* obj) const {
    if (!obj) return -1;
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
    id = int(poolList.size());
    poolList.emplace_back(obj, GetOPMTransform(), &places_, id);
    poolList.back().MatchObjectCount(count);
    poolOfTemplate_[obj->GetInstanceID()] = id;
    return id;
}

int ObjectPoolManager::NewPoolOnSpawn(GameObject* obj) {
    if (showUninitiatedPoolWarning)
        engine::Log::Warning("ObjectPoolManager: trying to spawn uninitiated object (" + obj->name() +
                             " (GameObject)), creating new pool");
    return NewImpl(obj, 1);
}

GameObject* ObjectPoolManager::SpawnImpl(GameObject* obj, engine::Vector3 pos, engine::Quaternion rot,
                                         float activeDuration) {
    if (!obj) {
        engine::Log::Warning("NullReferenceException: obj unspecified");
        return nullptr;
    }
    int id = GetPoolID(obj);
    if (id == -1) id = NewPoolOnSpawn(obj);
    // None also when a hook of its waking destroyed it. The pool's template is `obj`, as the pool was found by it.
    GameObject* instance = poolList[size_t(id)].Spawn(obj, pos, rot);
    if (!instance || !instance->IsAlive()) return nullptr;
    if (activeDuration > 0) StartDelayedReturn(instance, activeDuration);
    return instance;
}

namespace {
uint64_t lastUnspawningSerial = 0;
}

ObjectPoolManager::UnspawningState::UnspawningState() : serial(++lastUnspawningSerial) {}

void ObjectPoolManager::CancelDelayedReturns(GameObject* obj, InstancePlace& place) {
    UnspawningState& state = unspawning();
    if (place.delayedIn == state.serial) place.delayedIn = 0;
    if (place.ownDelayIn == state.serial) {
        // Forgotten before it is stopped: the place may move once code has run.
        const engine::RoutineHandle own = place.ownDelay;
        place.ownDelay = {};
        place.ownDelayIn = 0;
        StopRoutine(own);
    }
    UnspawningQueue& queue = state.queue;
    if (auto pending = queue.empty() ? queue.end() : queue.find(obj->GetInstanceID()); pending != queue.end()) {
        // Stopped and forgotten; the list keeps its room for the object's next delayed return.
        for (engine::RoutineHandle h : pending->second) StopRoutine(h);
        pending->second.clear();
    }
}

void ObjectPoolManager::UnspawnImpl(GameObject* obj) {
    if (!obj) return;
    // Every pool's instances are listed in one place, also the warmed-up ones, and so is every object given a
    // delayed return here: an object not listed is foreign and has none pending.
    InstancePlace* place = places_.Find(obj);
    if (place && place->delayedIn) {
        CancelDelayedReturns(obj, *place);
        place = places_.Find(obj);  // again: stopping the routines ran code of theirs, which may list objects
    }
    if (place && size_t(place->pool) < poolList.size() && poolList[size_t(place->pool)].Unspawn(obj, place)) return;
    Destroy(obj);
}

void ObjectPoolManager::StartDelayedReturn(GameObject* obj, float delay) {
    if (!obj) return;
    engine::RoutineHandle h = StartRoutine(UnspawnRoutine(obj, delay));
    if (!h.IsRunning()) return;
    UnspawningState& state = unspawning();
    InstancePlace& place = places_.Add(obj);
    // The place holds one pending return of any game; one that has ended since holds none.
    if (!place.ownDelayIn || !place.ownDelay.IsRunning()) {
        place.ownDelay = h;
        place.ownDelayIn = state.serial;
    } else {
        auto& handles = state.queue[obj->GetInstanceID()];
        std::erase_if(handles, [](engine::RoutineHandle r) { return !r.IsRunning(); });
        handles.push_back(h);
    }
    place.delayedIn = place.delayedIn == 0 || place.delayedIn == state.serial ? state.serial : InstancePlace::kManyTables;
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
