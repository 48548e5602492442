#pragma once
// Pools of short-lived scene objects, one per template: instances are handed out by Spawn and given back by
// Unspawn instead of being created and destroyed one by one. The manager is the scene's one pool owner and
// every call goes through its Instance. Ready instances wait inactive under the manager's object.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/data/GameRoot.h"
#include "game/data/Singleton.h"

namespace Tarvel {

// Whether a list that has taken `head` items off its front, out of `size`, drops them before its next item joins:
// once they are all there is, or as many as the rest, so taking and joining stay constant time.
inline bool FrontDue(size_t head, size_t size) { return head && (head == size || (head > 16 && head * 2 > size)); }

// Ready instances in the order they are handed out: taken from the front, given back at the end, both in
// constant time. Reads like a vector of references.
class InstanceQueue {
public:
    using Item = engine::Ref<engine::GameObject>;
    size_t size() const { return refs_.size() - head_; }
    bool empty() const { return size() == 0; }
    Item& operator[](size_t i) { return refs_[head_ + i]; }
    const Item& operator[](size_t i) const { return refs_[head_ + i]; }
    Item& front() { return refs_[head_]; }
    auto begin() { return refs_.begin() + ptrdiff_t(head_); }
    auto end() { return refs_.end(); }
    auto begin() const { return refs_.begin() + ptrdiff_t(head_); }
    auto end() const { return refs_.end(); }
    void emplace_back(engine::GameObject* go) {
        if (FrontDue(head_, refs_.size())) [[unlikely]] DropTaken();
        refs_.emplace_back(go);
    }
    // The taken front is left as it is until the next item joins: nothing reads a reference ahead of the head, and
    // it holds on to nothing.
    void pop_front() { ++head_; }
    // The front, taken out of the queue.
    Item take_front() {
        Item front = refs_[head_];
        pop_front();
        return front;
    }
    // Keeps the items `keep` accepts, in order.
    template <class Keep> void Filter(Keep keep);

private:
    // Drops the taken front; out of line, as it runs once in many takes.
    [[gnu::noinline]] void DropTaken();

    std::vector<Item> refs_;
    size_t head_ = 0;
};

// Handed-out instances, in no particular order, each at a number that stays its own while it is listed (an
// instance's number is its place plus the list's base, in wrapping arithmetic). Returns mostly come in the order of
// the spawns: one from the front only moves the front on, so no other instance's number changes; one from
// elsewhere takes the last instance into its place, which gets the number of the place. Reads like a vector.
class ActiveList {
public:
    using Item = engine::Ref<engine::GameObject>;
    size_t size() const { return refs_.size() - head_; }
    bool empty() const { return size() == 0; }
    auto begin() const { return refs_.begin() + ptrdiff_t(head_); }
    auto end() const { return refs_.end(); }
    // Lists the instance at the end; its number.
    uint32_t push_back(const Item& instance) {
        if (FrontDue(head_, refs_.size())) [[unlikely]] DropTaken();
        refs_.push_back(instance);
        return base_ + uint32_t(refs_.size() - 1);
    }
    // The item listed at `number`; none when no item is listed there.
    const Item* At(uint32_t number) const {
        const size_t at = uint32_t(number - base_);
        return at >= head_ && at < refs_.size() ? &refs_[at] : nullptr;
    }
    // Unlists the item at `number` (listed); the item moved into its place, or none when none moved.
    const Item* Remove(uint32_t number) {
        const size_t at = uint32_t(number - base_);
        if (at == head_) {
            ++head_;
            return nullptr;
        }
        const size_t last = refs_.size() - 1;
        const Item* moved = nullptr;
        if (at != last) moved = &(refs_[at] = refs_[last]);
        refs_.pop_back();
        return moved;
    }
    // The number of each listed item, from the last one: what a removal from there on leaves in place.
    template <class Each> void ForEachFromBack(Each each) {
        for (size_t at = refs_.size(); at-- > head_;) each(base_ + uint32_t(at), refs_[at]);
    }

private:
    // Drops the removed front; out of line, as it runs once in many listings.
    [[gnu::noinline]] void DropTaken();

    std::vector<Item> refs_;
    size_t head_ = 0;    // the removed front's length
    uint32_t base_ = 0;  // the number of refs_[0]
};

// Where each pooled instance is, by the instance's handle index (dense, so a lookup is one load): its pool,
// whether it is ready, and its place among the pool's handed-out instances. An entry belongs to the instance
// whose id it holds, so a handle slot taken over by another object reads as unknown. Each entry starts a cache line,
// so a spawn and a return read the fewest lines of it.
struct alignas(64) InstancePlace {
    uint64_t id = 0;  // the instance's; none is 0
    int32_t pool = -1;
    uint32_t index = 0;  // its number in the pool's activeList, while handed out
    bool ready = false;
    // The handle of the instance its pool handed out right after it (0: none yet), as it stood then: returns mostly
    // come in the order of the spawns, so a return fetches that one's entry ahead of its return. Only a guess.
    uint32_t spawnedNext = 0;
    // Which game's table of delayed returns may list some for the object (the serial of its table; none is 0, and
    // kManyTables when more than one game's may): a return with none listed looks nothing up.
    uint64_t delayedIn = 0;
    static constexpr uint64_t kManyTables = ~uint64_t(0);
    // How the instance's tree matched its template's when it was last reset; held here, beside what a spawn reads
    // first, as each spawn and return reads it. For a small tree copied at once, what either reads of it ends on the
    // entry's second line, with its list of objects.
    engine::TemplateMatch match;
    // One delayed return pending for the object, recorded here in place of the table of the game whose serial
    // `ownDelayIn` holds (0: none): an object mostly has one at a time, which is then started and cancelled without a
    // look into the table. Last, so that what every spawn and return reads keeps its lines.
    engine::RoutineHandle ownDelay;
    uint64_t ownDelayIn = 0;
};
class InstancePlaces {
public:
    // The instance's entry; none when no pool took it.
    InstancePlace* Find(const engine::GameObject* go) {
        const uint32_t h = go->HandleIndex();
        return h < byHandle_.size() && byHandle_[h].id == go->GetInstanceID() ? &byHandle_[h] : nullptr;
    }
    InstancePlace& At(uint32_t handle) { return byHandle_[handle]; }
    // Fetches the two lines of an entry that a spawn and a return read into the cache.
    void Prefetch(uint32_t handle) const {
        const char* entry = reinterpret_cast<const char*>(&byHandle_[handle]);
        __builtin_prefetch(entry);
        __builtin_prefetch(entry + 64);
    }
    // The instance's entry, made (as unknown to every pool) when it has none. Out of line: its fresh entry is made on
    // the stack at the entry's alignment, which a caller on the way of every spawn would have to give its frame.
    [[gnu::noinline]] InstancePlace& Add(const engine::GameObject* go);

private:
    std::vector<InstancePlace> byHandle_;
};

// The instances of one template: ready ones (inactive, under the manager) and handed-out ones. Spawn and
// Unspawn cost the same however many instances the pool holds. A pool spans two whole cache lines, so finding one by
// its place in the list takes a shift.
class alignas(128) Pool {
public:
    // `places` is the manager's, shared by its pools; `id` is this pool's place in the manager's list.
    Pool(engine::GameObject* obj, engine::Transform* home, InstancePlaces* places, int id);

    // A ready instance, or a new one when none is ready; there is no upper limit.
    engine::GameObject* Spawn(engine::Vector3 pos, engine::Quaternion rot);
    // Takes back a handed-out instance. True also for none and for an instance that is already ready; false for
    // an object this pool does not know.
    bool Unspawn(engine::GameObject* obj);
    // The same for an instance whose entry in the manager's places (none when it has none) was found already.
    bool Unspawn(engine::GameObject* obj, InstancePlace* place);
    // Creates ready instances until the pool holds `count`; nothing when `count` is above `cap`. Never shrinks.
    void MatchObjectCount(int count);
    int GetTotalObjectCount();

    engine::Ref<engine::GameObject> obj;  // the template, the pool's key
    engine::Ref<engine::Transform> home;  // the manager's transform
    InstanceQueue inactiveList;
    // Handed out. Each reference's target handle keys the instance's entry in the manager's places.
    ActiveList activeList;
    int cap = 1000;

private:
    friend class ObjectPoolManager;
    // Spawn, for the manager, which has just read the pool's template: `original` (none when it is gone).
    engine::GameObject* Spawn(const engine::GameObject* original, engine::Vector3 pos, engine::Quaternion rot);
    // Drops instances that were destroyed while pooled or handed out.
    void Prune();
    void AddActive(engine::GameObject* instance);
    void AddActive(engine::GameObject* instance, InstancePlace& place);
    // The same with a reference to the instance that reads as one made now would.
    void AddActive(const engine::Ref<engine::GameObject>& instance, InstancePlace& place);
    void RemoveActive(uint32_t number);

    InstancePlaces* places_;
    int id_;
    uint32_t lastSpawned_ = 0;  // the handle of the instance handed out last (0: none)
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

    // The template's pool; -1 for none. The template spawned last is answered inline.
    int GetPoolID(const engine::GameObject* obj) const {
        // A destroyed template's pool reads none, so a new template in its place never takes its pool.
        if (obj && obj == lastTemplate_ && poolList[size_t(lastPool_)].obj.get() == obj) return lastPool_;
        return FindPoolID(obj);
    }
    int NewImpl(engine::GameObject* obj, int count);
    engine::GameObject* SpawnImpl(engine::GameObject* obj, engine::Vector3 pos, engine::Quaternion rot,
                                  float activeDuration);
    void UnspawnImpl(engine::GameObject* obj);
    engine::Transform* GetOPMTransform() const { return transform(); }

    void Visit(engine::FieldVisitor& v) override;

    bool showUninitiatedPoolWarning = false;
    std::vector<Pool> poolList;

private:
    int FindPoolID(const engine::GameObject* obj) const;
    // The pool made for a template spawned before any was made for it; out of line, as it is rare.
    [[gnu::noinline]] int NewPoolOnSpawn(engine::GameObject* obj);
    engine::Routine UnspawnRoutine(engine::Ref<engine::GameObject> spawnedObj, float activeDuration);
    // Starts a delayed return on the manager and records it, so any return of the object cancels it.
    [[gnu::noinline]] void StartDelayedReturn(engine::GameObject* obj, float delay);

    // The delayed returns pending for each object (by instance id), every one of them cancelled when the
    // object is given back. The running game's, held in its root; each game's table has a serial of its own.
    using UnspawningQueue = std::unordered_map<uint64_t, std::vector<engine::RoutineHandle>>;
    struct UnspawningState {
        UnspawningState();
        uint64_t serial;
        UnspawningQueue queue;
    };
    static UnspawningState& unspawning() { return GameScope().State<UnspawningState>(); }
    static UnspawningQueue& unspawningQueue() { return unspawning().queue; }
    // Stops and forgets the delayed returns pending for the object in the running game's table.
    [[gnu::noinline]] void CancelDelayedReturns(engine::GameObject* obj, InstancePlace& place);
    std::unordered_map<uint64_t, int> poolOfTemplate_;  // template id -> pool id
    // The pool of the template spawned last: spawns mostly repeat a template.
    mutable const engine::GameObject* lastTemplate_ = nullptr;
    mutable int lastPool_ = -1;
    InstancePlaces places_;  // every pool's instances
};

}  // namespace Tarvel
