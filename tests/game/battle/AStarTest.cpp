/*
 * Tests route finding on the build grid: how nodes are laid out and linked, which node is nearest
 * to a point, and which way a search takes between two nodes. Each test chooses the diagonal and
 * smoothing settings, builds a platform, perhaps puts towers on it, and then asks the platform for
 * a path. A path is a list of world points from start to goal, and an empty list means there is no
 * way. The grids are small enough for the expected points to be worked out by hand.
 */
#include "game/battle/AStar.h"
#include "game/data/GameRoot.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "tests/game/battle/RouteScene.h"
#include "game/combat/UnitTower.h"

namespace Dravik {
namespace {

using engine::Vector3;

// Resets the engine on both sides of each test, so no tower, wall or platform is left for the next
// one.
class AStarTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
    }
    void TearDown() override {
        engine::Engine::Reset();
    }
    // A tower (a mine or not) standing on node `id`.
    UnitTower* TowerOn(BuildPlatform* bp, int id, bool mine = false) {
        auto* t = engine::GameObject::Create("Tower")->AddComponent<UnitTower>();
        t->towerType = mine ? UnitTower::TowerType::Mine : UnitTower::TowerType::Turret;
        bp->GetNode(id)->SetTower(t);
        return t;
    }
    // Settings is called on this before a platform is built, because the diagonal flag decides
    // which neighbours the nodes get.
    RouteMap map;
};

TEST_F(AStarTest, GridIsLaidOutRowByRowOverThePlatform) {
    map.Settings(false, AStar::Smoothing::None);
    BuildPlatform* bp = RouteMap::Platform({10, 0, 5}, 3, 2);
    ASSERT_EQ(bp->GetNodeCount(), 6);
    struct Case { int id; Vector3 pos; size_t neighbours; };
    // Ids run along x first, then z. With 3 columns, id 5 is column 2 of row 1; around the centre
    // (10, 0, 5) that is x = 10 + 1 and z = 5 + 0.5.
    for (auto c : std::vector<Case>{{0, {9, 0, 4.5f}, 2}, {1, {10, 0, 4.5f}, 3}, {2, {11, 0, 4.5f}, 2},
                                    {3, {9, 0, 5.5f}, 2}, {5, {11, 0, 5.5f}, 2}}) {
        NodeTD* n = bp->GetNode(c.id);
        EXPECT_LT(Vector3::Distance(n->pos, c.pos), 1e-4f) << c.id << " at " << Str(n->pos);
        EXPECT_EQ(n->neighbourNode.size(), c.neighbours) << c.id;
    }
    // Diagonal links reach the corners too; the ends of one row never link to the next row's start.
    map.Settings(true, AStar::Smoothing::None);
    BuildPlatform* diag = RouteMap::Platform({0, 0, 0}, 3, 2);
    // Node 1, in the middle of the bottom row, has two nodes beside it, one above and two on the
    // diagonals. Node 2 is a corner with three; a fourth would mean a link to node 3, which starts
    // the next row.
    EXPECT_EQ(diag->GetNode(1)->neighbourNode.size(), 5u);
    EXPECT_EQ(diag->GetNode(2)->neighbourNode.size(), 3u);
}

// Mode 0 looks at all nodes, mode 1 at walkable ones and mode 2 at blocked ones. The nodes stand
// at x = -1, 0 and 1 with node 0 blocked, so mode 2 returns node 0 from x = 5 although node 2 is
// nearer. On a tie the lower id wins: x = -0.5 is as far from node 0 as from node 1 and gives 0.
TEST_F(AStarTest, NearestNodeByMode) {
    map.Settings(false, AStar::Smoothing::None);
    BuildPlatform* bp = RouteMap::Platform({0, 0, 0}, 3, 1);
    bp->GetNode(0)->SetWalkable(false);
    struct Case { Vector3 point; int mode; int id; };
    for (auto c : std::vector<Case>{{{-1.2f, 0, 0}, 0, 0}, {{-1.2f, 0, 0}, 1, 1}, {{5, 0, 0}, 2, 0},
                                    {{-0.5f, 0, 0}, 0, 0}, {{0.5f, 0, 0}, 1, 1}})
        EXPECT_EQ(bp->GetNearestNode(c.point, c.mode)->ID, c.id) << Str(c.point) << " mode " << c.mode;
    // A mode outside 0 to 2 yields null, so callers must pass a known mode before they use the
    // result.
    EXPECT_EQ(bp->GetNearestNode({0, 0, 0}, 3), nullptr);
}

TEST_F(AStarTest, TowersBlockAndMinesDoNot) {
    map.Settings(false, AStar::Smoothing::None);
    BuildPlatform* bp = RouteMap::Platform({1, 0, 0}, 3, 1);
    // The arguments are the start id, the goal id, a node to treat as blocked (-1 for none) and
    // whether to smooth. Three nodes in a row leave no way round the middle one, and the path
    // counts both ends.
    std::vector<Vector3> free = bp->searchPath(0, 2, -1, false);
    ASSERT_EQ(free.size(), 3u);
    EXPECT_NEAR3(free.front(), (Vector3{0, 0, 0}));
    EXPECT_NEAR3(free.back(), (Vector3{2, 0, 0}));
    UnitTower* mine = TowerOn(bp, 1, true);
    EXPECT_EQ(bp->searchPath(0, 2, -1, false).size(), 3u) << "a mine does not block";
    // The tower is already on its node when its type changes, and the next search is blocked, so
    // the type is read at search time and not stored when the tower is placed.
    mine->towerType = UnitTower::TowerType::Turret;
    EXPECT_TRUE(bp->searchPath(0, 2, -1, false).empty()) << "a tower blocks";
    EXPECT_TRUE(bp->searchPath(1, 2, -1, false).empty()) << "a search from a blocked node finds nothing";
}

// Asks "what if a tower stood here?" without placing one. The mark on node 1 must be undone even
// though the search fails, or later searches would find the node closed.
TEST_F(AStarTest, NodeTreatedAsBlockedIsFreeAfterwards) {
    map.Settings(false, AStar::Smoothing::None);
    BuildPlatform* bp = RouteMap::Platform({1, 0, 0}, 3, 1);
    EXPECT_TRUE(bp->searchPath(0, 2, 1, false).empty());
    EXPECT_TRUE(bp->GetNode(1)->IsWalkable());
    EXPECT_EQ(bp->searchPath(0, 2, -1, false).size(), 3u);
    // Searches work on the platform's own nodes, so a list state left over from one search would
    // mislead the next.
    for (auto& n : bp->nodeGraph) EXPECT_EQ(n.listState, NodeTD::ListStateTD::Unassigned);
}

TEST_F(AStarTest, DiagonalStepsNeverCutABlockedCorner) {
    // 3 x 3, from the bottom-left corner to the centre-right: with (1, 0) blocked the diagonal (0,0)->(1,1) would
    // pass the tower's corner, so the way goes up first.
    map.Settings(true, AStar::Smoothing::None);
    BuildPlatform* bp = RouteMap::Platform({1, 0, 1}, 3, 3);
    // The free way is (0, 0), (1, 1), (2, 2): three points, where straight steps alone would need
    // five.
    std::vector<Vector3> open = bp->searchPath(Cell(0, 0, 3), Cell(2, 2, 3), -1, false);
    EXPECT_EQ(open.size(), 3u) << "a free grid is crossed on the diagonal";
    TowerOn(bp, Cell(1, 0, 3));
    std::vector<Vector3> way = bp->searchPath(Cell(0, 0, 3), Cell(2, 1, 3), -1, false);
    ASSERT_GE(way.size(), 2u);
    EXPECT_NEAR3(way[1], (Vector3{0, 0, 1})) << "first step " << Str(way[1]);
    for (size_t i = 1; i < way.size(); ++i) {
        // A step is diagonal when both x and z change. The two cells it passes between take x from
        // one end and z from the other: (0, 0) to (1, 1) passes (1, 0) and (0, 1), and neither may
        // be the tower's.
        bool diagonal = way[i].x != way[i - 1].x && way[i].z != way[i - 1].z;
        if (!diagonal) continue;
        for (Vector3 corner : {Vector3{way[i].x, 0, way[i - 1].z}, Vector3{way[i - 1].x, 0, way[i].z}})
            EXPECT_FALSE(Near(corner, Vector3{1, 0, 0})) << "cut past the tower at step " << i;
    }
}

TEST_F(AStarTest, EqualScoresExpandTheLowerSlotFirst) {
    // From the centre of a plus-shaped choice, the goal straight across: two equal detours exist around a tower,
    // and the one whose node was opened first (the lower slot) is the one taken.
    map.Settings(false, AStar::Smoothing::None);
    BuildPlatform* bp = RouteMap::Platform({1, 0, 1}, 3, 3);
    TowerOn(bp, Cell(1, 1, 3));
    std::vector<Vector3> way = bp->searchPath(Cell(1, 0, 3), Cell(1, 2, 3), -1, false);
    // The left way runs (1, 0), (0, 0), (0, 1), (0, 2), (1, 2); its mirror image on the right is
    // just as long, so only the order of opening decides.
    ASSERT_EQ(way.size(), 5u);
    EXPECT_NEAR3(way[1], (Vector3{0, 0, 0})) << "the left neighbour is opened first";
}

TEST_F(AStarTest, SmoothingModes) {
    // 4 x 4 from corner to corner without diagonal links: the raw way has 7 nodes.
    struct Case { AStar::Smoothing mode; bool smooth; size_t points; };
    // Six straight steps give 7 points. Smoothing needs both a mode and the flag, so None with
    // true and Diagonal with false leave all 7. Diagonal joins each pair of steps into one, which
    // makes 3 steps and 4 points.
    for (auto c : std::vector<Case>{{AStar::Smoothing::None, true, 7},
                                    {AStar::Smoothing::Diagonal, false, 7},
                                    {AStar::Smoothing::Diagonal, true, 4},
                                    {AStar::Smoothing::Free, true, 6}}) {
        // Each case gets a reset engine, a new battle and a RouteMap of its own, so the platform
        // and settings of the case before do not carry over.
        engine::Engine::Reset();
        Tarvel::GameRoot::Current().BeginBattle();
        RouteMap m;
        m.Settings(false, c.mode);
        BuildPlatform* bp = RouteMap::Platform({1.5f, 0, 1.5f}, 4, 4);
        std::vector<Vector3> way = bp->searchPath(Cell(0, 0, 4), Cell(3, 3, 4), -1, c.smooth);
        EXPECT_EQ(way.size(), c.points) << "mode " << int(c.mode) << " smooth " << c.smooth;
        ASSERT_FALSE(way.empty());
        // Smoothing may drop or move points in between, but the way must still begin and end on
        // the nodes asked for.
        EXPECT_NEAR3(way.front(), (Vector3{0, 0, 0}));
        EXPECT_NEAR3(way.back(), (Vector3{3, 0, 3}));
    }
}

TEST_F(AStarTest, FreeSmoothingKeepsClearOfObstacles) {
    map.Settings(false, AStar::Smoothing::Free);
    BuildPlatform* bp = RouteMap::Platform({2, 0, 1}, 5, 3);
    // A wall of obstacle across the middle column, leaving the top row open.
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->SetLayer(Dravik::GetLayerObstacle());
    wall->transform()->SetPosition({2, 0, 0.5f});
    // The box spans x 1.7 to 2.3 and z -0.6 to 1.6, which closes the rows at z = 0 and z = 1 and
    // leaves the one at z = 2.
    wall->AddComponent<engine::BoxCollider>()->SetSize({0.6f, 2, 2.2f});
    // The towers close the same two cells for the grid search, while the box is what a line cast
    // can hit; the test needs both.
    TowerOn(bp, Cell(2, 0, 5));
    TowerOn(bp, Cell(2, 1, 5));
    // No frame runs in this test, so the wall's new position is handed to physics before any line
    // is cast.
    engine::Physics::SyncTransforms();
    std::vector<Vector3> way = bp->searchPath(Cell(0, 0, 5), Cell(4, 0, 5), -1, true);
    ASSERT_FALSE(way.empty());
    engine::LayerMask mask = engine::LayerMask::Of({Dravik::GetLayerObstacle()});
    // Start and goal share the row z = 0, so a straight line between them would cross the wall.
    // Casting along each segment shows that smoothing did not cut back through it.
    for (size_t i = 1; i < way.size(); ++i)
        EXPECT_FALSE(engine::Physics::Linecast(way[i - 1], way[i], mask)) << "segment " << i << " crosses the wall";
    EXPECT_NEAR3(way.back(), (Vector3{4, 0, 0}));
}

// Points are set one unit apart and the old end is added after them. A length of 3 is a whole
// number of steps, so the end appears twice; a segment of 0.5 is shorter than a step and stays as
// it is.
TEST_F(AStarTest, ResampleCutsLongSegmentsIntoGridSteps) {
    std::vector<Vector3> path{{0, 0, 0}, {3, 0, 0}};
    AStar::ResamplePath(path);
    std::vector<Vector3> expected{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {3, 0, 0}};
    ASSERT_EQ(path.size(), expected.size());
    for (size_t i = 0; i < path.size(); ++i) EXPECT_NEAR3(path[i], expected[i]);
    std::vector<Vector3> shortOne{{0, 0, 0}, {0.5f, 0, 0}};
    AStar::ResamplePath(shortOne);
    EXPECT_EQ(shortOne.size(), 2u);
}

TEST_F(AStarTest, SecondTowerOnANodeIsWarnedAbout) {
    map.Settings(false, AStar::Smoothing::None);
    BuildPlatform* bp = RouteMap::Platform({0, 0, 0}, 1, 1);
    engine::LogCapture log;
    TowerOn(bp, 0);
    // The first tower must be silent; without this check a warning given for every tower would
    // pass the test too.
    EXPECT_FALSE(log.Has(engine::LogLevel::Warning, "Node has been occupied!"));
    TowerOn(bp, 0);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Node has been occupied!"));
}

}  // namespace
}  // namespace Dravik
