#include <gtest/gtest.h>

#include <algorithm>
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
                if (inside) EXPECT_TRUE(found.count(go)) << "round " << round << ": a point in reach was not offered";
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
