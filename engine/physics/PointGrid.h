#pragma once
// Points on the ground plane (x, z) kept in square cells hashed into a fixed table of buckets, each point the
// world position of a transform it follows: a move only marks the point, and the next query reads the marked
// points again, so a query finds every point where its transform stands at that moment. Answers "what may lie
// within this reach" quickly; the caller makes the exact test and puts the answers in its own order. The points
// are also kept packed with their positions, in the order they joined, for a caller that scans them all.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class PointGrid final : public PoseWatcher {
public:
    explicit PointGrid(float cellSize = 2.0f);
    ~PointGrid();
    PointGrid(const PointGrid&) = delete;
    PointGrid& operator=(const PointGrid&) = delete;

    // Follows `t` (until Untrack or until it goes), handing `user` to queries. A transform followed already by
    // this grid keeps its point; one watched by anything else is not followed (logged): false.
    bool Track(Transform* t, void* user);
    void Untrack(Transform* t);
    bool Tracks(const Transform* t) const { return t && t->watcher() == this; }
    void Clear();
    size_t size() const { return size_t(live_); }

    // Calls visit(user) once for each point whose cell meets the square of half side `reach` around `centre`
    // (every point for a reach too wide or not finite; none for a negative one), and for each point that stands at
    // no finite place.
    template <class Fn>
    void ForNear(Vector3 centre, float reach, Fn&& visit);
    // Calls visit(user) once for each point, in the order the points joined, whose squared distance from `centre`
    // on the ground plane, Vector3::SqrDistance({centre.x, 0, centre.z}, {x, 0, z}) for where its transform stands
    // at this moment, is not at or beyond `reachSq` (a distance that is no number included): a scan of every point,
    // packed, that reads no transform.
    template <class Fn>
    void ForCloserThan(Vector3 centre, double reachSq, Fn&& visit);
    // The least float that is not below `v` (none for a v that is not a number): v's float, or the float above it
    // when that is below v. For a finite float not below zero the float above is the next bit pattern.
    static float LeastFloatNotBelow(double v) {
        float f = float(v);
        if (double(f) < v) {
            const uint32_t bits = std::bit_cast<uint32_t>(f);
            f = bits < 0x7f800000u ? std::bit_cast<float>(bits + 1)
                                   : std::nextafter(f, std::numeric_limits<float>::infinity());
        }
        return f;
    }

private:
    struct Entry {
        Transform* t = nullptr;
        void* user = nullptr;
        int32_t bucket = -1;  // kFar for a point at no finite place
        int32_t slot = -1;    // its place in the bucket (or in far_)
        int32_t cx = 0, cz = 0;
        int32_t point = -1;  // its place among the packed points
        uint32_t mark = 0;
        bool unplaced = false;  // its position was read since it was put in its cell
    };
    // The points' last read positions with their users and entries, packed for whole scans.
    struct Points {
        std::vector<float> x, z;
        std::vector<void*> user;
        std::vector<int32_t> id;
    };
    static constexpr int kBuckets = 4096;  // a power of two
    static constexpr int32_t kFar = kBuckets;

    void PoseChanged(int32_t key) override;
    void WatchedTransformGone(int32_t key) override;
    void Remove(int32_t id);
    void Read(int32_t id);
    void Place(int32_t id);
    void Unlist(int32_t id);
    // Reads the positions of the points that moved; then PlaceAll puts the points read in their cells.
    void Flush();
    void PlaceAll();
    int32_t Cell(float v) const;
    static int32_t Bucket(int32_t cx, int32_t cz);
    uint32_t NextMark();

    std::vector<Entry> entries_;
    // Per entry, set while its transform moved since its position was read: kept apart, so that a move's mark reads
    // one byte instead of its entry.
    std::vector<uint8_t> moved_;
    std::vector<int32_t> free_;
    std::vector<int32_t> dirty_;
    std::vector<int32_t> unplaced_;
    Points points_;
    std::vector<std::vector<int32_t>> buckets_;
    std::vector<int32_t> far_;
    float cellSize_;
    uint32_t mark_ = 0;
    int live_ = 0;
};

template <class Fn>
void PointGrid::ForNear(Vector3 centre, float reach, Fn&& visit) {
    Flush();
    PlaceAll();
    for (int32_t id : far_) visit(entries_[size_t(id)].user);
    if (reach < 0 || live_ == int(far_.size())) return;
    const bool finite = std::isfinite(centre.x) && std::isfinite(centre.z) && std::isfinite(reach);
    const int32_t x0 = finite ? Cell(centre.x - reach) : 0, x1 = finite ? Cell(centre.x + reach) : 0;
    const int32_t z0 = finite ? Cell(centre.z - reach) : 0, z1 = finite ? Cell(centre.z + reach) : 0;
    if (!finite || int64_t(x1 - x0 + 1) * int64_t(z1 - z0 + 1) > kBuckets) {
        for (const Entry& e : entries_)
            if (e.t && e.bucket != kFar) visit(e.user);
        return;
    }
    const uint32_t mark = NextMark();
    for (int32_t cx = x0; cx <= x1; ++cx)
        for (int32_t cz = z0; cz <= z1; ++cz)
            for (int32_t id : buckets_[size_t(Bucket(cx, cz))]) {
                Entry& e = entries_[size_t(id)];
                if (e.mark == mark || e.cx < x0 || e.cx > x1 || e.cz < z0 || e.cz > z1) continue;
                e.mark = mark;
                visit(e.user);
            }
}

template <class Fn>
void PointGrid::ForCloserThan(Vector3 centre, double reachSq, Fn&& visit) {
    Flush();
    // A float squared distance is at or beyond reachSq just when it is at or beyond the least float that is not
    // below reachSq, so the test runs on floats.
    const float limit = LeastFloatNotBelow(reachSq);
    const size_t n = points_.x.size();
    const float* xs = points_.x.data();
    const float* zs = points_.z.data();
    void* const* users = points_.user.data();
    size_t i = 0;
#if defined(__SSE2__)
    // Four at a time, as the single test below works them out: (cx - x)² + (cz - z)², the height's square being 0.
    const __m128 cx = _mm_set1_ps(centre.x), cz = _mm_set1_ps(centre.z), lim = _mm_set1_ps(limit);
    for (; i + 4 <= n; i += 4) {
        const __m128 dx = _mm_sub_ps(cx, _mm_loadu_ps(xs + i));
        const __m128 dz = _mm_sub_ps(cz, _mm_loadu_ps(zs + i));
        const __m128 d2 = _mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dz, dz));
        for (int m = _mm_movemask_ps(_mm_cmpnge_ps(d2, lim)); m != 0; m &= m - 1)
            visit(users[i + size_t(__builtin_ctz(unsigned(m)))]);
    }
#endif
    for (; i < n; ++i)
        if (!(Vector3::SqrDistance({centre.x, 0, centre.z}, {xs[i], 0, zs[i]}) >= limit)) visit(users[i]);
}

}  // namespace engine
