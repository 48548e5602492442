#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/GameObject.h"
#include "engine/core/ListGaps.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/GridCells.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"

namespace engine {

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: colliders may leave the world during static destruction.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

PhysicsWorld::PhysicsWorld() : buckets_(kBuckets) {
    static_assert(offsetof(Proxy, kind) == 64 && offsetof(Proxy, rootOffset) + sizeof(Vector3) <= 128 &&
                      sizeof(Vector3) == 3 * sizeof(float),
                  "a sync reads the first line of a slot, a move and a sphere's query the second");
    for (auto& b : buckets_) b.reserve(16);
}

WorldShape PhysicsWorld::Proxy::Shape() const {
    WorldShape w;
    w.kind = kind;
    w.center = center;
    w.radius = radius;
    // A sphere's extents and turn are a new shape's, as WorldShape::Sphere leaves them.
    if (kind == WorldShape::Kind::Box) {
        w.halfExtents = halfExtents;
        w.rotation = rotation;
    }
    return w;
}

void PhysicsWorld::Proxy::SetShape(const WorldShape& w, Vector3 worldReach) {
    kind = w.kind;
    center = w.center;
    radius = w.radius;
    halfExtents = w.halfExtents;
    rotation = w.rotation;
    reach = worldReach;
}

void PhysicsWorld::Add(Collider* c) {
    int32_t id;
    if (!free_.empty()) {
        id = free_.back();
        free_.pop_back();
    } else {
        id = int32_t(proxies_.size());
        proxies_.emplace_back();
        tags_.emplace_back();
    }
    Proxy& p = proxies_[size_t(id)];
    std::vector<int32_t> places = std::move(p.places);  // a reused slot keeps its storage
    p = Proxy{};
    p.places = std::move(places);
    p.collider = c;
    p.transform = c->transform();
    p.object = c->gameObject();
    p.seq = nextSeq_++;
    tags_[size_t(id)].rank = uint32_t(entered_.size());
    entered_.push_back(c);
    if (hitWords_.size() * 64 < entered_.size()) hitWords_.push_back(0);
    c->proxy_ = id;
    ++live_;
    Place(id);
    // Many arrivals with no query between them: the next query takes every pose again instead.
    if (recent_.size() >= kMaxRecent) {
        recent_.clear();
        synced_ = Stamp{};
    } else {
        recent_.push_back({id, p.seq});
    }
}

void PhysicsWorld::Remove(Collider* c) {
    int32_t id = c->proxy_;
    if (id < 0) return;
    Unlist(id);
    proxies_[size_t(id)].collider = nullptr;
    proxies_[size_t(id)].transform = nullptr;
    free_.push_back(id);
    c->proxy_ = -1;
    --live_;
    entered_[tags_[size_t(id)].rank] = nullptr;
    if (detail::GapsDue(++enteredGaps_, entered_.size())) CloseEnteredGaps();
}

void PhysicsWorld::CloseEnteredGaps() {
    detail::CloseGaps(entered_, static_cast<Collider*>(nullptr),
                      [this](Collider* c, size_t place) { tags_[size_t(c->proxy_)].rank = uint32_t(place); });
    enteredGaps_ = 0;
}

void PhysicsWorld::Refresh(Collider* c) {
    if (c->proxy_ >= 0) Place(c->proxy_);
}

// Bounds::Encapsulate's minima and maxima, the listed bounds' first, lane by lane: (b < a) ? b : a is MINPS(b, a)
// and (a < b) ? b : a is MAXPS(b, a), to the bit, zeros' signs and numbers that are none included.
inline void PhysicsWorld::WidenListed(const Proxy& p) {
#if defined(__SSE2__)
    const __m128 c = _mm_loadu_ps(&p.center.x), e = _mm_loadu_ps(&p.reach.x);  // their fourth lanes are not used
    __m128 lo = _mm_sub_ps(c, e), hi = _mm_add_ps(c, e);
    if (anyListed_) {
        lo = _mm_min_ps(lo, _mm_load_ps(listedMin_));
        hi = _mm_max_ps(hi, _mm_load_ps(listedMax_));
    }
    _mm_store_ps(listedMin_, lo);
    _mm_store_ps(listedMax_, hi);
#else
    const Bounds b = p.bounds();
    Bounds listed = anyListed_ ? ListedBounds() : b;
    if (anyListed_) listed.Encapsulate(b);
    for (int i = 0; i < 3; ++i) listedMin_[i] = listed.min[i], listedMax_[i] = listed.max[i];
#endif
    anyListed_ = true;
}

Bounds PhysicsWorld::ListedBounds() const {
    return {{listedMin_[0], listedMin_[1], listedMin_[2]}, {listedMax_[0], listedMax_[1], listedMax_[2]}};
}

// InCell for each side of the slot's world box, against the cell it is listed in on that side: the four quotients
// at once, each as the single test works it out.
inline bool PhysicsWorld::StaysInCells(const Proxy& p) const {
#if defined(__SSE2__)
    const __m128 c = _mm_loadu_ps(&p.center.x), e = _mm_loadu_ps(&p.reach.x);
    const __m128 lo = _mm_sub_ps(c, e), hi = _mm_add_ps(c, e);
    const __m128 sides = _mm_shuffle_ps(lo, hi, _MM_SHUFFLE(2, 0, 2, 0));  // min x, min z, max x, max z
    const __m128 from = _mm_loadu_ps(&p.cellFromX0);                    // in the same order
    const __m128 q = _mm_div_ps(sides, _mm_set1_ps(cellSize_));
    const __m128 in = _mm_and_ps(_mm_cmple_ps(from, q), _mm_cmplt_ps(q, _mm_add_ps(from, _mm_set1_ps(1.0f))));
    return _mm_movemask_ps(in) == 0xF;
#else
    const Bounds b = p.bounds();
    return InCell(b.min.x, p.cellFromX0) && InCell(b.max.x, p.cellFromX1) && InCell(b.min.z, p.cellFromZ0) &&
           InCell(b.max.z, p.cellFromZ1);
#endif
}

// Most moves stay in the cells the slot is listed in; the rest list it anew out of line.
inline void PhysicsWorld::Relist(int32_t id) {
    Proxy& p = proxies_[size_t(id)];
    if (p.listed && !p.large && p.layerBit == p.listedLayerBit && StaysInCells(p)) [[likely]] {
        WidenListed(p);
        return;
    }
    ListAnew(id);
}

void PhysicsWorld::Place(int32_t id) {
    Proxy& p = proxies_[size_t(id)];
    p.local = p.collider->localShape();
    p.centredOnObject = p.local.center == Vector3::zero();
    Pose(id);
}

void PhysicsWorld::Follow(int32_t id, bool layersAsRead) {
    Proxy& p = proxies_[size_t(id)];
    const Transform* t = p.transform;
    if (p.placedAtRoot && !t->parent() && SameBits(t->localRotation(), p.placedLocalRotation) &&
        SameBits(t->localScale(), p.placedLocalScale) &&
        (layersAsRead || (p.object ? p.object->layer() : 0) == p.placedLayer)) {
        if (!SameBits(t->localPosition(), p.placedLocalPosition)) {
            Move(id);
        } else if (!p.large) {
            WidenListed(p);
        }
        return;
    }
    Pose(id);
}

void PhysicsWorld::Pose(int32_t id) {
    Proxy& p = proxies_[size_t(id)];
    Transform* t = p.transform;
    p.placedAtRoot = !t->parent();
    if (p.placedAtRoot) {
        Vector3 reach;
        const WorldShape w = p.local.AtRoot(*t, p.rootOffset, reach);
        p.SetShape(w, reach);
    } else {
        // The reach the shape's own world box was worked out with.
        const WorldShape w = p.local.At(*t);
        p.SetShape(w, w.kind == WorldShape::Kind::Box ? WorldShape::BoxReach(w.halfExtents, w.rotation)
                                                      : Vector3{w.radius, w.radius, w.radius});
    }
    p.placedLayer = p.object ? p.object->layer() : 0;
    p.layerBit = LayerMask::Layer(p.placedLayer).bits();
    p.placedLocalPosition = t->localPosition();
    p.placedParent = t->parent();
    p.placedLocalRotation = t->localRotation();
    p.placedLocalScale = t->localScale();
    Relist(id);
}

// The same sums as AtRoot's with the turn and scale of the last pose.
[[gnu::always_inline]] inline void PhysicsWorld::Move(int32_t id) {
    Proxy& p = proxies_[size_t(id)];
    const Vector3 pos = p.transform->localPosition();
    p.center = p.centredOnObject ? pos : p.rootOffset + pos;
    p.placedLocalPosition = pos;
    Relist(id);
}

[[gnu::noinline]] void PhysicsWorld::ListAnew(int32_t id) {
    Proxy& p = proxies_[size_t(id)];
    const Bounds b = p.bounds();
    bool finite = std::isfinite(b.min.x) && std::isfinite(b.max.x) && std::isfinite(b.min.z) && std::isfinite(b.max.z);
    int32_t cx0 = finite ? Cell(b.min.x) : 0, cx1 = finite ? Cell(b.max.x) : -1;
    int32_t cz0 = finite ? Cell(b.min.z) : 0, cz1 = finite ? Cell(b.max.z) : -1;
    bool large = !finite || int64_t(cx1 - cx0 + 1) * int64_t(cz1 - cz0 + 1) > kMaxCells;
    if (large != p.large || p.layerBit != p.listedLayerBit ||
        (!large && (cx0 != p.cx0 || cx1 != p.cx1 || cz0 != p.cz0 || cz1 != p.cz1))) {
        Unlist(id);
        p.large = large;
        p.cx0 = cx0, p.cx1 = cx1, p.cz0 = cz0, p.cz1 = cz1;
        List(id);
    }
    if (!p.large) WidenListed(p);
}

void PhysicsWorld::List(int32_t id) {
    Proxy& p = proxies_[size_t(id)];
    p.listed = true;
    p.listedLayerBit = p.layerBit;
    if (p.large) {
        large_.push_back(id);
        return;
    }
    p.cellFromX0 = detail::GridCellSpanOf(p.cx0).lo, p.cellFromX1 = detail::GridCellSpanOf(p.cx1).lo;
    p.cellFromZ0 = detail::GridCellSpanOf(p.cz0).lo, p.cellFromZ1 = detail::GridCellSpanOf(p.cz1).lo;
    p.places.clear();
    int32_t cell = 0;
    for (int32_t cx = p.cx0; cx <= p.cx1; ++cx)
        for (int32_t cz = p.cz0; cz <= p.cz1; ++cz) {
            auto& bucket = buckets_[size_t(Bucket(cx, cz))];
            p.places.push_back(int32_t(bucket.size()));
            bucket.push_back({id, p.layerBit, cell++});
        }
}

namespace {
template <class T, class Same>
void RemoveOne(std::vector<T>& list, Same same) {
    auto it = std::find_if(list.begin(), list.end(), same);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}
}  // namespace

void PhysicsWorld::Unlist(int32_t id) {
    Proxy& p = proxies_[size_t(id)];
    if (!p.listed) return;
    p.listed = false;
    if (p.large) {
        RemoveOne(large_, [id](int32_t e) { return e == id; });
        return;
    }
    // Each entry leaves from its known place; the bucket's last entry takes it.
    int32_t cell = 0;
    for (int32_t cx = p.cx0; cx <= p.cx1; ++cx)
        for (int32_t cz = p.cz0; cz <= p.cz1; ++cz) {
            auto& bucket = buckets_[size_t(Bucket(cx, cz))];
            const int32_t at = p.places[size_t(cell++)];
            const Entry last = bucket.back();
            bucket[size_t(at)] = last;
            proxies_[size_t(last.id)].places[size_t(last.cell)] = at;
            bucket.pop_back();
        }
}

int PhysicsWorld::Bucket(int32_t cx, int32_t cz) const { return detail::GridBucket(cx, cz, kBuckets); }

int32_t PhysicsWorld::Cell(float v) const { return detail::GridCell(v, cellSize_); }

bool PhysicsWorld::InCell(float v, float from) const { return detail::InGridCellFrom(v, cellSize_, from); }

uint32_t PhysicsWorld::NextMark() {
    if (++mark_ == 0) {
        for (SlotTag& t : tags_) t.mark = 0;
        mark_ = 1;
    }
    return mark_;
}

template <class Fn>
void PhysicsWorld::ForCells(int32_t cx0, int32_t cz0, int32_t cx1, int32_t cz1, uint32_t mask, uint32_t mark,
                            Fn&& visit) {
    for (int32_t cx = cx0; cx <= cx1; ++cx)
        for (int32_t cz = cz0; cz <= cz1; ++cz)
            for (const Entry& e : buckets_[size_t(Bucket(cx, cz))]) {
                if (!(e.layerBit & mask)) continue;
                uint32_t& seen = tags_[size_t(e.id)].mark;
                if (seen == mark) continue;
                seen = mark;
                visit(e.id);
            }
}

void PhysicsWorld::SyncIfDue() {
    Stamp now{Time::frameCount(), Time::fixedTime(), Time::inFixedTimeStep()};
    if (now != synced_) {
        synced_ = now;
        SyncAll();
        return;
    }
    for (const Recent& r : recent_) {
        Proxy& p = proxies_[size_t(r.id)];
        if (!p.collider || p.seq != r.seq) continue;
        Transform* t = p.transform;
        GameObject* go = p.object;
        if (t->localPosition() != p.placedLocalPosition || t->parent() != p.placedParent ||
            (go && go->layer() != p.placedLayer))
            Pose(r.id);
    }
}

void PhysicsWorld::SyncAll() {
    recent_.clear();
    anyListed_ = false;
    // Every proxy's layer was read when it entered or at the last full sync: with no layer changed since, each
    // is as read, and its object is not asked again.
    const bool layersAsRead = detail::layerChanges == layersSynced_;
    for (size_t i = 0; i < proxies_.size(); ++i)
        if (proxies_[i].transform) Follow(int32_t(i), layersAsRead);
    layersSynced_ = detail::layerChanges;
}

void PhysicsWorld::SetCellSize(float size) {
    if (!(size > 0) || !std::isfinite(size) || size == cellSize_) return;
    for (size_t i = 0; i < proxies_.size(); ++i)
        if (proxies_[i].collider) Unlist(int32_t(i));
    cellSize_ = size;
    for (size_t i = 0; i < proxies_.size(); ++i) {
        Proxy& p = proxies_[i];
        if (!p.collider) continue;
        p.large = false;
        p.cx1 = p.cx0 - 1;  // forces a fresh listing
        Place(int32_t(i));
    }
}

bool PhysicsWorld::Cast(Vector3 o, Vector3 d, float r, float maxDistance, LayerMask mask, RaycastHit& hit) {
    SyncIfDue();
    CastState st{o, d, r, mask.bits(), maxDistance, 0, false, &hit};
    uint32_t mark = NextMark();
    for (int32_t id : large_)
        if (proxies_[size_t(id)].layerBit & st.mask) ConsiderCast(id, st);
    if (!anyListed_) return st.found;

    // A short sweep: every cell under it.
    if (maxDistance < Physics::Infinity) {
        Vector3 end = o + d * maxDistance;
        int32_t x0 = Cell(std::min(o.x, end.x) - r), x1 = Cell(std::max(o.x, end.x) + r);
        int32_t z0 = Cell(std::min(o.z, end.z) - r), z1 = Cell(std::max(o.z, end.z) + r);
        if (int64_t(x1 - x0 + 1) * int64_t(z1 - z0 + 1) <= kShortCastCells) {
            ForCells(x0, z0, x1, z1, st.mask, mark, [&](int32_t id) { ConsiderCast(id, st); });
            return st.found;
        }
    }

    // Only the stretch of the ray within reach of a listed collider can hit one.
    Vector3 grow{r, r, r};
    const Bounds listed = ListedBounds();
    Vector3 mid = (listed.min + listed.max) * 0.5f;
    WorldShape reach = WorldShape::Box(mid, (listed.max - listed.min) * 0.5f + grow, Quaternion::identity());
    ShapeHit entry;
    if (!reach.Cast(o, d, 0, st.best, entry)) return st.found;
    float tEnter = entry.distance;
    float tExit = st.best;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) continue;
        float lo = (reach.bounds.min[i] - o[i]) / d[i], hi = (reach.bounds.max[i] - o[i]) / d[i];
        tExit = std::min(tExit, std::max(lo, hi));
    }

    // Walk the cells the ray's ground track crosses, in order; a sphere of radius r also reaches k cells aside.
    // A hit at distance t lies in one of the cells reached from where the ray is at t, so the walk ends once the
    // next cell starts beyond the nearest hit.
    const float s = cellSize_;
    const float kf = std::ceil(r / s);
    // A sphere wider than the whole table of cells: every collider is as near as any other.
    if ((2 * kf + 1) * (2 * kf + 1) > float(kBuckets)) {
        for (size_t id = 0; id < proxies_.size(); ++id)
            if (proxies_[id].collider && proxies_[id].listed && !proxies_[id].large && (proxies_[id].layerBit & st.mask))
                ConsiderCast(int32_t(id), st);
        return st.found;
    }
    const int32_t k = int32_t(kf);
    Vector3 start = o + d * tEnter;
    int32_t cx = Cell(start.x), cz = Cell(start.z);
    const float inf = Physics::Infinity;
    int32_t stepX = d.x > 0 ? 1 : -1, stepZ = d.z > 0 ? 1 : -1;
    float tMaxX = d.x != 0 ? (float(cx + (d.x > 0 ? 1 : 0)) * s - o.x) / d.x : inf;
    float tMaxZ = d.z != 0 ? (float(cz + (d.z > 0 ? 1 : 0)) * s - o.z) / d.z : inf;
    float tDeltaX = d.x != 0 ? s / std::fabs(d.x) : inf, tDeltaZ = d.z != 0 ? s / std::fabs(d.z) : inf;
    for (;;) {
        ForCells(cx - k, cz - k, cx + k, cz + k, st.mask, mark, [&](int32_t id) { ConsiderCast(id, st); });
        float tNext = std::min(tMaxX, tMaxZ);
        if (!(tNext <= tExit) || (st.found && tNext > st.best)) break;
        if (tMaxX < tMaxZ) {
            cx += stepX;
            tMaxX += tDeltaX;
        } else {
            cz += stepZ;
            tMaxZ += tDeltaZ;
        }
    }
    return st.found;
}

// For a slot on the cast's layers: a cell's entries carry their slots' layers, the other callers test them.
void PhysicsWorld::ConsiderCast(int32_t id, CastState& st) {
    const Proxy& p = proxies_[size_t(id)];
    ShapeHit s;
    const bool hits = p.kind == WorldShape::Kind::Sphere
                          ? WorldShape::CastAtSphere(p.center, p.radius, st.origin, st.direction, st.radius, st.best, s)
                          : p.Shape().Cast(st.origin, st.direction, st.radius, st.best, s);
    if (!hits) return;
    // Of equal distances, the collider that entered the world first.
    if (st.found && (s.distance > st.best || (s.distance == st.best && p.seq > st.bestSeq))) return;
    st.best = s.distance;
    st.bestSeq = p.seq;
    st.found = true;
    *st.hit = {p.collider, s.point, s.normal, s.distance};
}

template <class Fn>
void PhysicsWorld::ForOverlapCandidates(Vector3 c, float r, uint32_t mask, Fn&& visit) {
    auto touches = [&](int32_t id) {
        const Proxy& p = proxies_[size_t(id)];
        if (p.kind == WorldShape::Kind::Sphere) return WorldShape::SpheresTouch(p.center, p.radius, c, r);
        return WorldShape::BoxTouchesSphere(p.center, p.halfExtents, p.rotation, c, r);
    };
    auto test = [&](int32_t id) { return (proxies_[size_t(id)].layerBit & mask) && touches(id); };
    for (int32_t id : large_)
        if (test(id) && !visit(id)) return;
    if (!anyListed_) return;
    int32_t x0 = Cell(c.x - r), x1 = Cell(c.x + r), z0 = Cell(c.z - r), z1 = Cell(c.z + r);
    if (int64_t(x1 - x0 + 1) * int64_t(z1 - z0 + 1) > kBuckets) {
        // Wider than the whole table of cells: try every listed collider once.
        for (size_t id = 0; id < proxies_.size(); ++id) {
            const Proxy& p = proxies_[id];
            if (p.collider && p.listed && !p.large && test(int32_t(id)) && !visit(int32_t(id))) return;
        }
        return;
    }
    uint32_t mark = NextMark();
    bool more = true;
    // A cell's entry carries its slot's layer as listed, which a slot's layer always is once it is placed: the
    // slot's own is not read again.
    ForCells(x0, z0, x1, z1, mask, mark, [&](int32_t id) {
        if (more && touches(id)) more = visit(id);
    });
}

int PhysicsWorld::Overlap(Vector3 c, float r, LayerMask mask, std::span<Collider*> out) {
    SyncIfDue();
    // Each hit sets the bit of its place in the entry order; the bits read in turn give the hits in that order.
    uint64_t* const words = hitWords_.data();
    size_t lo = hitWords_.size(), hi = 0;
    ForOverlapCandidates(c, r, mask.bits(), [&](int32_t id) {
        const uint32_t rank = tags_[size_t(id)].rank;
        const size_t w = rank >> 6;
        words[w] |= uint64_t(1) << (rank & 63);
        lo = std::min(lo, w);
        hi = std::max(hi, w);
        return true;
    });
    size_t n = 0;
    for (size_t w = lo; w <= hi && w < hitWords_.size(); ++w) {
        uint64_t bits = words[w];
        words[w] = 0;
        for (; bits && n < out.size(); bits &= bits - 1) out[n++] = entered_[w * 64 + size_t(__builtin_ctzll(bits))];
    }
    return int(n);
}

bool PhysicsWorld::AnyOverlap(Vector3 c, float r, LayerMask mask) {
    SyncIfDue();
    bool any = false;
    ForOverlapCandidates(c, r, mask.bits(), [&any](int32_t) {
        any = true;
        return false;
    });
    return any;
}

}  // namespace engine
