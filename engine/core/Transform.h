#pragma once
// Position, rotation and scale of a game object, and its place in the hierarchy (parent, ordered children).
// World position, rotation and scale are kept once worked out; any change of a local pose or of the parent
// marks them stale down the subtree (a stale object's descendants are all stale, so marking stops early).
// Children and scene roots leave and join their lists in constant time: a leaver leaves a gap that is
// closed before the order is next read.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ListGaps.h"
#include "engine/core/Math.h"

namespace engine {

class Transform;

// Told when a watched transform's world pose may have changed (its local pose, its parent or an ancestor's pose
// changed), and when the transform goes. A change is told at least once after each read of the world pose.
class PoseWatcher {
public:
    virtual void PoseChanged(int32_t key) = 0;
    virtual void WatchedTransformGone(int32_t key) = 0;

protected:
    ~PoseWatcher() = default;
};

class alignas(64) Transform : public Component {
public:
    Transform() { isTransform_ = true; }
    ~Transform() override;
    // One watcher at a time, told under its own key; none stops the watch.
    void SetWatcher(PoseWatcher* watcher, int32_t key);
    PoseWatcher* watcher() const { return watcher_; }
    int32_t watchKey() const { return watchKey_; }
    Transform* parent() const { return parent_; }
    // Keeps the world pose unless worldPositionStays is false (then the local pose is kept).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    // For an object switched off itself, which stays off wherever it goes (so no hook runs), kept in its scene with
    // its local pose: from under its parent to the end of the scene's roots, or from the roots to the end of
    // `holder`'s children. Each does what SetParent(none or holder, false) does, touching only the lists: what a
    // pool does as it hands an instance out and takes it back. Anything else goes through SetParent.
    void MoveOutToRoot();
    void MoveInUnder(Transform* holder);
    int childCount() const { return int(children_.size() - childGaps_); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const {
        if (childGaps_) CloseChildGaps();
        return children_;
    }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    Transform* root();
    // A descendant by a path of child names separated by "/".
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; MarkWorldStale(); }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) { localRotation_ = q; MarkWorldStale(); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; MarkWorldStale(); }
    // All three parts of the local pose at once.
    void SetLocalPose(Vector3 p, Quaternion q, Vector3 s) {
        localPosition_ = p;
        localRotation_ = q;
        localScale_ = s;
        MarkWorldStale();
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    // A root's world pose is its local one.
    void SetPosition(Vector3 world) {
        if (parent_) SetPositionUnderParent(world);
        else SetLocalPosition(world);
    }
    Quaternion rotation() const;
    void SetRotation(Quaternion world) {
        if (parent_) SetRotationUnderParent(world);
        else SetLocalRotation(world);
    }
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;
    // Both world parts at once: what SetPosition(p) then SetRotation(q) leave, marking the subtree once.
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }
    void SetUp(Vector3 u) { SetRotation(Quaternion::FromToRotation(Vector3::up(), u)); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    // One level of each: a point in this object's own space placed in its parent's (the world, for a root), and
    // back. The chains above are these, level by level.
    Vector3 ToParentSpace(Vector3 local) const {
        return localRotation_ * Vector3::Scale(local, localScale_) + localPosition_;
    }
    Vector3 FromParentSpace(Vector3 above) const {
        auto inv = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
        const Vector3 p = Quaternion::Inverse(localRotation_) * (above - localPosition_);
        return Vector3{inv(p.x, localScale_.x), inv(p.y, localScale_.y), inv(p.z, localScale_.z)};
    }
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }

    void Translate(Vector3 delta, bool worldSpace = false);
    void Rotate(Vector3 eulerDeg, bool worldSpace = false);
    void Rotate(Vector3 axis, float deg, bool worldSpace = false);
    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());

    void Visit(FieldVisitor& v) override;

private:
    friend class GameObject;
    friend class Scene;
    friend class SceneManager;
    friend class Object;
    // Unlinks from the parent (or nothing) without touching poses, scenes or hooks.
    void SetParentRaw(Transform* parent);
    inline void Relink(Transform* parent);
    inline void MoveInUnderInline(Transform* holder);
    // SetParentRaw's halves: leaving the parent's list of children and joining the end of the new parent's, each of
    // which changes that parent's shape.
    void LeaveParentList();
    void JoinParentEnd(Transform* parent);
    void CloseUpShortList(size_t place) const;
    void GrowChildren(Transform* parent);
    Vector3 InverseTransformPointDeep(Vector3 world) const;  // for a chain of three or more
    void SetPositionUnderParent(Vector3 world);
    void SetRotationUnderParent(Quaternion world);
    void MoveTreeToScene(class Scene* scene);
    // Marks the world pose of this object and its subtree to be worked out again. With no watcher and a stale world
    // pose, its subtree is stale already: nothing to do.
    void MarkWorldStale() {
        if (watcher_ || worldValid_) MarkSubtreeStale();
    }
    void MarkSubtreeStale();
    enum WorldPart : uint8_t { kPosition = 1, kRotation = 2, kScale = 4 };
    void UpdateWorld(WorldPart part) const;
    void CloseChildGaps() const;
    static constexpr int kKidBits = 16;
    // Its place among its parent's children.
    void SetChildPlace(int place) const {
        listIndex_ = place;
        kidBit_ = uint8_t(place < kKidBits - 1 ? place : kKidBits - 1);
    }
    // The children from place `from` on are renumbered in place order: their bits are worked out again.
    void RenumberChildren(size_t from) const;

    // The layout follows the reads: a transform starts on a cache line (the component's own fields fill most of
    // it); the next line holds all a root's pose reads and writes and a change's marks need, the one after it the
    // children and the world pose kept.
    // The place in the parent's children or among the scene's roots.
    mutable int listIndex_ = -1;
    mutable uint32_t childGaps_ = 0;
    Transform* parent_ = nullptr;
    PoseWatcher* watcher_ = nullptr;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    int32_t watchKey_ = -1;
    mutable uint8_t worldValid_ = 0;  // the WorldPart bits that are up to date
    // Its bit in the parent's validKids_: its place among the children, the last bit for every place from it on.
    mutable uint8_t kidBit_ = 0;
    // A bit per child place (see kidBit_), set whenever the child there may have a world pose up to date: a change
    // reads only the children it may have to mark. Places move only where the list is renumbered, which works it
    // out again.
    mutable uint16_t validKids_ = 0;
    // In order, with none where a child left (childGaps_ of them) until the order is next read.
    mutable std::vector<Transform*> children_;
    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
    mutable Vector3 worldScale_ = Vector3::one();
};

// Read every step by every unit, so defined here: a root's pose is its local one, a child's is worked out when
// stale.
inline Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    if (!(worldValid_ & kScale)) UpdateWorld(kScale);
    return worldScale_;
}
inline Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    if (!(worldValid_ & kRotation)) UpdateWorld(kRotation);
    return worldRotation_;
}
inline Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    if (!(worldValid_ & kPosition)) UpdateWorld(kPosition);
    return worldPosition_;
}

void Scene::AppendRoot(GameObject* go) {
    go->transform()->listIndex_ = int(roots_.size());
    if (roots_.size() < roots_.capacity()) [[likely]] roots_.push_back(go);
    else GrowRoots(go);
}
void Scene::LeaveRoots(GameObject* go) {
    Transform* t = go->transform();
    const int i = t->listIndex_;
    if (i < 0 || size_t(i) >= roots_.size() || roots_[size_t(i)] != go) return;
    roots_[size_t(i)] = nullptr;
    t->listIndex_ = -1;
    if (detail::GapsDue(++rootGaps_, roots_.size())) [[unlikely]] CloseRootGaps();
}
// Read through the parent chain, so defined once transforms are.
bool GameObject::activeInHierarchy() const {
    if (!activeSelf_) return false;
    for (const Transform* t = transform_->parent(); t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

}  // namespace engine
