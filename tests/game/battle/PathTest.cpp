/*
 * Checks how routes plan their way over tower platforms and how building, selling and branching
 * change it. A scene is built from points and platforms, then handed to Path::Init, which links
 * the routes; after that a tower goes through BuildPlatform, and the routes replan on a later
 * engine frame. CheckForNode answers ahead of time whether a tower may stand on a node, while
 * BuildTower places it without asking that question. The same scenes also cover creeps caught by a
 * closed way, the drawn path line, the check for route cycles, and the order in which a map lists
 * its routes.
 */
#include "game/battle/Path.h"
#include "game/data/GameRoot.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/anim/LineRenderer.h"
#include "game/battle/CreepMover.h"
#include "game/battle/PathIndicator.h"
#include "game/combat/UnitTower.h"
#include "tests/game/battle/RouteScene.h"

namespace Dravik {
namespace {

using engine::Vector3;

// Shared scene tools. Tests run frames by hand, so each one decides exactly when a tower or a sale
// reaches the routes.
class PathTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        // Smoothing stays off so that a way keeps one point per node; the tests count those points
        // to tell a straight crossing (3) from a detour (5).
        map.Settings(false, AStar::Smoothing::None);
    }
    void TearDown() override {
        engine::Engine::Reset();
    }
    static void Frame() { engine::Engine::Frame(engine::Time::fixedDeltaTime()); }
    // Goes straight to the platform and skips CheckForNode, so it can close a way. The node must
    // be free, otherwise the expectation here fails.
    UnitTower* Build(BuildPlatform* bp, int id) {
        auto* t = engine::GameObject::Create("Tower")->AddComponent<UnitTower>();
        t->transform()->SetPosition(bp->GetNode(id)->pos);
        EXPECT_TRUE(bp->BuildTower(id, t));
        return t;
    }
    // A creep standing still on `p` in section `wp`, at `at`, walking to `to`.
    CreepMover* CreepAt(Path* p, int wp, Vector3 at, Vector3 to) {
        // autoMove is off so the creep stays where the test puts it however many frames run; only
        // replanning may change its route or direction.
        auto* m = engine::GameObject::Create("Creep")->AddComponent<CreepMover>();
        m->autoMove = false;
        m->transform()->SetPosition(at);
        m->path = p;
        m->wpIdx = wp;
        m->lastTargetPos = at;
        m->targetPos = to;
        m->subPath = {at, to};
        // Registration comes last, once position, section and targets are set, because the
        // platform and the route look at registered creeps when they judge whether a way may
        // close. OnCreepExit undoes it.
        p->OnCreepEnter(m);
        return m;
    }
    RouteMap map;
};

// One route crossing a 3 x 3 platform centred at (1, 0, 0): entry node (0, 0, 0), exit node (2, 0, 0).
struct Crossing {
    BuildPlatform* bp;
    Path* route;
    static Crossing Make() {
        Crossing c;
        // The platform's own transform serves as the middle point of the route; that is what makes
        // section 1 a platform section. Init must come after both exist.
        c.bp = RouteMap::Platform({1, 0, 0}, 3, 3);
        c.route = RouteMap::Route("Route", {RouteMap::Point({-3, 0, 0}), c.bp->transform(), RouteMap::Point({5, 0, 0})});
        Path::Init({c.route});
        return c;
    }
};

TEST_F(PathTest, SectionsAndDistancesOfACrossing) {
    Crossing c = Crossing::Make();
    Path* r = c.route;
    ASSERT_EQ(r->GetWPCount(), 3);
    EXPECT_FALSE(r->GetWpSec(0)->isPlatform);
    EXPECT_TRUE(r->GetWpSec(1)->isPlatform);
    EXPECT_FALSE(r->GetWpSec(2)->isPlatform);
    EXPECT_TRUE(c.bp->walkable);
    EXPECT_EQ(c.bp->pathList, (std::vector<Path*>{r}));
    EXPECT_EQ(r->GetWpSec(1)->entryNodeID, Cell(0, 1, 3));
    EXPECT_EQ(r->GetWpSec(1)->exitNodeID, Cell(2, 1, 3));
    // The way across lists the entry and exit nodes too: x = 0, 1 and 2 in the middle row.
    EXPECT_EQ(r->GetWP(1, false).size(), 3u);
    // Gaps 3 + 3 and the way of 2 across; flying creeps cross on the straight line and count the gaps only.
    EXPECT_NEAR(r->GetDistance(false, 0, false), 8, 1e-4);
    EXPECT_NEAR(r->GetDistance(false, 0, true), 6, 1e-4);
    EXPECT_NEAR(r->GetDistanceToEnd(false), 8, 1e-4);
    EXPECT_NEAR3(r->GetSpawnPoint(), (Vector3{-3, 0, 0}));
    EXPECT_NEAR3(r->GetLastWP(0), (Vector3{5, 0, 0}));
    EXPECT_TRUE(r->IsStart());
    EXPECT_TRUE(r->IsEnd());
    EXPECT_EQ(Path::GetAllStartingPath(), (std::vector<Path*>{r}));
}

// A node is refused when a tower there would leave no way from entry to exit. The entry and exit
// nodes are therefore refused on an empty platform, and the other nodes depend on what is already
// built.
TEST_F(PathTest, BuildingNeverSealsTheOnlyRoute) {
    struct Case { const char* name; std::vector<int> built; int node; bool allowed; };
    // In the wall cases the middle column has nodes (1, 0), (1, 1) and (1, 2). With both ends
    // built, (1, 1) is the only gap left and is refused; with one end built, taking the other
    // still leaves (1, 1) open.
    for (const Case& k : std::vector<Case>{
             {"entry node", {}, Cell(0, 1, 3), false},
             {"exit node", {}, Cell(2, 1, 3), false},
             {"middle of the way", {}, Cell(1, 1, 3), true},
             {"a corner", {}, Cell(0, 0, 3), true},
             {"last gap of a wall", {Cell(1, 0, 3), Cell(1, 2, 3)}, Cell(1, 1, 3), false},
             {"beside a wall", {Cell(1, 0, 3)}, Cell(1, 2, 3), true},
         }) {
        // Every case needs an empty world, otherwise towers and routes of the case before would
        // still count. The pathfinder pointer is cleared before Settings runs again, so nothing
        // carries over from the old scene.
        engine::Engine::Reset();
        Tarvel::GameRoot::Current().BeginBattle();
        map.astar = nullptr;
        map.Settings(false, AStar::Smoothing::None);
        Crossing c = Crossing::Make();
        for (int id : k.built) Build(c.bp, id);
        // Lets the towers already built reach the route before the question is asked.
        Frame();
        EXPECT_EQ(c.bp->CheckForNode(k.node), k.allowed) << k.name;
    }
    // A platform no route crosses never blocks.
    BuildPlatform* aside = RouteMap::Platform({0, 0, 10}, 1, 1, "Aside");
    // No route holds this platform as a point, so it is not walkable and even its single node may
    // be built on.
    EXPECT_FALSE(aside->walkable);
    EXPECT_TRUE(aside->CheckForNode(0));
}

// A tower or a sale marks the way for replanning, and the new way shows up after the next frame,
// not in the call itself.
TEST_F(PathTest, BuildAndSaleReplanTheWayOneFrameLater) {
    Crossing c = Crossing::Make();
    Path* r = c.route;
    UnitTower* corner = Build(c.bp, Cell(0, 0, 3));
    Frame();
    Frame();
    EXPECT_NEAR(r->GetDistance(false, 0, false), 8, 1e-4) << "a tower off the way changes nothing";
    // With the corner (0, 0) taken as well, the way left is (0, 1), (0, 2), (1, 2), (2, 2), (2,
    // 1): 5 nodes and 4 steps. The distance becomes 3 + 4 + 3 = 10 instead of 3 + 2 + 3 = 8.
    Build(c.bp, Cell(1, 1, 3));
    EXPECT_EQ(r->GetWP(1, false).size(), 3u) << "not before the next frame";
    Frame();
    EXPECT_EQ(r->GetWP(1, false).size(), 5u) << "around the tower";
    EXPECT_NEAR(r->GetDistance(false, 0, false), 10, 1e-4);
    EXPECT_NEAR(r->GetDistanceToEnd(false), 10, 1e-4);
    EXPECT_FALSE(r->IsBlocked());
    c.bp->RemoveTower(Cell(1, 1, 3));
    (void)corner;
    Frame();
    EXPECT_EQ(r->GetWP(1, false).size(), 3u) << "the sale opens the straight way again";
    EXPECT_NEAR(r->GetDistance(false, 0, false), 8, 1e-4);
}

// A refused build returns false and leaves the first tower in place. Node ids on a 3 x 3 platform
// run from 0 to 8, so 99 is refused as out of range.
TEST_F(PathTest, TwoTowersNeverShareANode) {
    Crossing c = Crossing::Make();
    engine::LogCapture log;
    Build(c.bp, Cell(0, 0, 3));
    auto* second = engine::GameObject::Create("Second")->AddComponent<UnitTower>();
    EXPECT_FALSE(c.bp->BuildTower(Cell(0, 0, 3), second));
    EXPECT_NE(c.bp->GetNode(Cell(0, 0, 3))->GetTower(), second);
    EXPECT_FALSE(c.bp->BuildTower(99, second));
}

// A start route ending on a 3 x 3 platform at (1, 0, 0) that branches: Up leaves from node (1, 0, 1), Down from
// node (1, 0, -1).
struct Fork {
    BuildPlatform* bp;
    Path* start;
    Path* up;
    Path* down;
    // Up is 7 long from its first point to its last and Down is 7 + downLength. Both are created
    // before Start, which takes them as its next routes; that order, Up first, decides a tie.
    static Fork Make(float downLength) {
        Fork f;
        f.bp = RouteMap::Platform({1, 0, 0}, 3, 3);
        f.up = RouteMap::Route("Up", {RouteMap::Point({1, 0, 4}), RouteMap::Point({8, 0, 4})});
        f.down = RouteMap::Route("Down", {RouteMap::Point({1, 0, -4}), RouteMap::Point({8 + downLength, 0, -4})});
        f.start = RouteMap::Route("Start", {RouteMap::Point({-3, 0, 0}), f.bp->transform()}, {f.up, f.down});
        Path::Init({f.start, f.up, f.down});
        return f;
    }
};

TEST_F(PathTest, WalkersTakeTheShorterOpenBranch) {
    // The expected route is a pointer to a member of Fork, because the table is written before any
    // Fork exists; f.*expected reads it once the case has built one.
    struct Case { const char* name; float downExtra; std::vector<int> towers; Path* Fork::*expected; };
    // With -3 Down is 4 long against 7 for Up; with +3 it is 10. In the last case a tower stands
    // on Up's exit node, so Down wins although it is longer.
    for (const Case& k : std::vector<Case>{
             {"equal lengths: the first chain", 0, {}, &Fork::up},
             {"down is shorter", -3, {}, &Fork::down},
             {"up is shorter", 3, {}, &Fork::up},
             {"up's exit closed", 3, {Cell(1, 2, 3)}, &Fork::down},
         }) {
        engine::Engine::Reset();
        Tarvel::GameRoot::Current().BeginBattle();
        map.astar = nullptr;
        map.Settings(false, AStar::Smoothing::None);
        Fork f = Fork::Make(k.downExtra);
        ASSERT_TRUE(f.start->HasBranchingPlatformEnd()) << k.name;
        // A platform that ends a route keeps one way per next route, here one to Up and one to
        // Down.
        EXPECT_EQ(f.start->GetWpSec(1)->wpListList.size(), 2u);
        for (int id : k.towers) Build(f.bp, id);
        Frame();
        EXPECT_EQ(f.start->GetNextShortestPath(), f.*k.expected) << k.name;
        EXPECT_EQ(Path::GetNextShortestPath(f.start, false), f.*k.expected) << k.name;
        EXPECT_EQ(Path::GetCompletePathList().size(), 2u);
        EXPECT_EQ(Path::GetAllStartingPath(), (std::vector<Path*>{f.start, f.start})) << "once per chain";
    }
}

// Closing one of two branches is allowed, closing the last is not. The second half forces the
// closed state to pin down what readers then get: a null next route, index -1, infinite distances
// and an empty way, so callers must test for these.
TEST_F(PathTest, ClosingEveryBranchIsRefusedAndLeavesNoWay) {
    Fork f = Fork::Make(0);
    EXPECT_TRUE(f.bp->CheckForNode(Cell(1, 2, 3))) << "one branch stays open";
    Build(f.bp, Cell(1, 2, 3));
    Frame();
    EXPECT_TRUE(f.up->IsEntryBlocked(f.start));
    EXPECT_FALSE(f.bp->CheckForNode(Cell(1, 0, 3))) << "the last branch";
    EXPECT_FALSE(f.bp->CheckForNode(Cell(0, 1, 3))) << "the entry";
    // Forced anyway (a pre-built map), the route has no destination and no branch: readers see none.
    auto* t = engine::GameObject::Create("Forced")->AddComponent<UnitTower>();
    // BuildTower accepts the node CheckForNode has just refused, so code that builds for the
    // player has to ask first.
    ASSERT_TRUE(f.bp->BuildTower(Cell(1, 0, 3), t));
    Frame();
    EXPECT_TRUE(f.start->IsBlocked());
    EXPECT_FALSE(f.start->hasValidDestination);
    EXPECT_EQ(f.start->nextShortestIdx, -1);
    EXPECT_EQ(f.start->GetNextShortestPath(), nullptr);
    EXPECT_TRUE(std::isinf(f.start->GetDistance(false, -1, false)));
    EXPECT_TRUE(std::isinf(f.start->cachedDistToEnd));
    EXPECT_TRUE(f.start->GetWP(1, false).empty());
}

// Start splits into Across (which crosses a 5 x 1 platform at (2, 0, 6): nodes x 0..4) and Around (plain): a
// tower may close Across while Around leads to the gate, unless a creep on Across would be trapped.
struct Detour {
    BuildPlatform* bp;
    Path* start;
    Path* across;
    Path* around;
    // The platform is a single row, so a tower on any of its nodes cuts Across. Both branches
    // measure 9 (2 + 4 + 3 against a straight 9) and start equally far from Start's end, so length
    // gives neither an advantage.
    static Detour Make() {
        Detour d;
        d.bp = RouteMap::Platform({2, 0, 6}, 5, 1);
        d.across = RouteMap::Route("Across", {RouteMap::Point({-2, 0, 6}), d.bp->transform(), RouteMap::Point({7, 0, 6})});
        d.around = RouteMap::Route("Around", {RouteMap::Point({-2, 0, -2}), RouteMap::Point({7, 0, -2})});
        d.start = RouteMap::Route("Start", {RouteMap::Point({-6, 0, 2}), RouteMap::Point({-4, 0, 2})}, {d.across, d.around});
        Path::Init({d.start, d.across, d.around});
        return d;
    }
};

TEST_F(PathTest, AnotherBranchAllowsClosingARouteUnlessACreepIsTrapped) {
    Detour d = Detour::Make();
    EXPECT_TRUE(d.bp->CheckForNode(3)) << "Around still leads to the gate";
    // A creep inside the crossing at node 2: a tower behind it (node 1) leaves it the exit.
    CreepMover* c = CreepAt(d.across, 1, d.bp->GetNode(2)->pos, d.bp->GetNode(3)->pos);
    // Node 1 lies behind the creep at node 2; nodes 3 and 4 stay open ahead of it.
    EXPECT_TRUE(d.bp->CheckForNode(1));
    Build(d.bp, 1);
    Frame();
    EXPECT_TRUE(d.across->IsBlocked());
    EXPECT_EQ(Path::GetNextShortestPath(d.start, false), d.around) << "walkers avoid the closed route";
    // A second tower ahead of it (node 3) would shut it in between the two.
    EXPECT_FALSE(d.bp->CheckForNode(3)) << "the creep would be trapped";
    // Node and towers are the same as in the refusal above; only the registered creep is gone,
    // which turns the answer around.
    d.across->OnCreepExit(c);
    EXPECT_TRUE(d.bp->CheckForNode(3)) << "with no creep on the route";
}

// When a way closes, each creep is judged from where it stands: one that can no longer cross
// reverses, one already past the tower goes on.
TEST_F(PathTest, CreepsTurnBackWhenTheirWayCloses) {
    Detour d = Detour::Make();
    // One creep on the plain first section of Across, one inside the crossing ahead of the tower to come.
    CreepMover* before = CreepAt(d.across, 0, {-2, 0, 6}, {-2, 0, 6});
    before->subPath = {{-2, 0, 6}};
    // The route the creep came from; turning back at the start of Across puts it on this one.
    before->prevPathList = {d.start};
    CreepMover* inside = CreepAt(d.across, 1, d.bp->GetNode(3)->pos, d.bp->GetNode(4)->pos);
    Build(d.bp, 1);
    Frame();
    EXPECT_TRUE(before->reverse) << "no way across any more";
    EXPECT_EQ(before->path, d.start) << "walked back onto the route before";
    EXPECT_FALSE(inside->reverse) << "the way to the exit is still open for the creep ahead";
}

// The line runs through to the end of the chosen branch, so its last point tells which one was
// drawn: (8, 0, 4) for Up, (11, 0, -4) for Down.
TEST_F(PathTest, IndicatorFollowsTheBranchWalkersTake) {
    Fork f = Fork::Make(3);
    engine::GameObject* go = engine::GameObject::Create("Indicator");
    auto* line = go->AddComponent<engine::LineRenderer>();
    auto* ind = go->AddComponent<PathIndicator>();
    ind->path.Reset(f.start);
    ind->rend.Reset(line);
    Frame();
    EXPECT_EQ(line->positionCount(), 0) << "drawn two frames after it starts";
    Frame();
    Frame();
    ASSERT_GT(line->positionCount(), 0);
    EXPECT_NEAR3(line->positions().back(), (Vector3{8, 0, 4})) << "up is the shorter branch";
    Build(f.bp, Cell(1, 2, 3));
    // Raised by hand because Build goes directly to the platform. The three frames after it leave
    // time for the replanning and then the redraw.
    Dravik::OnNewTower(nullptr);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_NEAR3(line->positions().back(), (Vector3{11, 0, -4})) << "up's exit closed: the line takes down";
}

// A and B lead to each other, which would make a walk to the end endless. ValidateGraph only
// reports that, once for the whole cycle, while Init logs it and cuts a link.
TEST_F(PathTest, GraphsAreValidatedAtLoad) {
    Path* a = RouteMap::Route("A", {RouteMap::Point({0, 0, 0}), RouteMap::Point({1, 0, 0})});
    Path* b = RouteMap::Route("B", {RouteMap::Point({2, 0, 0}), RouteMap::Point({3, 0, 0})}, {a});
    // Added afterwards, since B did not exist when A was made; this link closes the cycle.
    a->nextPath.emplace_back(b);
    Path* empty = RouteMap::Route("Empty", {});
    std::vector<std::string> problems = Path::ValidateGraph({a, b, empty});
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("Empty"), std::string::npos);
    EXPECT_NE(problems[1].find("without a loop route"), std::string::npos);
    // A loop route may lead back: it ends the chain.
    a->loop = true;
    EXPECT_TRUE(Path::ValidateGraph({a, b}).empty());
    a->loop = false;
    engine::LogCapture log;
    Path::Init({a, b});
    EXPECT_TRUE(log.Contains("without a loop route"));
    // Two links went in and one remains, so the chain has an end again and both routes keep a
    // destination.
    EXPECT_EQ(a->nextPath.size() + b->nextPath.size(), 1u) << "the closing link is dropped";
    EXPECT_TRUE(a->hasValidDestination);
    EXPECT_TRUE(b->hasValidDestination);
}

// A map without a route list takes its ground routes, then its flying ones, each once; the route list wins when set.
TEST_F(PathTest, AMapWithoutARouteListListsItsGroundThenFlyingRoutesOnce) {
    auto* a = RouteMap::Route("A", {RouteMap::Point({0, 0, 0}), RouteMap::Point({5, 0, 0})});
    auto* b = RouteMap::Route("B", {RouteMap::Point({0, 0, 2}), RouteMap::Point({5, 0, 2})});
    auto* c = RouteMap::Route("C", {RouteMap::Point({0, 0, 4}), RouteMap::Point({5, 0, 4})});
    auto* level = engine::GameObject::Create("Map")->AddComponent<LevelPrefab>();
    // B stands in both lists to show that it is listed once, at its place among the ground routes.
    level->GroundPath = {a, b};
    level->FlyingPath = {b, c};
    std::vector<Path*> got;
    for (auto& p : level->Paths()) got.push_back(p.get());
    EXPECT_EQ(got, (std::vector<Path*>{a, b, c}));
    EXPECT_TRUE(level->IsFlyingPath(c));
    EXPECT_FALSE(level->IsFlyingPath(a));

    auto* listed = engine::GameObject::Create("Map2")->AddComponent<LevelPrefab>();
    listed->pathsField = {c};
    listed->GroundPath = {a};
    ASSERT_EQ(listed->Paths().size(), 1u);
    EXPECT_EQ(listed->Paths()[0].get(), c);
}

}  // namespace
}  // namespace Dravik
