#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"

namespace engine {

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: colliders may leave the world during static destruction.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

PhysicsWorld::PhysicsWorld() : buckets_(kBuckets) {}

void PhysicsWorld::Add(Collider* c) {
    int32_t id;
    if (!free_.empty()) {
        id = free_.back();
        free_.pop_back();
    } else {
        id = int32_t(proxies_.size());
        proxies_.emplace_back();
    }
    Proxy& p = proxies_[size_t(id)];
    p = Proxy{};
    p.collider = c;
    p.seq = nextSeq_++;
    c->proxy_ = id;
    ++live_;
    Place(id);
}

void PhysicsWorld::Remove(Collider* c) {
    int32_t id = c->proxy_;
    if (id < 0) return;
    Unlist(id);
    proxies_[size_t(id)].collider = nullptr;
    free_.push_back(id);
    c->proxy_ = -1;
    --live_;
}

void PhysicsWorld::Refresh(Collider* c) {
    if (c->proxy_ >= 0) Place(c->proxy_);
}

void PhysicsWorld::Place(int32_t id) {
    Proxy& p = proxies_[size_t(id)];
    p.shape = p.collider->ComputeWorldShape();
    GameObject* go = p.collider->gameObject();
    p.layerBit = go ? LayerMask::Layer(go->layer()).bits() : 0;
}

void PhysicsWorld::Unlist(int32_t) {}
void PhysicsWorld::List(int32_t) {}

void PhysicsWorld::SyncIfDue() {
    Stamp now{Time::frameCount(), Time::fixedTime(), Time::inFixedTimeStep()};
    if (now == synced_) return;
    synced_ = now;
    SyncAll();
}

void PhysicsWorld::SyncAll() {
    for (size_t i = 0; i < proxies_.size(); ++i)
        if (proxies_[i].collider) Place(int32_t(i));
}

void PhysicsWorld::SetCellSize(float size) {
    if (size > 0 && std::isfinite(size)) cellSize_ = size;
}

bool PhysicsWorld::Cast(Vector3 o, Vector3 d, float r, float maxDistance, LayerMask mask, RaycastHit& hit) {
    SyncIfDue();
    CastState st{o, d, r, mask.bits(), maxDistance, 0, false, &hit};
    for (size_t i = 0; i < proxies_.size(); ++i)
        if (proxies_[i].collider) ConsiderCast(int32_t(i), st);
    return st.found;
}

void PhysicsWorld::ConsiderCast(int32_t id, CastState& st) {
    const Proxy& p = proxies_[size_t(id)];
    if (!(p.layerBit & st.mask)) return;
    ShapeHit s;
    if (!p.shape.Cast(st.origin, st.direction, st.radius, st.best, s)) return;
    // Of equal distances, the collider that entered the world first.
    if (st.found && (s.distance > st.best || (s.distance == st.best && p.seq > st.bestSeq))) return;
    st.best = s.distance;
    st.bestSeq = p.seq;
    st.found = true;
    *st.hit = {p.collider, s.point, s.normal, s.distance};
}

int PhysicsWorld::Overlap(Vector3 c, float r, LayerMask mask, std::span<Collider*> out) {
    SyncIfDue();
    scratch_.clear();
    for (size_t i = 0; i < proxies_.size(); ++i) {
        const Proxy& p = proxies_[i];
        if (p.collider && (p.layerBit & mask.bits()) && p.shape.OverlapsSphere(c, r)) scratch_.push_back(int32_t(i));
    }
    std::sort(scratch_.begin(), scratch_.end(),
              [this](int32_t a, int32_t b) { return proxies_[size_t(a)].seq < proxies_[size_t(b)].seq; });
    size_t n = std::min(scratch_.size(), out.size());
    for (size_t i = 0; i < n; ++i) out[i] = proxies_[size_t(scratch_[i])].collider;
    return int(n);
}

bool PhysicsWorld::AnyOverlap(Vector3 c, float r, LayerMask mask) {
    SyncIfDue();
    for (const Proxy& p : proxies_)
        if (p.collider && (p.layerBit & mask.bits()) && p.shape.OverlapsSphere(c, r)) return true;
    return false;
}

}  // namespace engine
