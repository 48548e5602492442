#pragma once
// A behaviour attached to a game object. Hooks run in this order: Awake (when the object first becomes
// active), OnEnable, Start (before its first update), then per frame FixedUpdate x n, Update, routines,
// LateUpdate; OnDisable, OnDestroy. Hooks are virtual; an override need not call the base.
#include <cstdint>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class FieldVisitor;
class GameObject;
class Transform;

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and on an object that is active in the hierarchy of a live scene.
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Routines run on this component: deactivating or destroying its object stops them. A component's routines
    // are started here (deactivation looks for routines only on components that started one).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // The serialized fields, declared once (templates, clones, debug printing).
    virtual void Visit(FieldVisitor&) {}

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Application events.
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationQuit() {}

    // The per-frame hooks, as bits of a mask.
    enum Hook : uint8_t { kFixedUpdate = 0, kUpdate = 1, kLateUpdate = 2, kHookCount = 3 };
    // The per-frame hooks T overrides. A hook that cannot be told from here (declared out of reach, or
    // overloaded) counts as overridden.
    template <class T> static constexpr uint8_t HooksOf();
    // The switching hooks, as bits of a mask: one that T does not override is not called, as it does nothing.
    enum LifeHook : uint8_t { kAwake = 1, kOnEnable = 2, kOnDisable = 4 };
    template <class T> static constexpr uint8_t LifeHooksOf();

private:
    friend class GameObject;
    friend class ComponentRegistry;
    friend class Engine;
    friend class Object;
    friend class Transform;
    void RunAwake();
    void RunEnable();
    // RunEnable for a component whose type has no OnEnable of its own: it joins the frame loop, and no code of the
    // component's runs.
    inline void EnablePlain();
    void RunDisable();
    // RunDisable's first half: leaves the frame loop's lists.
    void LeaveFrameLoop();

    // The frame loop's flags come first, right after the small base object, so that the loop finds them on the
    // cache line of the vtable pointer it calls through.
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableHooked_ = false;  // OnEnable ran and OnDisable has not
    bool destroying_ = false;
    bool isTransform_ = false;  // transforms get no updates
    bool registered_ = false;   // in the frame loop's lists of the per-frame hooks it has
    bool hostedRoutines_ = false;  // StartRoutine was called: it may have routines to stop
    bool startListed_ = false;     // in the frame loop's list of components waiting for Start
    // The per-frame hooks the component's type overrides (FixedUpdate, Update, LateUpdate, as bits 0 to 2): the
    // frame loop lists it only for those. A component made without its type known is listed for all three.
    uint8_t hooks_ = 0b111;
    // The switching hooks the type overrides; all three for a component made without its type known.
    uint8_t lifeHooks_ = kAwake | kOnEnable | kOnDisable;
    int hookIndex_[3] = {-1, -1, -1};  // its place in each hook's list
    GameObject* gameObject_ = nullptr;
    template <class T> void TakeHooksOf() {
        hooks_ = HooksOf<T>();
        lifeHooks_ = LifeHooksOf<T>();
    }
};

namespace detail {
// Whether a hook's member pointer is Component's own, that is, not overridden.
template <class M> constexpr bool InheritedHook(M) { return false; }
constexpr bool InheritedHook(void (Component::*)()) { return true; }
}  // namespace detail

template <class T>
constexpr uint8_t Component::HooksOf() {
    bool fixed = true, update = true, late = true;
    if constexpr (requires { &T::FixedUpdate; }) fixed = !detail::InheritedHook(&T::FixedUpdate);
    if constexpr (requires { &T::Update; }) update = !detail::InheritedHook(&T::Update);
    if constexpr (requires { &T::LateUpdate; }) late = !detail::InheritedHook(&T::LateUpdate);
    return uint8_t((fixed ? 1u << kFixedUpdate : 0u) | (update ? 1u << kUpdate : 0u) | (late ? 1u << kLateUpdate : 0u));
}

template <class T>
constexpr uint8_t Component::LifeHooksOf() {
    bool awake = true, enable = true, disable = true;
    if constexpr (requires { &T::Awake; }) awake = !detail::InheritedHook(&T::Awake);
    if constexpr (requires { &T::OnEnable; }) enable = !detail::InheritedHook(&T::OnEnable);
    if constexpr (requires { &T::OnDisable; }) disable = !detail::InheritedHook(&T::OnDisable);
    return uint8_t((awake ? kAwake : 0) | (enable ? kOnEnable : 0) | (disable ? kOnDisable : 0));
}

}  // namespace engine

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {
inline void Component::EnablePlain() {
    enableHooked_ = true;
    // A started component with no per-frame hook joins no list of the frame loop: registering it only sets its flag.
    if (!hooks_ && started_ && !isTransform_) registered_ = true;
    else Engine::Register(this);
}
inline void Component::LeaveFrameLoop() {
    enableHooked_ = false;
    // A component with no per-frame hook is in no list of the frame loop: unregistering it only clears its flag.
    if (!hooks_) registered_ = false;
    else Engine::Unregister(this);
}
inline Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
}  // namespace engine
