#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < int(children_.size()) ? children_[size_t(index)] : nullptr;
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : std::vector<Transform*>();
    if (parent_) {
        auto it = std::find(list.begin(), list.end(), this);
        return int(it - list.begin());
    }
    const auto& roots = gameObject()->scene()->GetRootGameObjects();
    auto it = std::find(roots.begin(), roots.end(), gameObject());
    return int(it - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_) {
        auto& list = parent_->children_;
        list.erase(std::find(list.begin(), list.end(), this));
        index = std::clamp(index, 0, int(list.size()));
        list.insert(list.begin() + index, this);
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
            if (c->gameObject()->name() == part) { next = c; break; }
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

void Transform::SetParentRaw(Transform* parent) {
    if (parent_) {
        auto& list = parent_->children_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
}

void Transform::MoveTreeToScene(Scene* scene) {
    std::vector<GameObject*> tree;
    gameObject()->CollectTree(tree, true);
    for (GameObject* go : tree) {
        if (go->scene_ == scene) continue;
        auto owned = go->scene_->Release(go);
        go->scene_ = scene;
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
    bool was = go->activeInHierarchy();
    Vector3 wp = position(), ws = lossyScale();
    Quaternion wr = rotation();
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
        localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
    }
    bool now = go->activeInHierarchy();
    if (go->HooksLive() && was != now) {
        if (now) go->Activate();
        else go->Deactivate();
    }
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(s, t->localScale_);
    return s;
}

Quaternion Transform::rotation() const {
    Quaternion q = localRotation_;
    for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
    return q;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = local;
    for (const Transform* t = this; t; t = t->parent_)
        p = t->localRotation_ * Vector3::Scale(p, t->localScale_) + t->localPosition_;
    return p;
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = Quaternion::Inverse(localRotation_) * (p - localPosition_);
    auto inv = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
    return {inv(p.x, localScale_.x), inv(p.y, localScale_.y), inv(p.z, localScale_.z)};
}

void Transform::SetPosition(Vector3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(Quaternion world) {
    localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * world).normalized() : world;
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(Vector3 eulerDeg, bool worldSpace) {
    Quaternion r = Quaternion::Euler(eulerDeg);
    if (worldSpace) SetRotation((r * rotation()).normalized());
    else localRotation_ = (localRotation_ * r).normalized();
}

void Transform::Rotate(Vector3 axis, float deg, bool worldSpace) {
    Quaternion r = Quaternion::AngleAxis(deg, axis);
    if (worldSpace) SetRotation((r * rotation()).normalized());
    else localRotation_ = (localRotation_ * r).normalized();
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    Vector3 d = worldPoint - position();
    if (d.sqrMagnitude() > 0) SetRotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::Visit(FieldVisitor& v) {
    v.Field("localPosition", localPosition_);
    v.Field("localRotation", localRotation_);
    v.Field("localScale", localScale_);
}

}  // namespace engine
