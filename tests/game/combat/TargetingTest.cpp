/*
 * Checks how a unit picks, keeps and drops its target, and how an attack cycle then turns that
 * target into shots. The targeting tests place units along known positions, register them with
 * SpawnManager or TowerManager according to the side that is attacked, and read attackTarget after
 * ScanForTarget. The attack tests let frames run and listen to the unit's callbacks, or start a
 * cycle by hand with DoShoot and end it with UpdateAttackTime. Both managers keep their lists
 * between calls, so a test that builds several scenes clears them first.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/combat/AttackInfo.h"
#include "engine/core/SceneManager.h"
#include "game/combat/ShootObject.h"
#include "tests/game/combat/CombatScene.h"
#include "tests/game/combat/FakeUnit.h"

namespace Dravik {

namespace {
// The cases fill these fields in order and may stop early; those left out are 0, so {5, 5, 0} is a
// unit at x = 5 with 5 hit points, no shield and equal route values.
struct Cand {
    float x;  // position along the x axis; the shooter stands at 0
    float hp, sh;
    float pathDist;
    int wp, subWp;
    float distToTarget;
};

// A tower-like shooter at the origin with range 10 among the candidates, its shots striking `targetCount` targets
// (none set: -1); the index of the chosen one (-1: none).
int Choose(Unit::TargetMode mode, const std::vector<Cand>& cands, bool creepShooter = false, int targetCount = -1) {
    // Choose runs many times within one test, and units registered by an earlier call would
    // otherwise still be candidates.
    SpawnManager::Clear();
    TowerManager::Clear();
    FakeUnit* shooter = MakeUnit({0, 0, 0}, 100, creepShooter);
    shooter->tower = !creepShooter;
    shooter->statsList[0].attackRange = 10;
    shooter->statsList[0].aoeTargetCount = targetCount;
    shooter->targetMode = mode;
    std::vector<FakeUnit*> units;
    for (const Cand& c : cands) {
        // Candidates are made for the side opposite the shooter, and registered below where that
        // shooter looks: towers for a creep, active creeps for a tower.
        FakeUnit* u = MakeUnit({c.x, 0, 0}, c.hp, !creepShooter);
        u->sh = c.sh;
        u->pathDist = c.pathDist;
        u->wpIdx = c.wp;
        u->subWpIdx = c.subWp;
        u->distToTarget = c.distToTarget;
        if (creepShooter) TowerManager::AddTower(u);
        else SpawnManager::AddActiveUnit(u);
        units.push_back(u);
    }
    shooter->ScanForTarget();
    for (size_t i = 0; i < units.size(); ++i)
        if (shooter->attackTarget.get() == units[i]) return int(i);
    // Reached when the shooter has no target at all, since any target it can have comes from the
    // list above.
    return -1;
}
}  // namespace

TEST_F(CombatScene, EachTargetModeWithItsTieBreaks) {
    using M = Unit::TargetMode;
    // The rows for the gate add one tie-break at a time: route distance, waypoint, sub-waypoint,
    // distance to the next point, then order. For hit points and shield the sums are 5, 3 + 4 = 7
    // and 7 + 0 = 7, so index 1 wins as the first of equals. The most-hit-points mode starts from
    // 0 and needs more than that, hence -1 for two empty towers, while a single candidate is taken
    // without comparing.
    struct Case { const char* name; M mode; std::vector<Cand> cands; int chosen; bool creepShooter = false; };
    for (auto& c : std::vector<Case>{
             {"nearest to the gate", M::NearestToDestination, {{1, 5, 0, 9, 0, 0, 0}, {2, 5, 0, 3, 0, 0, 0}}, 1},
             {"then the later waypoint", M::NearestToDestination, {{1, 5, 0, 3, 1, 0, 0}, {2, 5, 0, 3, 2, 0, 0}}, 1},
             {"then the later sub-waypoint", M::NearestToDestination, {{1, 5, 0, 3, 2, 4, 0}, {2, 5, 0, 3, 2, 1, 0}}, 0},
             {"then the nearer next point", M::NearestToDestination, {{1, 5, 0, 3, 2, 1, 4}, {2, 5, 0, 3, 2, 1, 1}}, 1},
             {"all equal: the earlier", M::NearestToDestination, {{1, 5, 0, 3, 2, 1, 1}, {2, 5, 0, 3, 2, 1, 1}}, 0},
             {"nearest to self", M::NearestToSelf, {{5, 5, 0}, {2, 5, 0}, {2, 5, 0}}, 1},
             {"most hit points and shield", M::MostHP, {{1, 5, 0}, {2, 3, 4}, {3, 7, 0}}, 1},
             // Creeps with no hit points are never candidates; towers without any are, for a creep.
             {"most: none above 0", M::MostHP, {{1, 0, 0}, {2, 0, 0}}, -1, true},
             {"least: the first of equals", M::LeastHP, {{1, 0, 0}, {2, 0, 0}}, 0, true},
             {"least", M::LeastHP, {{1, 5, 0}, {2, 3, 1}, {3, 2, 0}}, 2},
             {"one candidate whatever the mode", M::MostHP, {{1, 0, 0}}, 0, true},
             {"out of range", M::NearestToSelf, {{10.5f, 5, 0}}, -1},
         })
        EXPECT_EQ(Choose(c.mode, c.cands, c.creepShooter), c.chosen) << c.name;
    // A random pick draws one index among the candidates.
    engine::Random::InitState(3);
    // Seeding with the same number twice replays the same sequence, so the pick must be the first
    // draw after the seed. Another random draw added to the scan or to the making of units would
    // shift the sequence and could break this check.
    int first = Choose(M::Random, {{1, 5, 0}, {2, 5, 0}, {3, 5, 0}});
    engine::Random::InitState(3);
    EXPECT_EQ(engine::Random::Range(0, 3), first);
}

// A tower whose shots strike a set number of targets first draws that many at random from the creeps in range,
// and its target mode chooses among those: with one, every creep in range is chosen for some draw; with as many as
// are in range, more, or none set, the mode alone decides.
TEST_F(CombatScene, ATowersTargetCountDrawsItsCandidatesBeforeItsModeChooses) {
    const std::vector<Cand> cands = {{1, 5, 0, 9}, {2, 5, 0, 3}, {3, 5, 0, 6}};  // the second is nearest the gate
    struct Case { int count; std::set<int> chosen; };
    // With two drawn, the pairs are {0, 1}, {0, 2} and {1, 2}; the nearest to the gate in them is
    // 1, 2 and 1, so index 0, the farthest, can never be chosen.
    for (const auto& [count, chosen] : std::vector<Case>{{-1, {1}}, {1, {0, 1, 2}}, {2, {1, 2}}, {3, {1}}, {5, {1}}}) {
        std::set<int> seen;
        // Forty seeds give each possible draw ample chance to appear. The sets are compared whole,
        // so an outcome that never shows fails as surely as one that should not occur.
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            engine::Random::InitState(seed);
            seen.insert(Choose(Unit::TargetMode::NearestToDestination, cands, false, count));
        }
        EXPECT_EQ(seen, chosen) << "count " << count;
    }
}

TEST_F(CombatScene, ACreepTurnsNearestToDestinationIntoRandomForGoodAndAFieldOfViewNarrowsTheScan) {
    FakeUnit* creep = MakeUnit({0, 0, 0}, 100, true);
    creep->statsList[0].attackRange = 10;
    TowerManager::AddTower(MakeUnit({1, 0, 0}, 5, false));
    TowerManager::AddTower(MakeUnit({2, 0, 0}, 5, false));
    creep->ScanForTarget();
    // The scan rewrites the creep's own mode instead of treating it as random for one scan, so
    // later scans see Random too.
    EXPECT_EQ(creep->targetMode, Unit::TargetMode::Random);
    creep->CycleTargetMode();
    // Cycling on from Random comes back round to the first mode, which the next scan would turn
    // into Random again.
    EXPECT_EQ(creep->targetMode, Unit::TargetMode::NearestToDestination);

    struct Case { float fov; float angle; bool kept; };
    // The field of view is the full angle, half of it on each side: 90 allows 45, so 40 is kept
    // and 50 is not. Both 360 and 0 leave the scan unnarrowed, even for a creep almost behind the
    // tower.
    for (auto [fov, angle, kept] : std::vector<Case>{{90, 40, true}, {90, 50, false}, {360, 170, true}, {0, 170, true}}) {
        SpawnManager::Clear();
        FakeUnit* tower = MakeUnit({0, 0, 0}, 100, false);
        tower->tower = true;
        tower->statsList[0].attackRange = 10;
        tower->targetingFov = fov;
        float rad = angle * engine::Mathf::Deg2Rad;
        // The angle is measured from the z axis, the way an unturned unit faces, so sine gives x
        // and cosine gives z. The distance stays 5, inside the range of 10, and only the angle
        // decides.
        FakeUnit* c = MakeUnit({5 * std::sin(rad), 0, 5 * std::cos(rad)});
        SpawnManager::AddActiveUnit(c);
        tower->ScanForTarget();
        EXPECT_EQ(tower->attackTarget.get() == c, kept) << fov << " " << angle;
    }
}

TEST_F(CombatScene, ATargetStaysWhileInRangeAndIsDroppedOutOfIt) {
    FakeUnit* tower = MakeUnit({0, 0, 0}, 100, false);
    tower->tower = true;
    tower->statsList[0].attackRange = 3;
    tower->targetMode = Unit::TargetMode::NearestToSelf;
    FakeUnit* a = MakeUnit({2, 0, 0});
    SpawnManager::AddActiveUnit(a);
    tower->ScanForTarget();
    EXPECT_EQ(tower->attackTarget.get(), a);
    FakeUnit* b = MakeUnit({1, 0, 0});  // a better fit arrives: the target stays
    SpawnManager::AddActiveUnit(b);
    tower->ScanForTarget();
    EXPECT_EQ(tower->attackTarget.get(), a);
    // At 3.5 the target is past the range of 3. The one scan that follows must both let it go and
    // take the other, without an idle scan between.
    a->transform()->SetPosition({3.5f, 0, 0});
    tower->ScanForTarget();
    EXPECT_EQ(tower->attackTarget.get(), b);
}

namespace {
// A shot template that hits on its next frame.
engine::GameObject* InstantShot() {
    // Made in the template scene, so it serves as the source the pool copies from and is not
    // itself a shot in play.
    auto* go = engine::GameObject::Create("Shot", engine::SceneManager::TemplateScene());
    auto* so = go->AddComponent<ShootObject>();
    so->type = ShootObject::Type::Effect;
    so->effectDuration = 0;
    return go;
}
}  // namespace

TEST_F(CombatScene, TheShotLeavesAtCooldownTimesTheAttackDelayAndOnlyTheLastShootPointCarriesIt) {
    // The expected waits are 2 * 0.5 = 1 s and 1 * 0.3 = 0.3 s. The last case repeats the first
    // with a target that dies while the tower is waiting to release.
    struct Case { float cooldown, delay; int points; bool targetDies; };
    for (auto [cooldown, delay, points, targetDies] :
         std::vector<Case>{{2, 0.5f, 1, false}, {1, 0.3f, 3, false}, {2, 0.5f, 1, true}}) {
        SpawnManager::Clear();
        FakeUnit* tower = MakeUnit({0, 0, 0}, 100, false);
        tower->tower = tower->turret = true;
        tower->statsList[0].attackRange = 5;
        tower->statsList[0].cooldown = cooldown;
        // Equal bounds take the chance out of the damage, so the hit points lost can be checked
        // exactly.
        tower->statsList[0].damageMin = tower->statsList[0].damageMax = 1;
        tower->animationAttackDelay = delay;
        tower->shootObject = InstantShot()->GetComponent<ShootObject>();
        tower->shootPoint.clear();
        for (int i = 0; i < points; ++i) {
            auto* p = engine::GameObject::Create("Point");
            p->transform()->SetParent(tower->transform(), false);
            tower->shootPoint.emplace_back(p->transform());
        }
        FakeUnit* creep = MakeUnit({2, 0, 0}, 1000);
        SpawnManager::AddActiveUnit(creep);
        // A negative time means "not yet". The callbacks write only while it is negative, so the
        // first start and the first release are kept.
        float start = -1, release = -1;
        int done = 0, rolled = 0;
        tower->OnUnitDoShoot.Subscribe([&] { if (start < 0) start = float(engine::Time::time()); });
        tower->OnShootAttackInfo = [&](AttackInfo&) {
            if (release < 0) release = float(engine::Time::time());
            ++rolled;
        };
        tower->OnShootDone = [&] { ++done; };
        std::vector<ShootObject*> fired;
        CombatScene::Frames(1);
        ASSERT_GE(start, 0);
        // The hit points are set directly after the attack has begun and before the release, so
        // the shot finds its target dead.
        if (targetDies) creep->hp = 0;
        while (done == 0) CombatScene::Frames(1);
        if (targetDies) {
            // The cycle still reports that it is done, but no attack is worked out for a dead
            // target.
            EXPECT_EQ(rolled, 0);
            engine::Object::DestroyImmediate(tower->gameObject());
            continue;
        }
        // Time moves in frames of 0.02 s, so the release may fall one frame away from the exact
        // moment; the rest of the tolerance is for rounding.
        EXPECT_NEAR(release - start, cooldown * delay, 0.0201f) << cooldown << " " << delay;
        EXPECT_EQ(rolled, 1);
        CombatScene::Frames(2);
        EXPECT_EQ(creep->hp, 1000 - 2);  // one attack, one hit (creep factor reads 2), whatever the points
        int shots = 0;
        // Each case makes its own template, so its pool counts the shots of this case alone. Three
        // shoot points give three shots in the pool, although just one of them carried the attack.
        for (auto& pool : Tarvel::ObjectPoolManager::Instance()->poolList)
            if (pool.obj.get() == tower->shootObject->gameObject()) shots = pool.GetTotalObjectCount();
        EXPECT_EQ(shots, points);
        engine::Object::DestroyImmediate(tower->gameObject());  // its callbacks hold this case's locals
    }
}

TEST_F(CombatScene, TheEndOfACycleReturnsShootPointAttachmentsButNeverTheUnitsOwnChildren) {
    // When the unit's own transform is the shoot point, its children are its body parts and must
    // stay, and so must what hangs from them. When a child is the shoot point, whatever hangs from
    // it is cleared.
    for (bool ownTransform : {true, false}) {
        FakeUnit* tower = MakeUnit({0, 0, 0}, 100, false);
        auto* skin = engine::GameObject::Create("Skin");
        skin->transform()->SetParent(tower->transform(), false);
        auto* point = engine::GameObject::Create("Point");
        point->transform()->SetParent(tower->transform(), false);
        auto* leftover = engine::GameObject::Create("Leftover");
        leftover->transform()->SetParent(point->transform(), false);
        // The reference reads as null once the object is destroyed, where a plain pointer would
        // dangle.
        engine::Ref<engine::GameObject> leftoverRef(leftover);
        tower->shootPoint = {ownTransform ? tower->transform() : point->transform()};
        tower->statsList[0].cooldown = 0.1f;
        tower->DoShoot();
        // Ten frames are 0.2 s, twice the cooldown, so the cycle is due to end when
        // UpdateAttackTime is called.
        CombatScene::Frames(10);
        tower->UpdateAttackTime();
        EXPECT_FALSE(tower->updatingAttack);
        CombatScene::Frames(1);  // destroys are done at the end of a frame
        EXPECT_EQ(skin->transform()->parent(), tower->transform()) << ownTransform;
        EXPECT_EQ(leftoverRef == nullptr, !ownTransform) << ownTransform;
    }
}


}  // namespace Dravik
