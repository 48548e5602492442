#pragma once
// The query world behind Physics: one slot per collider in it, with the shape, layer and cells it had at the last
// sync, and a broad phase of square cells on the ground plane (x, z) hashed into a fixed table of buckets.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/GridCells.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Shape.h"

namespace engine {

class Collider;
class GameObject;
class Transform;

class PhysicsWorld {
public:
    static PhysicsWorld& Get();

    void Add(Collider* c);
    void Remove(Collider* c);
    void Refresh(Collider* c);  // the collider's shape changed
    // Takes every pose again when a step or a frame's updates began since the last sync; colliders that entered
    // the world since then are placed again whenever their local position, parent or layer changed (an object
    // taken from a pool is often moved, parented or put on its layer just after it is enabled).
    void SyncIfDue();
    void SyncAll();

    bool Cast(Vector3 origin, Vector3 direction, float radius, float maxDistance, LayerMask mask, RaycastHit& hit);
    int Overlap(Vector3 center, float radius, LayerMask mask, std::span<Collider*> out);
    bool AnyOverlap(Vector3 center, float radius, LayerMask mask);

    void SetCellSize(float size);
    float cellSize() const { return cellSize_; }
    int count() const { return live_; }

private:
    // What a step's sync reads of every collider comes first, on one cache line: its pose as last read. On the
    // next, what a move reads and writes and a query tests of a sphere: its world centre and radius, the reach of
    // its world box around the centre, the cells it is listed in and its centre's offset. Its collider, entry
    // order, a box's extents and turn and the rest after.
    struct alignas(64) Proxy {
        // The collider's transform, kept at hand so that a sync reads no collider; none while the slot is free.
        Transform* transform = nullptr;
        // On a root object the world pose is the local one: a sync keeps the shape of a root collider whose local
        // rotation and scale (and position and layer) are bit for bit what the shape was worked out from.
        bool placedAtRoot = false;
        bool large = false;      // too many cells: listed apart and tried by every query
        bool listed = false;
        bool centredOnObject = false;  // its local shape's centre is its object's origin (`local.center` is zero)
        uint32_t layerBit = 0;
        uint32_t listedLayerBit = 0;  // the layer it is listed with
        // What its pose was read from at the last sync (for colliders that entered since, with its parent below).
        Vector3 placedLocalPosition;
        Quaternion placedLocalRotation;
        Vector3 placedLocalScale;
        int32_t placedLayer = 0;
        // Its world shape in parts (see Shape()); its world box is its centre give or take `reach`, which a move
        // alone keeps.
        WorldShape::Kind kind = WorldShape::Kind::Sphere;
        Vector3 center;
        float radius = 0;  // sphere
        Vector3 reach;
        // The four cells it is listed in, as the low ends of their spans of quotients (see detail::InGridCellFrom),
        // for the test a move makes of whether it stays in them.
        float cellFromX0 = 0, cellFromZ0 = 0, cellFromX1 = 0, cellFromZ1 = 0;
        // On a root object, the centre's offset from the object's position (see LocalShape::AtRoot).
        Vector3 rootOffset;
        Collider* collider = nullptr;
        uint64_t seq = 0;        // order of entry into the world
        Vector3 halfExtents;     // box
        Quaternion rotation;     // box
        // Its shape in its object's space, taken again whenever the collider's shape fields change (Refresh).
        LocalShape local;
        GameObject* object = nullptr;
        int32_t cx0 = 0, cz0 = 0, cx1 = -1, cz1 = -1;  // the cells it is listed in (none when cx1 < cx0)
        std::vector<int32_t> places;  // per cell it is listed in (in listing order): its entry's index in the bucket
        const void* placedParent = nullptr;

        Bounds bounds() const { return {center - reach, center + reach}; }
        // The world shape where it was placed, for the tests: the one its parts were taken from, to the bit, but for
        // its world box, which no test reads (see bounds()).
        WorldShape Shape() const;
        void SetShape(const WorldShape& w, Vector3 worldReach);
    };
    struct Stamp {
        int64_t frame = -1;
        double fixedTime = -1;
        bool inFixed = false;
        bool operator==(const Stamp&) const = default;
    };
    static constexpr int kBuckets = 4096;  // a power of two
    static constexpr int kMaxCells = 64;   // more cells than this and a collider is listed apart
    static constexpr int kShortCastCells = 16;
    static constexpr size_t kMaxRecent = 256;  // a cast whose whole sweep spans no more cells tries them all

    PhysicsWorld();
    void Place(int32_t id);                // reads the collider's shape and pose and lists it in its cells
    // The same with the shape kept: a pose that has not changed is kept, a root that only moved is moved.
    // `layersAsRead`: no object's layer changed since every proxy's layer was last read.
    void Follow(int32_t id, bool layersAsRead);
    void Pose(int32_t id);
    void Move(int32_t id);                 // a root collider whose position alone changed
    void Relist(int32_t id);               // lists the slot in the cells of its shape's bounds
    void ListAnew(int32_t id);             // Relist for a slot that leaves its cells, or is listed in none
    // Whether a slot listed in cells lies in the same cells with its world box now.
    bool StaysInCells(const Proxy& p) const;
    void Unlist(int32_t id);
    void List(int32_t id);
    int Bucket(int32_t cx, int32_t cz) const;
    int32_t Cell(float v) const;
    // True only when Cell(v) is the cell whose span starts at `from` (see detail::InGridCell).
    bool InCell(float v, float from) const;
    void WidenListed(const Proxy& p);       // the listed bounds grow around the slot's world box
    Bounds ListedBounds() const;
    uint32_t NextMark();
    // Calls visit(id) for each slot on the mask listed in the cells [cx0, cx1] x [cz0, cz1], once per mark.
    template <class Fn>
    void ForCells(int32_t cx0, int32_t cz0, int32_t cx1, int32_t cz1, uint32_t mask, uint32_t mark, Fn&& visit);
    struct CastState {
        Vector3 origin, direction;
        float radius = 0;
        uint32_t mask = 0;
        float best = 0;          // the nearest hit so far, or the longest distance
        uint64_t bestSeq = 0;
        bool found = false;
        RaycastHit* hit = nullptr;
    };
    void ConsiderCast(int32_t id, CastState& st);
    // Calls visit(id) for each collider touching the sphere on the mask until it returns false.
    template <class Fn> void ForOverlapCandidates(Vector3 center, float radius, uint32_t mask, Fn&& visit);

    // The entry order closes its gaps once they are many (see detail::GapsDue), renumbering the places after them.
    void CloseEnteredGaps();

    std::vector<Proxy> proxies_;
    // Per slot, kept apart as queries read them most: the last query that looked at it, and its collider's place in
    // the entry order.
    struct SlotTag {
        uint32_t mark = 0;
        uint32_t rank = 0;
    };
    std::vector<SlotTag> tags_;
    std::vector<int32_t> free_;
    // A bucket lists its slots with their layers, so that a query skips other layers without reading the slot.
    struct Entry {
        int32_t id;
        uint32_t layerBit;
        int32_t cell;  // which of its slot's cells (in listing order) this entry is
    };
    std::vector<std::vector<Entry>> buckets_;
    std::vector<int32_t> large_;
    // The colliders in the world in the order they entered it, none where one left (enteredGaps_ of them): the
    // order of a slot's entry (its seq) among the slots now in the world.
    std::vector<Collider*> entered_;
    size_t enteredGaps_ = 0;
    // A bit per place of the entry order, set for an overlap's hits and cleared as they are read out in order; all
    // clear between queries.
    std::vector<uint64_t> hitWords_;
    struct Recent {
        int32_t id;
        uint64_t seq;
    };
    std::vector<Recent> recent_;    // entered since the last sync
    // Around every collider listed in cells (grows until the next full sync): its minimum and maximum corners, the
    // fourth lanes unused.
    alignas(16) float listedMin_[4] = {};
    alignas(16) float listedMax_[4] = {};
    bool anyListed_ = false;
    float cellSize_ = 2.0f;
    uint64_t nextSeq_ = 0;
    uint32_t mark_ = 0;
    int live_ = 0;
    Stamp synced_;
    uint64_t layersSynced_ = ~uint64_t(0);  // detail::layerChanges when the last full sync ended
};

}  // namespace engine
