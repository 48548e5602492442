/*
 * Keeps the x and z of tracked transforms in arrays packed in joining order, and lists each one in
 * a bucket of a hashed grid of cells. Later changes are handled in stages: a pose change only
 * queues its id, Flush reads the queued positions, and PlaceAll relists the ids read since it last
 * ran. Flush therefore has to come before PlaceAll for the buckets to match the latest poses. An
 * entry's index is also its transform's watch key, which is how a notification finds its entry.
 */
#include "engine/physics/PointGrid.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/GridCells.h"

namespace engine {

// A size that is zero, negative, infinite or NaN falls back to 2; NaN fails the first comparison.
PointGrid::PointGrid(float cellSize)
    : buckets_(kBuckets), cellSize_(cellSize > 0 && std::isfinite(cellSize) ? cellSize : 2.0f) {}

PointGrid::~PointGrid() { Clear(); }

bool PointGrid::Track(Transform* t, void* user) {
    if (!t) return false;
    // Tracking a transform again only replaces its user pointer, so it keeps its id and its place
    // in the joining order.
    if (Tracks(t)) {
        Entry& e = entries_[size_t(t->watchKey())];
        e.user = user;
        points_.user[size_t(e.point)] = user;
        return true;
    }
    if (t->watcher()) {
        Log::Error("PointGrid: " + (t->gameObject() ? t->gameObject()->name() : std::string("a transform")) +
                   " is watched already; it is left out of the grid");
        return false;
    }
    int32_t id;
    if (!free_.empty()) {
        id = free_.back();
        free_.pop_back();
    } else {
        id = int32_t(entries_.size());
        entries_.emplace_back();
        moved_.push_back(0);
    }
    Entry& e = entries_[size_t(id)];
    e = Entry{};
    e.t = t;
    e.user = user;
    e.point = int32_t(points_.x.size());
    points_.x.push_back(0);
    points_.z.push_back(0);
    points_.user.push_back(user);
    points_.id.push_back(id);
    t->SetWatcher(this, id);
    ++live_;
    Read(id);
    return true;
}

void PointGrid::Untrack(Transform* t) {
    if (!Tracks(t)) return;
    int32_t id = t->watchKey();
    t->SetWatcher(nullptr, -1);
    Remove(id);
}

void PointGrid::Clear() {
    for (Entry& e : entries_)
        if (e.t) e.t->SetWatcher(nullptr, -1);
    entries_.clear();
    moved_.clear();
    free_.clear();
    dirty_.clear();
    unplaced_.clear();
    points_ = Points{};
    for (auto& b : buckets_) b.clear();
    far_.clear();
    live_ = 0;
}

void PointGrid::PoseChanged(int32_t key) {
    uint8_t& moved = moved_[size_t(key)];
    if (moved) return;
    moved = 1;
    dirty_.push_back(key);
}

// Unlike Untrack, this leaves the transform's watcher alone, as the transform is going away.
void PointGrid::WatchedTransformGone(int32_t key) { Remove(key); }

void PointGrid::Remove(int32_t id) {
    // Has to come before the entry is reset, which wipes the bucket and slot it needs.
    Unlist(id);
    // The points after it move up a place: the points stay in the order they joined.
    const size_t at = size_t(entries_[size_t(id)].point);
    const auto from = std::ptrdiff_t(at);
    points_.x.erase(points_.x.begin() + from);
    points_.z.erase(points_.z.begin() + from);
    points_.user.erase(points_.user.begin() + from);
    points_.id.erase(points_.id.begin() + from);
    // With point ids 4, 7, 2, removing 7 leaves 4, 2, and the point of entry 2 drops from 2 to 1.
    for (size_t i = at; i < points_.id.size(); ++i) entries_[size_t(points_.id[i])].point = int32_t(i);
    entries_[size_t(id)] = Entry{};
    moved_[size_t(id)] = 0;
    free_.push_back(id);
    --live_;
}

void PointGrid::Flush() {
    for (size_t i = 0; i < dirty_.size(); ++i) {
        int32_t id = dirty_[i];
        Entry& e = entries_[size_t(id)];
        if (!e.t || !moved_[size_t(id)]) continue;  // gone, or its slot taken by a newer point read already
        moved_[size_t(id)] = 0;
        Read(id);
    }
    dirty_.clear();
}

void PointGrid::PlaceAll() {
    for (size_t i = 0; i < unplaced_.size(); ++i) {
        int32_t id = unplaced_[i];
        Entry& e = entries_[size_t(id)];
        if (!e.t || !e.unplaced) continue;  // gone, or its slot taken by a newer point placed already
        e.unplaced = false;
        Place(id);
    }
    unplaced_.clear();
}

void PointGrid::Read(int32_t id) {
    Entry& e = entries_[size_t(id)];
    // Reading the world position also marks it up to date, so its next change is told again.
    const Vector3 p = e.t->position();
    points_.x[size_t(e.point)] = p.x;
    points_.z[size_t(e.point)] = p.z;
    // The flag keeps an id in the list once, however often it is read before PlaceAll.
    if (e.unplaced) return;
    e.unplaced = true;
    unplaced_.push_back(id);
}

void PointGrid::Place(int32_t id) {
    Entry& e = entries_[size_t(id)];
    const Vector3 p{points_.x[size_t(e.point)], 0, points_.z[size_t(e.point)]};
    int32_t bucket = kFar, cx = 0, cz = 0;
    if (std::isfinite(p.x) && std::isfinite(p.z)) {
        cx = Cell(p.x);
        cz = Cell(p.z);
        bucket = Bucket(cx, cz);
    }
    // A move within the same cell leaves the lists untouched.
    if (e.slot >= 0 && bucket == e.bucket && cx == e.cx && cz == e.cz) return;
    Unlist(id);
    e.bucket = bucket;
    e.cx = cx;
    e.cz = cz;
    auto& list = bucket == kFar ? far_ : buckets_[size_t(bucket)];
    e.slot = int32_t(list.size());
    list.push_back(id);
}

// Fills the gap with the list's last id, so bucket order is not kept: removing 5 from 5, 8, 3
// gives 3, 8. When the id is itself the last, its slot is rewritten first, so the reset to -1 must
// stay at the end.
void PointGrid::Unlist(int32_t id) {
    Entry& e = entries_[size_t(id)];
    if (e.slot < 0) return;
    auto& list = e.bucket == kFar ? far_ : buckets_[size_t(e.bucket)];
    int32_t last = list.back();
    list[size_t(e.slot)] = last;
    entries_[size_t(last)].slot = e.slot;
    list.pop_back();
    e.slot = -1;
}

int32_t PointGrid::Cell(float v) const { return detail::GridCell(v, cellSize_); }

int32_t PointGrid::Bucket(int32_t cx, int32_t cz) { return detail::GridBucket(cx, cz, kBuckets); }

uint32_t PointGrid::NextMark() {
    // When the counter wraps to 0, old marks are cleared so that none can equal a newly issued
    // one; 0 is never handed out.
    if (++mark_ == 0) {
        for (Entry& e : entries_) e.mark = 0;
        mark_ = 1;
    }
    return mark_;
}

}  // namespace engine
