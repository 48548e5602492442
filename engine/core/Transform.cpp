#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TransformLinks.h"

namespace engine {
namespace {
// Work lists of the walks below (none of them runs other code meanwhile), kept between calls and for the
// whole run (objects freed at exit may still walk).
std::vector<const Transform*>& Walk() {
    static auto* list = new std::vector<const Transform*>;
    return *list;
}
}  // namespace

void Transform::CloseChildGaps() const {
    if (!childGaps_) return;
    const size_t first = detail::CloseGaps(children_, static_cast<Transform*>(nullptr), [](Transform*, size_t) {});
    childGaps_ = 0;
    RenumberChildren(first);
}

void Transform::RenumberChildren(size_t from) const {
    // The places before `from` keep their bits; the last bit stays as it was when it covers places before `from`.
    uint16_t mask = from >= size_t(kKidBits - 1) ? validKids_ : uint16_t(validKids_ & ((1u << from) - 1));
    for (size_t i = from; i < children_.size(); ++i) {
        const Transform* c = children_[i];
        if (!c) continue;
        c->SetChildPlace(int(i));
        if (c->worldValid_) mask |= uint16_t(1u << c->kidBit_);
    }
    validKids_ = mask;
}

Transform* Transform::GetChild(int index) const {
    CloseChildGaps();
    return index >= 0 && index < int(children_.size()) ? children_[size_t(index)] : nullptr;
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        parent_->CloseChildGaps();
        return listIndex_;
    }
    const auto& roots = gameObject()->scene()->GetRootGameObjects();
    auto it = std::find(roots.begin(), roots.end(), gameObject());
    return int(it - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_) {
        parent_->CloseChildGaps();
        auto& list = parent_->children_;
        list.erase(list.begin() + listIndex_);
        index = std::clamp(index, 0, int(list.size()));
        list.insert(list.begin() + index, this);
        parent_->RenumberChildren(0);
        parent_->gameObject()->Reshaped();
    } else {
        Scene* s = gameObject()->scene();
        s->RemoveRoot(gameObject());
        s->AddRoot(gameObject(), index);
    }
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c && c->gameObject()->name() == part) { next = c; break; }
        t = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

// A short list closes up at once, so it never shows a gap. Out of line, as are the closings below: a pool's holder
// has a long list, and its leaving and joining keep to a few registers.
[[gnu::noinline]] void Transform::CloseUpShortList(size_t place) const {
    children_.erase(children_.begin() + std::ptrdiff_t(place));
    RenumberChildren(place);
}

[[gnu::noinline]] void Transform::GrowChildren(Transform* parent) { parent->children_.push_back(this); }

void Transform::SetParentRaw(Transform* parent) { Relink(parent); }

// Each is SetParentRaw, then the scene's roots, as SetParent does them.
void Transform::MoveOutToRoot() {
    GameObject* go = gameObject();
    if (!parent_ || go->activeSelf_) [[unlikely]] {
        SetParent(nullptr, false);
        return;
    }
    Relink(nullptr);
    // Having had a parent, it is none of the roots: it joins their end without a look through them.
    go->scene_->AppendRoot(go);
}

void Transform::MoveInUnder(Transform* holder) { MoveInUnderInline(holder); }

void Transform::MoveTreeToScene(Scene* scene) {
    std::vector<GameObject*> tree;
    gameObject()->CollectTree(tree, true);
    for (GameObject* go : tree) {
        if (go->scene_ == scene) continue;
        auto owned = go->scene_->Release(go);
        go->scene_ = scene;
        ++detail::hierarchyChanges;
        scene->owned_[go] = std::move(owned);
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) {
        Log::Error("SetParent: an object cannot be parented under itself or its children");
        return;
    }
    GameObject* go = gameObject();
    // An object switched off itself is off wherever it goes, so no hook runs; within its scene and keeping its
    // local pose, only the lists change (a pool's instance going back or out).
    if (!worldPositionStays && !go->activeSelf_ && (!parent || parent->gameObject()->scene_ == go->scene_)) {
        if (!parent_) go->scene_->RemoveRoot(go);
        SetParentRaw(parent);
        if (!parent) go->scene_->AddRoot(go);
        return;
    }
    bool was = go->activeInHierarchy();
    Vector3 wp, ws;
    Quaternion wr;
    if (worldPositionStays) {
        wp = position();
        ws = lossyScale();
        wr = rotation();
    }
    Scene* oldScene = go->scene();
    if (!parent_) oldScene->RemoveRoot(go);
    SetParentRaw(parent);
    Scene* newScene = parent ? parent->gameObject()->scene() : oldScene;
    if (newScene != oldScene) MoveTreeToScene(newScene);
    if (!parent) newScene->AddRoot(go);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
        SetLocalScale({ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z});
    }
    bool now = go->activeInHierarchy();
    if (was != now && go->HooksLive()) {
        if (now) go->Activate();
        else go->Deactivate();
    }
}

Transform::~Transform() {
    if (PoseWatcher* w = watcher_) {
        watcher_ = nullptr;
        w->WatchedTransformGone(watchKey_);
    }
}

void Transform::SetWatcher(PoseWatcher* watcher, int32_t key) {
    watcher_ = watcher;
    watchKey_ = watcher ? key : -1;
}

// A watcher is told of every change of its own transform (a root's pose is never marked up to date), and of an
// ancestor's change whenever its transform was read since: a stale transform's descendants are all stale.
// Only the children whose bits are set may be up to date: the others are not read.
void Transform::MarkSubtreeStale() {
    if (watcher_) watcher_->PoseChanged(watchKey_);
    if (!worldValid_) return;  // its subtree is stale already
    worldValid_ = 0;
    if (!validKids_) return;
    auto& walk = Walk();
    walk.clear();
    // Pushes t's children that are up to date, in place order; all of them are stale once the walk ends.
    auto pushValidKids = [&walk](const Transform* t) {
        const uint16_t mask = t->validKids_;
        t->validKids_ = 0;
        const auto& kids = t->children_;
        const size_t few = std::min(kids.size(), size_t(kKidBits - 1));
        for (uint32_t m = mask & ((1u << few) - 1); m; m &= m - 1)
            if (const Transform* c = kids[size_t(__builtin_ctz(m))]; c && c->worldValid_) walk.push_back(c);
        if (mask >> (kKidBits - 1))
            for (size_t i = few; i < kids.size(); ++i)
                if (const Transform* c = kids[i]; c && c->worldValid_) walk.push_back(c);
    };
    pushValidKids(this);
    while (!walk.empty()) {
        const Transform* t = walk.back();
        walk.pop_back();
        if (!t->worldValid_) continue;
        t->worldValid_ = 0;
        if (t->watcher_) t->watcher_->PoseChanged(t->watchKey_);
        if (t->validKids_) pushValidKids(t);
    }
}

// Works out one part of the world pose of this object and of its ancestors that lack it, the topmost first, so
// that an object whose part is up to date always has ancestors whose part is too. Each is composed along the
// parent chain from the local poses.
void Transform::UpdateWorld(WorldPart part) const {
    auto compose = [part](const Transform* n) {
        switch (part) {
            case kPosition:
                n->worldPosition_ = n->parent_ ? n->parent_->TransformPoint(n->localPosition_) : n->localPosition_;
                break;
            case kRotation: {
                Quaternion q = n->localRotation_;
                for (const Transform* t = n->parent_; t; t = t->parent_) q = t->localRotation_ * q;
                n->worldRotation_ = q;
                break;
            }
            case kScale: {
                Vector3 s = n->localScale_;
                for (const Transform* t = n->parent_; t; t = t->parent_) s = Vector3::Scale(s, t->localScale_);
                n->worldScale_ = s;
                break;
            }
        }
        n->worldValid_ |= part;
        if (n->parent_) n->parent_->validKids_ |= uint16_t(1u << n->kidBit_);
    };
    // Most often a position is asked under a root, whose world position is its local one: the root's is kept and
    // this one's worked out with TransformPoint's sums for the one level, inline.
    if (part == kPosition && parent_ && !parent_->parent_) [[likely]] {
        const Transform* root = parent_;
        if (!(root->worldValid_ & kPosition)) {
            root->worldPosition_ = root->localPosition_;
            root->worldValid_ |= kPosition;
        }
        worldPosition_ = root->ToParentSpace(localPosition_);
        worldValid_ |= kPosition;
        root->validKids_ |= uint16_t(1u << kidBit_);
        return;
    }
    // Otherwise most often only this object is out of date: its parent was read before.
    if (parent_ && !(parent_->worldValid_ & part)) {
        auto& walk = Walk();
        walk.clear();
        for (const Transform* t = parent_; t && !(t->worldValid_ & part); t = t->parent_) walk.push_back(t);
        for (size_t i = walk.size(); i-- > 0;) compose(walk[i]);
    }
    compose(this);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = local;
    for (const Transform* t = this; t; t = t->parent_)
        p = t->ToParentSpace(p);
    return p;
}

// Undoes each pose from the root down to this object: the parent's first. Most chains are a root and at most one
// object under it, undone here; longer ones out of line.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    if (!parent_) return FromParentSpace(world);
    if (!parent_->parent_) return FromParentSpace(parent_->FromParentSpace(world));
    return InverseTransformPointDeep(world);
}

// The nearest few ancestors are kept on the stack; a deeper chain's farther part goes in the shared walk list, so no
// depth exhausts the stack.
[[gnu::noinline]] Vector3 Transform::InverseTransformPointDeep(Vector3 world) const {
    constexpr size_t kNear = 8;
    const Transform* chain[kNear];
    size_t n = 0;
    const Transform* t = this;
    for (; t && n < kNear; t = t->parent_) chain[n++] = t;
    Vector3 p = world;
    if (t) {
        auto& walk = Walk();
        walk.clear();
        for (; t; t = t->parent_) walk.push_back(t);
        for (size_t i = walk.size(); i-- > 0;) p = walk[i]->FromParentSpace(p);
    }
    for (size_t i = n; i-- > 0;) p = chain[i]->FromParentSpace(p);
    return p;
}

void Transform::SetPositionUnderParent(Vector3 world) { SetLocalPosition(parent_->InverseTransformPoint(world)); }

// A turn that leaves the local rotation as it is changes nothing: the world poses kept below stay up to date (a
// turret held on its aim, a tower idling towards the gate).
void Transform::SetRotationUnderParent(Quaternion world) {
    const Quaternion local = (Quaternion::Inverse(parent_->rotation()) * world).normalized();
    if (SameBits(local, localRotation_)) return;
    SetLocalRotation(local);
}

void Transform::SetPositionAndRotation(Vector3 world, Quaternion worldRotation) {
    if (parent_) {
        // Neither part of the parent's pose depends on this object's: both are read before either is written.
        const Vector3 p = parent_->InverseTransformPoint(world);
        localRotation_ = (Quaternion::Inverse(parent_->rotation()) * worldRotation).normalized();
        localPosition_ = p;
    } else {
        localPosition_ = world;
        localRotation_ = worldRotation;
    }
    MarkWorldStale();
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(Vector3 eulerDeg, bool worldSpace) {
    Quaternion r = Quaternion::Euler(eulerDeg);
    if (worldSpace) SetRotation((r * rotation()).normalized());
    else SetLocalRotation((localRotation_ * r).normalized());
}

void Transform::Rotate(Vector3 axis, float deg, bool worldSpace) {
    Quaternion r = Quaternion::AngleAxis(deg, axis);
    if (worldSpace) SetRotation((r * rotation()).normalized());
    else SetLocalRotation((localRotation_ * r).normalized());
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    Vector3 d = worldPoint - position();
    if (d.sqrMagnitude() > 0) SetRotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::Visit(FieldVisitor& v) {
    // A visitor may write the local pose through these fields.
    MarkWorldStale();
    v.Field("localPosition", localPosition_);
    v.Field("localRotation", localRotation_);
    v.Field("localScale", localScale_);
}

}  // namespace engine
