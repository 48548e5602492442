#pragma once
// Pools of short-lived scene objects, one per template: instances are handed out by Spawn and given back by
// Unspawn instead of being created and destroyed one by one. The manager is the scene's one pool owner and
// every call goes through its Instance. Ready instances wait inactive under the manager's object.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/data/Singleton.h"

namespace Tarvel {

// The instances of one template: ready ones (inactive, under the manager) and handed-out ones.
class Pool {
public:
    Pool(engine::GameObject* obj, engine::Transform* home);

    // A ready instance, or a new one when none is ready; there is no upper limit.
    engine::GameObject* Spawn(engine::Vector3 pos, engine::Quaternion rot);
    // Takes back a handed-out instance. True also for none and for an instance that is already ready; false for
    // an object this pool does not know.
    bool Unspawn(engine::GameObject* obj);
    // Creates ready instances until the pool holds `count`; nothing when `count` is above `cap`. Never shrinks.
    void MatchObjectCount(int count);
    int GetTotalObjectCount();

    engine::Ref<engine::GameObject> obj;  // the template, the pool's key
    engine::Ref<engine::Transform> home;  // the manager's transform
    std::vector<engine::Ref<engine::GameObject>> inactiveList;
    std::vector<engine::Ref<engine::GameObject>> activeList;
    int cap = 1000;

private:
    // Drops instances that were destroyed while pooled or handed out.
    void Prune();
};

class ObjectPoolManager : public Singleton<ObjectPoolManager> {
public:
    static engine::GameObject* Spawn(engine::GameObject* obj, engine::Vector3 pos, engine::Quaternion rot,
                                     float activeDuration = -1);
    static engine::GameObject* Spawn(engine::GameObject* obj, float activeDuration = -1);
    static engine::Transform* Spawn(engine::Transform* objT, engine::Vector3 pos, engine::Quaternion rot,
                                    float activeDuration = -1);
    static void Unspawn(engine::GameObject* obj);
    static void Unspawn(engine::Transform* objT);
    // Gives the object back after `delay` seconds of game time, unless it is given back before then.
    static void Unspawn(engine::GameObject* obj, float delay);
    static void Unspawn(engine::Transform* objT, float delay);
    // Warms up the template's pool to `count` instances; returns its pool id.
    static int New(engine::GameObject* obj, int count);

    int GetPoolID(const engine::GameObject* obj) const;
    int _New(engine::GameObject* obj, int count);
    engine::GameObject* _Spawn(engine::GameObject* obj, engine::Vector3 pos, engine::Quaternion rot, float activeDuration);
    void _Unspawn(engine::GameObject* obj);
    engine::Transform* GetOPMTransform() const { return transform(); }

    void Visit(engine::FieldVisitor& v) override;

    bool showUninitiatedPoolWarning = false;
    std::vector<Pool> poolList;

private:
    engine::Routine UnspawnRoutine(engine::Ref<engine::GameObject> spawnedObj, float activeDuration);
    // Starts a delayed return on the manager and records it, so any return of the object cancels it.
    void StartDelayedReturn(engine::GameObject* obj, float delay);

    // The delayed returns pending for each object (by instance id), every one of them cancelled when the
    // object is given back.
    static inline std::unordered_map<uint64_t, std::vector<engine::RoutineHandle>> unspawningQueue;
};

}  // namespace Tarvel
