/*
 * Checks how a creep's mover follows a route: its sideways offset, the length of its steps, the
 * hand-over to the next route, turning back, leaving the field and facing its way. Routes are
 * built from bare points or around a build platform and go through Path::Init before InitRoute
 * puts a creep on one. Some tests then set the mover's waypoint fields by hand and call a single
 * method, while others run whole frames and watch where the creep ends up. Loops that wait for an
 * event have a frame limit, so a stuck creep fails a check instead of hanging the test.
 */
#include "game/battle/CreepMover.h"

#include <gtest/gtest.h>

#include <cstring>

#include "game/combat/UnitTower.h"
#include "tests/game/battle/RouteScene.h"
#include "tests/game/combat/CombatScene.h"

namespace Dravik {
namespace {

using engine::Vector3;

class CreepMoverTest : public CombatScene {
protected:
    void SetUp() override {
        CombatScene::SetUp();
        map.Settings(false, AStar::Smoothing::None);
    }
    void TearDown() override {
        CombatScene::TearDown();
    }
    // A walker (speed 1) put on `p` at its start, with no lateral offset.
    CreepMover* Walker(Path* p, float offset = 0) {
        UnitCreep* c = Creep("LinhCoBan", {0, 0, 0});
        CreepMover* m = CreepMover::Of(c);
        m->InitRoute(p, 0, 0, true, false, nullptr, nullptr, 0);
        // Written after InitRoute, so that the test's value stands whatever that call does to the
        // offset.
        m->pathOffset = offset;
        return m;
    }
    // The routes in next must exist already, so a chain is built from its last route back to its
    // first.
    static Path* Line(const std::string& name, const std::vector<Vector3>& points, std::initializer_list<Path*> next = {}) {
        auto* p = engine::GameObject::Create(name)->AddComponent<Path>();
        for (Vector3 v : points) p->waypointTList.emplace_back(RouteMap::Point(v));
        for (Path* n : next) p->nextPath.emplace_back(n);
        return p;
    }
    RouteMap map;
};

TEST_F(CreepMoverTest, OffsetFollowsTheTurnOfTheRoute) {
    // Heading along +x, an offset of 0.5 lies towards +z; heading along +z, it lies towards -x. At
    // the right angle both add up to (-0.5, 0, 0.5), the point 0.5 away from each leg, so the
    // shifted way stays parallel before and after the corner. At the end of the route only the
    // incoming leg counts.
    struct Case { const char* name; std::vector<Vector3> points; Vector3 offset; };
    const float o = 0.5f;
    for (const Case& k : std::vector<Case>{
             {"straight", {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, {0, 0, o}},
             {"right angle", {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, {-o, 0, o}},
             {"end of the route", {{0, 0, 0}, {10, 0, 0}}, {0, 0, o}},
         }) {
        Path* p = Line(k.name, k.points);
        Path::Init({p});
        CreepMover* m = Walker(p, o);
        m->wpIdx = 1;
        m->subPath = p->GetWP(1, false);
        m->subWpIdx = 0;
        // The incoming leg then runs from the origin to (10, 0, 0), as if the creep had walked it.
        m->lastTargetPos = {0, 0, 0};
        EXPECT_NEAR3(m->GetPathOffset(), k.offset) << k.name;
    }
}

TEST_F(CreepMoverTest, AStepNeverOvershootsItsPoint) {
    Path* p = Line("Line", {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    Path::Init({p});
    struct Case { float from; float dt; float to; int subWp; int wp; };
    for (auto k : std::vector<Case>{{9.5f, 0.02f, 9.52f, 0, 1},    // walks at speed 1
                                    {9.97f, 0.02f, 9.97f, 0, 2},   // within 0.05: no step, the next point
                                    {9.9f, 1.0f, 10.0f, 0, 1}}) {  // a long step stops on the point
        CreepMover* m = Walker(p);
        m->autoMove = false;
        m->wpIdx = 1;
        m->subPath = p->GetWP(1, false);
        m->subWpIdx = 0;
        m->transform()->SetPosition({k.from, 0, 0});
        // At speed 1, a step of 1 s from 9.9 would lead to 10.9, but the creep is held at 10. The
        // waypoint index still reads 1 there, because it moves on in a step that begins within
        // 0.05 of the point, as the one from 9.97 does.
        m->Move(k.dt);
        EXPECT_NEAR(m->GetPos().x, k.to, 1e-4) << "from " << k.from;
        EXPECT_EQ(m->wpIdx, k.wp) << "from " << k.from;
        // The value expected is the index into the sub-path, not a length in the scene.
        EXPECT_EQ(m->GetDistToNextWP(), float(m->subWpIdx));
    }
}

// A creep walks one step a frame whichever steps it: the mover's own step, or the creep's, which the mover then
// leaves to it, also once its object was switched off and on and put on its route again, as the pool does.
TEST_F(CreepMoverTest, ACreepIsSteppedOnceAFrameByItsMoverOrItself) {
    Path* p = Line("Line", {{0, 0, 0}, {100, 0, 0}});
    Path::Init({p});
    struct Case { const char* name; bool autoMove; bool switchedOffAndOn; };
    for (const Case& k : std::vector<Case>{{"the mover steps", true, false},
                                           {"the creep steps", false, false},
                                           {"the creep steps after a switch", false, true}}) {
        CreepMover* m = Walker(p);
        // No spawning time is left, so that the frames measured below are walking frames; it is
        // cleared again after the switch.
        m->creep->spawningTime = 0;
        m->autoMove = k.autoMove;
        Frames(3);
        if (k.switchedOffAndOn) {
            // Switched off, the creep leaves its route; the pool's next spawn puts it on one again.
            m->gameObject()->SetActive(false);
            m->gameObject()->SetActive(true);
            m->InitRoute(p, 0, 0, false, false, nullptr, nullptr, 0);
            m->creep->spawningTime = 0;
            Frames(1);  // back on the field
        }
        const float from = m->GetPos().x;
        const int frames = 10;
        Frames(frames);
        const float step = m->creep->GetSpeed() * engine::Time::fixedDeltaTime();
        // With a step of 0 the check below would pass for a creep that stands still.
        ASSERT_GT(step, 0) << k.name;
        // Stepped by both, the creep would cover 20 steps in 10 frames, and stepped by neither,
        // none; a tolerance of a hundredth of a step tells these apart from the 10 expected.
        EXPECT_NEAR(m->GetPos().x - from, step * frames, step * 0.01f) << k.name;
    }
}

TEST_F(CreepMoverTest, HandOverPutsTheCreepOnTheNextRouteAtOnce) {
    Path* b = Line("B", {{5, 0, 0}, {8, 0, 0}});
    Path* a = Line("A", {{0, 0, 0}, {2, 0, 0}}, {b});
    Path::Init({a, b});
    CreepMover* m = Walker(a);
    EXPECT_NEAR(m->GetPathDist(), a->cachedDistToEnd, 1e-5);
    // The distance runs on through the next route: 2 along A, 3 across the gap from x = 2 to x =
    // 5, and 3 along B.
    EXPECT_NEAR(a->cachedDistToEnd, 2 + 3 + 3, 1e-4);
    // At speed 1 and 0.02 s a frame, the 2 units of A take about 100 frames. The loop ends on the
    // first frame on B, so the position checked below shows that the gap is jumped, not walked.
    for (int i = 0; i < 200 && m->path == a; ++i) Frames(1);
    ASSERT_EQ(m->path, b);
    EXPECT_NEAR3(m->GetPos(), (Vector3{5, 0, 0}));
    // The hand-over changes three records together: the mover remembers A as the way it came, A
    // drops the creep and B takes it on.
    EXPECT_EQ(m->prevPathList, (std::vector<Path*>{a}));
    EXPECT_TRUE(a->creepOnPath.empty());
    EXPECT_EQ(b->creepOnPath, (std::vector<CreepMover*>{m}));
    for (int i = 0; i < 400 && m->path; ++i) Frames(1);
    EXPECT_EQ(m->path, nullptr) << "left the last route at the gate";
    EXPECT_TRUE(b->creepOnPath.empty());
}

TEST_F(CreepMoverTest, WalkersCrossAPlatformAroundItsTowers) {
    BuildPlatform* bp = RouteMap::Platform({2, 0, 0}, 5, 3);
    Path* p = RouteMap::Route("Across", {RouteMap::Point({-3, 0, 0}), bp->transform(), RouteMap::Point({7, 0, 0})});
    Path::Init({p});
    std::vector<Vector3> towers;
    for (int id : {Cell(2, 1, 5), Cell(2, 2, 5)}) {
        auto* t = engine::GameObject::Create("Tower")->AddComponent<UnitTower>();
        ASSERT_TRUE(bp->CheckForNode(id));
        ASSERT_TRUE(bp->BuildTower(id, t));
        towers.push_back(bp->GetNode(id)->pos);
    }
    Frames(1);
    CreepMover* m = Walker(p);
    float closest = 1e9f;
    for (int i = 0; i < 1500 && m->path; ++i) {
        Frames(1);
        // Cell centres are 1 apart, so a walker that keeps to free cells passes a tower at about
        // 1; the limit of 0.99 leaves room for rounding.
        for (Vector3 t : towers) closest = std::min(closest, Vector3::Distance(m->GetPos(), t));
    }
    EXPECT_EQ(m->path, nullptr) << "reached the end";
    EXPECT_GE(closest, 0.99f) << "walked through a tower";
}

TEST_F(CreepMoverTest, ACreepTurnedBackAtItsFirstRouteStaysSafe) {
    Path* p = Line("Only", {{0, 0, 0}, {4, 0, 0}});
    Path::Init({p});
    CreepMover* m = Walker(p);
    Frames(10);
    p->hasValidDestination = false;  // as if its way had closed
    m->Reverse();
    // The creep has walked for 10 frames, so 300 are ample for the way back. With no earlier route
    // to return to, it has to stay on this one at waypoint 0.
    for (int i = 0; i < 300; ++i) Frames(1);
    EXPECT_EQ(m->path, p);
    EXPECT_EQ(m->wpIdx, 0);
    // A point counts as reached within 0.05, so the creep may rest slightly short of it.
    EXPECT_LT(Vector3::Distance(m->GetPos(), {0, 0, 0}), 0.06f) << "waits at the start";
    p->hasValidDestination = true;
    for (int i = 0; i < 400 && m->path; ++i) Frames(1);
    EXPECT_EQ(m->path, nullptr) << "walks on once the way opens";
}

TEST_F(CreepMoverTest, FlyersCrossPlatformsOnTheStraightLine) {
    BuildPlatform* bp = RouteMap::Platform({2, 0, 0}, 5, 3);
    Path* p = RouteMap::Route("Across", {RouteMap::Point({-3, 0, 0}), bp->transform(), RouteMap::Point({7, 0, 0})});
    Path::Init({p});
    auto* t = engine::GameObject::Create("Tower")->AddComponent<UnitTower>();
    // This tower stands on the straight line across the platform, so a way around it would differ
    // from the way over it.
    ASSERT_TRUE(bp->BuildTower(Cell(2, 1, 5), t));
    Frames(1);
    UnitCreep* c = Creep("MayBay", {0, 0, 0});
    ASSERT_TRUE(c->flying);
    CreepMover* m = CreepMover::Of(c);
    m->InitRoute(p, 0, 0, true, false, nullptr, nullptr, 0);
    EXPECT_TRUE(m->EnableBypass());
    for (int i = 0; i < 1000 && m->wpIdx < 1; ++i) Frames(1);
    ASSERT_EQ(m->wpIdx, 1);
    ASSERT_EQ(m->subPath.size(), 2u);
    // The platform is centred on x = 2 with five cells 1 apart, so its last cell lies at x = 4. A
    // sub-path of two points leaves no room for a detour.
    EXPECT_NEAR3(m->subPath[1], (Vector3{4, 0, 0})) << "over the tower, not around it";
}

// A creep turned back on a route whose way is open walks on again at its next step, unless it flies over the
// platforms: the bypass keeps it walking back.
TEST_F(CreepMoverTest, ATurnedBackCreepWalksOnAgainUnlessItFliesTheBypass) {
    struct Case { const char* creep; bool bypass; bool staysTurned; };
    // Staying turned takes both a flyer and the bypass: the walker with the bypass on and the
    // flyer with it off each show that one alone is not enough.
    for (const Case& k : std::vector<Case>{{"LinhCoBan", true, false}, {"MayBay", true, true}, {"MayBay", false, false}}) {
        map.Settings(false, AStar::Smoothing::None, k.bypass);
        Path* p = Line(k.creep, {{0, 0, 0}, {4, 0, 0}, {8, 0, 0}});
        Path::Init({p});
        CreepMover* m = CreepMover::Of(Creep(k.creep, {0, 0, 0}));
        m->InitRoute(p, 0, 0, true, false, nullptr, nullptr, 0);
        for (int i = 0; i < 400 && m->wpIdx < 1; ++i) Frames(1);
        ASSERT_EQ(m->wpIdx, 1) << k.creep;
        // A closed way would also keep a creep turned back, so it is ruled out before the bypass
        // is judged.
        ASSERT_TRUE(p->hasValidDestination) << k.creep;
        m->Reverse();
        ASSERT_TRUE(m->reverse) << k.creep;
        // Reverse sets the flag at once, as the line above shows; one frame is enough for the
        // mover to drop it again.
        Frames(1);
        EXPECT_EQ(m->reverse, k.staysTurned) << k.creep << (k.bypass ? " with" : " without") << " the bypass";
    }
}

TEST_F(CreepMoverTest, ACreepOffTheFieldLeavesItsRoute) {
    Path* p = Line("Only", {{0, 0, 0}, {4, 0, 0}});
    Path::Init({p});
    CreepMover* m = Walker(p);
    // Checked first, since an empty list after the switch would prove nothing for a creep that was
    // never on it.
    ASSERT_EQ(p->creepOnPath, (std::vector<CreepMover*>{m}));
    m->gameObject()->SetActive(false);
    EXPECT_TRUE(p->creepOnPath.empty()) << "a creep back in its pool never holds up a build";
    EXPECT_EQ(m->path, nullptr);
}

TEST_F(CreepMoverTest, BackToTheStartWithoutOffset) {
    Path* b = Line("B", {{5, 0, 0}, {8, 0, 0}});
    Path* a = Line("A", {{0, 0, 0}, {2, 0, 0}}, {b});
    Path::Init({a, b});
    UnitCreep* c = Creep("LinhCoBan", {0, 0, 0});
    CreepMover* m = CreepMover::Of(c);
    m->InitRoute(a, 0, 0, true, false, nullptr, nullptr, 0.4f);
    for (int i = 0; i < 200 && m->path == a; ++i) Frames(1);
    ASSERT_EQ(m->path, b);
    // Called on the second route by a creep that began with an offset of 0.4, so the checks below
    // show that it goes back across routes, and that the offset and the remembered routes are
    // cleared, not just empty from the start.
    m->MoveToStartPos();
    EXPECT_EQ(m->path, a);
    EXPECT_EQ(m->pathOffsetV, (Vector3{}));
    EXPECT_TRUE(m->prevPathList.empty());
    EXPECT_NEAR3(m->GetPos(), (Vector3{0, 0, 0}));
    EXPECT_TRUE(b->creepOnPath.empty());
}


// Facing the way turns exactly as the plain turn of the rotation towards the look at the point walked to, frame
// after frame, whether the creep walks or stands, at the top of the scene or under a turned parent (whose rotation
// changes what a held world rotation stores).
TEST_F(CreepMoverTest, FacingTheWayTurnsAsThePlainTurnFrameAfterFrame) {
    struct Case { const char* name; bool parented; Vector3 step; };
    for (const Case& k : std::vector<Case>{{"walking", false, {0.013f, 0, 0.021f}},
                                           {"standing", false, {}},
                                           {"walking under a turned parent", true, {0.013f, 0, 0.021f}},
                                           {"standing under a turned parent", true, {}}}) {
        UnitCreep* c = Creep("LinhCoBan", {0, 0, 0});
        CreepMover* m = CreepMover::Of(c);
        engine::Transform* plain = engine::GameObject::Create("Plain")->transform();
        if (k.parented) {
            engine::Transform* parent = engine::GameObject::Create("Parent")->transform();
            parent->SetRotation(engine::Quaternion::Euler(0, 37, 0));
            m->transform()->SetParent(parent, true);
            plain->SetParent(parent, true);
        }
        m->faceTravelingDir = true;
        m->snapToDir = false;
        // In 120 frames the walking creep covers 1.56 along x and 2.52 along z, so it stays well
        // short of this point: the direction changes a little every frame but never shrinks to
        // zero.
        m->targetPos = {7, 0, 3};
        const float dt = 0.02f;
        for (int frame = 0; frame < 120; ++frame) {
            const Vector3 at = m->GetPos() + k.step;
            m->transform()->SetPosition(at);
            // Both transforms stand at the same place before either turns, so that their
            // directions are worked out from the same numbers.
            plain->SetPosition(at);
            m->FaceTravelingDir(dt);
            Vector3 d = m->targetPos - plain->position();
            // The height is dropped, so the turn stays level.
            d.y = 0;
            plain->SetRotation(
                engine::Quaternion::Slerp(plain->rotation(), engine::Quaternion::LookRotation(d), m->rotateSpeed * dt));
            const engine::Quaternion got = m->transform()->localRotation(), want = plain->localRotation();
            // Compares the bytes, so a difference in the last bit fails, and so does a zero of the
            // other sign, which a comparison of floats would let pass. The test stops at the first
            // frame that differs, as each turn starts from the one before and would carry the
            // difference on.
            ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << k.name << ", frame " << frame;
        }
    }
}

}  // namespace
}  // namespace Dravik
