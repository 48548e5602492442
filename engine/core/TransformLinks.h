#pragma once
// The steps by which a transform leaves its parent's list of children and joins the end of another's, inline for
// the transform's own moves and the pool's return, which take them where which side there is is known.
// Engine internals only.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace detail {
// Lists up to this long close up as soon as a child leaves; longer ones (a pool's ready instances) keep a gap
// until their order is next read.
inline constexpr size_t kFewChildren = 16;
}  // namespace detail

inline void Transform::LeaveParentList() {
    parent_->gameObject()->Reshaped();
    auto& list = parent_->children_;
    if (listIndex_ >= 0 && size_t(listIndex_) < list.size() && list[size_t(listIndex_)] == this) {
        if (list.size() <= detail::kFewChildren && !parent_->childGaps_) {
            parent_->CloseUpShortList(size_t(listIndex_));
        } else {
            list[size_t(listIndex_)] = nullptr;
            if (detail::GapsDue(++parent_->childGaps_, list.size())) [[unlikely]] parent_->CloseChildGaps();
        }
    }
    listIndex_ = -1;
}

// Joins the end of `parent`'s children; a list out of room grows out of line.
inline void Transform::JoinParentEnd(Transform* parent) {
    auto& list = parent->children_;
    SetChildPlace(int(list.size()));
    if (list.size() < list.capacity()) [[likely]] list.push_back(this);
    else GrowChildren(parent);
    parent->gameObject()->Reshaped();
}

// SetParentRaw's steps.
[[gnu::always_inline]] inline void Transform::Relink(Transform* parent) {
    if (parent_) LeaveParentList();
    parent_ = parent;
    ++detail::hierarchyChanges;
    if (parent_) JoinParentEnd(parent_);
    MarkWorldStale();
}

// MoveInUnder's steps, inline in the pool's return: a switched-off root going under a holder of its scene outside
// its own tree leaves the roots and joins the end of the holder's children; anything else goes through SetParent.
[[gnu::always_inline]] inline void Transform::MoveInUnderInline(Transform* holder) {
    GameObject* go = gameObject();
    // A holder at the root is below this root only when it is this root.
    const bool below = holder && (holder->parent_ ? holder->IsChildOf(this) : holder == this);
    if (parent_ || !holder || go->activeSelf_ || holder->gameObject()->scene_ != go->scene_ || below) [[unlikely]] {
        SetParent(holder, false);
        return;
    }
    go->scene_->LeaveRoots(go);
    Relink(holder);
}

}  // namespace engine
