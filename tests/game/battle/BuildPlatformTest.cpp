/*
 * Checks how a platform turns its transform into a grid of cells and how that grid answers
 * queries: rounding to whole cells, snapping a hit to a cell centre, shrinking to one node, and
 * taking and freeing a node. Raw makes an unformatted platform whose scale is the wanted size, for
 * the tests of Format itself; the other tests take one from RouteMap with its cell counts given.
 * The engine is reset before and after each test, so no objects carry over.
 */
#include "game/battle/BuildPlatform.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/time/Time.h"
#include "game/combat/UnitTower.h"
#include "tests/game/battle/RouteScene.h"

namespace Dravik {
namespace {

using engine::Vector3;

class BuildPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        map.Settings(false, AStar::Smoothing::None);
    }
    void TearDown() override {
        engine::Engine::Reset();
    }
    // Does not call Format, so the scale is still the raw size and the object does not yet lie
    // flat.
    static BuildPlatform* Raw(Vector3 scale, float yaw = 0) {
        engine::GameObject* go = engine::GameObject::Create("Platform");
        go->transform()->SetEulerAngles({0, yaw, 0});
        go->transform()->SetLocalScale(scale);
        return go->AddComponent<BuildPlatform>();
    }
    RouteMap map;
};

TEST_F(BuildPlatformTest, FormatRoundsToWholeCellsAndLiesFlat) {
    struct Case { Vector3 scale; float grid; int nx, ny; };
    // Halves go to the even number: 2.5 becomes 2 cells but 3.5 becomes 4. A side never drops
    // below one cell, so 0.2 gives 1. With a grid of 2, a side of 4 gives 4 / 2 = 2 cells.
    for (auto c : std::vector<Case>{{{3.4f, 2.5f, 1}, 1, 3, 2},
                                    {{3.5f, 0.2f, 1}, 1, 4, 1},
                                    {{4, 4, 1}, 2, 2, 2}}) {
        BuildPlatform* bp = Raw(c.scale, 30);
        EXPECT_EQ(bp->gameObject()->layer(), Dravik::GetLayerPlatform());
        bp->Format(c.grid, false);
        EXPECT_EQ(bp->size, (engine::Vector2{float(c.nx), float(c.ny)})) << c.scale.x << " x " << c.scale.y;
        EXPECT_EQ(bp->GetNodeCount(), c.nx * c.ny);
        EXPECT_NEAR3(bp->transform()->localScale(), (Vector3{c.nx * c.grid, c.ny * c.grid, 1}));
        Vector3 e = bp->transform()->eulerAngles();
        EXPECT_NEAR(e.x, 90, 1e-3);
        EXPECT_NEAR(e.y, 30, 1e-3);
        for (auto& n : bp->nodeGraph) EXPECT_NEAR(n.pos.y, 0, 1e-4) << "nodes lie on the platform";
        // If this second call took effect, the first platform, now 3 x 2, would shrink to a single
        // cell (3 / 3 = 1, and 2 / 3 rounds to 1).
        bp->Format(c.grid * 3, false);
        EXPECT_EQ(bp->GetNodeCount(), c.nx * c.ny) << "formatted once";
    }
}

TEST_F(BuildPlatformTest, TilePosSnapsToTheCellCentre) {
    BuildPlatform* bp = RouteMap::Platform({0, 0, 0}, 2, 3);
    struct Case { Vector3 hit; Vector3 tile; };
    // Two cells along x have their centres at -0.5 and 0.5, three along z at -1, 0 and 1. A z of
    // 0.6 is past the midpoint 0.5 and so goes to 1, while 0.4 stays at 0.
    for (auto c : std::vector<Case>{{{0.1f, 0, 0.1f}, {0.5f, 0, 0}},     // even axis: half a cell off centre
                                    {{-0.1f, 0, 0.4f}, {-0.5f, 0, 0}},
                                    {{0.7f, 0, 0.6f}, {0.5f, 0, 1}},
                                    {{0.2f, 0, -1.2f}, {0.5f, 0, -1}}})
        EXPECT_NEAR3(bp->GetTilePos(c.hit, 1), c.tile);
    BuildPlatform* turned = RouteMap::Platform({5, 0, 0}, 3, 1);
    turned->transform()->SetEulerAngles({90, 90, 0});
    // Turned a quarter about the vertical, its 3-cell axis runs along world z.
    EXPECT_NEAR3(turned->GetTilePos({5.2f, 0, 1.1f}, 1), (Vector3{5, 0, 1}));
    EXPECT_NEAR3(BuildPlatform::GetTilePos(*turned, {4.9f, 0, -0.2f}, 1), (Vector3{5, 0, 0}));
}

TEST_F(BuildPlatformTest, SingleNodePlatformHoldsOneNodeAtItsPosition) {
    BuildPlatform* bp = RouteMap::Platform({3, 0, 2}, 3, 3);
    bp->SingleNodePlatform();
    ASSERT_EQ(bp->GetNodeCount(), 1);
    EXPECT_NEAR3(bp->GetNode(0)->pos, (Vector3{3, 0, 2}));
    // The nine-cell grid is gone, and an index past the end gives null.
    EXPECT_EQ(bp->GetNode(1), nullptr);
}

TEST_F(BuildPlatformTest, PlatformsNoRouteCrossesNeverReplan) {
    // The three nodes lie in one row, so a tower on the middle one cuts the only way from node 0
    // to node 2. Once it is removed, the path is all three nodes again.
    BuildPlatform* bp = RouteMap::Platform({0, 0, 0}, 1, 3);
    auto* t = engine::GameObject::Create("Tower")->AddComponent<UnitTower>();
    EXPECT_TRUE(bp->CheckForNode(1));
    EXPECT_TRUE(bp->BuildTower(1, t));
    EXPECT_TRUE(bp->GetNode(1)->IsBlocked());
    EXPECT_TRUE(bp->GetNode(1)->IsBlockedForTower() == false);
    EXPECT_TRUE(bp->searchPath(0, 2, -1, false).empty()) << "its own grid still sees the tower";
    bp->RemoveTower(1);
    EXPECT_FALSE(bp->GetNode(1)->IsOccupied());
    EXPECT_EQ(bp->searchPath(0, 2, -1, false).size(), 3u);
}

}  // namespace
}  // namespace Dravik
