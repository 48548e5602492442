#pragma once
// The base of everything that lives in a scene: a name, an id, and a slot in the handle table that weak
// references (`Ref<T>`) check, so that they read as none once the object is gone.
//
// A slot carries two counters. Its generation is raised when the object is destroyed and also when a pooled
// object is recycled (given back to its pool): references taken before then read as none. Its life is raised
// only when the object is destroyed: the engine's own loops use it to skip what hooks destroyed.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

namespace detail {
// A slot's life and its link in the chain of free slots, kept apart from the generations: references read only
// the generation, so sixteen slots' generations share a cache line.
struct HandleLife {
    uint32_t life = 1;
    uint32_t nextFree = 0;
};
constexpr uint32_t kHandleChunkBits = 12;
constexpr uint32_t kHandleChunk = 1u << kHandleChunkBits;
// The table grows by chunks that never move and live for the whole run; a slot's generation starts at 1.
inline uint32_t* genChunks[1u << 16] = {};
inline HandleLife* lifeChunks[1u << 16] = {};
inline uint32_t& GenAt(uint32_t index) { return genChunks[index >> kHandleChunkBits][index & (kHandleChunk - 1)]; }
inline HandleLife& LifeAt(uint32_t index) {
    return lifeChunks[index >> kHandleChunkBits][index & (kHandleChunk - 1)];
}
// Raises a slot's counter, skipping 0 (which no live object has): the carry out of the top is added back, so the
// raise takes no branch and no second store.
inline void Bump(uint32_t& counter) {
    uint32_t raised;
    const bool wrapped = __builtin_add_overflow(counter, 1u, &raised);
    counter = raised + uint32_t(wrapped);
}

// Raised whenever an object is destroyed, switched on or off, or moved in the hierarchy, and whenever a component
// starts being destroyed: a walk that sees it unchanged knows that what it listed is as it was when listed.
inline uint64_t hierarchyChanges = 0;

// Whether an object seen earlier has been destroyed since (pooled recycling does not count).
class Liveness {
public:
    Liveness() = default;
    Liveness(uint32_t index, uint32_t life) : index_(index), life_(life) {}
    bool alive() const { return life_ != 0 && LifeAt(index_).life == life_; }
    // What alive() answers while hierarchyChanges is as it was when this was taken.
    bool aliveWhenTaken() const { return life_ != 0; }

private:
    uint32_t index_ = 0, life_ = 0;
};
}  // namespace detail

class Object {
public:
    struct Life {
        bool alive = true;
    };

    explicit Object(std::string name = {});
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    inline const std::string& name() const;
    inline virtual void SetName(std::string name);
    uint64_t GetInstanceID() const { return id_; }
    // A shared flag that reads false once the object is destroyed (made on first use).
    const std::shared_ptr<Life>& LifeBlock() const;

    // The handle-table slot and its generation now: what a reference to this object records.
    uint32_t HandleIndex() const { return handle_; }
    uint32_t HandleGeneration() const { return detail::GenAt(handle_); }
    detail::Liveness Alive() const { return {handle_, dead_ ? 0 : detail::LifeAt(handle_).life}; }
    bool IsAlive() const { return !dead_; }

    // Destroys an object or component at the end of the frame, or after `delay` seconds of game time.
    static void Destroy(Object* obj, float delay = 0);
    // Destroys at once, running the disable and destroy hooks (engine and tests; game code uses Destroy).
    static void DestroyImmediate(Object* obj);

protected:
    // Called by the owner just before the object is freed; the object reads as dead from then on.
    void MarkDead();
    // References taken before now read as none; the object itself lives on (a pooled object given back).
    void RaiseGeneration() {
        if (!dead_) detail::Bump(detail::GenAt(handle_));
    }

private:
    // Only what the engine's loops read is held here (the name and the life block sit beside the handle slot), so
    // that an object is small and the first fields of a derived object share its first cache line.
    uint32_t handle_;
    bool dead_ = false;
    uint64_t id_;
};

namespace detail {
// What an object holds but the engine's loops never read, kept in a table beside the handle slots (by the same
// index): chunks that never move, made with the handle chunk of the same index.
struct ColdSlot {
    std::string name;
    std::shared_ptr<Object::Life> life;  // made on first use
};
inline ColdSlot* coldChunks[1u << 16] = {};
inline ColdSlot& ColdAt(uint32_t index) {
    return coldChunks[index >> kHandleChunkBits][index & (kHandleChunk - 1)];
}
}  // namespace detail

const std::string& Object::name() const { return detail::ColdAt(handle_).name; }
void Object::SetName(std::string name) { detail::ColdAt(handle_).name = std::move(name); }

}  // namespace engine
