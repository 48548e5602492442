/*
 * Flies shots of each type from launch to landing and checks where they land, what damage they
 * deal and that they return to their pool. A template is built in the template scene, a copy is
 * spawned from the pool, InitShoot launches it, and frames run until it hits. A shot that is done
 * goes inactive, which is how the tests see its end; the callback reports the unit and the landing
 * point. The last test needs no flight and asks for launch angles directly.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/SceneManager.h"
#include "game/combat/ShootObject.h"
#include "tests/game/combat/CombatScene.h"
#include "tests/game/combat/FakeUnit.h"

namespace Dravik {

namespace {
ShootObject* ShotTemplate(ShootObject::Type type) {
    auto* go = engine::GameObject::Create("Shot", engine::SceneManager::TemplateScene());
    auto* so = go->AddComponent<ShootObject>();
    so->type = type;
    // At 10 units a second a shot covers 3 units in about 0.3 s, and the timed kinds end after 0.2
    // s, ten frames, so the frame limits in the tests leave ample room.
    so->speed = 10;
    so->height = 1;
    so->beamDuration = 0.2f;
    so->effectDuration = 0.2f;
    so->timeOfZap = 0.2f;
    return so;
}

ShootObject* Spawn(ShootObject* tpl, engine::Vector3 at) {
    return Tarvel::ObjectPoolManager::Spawn(tpl->gameObject(), at, engine::Quaternion::identity())
        ->GetComponent<ShootObject>();
}
}  // namespace

TEST_F(CombatScene, EveryKindOfShotHitsOnceAndGoesBackToItsPool) {
    using T = ShootObject::Type;
    for (T type : {T::Projectile, T::Beam, T::Effect, T::Lightning, T::Gravity, T::GravityDynamite, T::Carry}) {
        // Units of earlier rounds stay in the scene; clearing the active list leaves this round's
        // target as the one creep that can be found.
        SpawnManager::Clear();
        FakeUnit* src = MakeUnit({0, 0, 0}, 100, false);
        // Equal bounds leave the damage roll no spread.
        src->statsList[0].damageMin = src->statsList[0].damageMax = 5;
        FakeUnit* tgt = MakeUnit({3, 0, 0}, 100);
        SpawnManager::AddActiveUnit(tgt);
        auto* point = engine::GameObject::Create("Point")->transform();
        ShootObject* so = Spawn(ShotTemplate(type), {0, 0, 0});
        AttackInfo a(src, tgt, false);
        // Set by hand so that the outcome does not hang on the roll for a miss.
        a.hit = true;
        // Read now, because the attack is moved into the shot at the launch.
        const float dmg = a.damage;
        int callbacks = 0;
        so->InitShoot(std::move(a), point, [&](Unit* u, engine::Vector3) { callbacks += u == tgt; });
        for (int i = 0; i < 200 && so->gameObject()->activeSelf(); ++i) CombatScene::Frames(1);
        if (type == T::Carry) {
            EXPECT_TRUE(so->gameObject()->activeSelf());  // a carried shot waits for whoever carries it
            so->Hit(tgt->GetPos());
        }
        EXPECT_FALSE(so->gameObject()->activeSelf()) << int(type);
        so->Hit(tgt->GetPos());  // a second hit does nothing
        EXPECT_FLOAT_EQ(tgt->hp, 100 - dmg) << int(type);
        EXPECT_EQ(callbacks, 1) << int(type);
    }
}

TEST_F(CombatScene, AVisualShotDealsNoDamageAndADynamiteWaitsForACreep) {
    FakeUnit* tgt = MakeUnit({3, 0, 0}, 100);
    SpawnManager::AddActiveUnit(tgt);
    ShootObject* visual = Spawn(ShotTemplate(ShootObject::Type::Effect), {0, 0, 0});
    // Launched with a target but no attack, so there is no damage to land.
    visual->InitShoot(tgt, nullptr, nullptr, nullptr);
    CombatScene::Frames(20);
    EXPECT_FALSE(visual->gameObject()->activeSelf());
    EXPECT_EQ(tgt->hp, 100);

    SpawnManager::Clear();
    ShootObject* dyn = Spawn(ShotTemplate(ShootObject::Type::GravityDynamite), {0, 0, 0});
    dyn->speed = 0;  // read as 1: the flight lasts height / 1 seconds
    AttackInfo a(40.0f);
    a.tgtUnit = tgt;
    dyn->tgtUnit = tgt;  // a launch at a point keeps the shot's target
    dyn->InitShoot(engine::Vector3{0, 0, 0}, engine::Vector3{3, 0, 0}, nullptr, &a);
    EXPECT_EQ(dyn->speed, 1);
    EXPECT_FLOAT_EQ(dyn->totalTimeFly, 1);
    // Two seconds for a flight of one: the dynamite has long landed at x = 3, where the target
    // stands, but the target is not on the active list yet.
    CombatScene::Frames(100);
    EXPECT_TRUE(dyn->gameObject()->activeSelf());  // landed; no creep near
    SpawnManager::AddActiveUnit(tgt);
    CombatScene::Frames(2);
    EXPECT_FALSE(dyn->gameObject()->activeSelf());
    // The attack carries a fixed 40, so 100 - 40 is left.
    EXPECT_EQ(tgt->hp, 60);
}

// An arcing shot flies to where its target stood at the launch and lands there however the target walks off; a
// homing shot follows its target to where it has gone.
TEST_F(CombatScene, AnArcingShotLandsWhereItsTargetStoodAndAHomingShotFollowsIt) {
    struct Case { ShootObject::Type type; float landX; };
    for (auto [type, landX] : std::vector<Case>{{ShootObject::Type::Gravity, 3}, {ShootObject::Type::Projectile, 5}}) {
        SpawnManager::Clear();
        FakeUnit* tgt = MakeUnit({3, 0, 0}, 100);
        SpawnManager::AddActiveUnit(tgt);
        ShootObject* so = Spawn(ShotTemplate(type), {0, 0, 0});
        std::optional<engine::Vector3> landed;
        so->InitShoot(tgt, nullptr, [&](Unit*, engine::Vector3 at) { landed = at; }, nullptr);
        // Moved after the launch and before the first frame, so the two kinds part: the arc still
        // ends at 3, the homing shot at 5.
        tgt->transform()->SetPosition({5, 0, 0});
        for (int i = 0; i < 200 && !landed; ++i) CombatScene::Frames(1);
        ASSERT_TRUE(landed) << int(type);
        EXPECT_NEAR(landed->x, landX, 0.15f) << int(type);
        EXPECT_NEAR(landed->z, 0, 1e-4f) << int(type);
    }
}

TEST_F(CombatScene, TheElevationOfAShot) {
    ShootObject* so = ShotTemplate(ShootObject::Type::Projectile);
    so->elevation = 2;
    so->falloffRange = 4;
    struct Case { ShootObject::Type type; float dist; float degrees; };
    // For a projectile the expected rise is 0 up to distance 2, 1 at 4, and the full elevation of
    // 2 from 6 on; the angle is its arctangent over the distance, negative for upwards. At 4 that
    // is atan(1 / 4), about -14 degrees. An arc sets its height of 1 against half the distance,
    // atan(1 / 2), about -26.6, and a beam stays level.
    for (auto [type, dist, degrees] : std::vector<Case>{
             {ShootObject::Type::Projectile, 2, 0},
             {ShootObject::Type::Projectile, 1, 0},
             {ShootObject::Type::Projectile, 6, -std::atan(2.0f / 6) * 57.29578f},
             {ShootObject::Type::Projectile, 10, -std::atan(2.0f / 10) * 57.29578f},
             {ShootObject::Type::Projectile, 4, -std::atan(1.0f / 4) * 57.29578f},
             {ShootObject::Type::Gravity, 4, -std::atan(1.0f / 2) * 57.29578f},
             {ShootObject::Type::Beam, 4, 0},
         }) {
        so->type = type;
        so->height = 1;
        EXPECT_NEAR(so->GetElevationAngle({0, 0, 0}, {dist, 0, 0}), degrees, 1e-3f) << int(type) << " at " << dist;
    }
    // The arc's curve peaks at 1 halfway through the flight and is back at 0 at its end.
    EXPECT_NEAR(EvaluateCurve(ShootObject::flyingCurve, 3, 0.5f), 1, 1e-6f);
    EXPECT_NEAR(EvaluateCurve(ShootObject::flyingCurve, 3, 1), 0, 1e-6f);
}

}  // namespace Dravik
