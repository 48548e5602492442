#pragma once
// A pool's switching of a tree listed flat, off under its holder and on at the root, inline where the pool takes
// its instances back and hands them out: each runs once a return or a spawn, and a call between them cost as much as
// one of their steps. Engine internals only.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TransformLinks.h"

namespace engine {

inline void GameObject::WakeTransform(Transform* t) {
    if (!t->destroying_) {
        t->awoken_ = true;
        if (t->enabled_) t->enableHooked_ = true;
    }
}

inline void GameObject::SwitchOffUnder(Transform* holder, FlatTree tree, const int8_t* genSteps) {
    Object* const* const items = tree.items;
    Object* const* const objectsEnd = items + 2 * tree.nodes;
    Object* const* const end = objectsEnd + tree.components;
    Transform* const t = transform_;
    // How the tree is switched off: by the walk of the tree when an object below is switched off itself (then it is
    // only recycled, which the walk tells apart); through the list, running the hooks that are due, when
    // DeactivationRunsCode would say so; through the list alone otherwise.
    enum How { kPlain, kHooks, kWalk };
    auto how = [&] {
        bool routines = t->hostedRoutines_;
        for (Object* const* at = items + 2; at != objectsEnd; at += 2) {
            if (!static_cast<const GameObject*>(at[0])->activeSelf_) return kWalk;
            routines |= static_cast<const Transform*>(at[1])->hostedRoutines_;
        }
        if (routines) return kHooks;
        for (Object* const* at = objectsEnd; at != end; ++at) {
            const Component* c = static_cast<const Component*>(*at);
            if ((c->enableHooked_ && (c->lifeHooks_ & Component::kOnDisable)) || c->hostedRoutines_) return kHooks;
        }
        return kPlain;
    };
    // A root is active in the hierarchy when it is active itself.
    const How way = !activeSelf_ || !HooksLive() || (t->parent_ && !activeInHierarchy()) ? kWalk : how();
    if (way == kWalk) {
        SwitchOffUnder(holder);
        return;
    }
    if (way == kHooks) {
        SwitchOffListedUnder(holder, tree, genSteps);
        return;
    }
    activeSelf_ = false;
    ++detail::hierarchyChanges;
    // DisablePlainAndRecycle over the list: no code runs, so the order does not matter. Every listed object is alive
    // (the tree kept its shape), so each generation is raised where the list says it is kept, item by item as the
    // items are switched off (leaving the frame loop reads no generation).
    const FlatTree::Generations gen = tree.gens(genSteps);
    size_t i = 0;
    for (Object* const* at = items; at != objectsEnd; at += 2, i += 2) {
        static_cast<Transform*>(at[1])->enableHooked_ = false;
        detail::Bump(gen[i]);
        detail::Bump(gen[i + 1]);
    }
    for (Object* const* at = objectsEnd; at != end; ++at, ++i) {
        if (Component* c = static_cast<Component*>(*at); c->enableHooked_) c->LeaveFrameLoop();
        detail::Bump(gen[i]);
    }
    t->MoveInUnderInline(holder);
}

inline void GameObject::SwitchOnAtRoot(FlatTree tree, const Vector3& position, const Quaternion& rotation) {
    Object* const* const items = tree.items;
    Object* const* const objectsEnd = items + 2 * tree.nodes;
    Object* const* const end = objectsEnd + tree.components;
    // What ActivatePlain would stop at: an object below switched off itself (its part of the tree stays asleep), or
    // pass over or run code for: a component being destroyed, or one whose Awake or OnEnable of its own is due.
    auto belowOff = [&] {
        for (Object* const* at = items + 2; at != objectsEnd; at += 2)
            if (!static_cast<const GameObject*>(at[0])->activeSelf_) return true;
        return false;
    };
    auto plain = [&] {
        for (Object* const* at = objectsEnd; at != end; ++at) {
            const Component* c = static_cast<const Component*>(*at);
            if (c->destroying_ || (!c->awoken_ && (c->lifeHooks_ & Component::kAwake)) ||
                (c->enabled_ && !c->enableHooked_ && (c->lifeHooks_ & Component::kOnEnable)))
                return false;
        }
        return true;
    };
    Transform* const t = transform_;
    if (!items || activeSelf_ || !t->parent_ || !HooksLive() || belowOff()) {
        t->MoveOutToRoot();
        t->SetPosition(position);
        t->SetRotation(rotation);
        SetActive(true);
        return;
    }
    const bool wakesPlain = plain();
    // MoveOutToRoot's steps, the pose set first: at the root the world pose is the local one, and the move marks
    // it stale once for both. Having had a parent, it is none of the roots.
    t->localPosition_ = position;
    t->localRotation_ = rotation;
    t->Relink(nullptr);
    scene_->AppendRoot(this);
    // A root switched off itself becomes active in the hierarchy: SetActive(true), which Activate's walk follows when
    // waking runs code of a component's own.
    activeSelf_ = true;
    ++detail::hierarchyChanges;
    if (!wakesPlain) {
        ActivateListed(tree);
        return;
    }
    // WakePlain over the list: no code runs, and the components join the frame loop in Activate's order (object by
    // object in walk order, each one's in its order).
    for (Object* const* at = items; at != objectsEnd; at += 2) WakeTransform(static_cast<Transform*>(at[1]));
    for (Object* const* at = objectsEnd; at != end; ++at) {
        Component* c = static_cast<Component*>(*at);
        c->awoken_ = true;
        if (c->enabled_ && !c->enableHooked_) c->EnablePlain();
    }
}

}  // namespace engine
