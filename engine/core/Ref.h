#pragma once
// A weak reference to a scene object or component. It reads as none once its target is destroyed, which is
// what the game means by a reference that "is none" or "no longer exists", and once a pooled target is given
// back to its pool: a reference to a creep that was returned never sees the creep's next life. A reference is
// the target's address with its handle index and generation; reading it compares the generation.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Component;

// How the field machinery reads and writes a reference without knowing its target type.
struct RefAccess {
    Object* (*get)(const void* ref);
    // Points the reference at `target` (a game object or a component); a component reference given a game
    // object takes that object's first component of its type. False when the target does not fit.
    bool (*set)(void* ref, Object* target);
    bool targetsComponent;
    // Points the reference at `target`, which is none or of the reference's own target type (no cast is tried).
    void (*setExact)(void* ref, Object* target);
};

// The stored parts of a reference of any target type, in its order: what a copy of many references reads and
// writes (by memcpy) without a call through its RefAccess. `ptr` is the target as the reference's own type.
struct RefBits {
    const void* ptr = nullptr;
    uint32_t index = 0;
    uint32_t gen = 0;
    // Whether the reference reads as its target (the target has not been destroyed or recycled since).
    bool Holds() const { return ptr && detail::GenAt(index) == gen; }
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& o) { Reset(o.get()); }

    T* get() const { return ptr_ && detail::GenAt(index_) == gen_ ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void Reset(T* target = nullptr) {
        const Object* o = target;
        if (o && !o->IsAlive()) o = nullptr;
        ptr_ = o ? target : nullptr;
        index_ = o ? o->HandleIndex() : 0;
        gen_ = o ? o->HandleGeneration() : 0;
    }
    // Whether it was given a live target (which may be gone since), and that target's handle index (0 for none):
    // what a list of references can key a table by without asking its targets.
    bool HeldTarget() const { return ptr_ != nullptr; }
    uint32_t TargetHandle() const { return index_; }

    static const RefAccess* RefInfo();

private:
    T* ptr_ = nullptr;
    uint32_t index_ = 0;
    uint32_t gen_ = 0;
};
static_assert(sizeof(Ref<Object>) == sizeof(RefBits) && std::is_trivially_copyable_v<Ref<Object>> &&
              std::is_standard_layout_v<Ref<Object>>);

namespace detail {
// The first component of a game object that fits; none when `go` is not a game object.
Object* ComponentOfType(Object* go, bool (*fits)(Object*));
}  // namespace detail

template <class T>
const RefAccess* Ref<T>::RefInfo() {
    static const RefAccess info{
        [](const void* r) -> Object* { return static_cast<const Ref<T>*>(r)->get(); },
        [](void* r, Object* target) -> bool {
            auto& ref = *static_cast<Ref<T>*>(r);
            if (!target) { ref.Reset(); return true; }
            if (auto* t = dynamic_cast<T*>(target)) { ref.Reset(t); return true; }
            if constexpr (std::is_base_of_v<Component, T>) {
                Object* c = detail::ComponentOfType(target, [](Object* o) { return dynamic_cast<T*>(o) != nullptr; });
                if (c) { ref.Reset(dynamic_cast<T*>(c)); return true; }
            }
            return false;
        },
        std::is_base_of_v<Component, T>,
        [](void* r, Object* target) { static_cast<Ref<T>*>(r)->Reset(static_cast<T*>(target)); }};
    return &info;
}

}  // namespace engine
