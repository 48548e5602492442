#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PointGrid.h"

using namespace engine;

namespace {

class PointGridTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }

    static std::set<void*> Near(PointGrid& grid, Vector3 centre, float reach) {
        std::set<void*> found;
        std::vector<void*> visits;
        grid.ForNear(centre, reach, [&](void* p) { visits.push_back(p); });
        found.insert(visits.begin(), visits.end());
        EXPECT_EQ(found.size(), visits.size()) << "a point was offered twice";
        return found;
    }
};

// Points that move by every way a world position changes (their own pose, a parent's, a new parent), queried
// between moves: every point within the reach is offered, wherever it went since the last query.
TEST_F(PointGridTest, OffersEveryPointWithinReachAfterAnyKindOfMove) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(-30, 30);
    std::vector<GameObject*> parents, points;
    for (int i = 0; i < 6; ++i) parents.push_back(GameObject::Create("parent"));
    PointGrid grid(2.0f);
    for (int i = 0; i < 150; ++i) {
        GameObject* go = GameObject::Create("point");
        if (i % 3 == 0) go->transform()->SetParent(parents[size_t(i) % parents.size()]->transform());
        go->transform()->SetPosition({coord(rng), 0, coord(rng)});
        points.push_back(go);
        ASSERT_TRUE(grid.Track(go->transform(), go));
    }
    for (int round = 0; round < 60; ++round) {
        switch (round % 4) {
            case 0:  // some points move themselves
                for (size_t i = 0; i < points.size(); i += 3)
                    points[i]->transform()->SetLocalPosition({coord(rng), 0, coord(rng)});
                break;
            case 1:  // parents move and turn, carrying their children
                for (GameObject* p : parents) {
                    p->transform()->SetPosition({coord(rng), 0, coord(rng)});
                    p->transform()->SetEulerAngles({0, coord(rng) * 6, 0});
                }
                break;
            case 2:  // points change parents
                for (size_t i = 1; i < points.size(); i += 7)
                    points[i]->transform()->SetParent(parents[size_t(rng()) % parents.size()]->transform(),
                                                      round % 8 < 4);
                break;
            default:  // a parent is moved twice between queries, once with nobody reading its children
                parents[0]->transform()->SetPosition({coord(rng), 0, coord(rng)});
                parents[0]->transform()->SetPosition({coord(rng), 0, coord(rng)});
                break;
        }
        for (int q = 0; q < 5; ++q) {
            Vector3 centre{coord(rng), 0, coord(rng)};
            float reach = 1 + float(q) * 3;
            std::set<void*> found = Near(grid, centre, reach);
            for (GameObject* go : points) {
                Vector3 p = go->transform()->position();
                bool inside = std::fabs(p.x - centre.x) <= reach && std::fabs(p.z - centre.z) <= reach;
                if (inside) {
                    EXPECT_TRUE(found.count(go)) << "round " << round << ": a point in reach was not offered";
                }
            }
        }
    }
}

// What leaves the grid: an untracked point, a destroyed one; a point at no finite place is offered to every query;
// a reach too wide for the table offers everything, a negative one nothing but those; a transform watched by one
// grid is refused by another.
TEST_F(PointGridTest, LeaversStrayPointsAndWideQueries) {
    PointGrid grid(1.0f);
    auto point = [&](Vector3 at) {
        GameObject* go = GameObject::Create("point");
        go->transform()->SetPosition(at);
        grid.Track(go->transform(), go);
        return go;
    };
    GameObject* a = point({0, 0, 0});
    GameObject* b = point({0.5f, 0, 0});
    GameObject* far = point({5000, 0, 5000});
    GameObject* lost = point({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    EXPECT_EQ(grid.size(), 4u);
    EXPECT_EQ(Near(grid, {0, 0, 0}, 1), (std::set<void*>{a, b, lost}));
    EXPECT_EQ(Near(grid, {0, 0, 0}, 1e6f), (std::set<void*>{a, b, far, lost}));
    EXPECT_EQ(Near(grid, {0, 0, 0}, std::numeric_limits<float>::infinity()), (std::set<void*>{a, b, far, lost}));
    EXPECT_EQ(Near(grid, {0, 0, 0}, -1), (std::set<void*>{lost}));

    PointGrid other;
    EXPECT_FALSE(other.Track(a->transform(), a));
    grid.Untrack(b->transform());
    Object::DestroyImmediate(a);
    lost->transform()->SetPosition({5000.5f, 0, 5000});
    EXPECT_EQ(grid.size(), 2u);
    EXPECT_EQ(Near(grid, {0, 0, 0}, 1), (std::set<void*>{}));
    EXPECT_EQ(Near(grid, {5000, 0, 5000}, 1), (std::set<void*>{far, lost}));
    EXPECT_TRUE(other.Track(b->transform(), b));
}

// The packed scan answers for every point where its transform stands, as the squared ground distance compared in
// doubles does, in the order the points joined: after moves of every kind, points leaving from the middle and
// joining between scans, points at no finite place, and limits exactly on a point's squared distance, just beside
// it, between two floats, and not finite.
TEST_F(PointGridTest, ScanOfCloserPointsAnswersAsTheirDistances) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> coord(-20, 20);
    constexpr float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    GameObject* parent = GameObject::Create("parent");
    PointGrid grid(2.0f);
    std::vector<GameObject*> tracked;
    auto join = [&](Vector3 at) {
        GameObject* go = GameObject::Create("point");
        if (tracked.size() % 4 == 1) go->transform()->SetParent(parent->transform());
        go->transform()->SetPosition(at);
        ASSERT_TRUE(grid.Track(go->transform(), go));
        tracked.push_back(go);
    };
    for (int i = 0; i < 37; ++i) join({coord(rng), 0, coord(rng)});
    join({nan, 0, 0});
    join({inf, 0, 1});
    auto check = [&](Vector3 centre, double reachSq, const char* what) {
        std::vector<void*> found;
        grid.ForCloserThan(centre, reachSq, [&](void* p) { found.push_back(p); });
        std::vector<void*> expected;
        for (GameObject* go : tracked) {
            Vector3 p = go->transform()->position();
            if (!(double(Vector3::SqrDistance({centre.x, 0, centre.z}, {p.x, 0, p.z})) >= reachSq))
                expected.push_back(go);
        }
        EXPECT_EQ(found, expected) << what << " around " << centre.x << ", " << centre.z << " within " << reachSq;
    };
    for (int round = 0; round < 40; ++round) {
        if (round % 3 == 0) parent->transform()->SetPosition({coord(rng), 0, coord(rng)});
        for (size_t i = round % 5; i < tracked.size(); i += 5)
            tracked[i]->transform()->SetLocalPosition({coord(rng), 0, coord(rng)});
        if (round % 4 == 1) {  // one leaves from the middle, another is destroyed, a new one joins
            grid.Untrack(tracked[3]->transform());
            tracked.erase(tracked.begin() + 3);
            Object::DestroyImmediate(tracked[tracked.size() / 2]);
            tracked.erase(tracked.begin() + std::ptrdiff_t(tracked.size() / 2));
            join({coord(rng), 0, coord(rng)});
        }
        const Vector3 centre{coord(rng), 0, coord(rng)};
        const Vector3 on = tracked[size_t(round) % 30]->transform()->position();
        const double d2 = double(Vector3::SqrDistance({centre.x, 0, centre.z}, {on.x, 0, on.z}));
        check(centre, double(coord(rng)) * double(coord(rng)), "a random limit");
        check(centre, d2, "a limit on a point");
        check(centre, std::nextafter(d2, 0.0), "a limit just inside a point");
        check(centre, d2 + (double(std::nextafter(float(d2), inf)) - d2) / 2, "a limit between floats");
    }
    for (double limit : {0.0, -1.0, double(nan), double(inf), 1e300}) check({1, 0, 1}, limit, "a limit far out");
}

// A grid that goes first lets its transforms go: they can be watched again and moved without it.
TEST_F(PointGridTest, AGridThatGoesFirstReleasesItsTransforms) {
    GameObject* go = GameObject::Create("point");
    {
        PointGrid grid;
        grid.Track(go->transform(), go);
    }
    EXPECT_EQ(go->transform()->watcher(), nullptr);
    go->transform()->SetPosition({1, 0, 1});
    PointGrid again;
    EXPECT_TRUE(again.Track(go->transform(), go));
}

}  // namespace

// The least float not below a limit, as the query tests with it, is the float next above a limit that rounds
// down: the same as the library's next float, to the bit, across the floats' whole range and at its edges.
TEST(PointGridLimit, LeastFloatNotBelowIsTheNextFloatUpOfALimitThatRoundsDown) {
    const float inf = std::numeric_limits<float>::infinity();
    auto reference = [inf](double v) {
        float f = float(v);
        if (double(f) < v) f = std::nextafter(f, inf);
        return f;
    };
    auto same = [&](double v) {
        const float got = PointGrid::LeastFloatNotBelow(v), want = reference(v);
        EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(want)) << "limit " << v;
    };
    const double edges[] = {0.0, -0.0, 1e-320, 1e-46, double(std::numeric_limits<float>::denorm_min()) * 1.5,
                            double(std::numeric_limits<float>::min()) * (1 + 1e-9), 1.0 + 1e-12, 3e38,
                            double(std::numeric_limits<float>::max()) * (1 + 1e-12), 1e300, -1e-320, -2.5,
                            std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
    for (double v : edges) same(v);
    // Every 9973rd float from zero to the largest, each itself, a third of the way to the next one and just below.
    for (uint64_t bits = 0; bits < 0x7f800000u; bits += 9973) {
        const float f = std::bit_cast<float>(uint32_t(bits));
        const double up = double(std::nextafter(f, inf));
        for (double v : {double(f), double(f) + (up - double(f)) / 3, std::nextafter(double(f), 0.0), -double(f)})
            same(v);
    }
}
