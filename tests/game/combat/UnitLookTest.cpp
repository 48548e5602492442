// What the player sees of a fight, played by the shipped templates: a machine gun turns to a walker and shoots
// it; each landed shot flashes the walker and bursts where it lands; the killed walker leaves a fading copy; a
// tower's plate carries its level and evolve marks; a beam's shard travels from the tower to its target.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/ShapeRenderer.h"
#include "game/combat/ShootObject.h"
#include "game/combat/UnitLook.h"
#include "tests/game/combat/CombatScene.h"

namespace Dravik {
namespace {

// Gives null both when the template has no child at that path and when the child carries no
// ShapeRenderer, so one null check in a test covers either case.
engine::ShapeRenderer* LookOf(engine::GameObject* go, const char* path = UnitLook::LookName) {
    engine::Transform* t = go->transform()->Find(path);
    return t ? t->GetComponent<engine::ShapeRenderer>() : nullptr;
}

// Searches the whole scene through its ShapeRenderers, so an object without one is not counted
// even if its name matches.
std::vector<engine::GameObject*> Named(const std::string& name) {
    std::vector<engine::GameObject*> out;
    for (auto* r : engine::GameObject::FindObjectsOfType<engine::ShapeRenderer>())
        if (r->gameObject()->name() == name) out.push_back(r->gameObject());
    return out;
}

}  // namespace

TEST_F(CombatScene, AStruckWalkerFlashesEachShotBurstsAndTheKilledWalkerFades) {
    UnitTower* tower = Tower("Mg_1", {0, 0, 0});
    ASSERT_NE(tower, nullptr);
    UnitCreep* creep = Creep("LinhCoBan", {2.5f, 0, 0});
    ASSERT_NE(creep, nullptr);
    engine::ShapeRenderer* body = LookOf(creep->gameObject());
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->shape, engine::ShapeKind::Silhouette);
    const engine::Color own = body->color;
    auto* look = creep->GetComponent<UnitLook>();
    ASSERT_NE(look, nullptr);
    // Eight times full hit points keeps the walker alive past the first shot, so the body has time
    // between shots to return to its own colour.
    creep->hp = creep->GetFullHP() * 8;  // it takes several shots

    engine::Vector3 turretAim = tower->transform()->Find("Turret")->forward();
    int flashes = 0, burstsSeen = 0;
    bool flashedWhite = false, backToOwn = false;
    float lastFlash = 0;
    // The bound of 1000 frames, 20 seconds at 0.02 s each, makes a walker that does not die fail
    // the assertion below instead of hanging the test.
    for (int i = 0; i < 50 * 20 && creep->hp > 0; ++i) {
        CombatScene::Frames(1);
        if (creep->hp <= 0) break;
        const float f = look->FlashAmount();
        // A rise since the last frame counts as a strike, so a shot landing before the previous
        // flash has died away still adds one.
        if (f > lastFlash) ++flashes;
        if (f > 0.5f && body->color.g > own.g + 0.3f) flashedWhite = true;
        // Needs an earlier flash: without that condition the untouched body of the first frames
        // would already pass.
        if (flashes > 0 && f == 0 && body->color == own) backToOwn = true;
        lastFlash = f;
        // Bursts are counted under both names, and the highest count of any frame is kept, since a
        // burst may be gone again by the end of the fight.
        burstsSeen = std::max(burstsSeen, int(Named("HitBullet(Clone)").size()) + int(Named("HitBullet").size()));
        turretAim = tower->transform()->Find("Turret")->forward();
    }
    ASSERT_LE(creep->hp, 0) << "the walker dies";
    EXPECT_GE(flashes, 2) << "a flash for each shot that struck";
    EXPECT_TRUE(flashedWhite) << "its body turns toward white when struck";
    EXPECT_TRUE(backToOwn) << "and back to its own colour between shots";
    EXPECT_GT(burstsSeen, 0) << "a shot bursts where it lands";
    // The walker stands along +x from the tower. This aim is from the last frame in which it
    // lived, and 0.9 allows about 25 degrees either side.
    EXPECT_GT(turretAim.x, 0.9f) << "the turret (and the silhouette on it) turned to the walker";

    // The killed walker leaves its look behind, fading out where it fell, and then that goes too.
    CombatScene::Frames(2);
    std::vector<engine::GameObject*> fading = Named("Fading");
    ASSERT_EQ(fading.size(), 1u);
    auto* ghost = fading[0]->GetComponent<engine::ShapeRenderer>();
    EXPECT_EQ(ghost->silhouette, "CreepWalker");
    // The walker is free to walk during the fight, so the copy is looked for near its starting x
    // of 2.5, not exactly on it.
    EXPECT_NEAR(fading[0]->transform()->position().x, 2.5f, 0.6f);
    const float alpha = ghost->color.a;
    EXPECT_LT(alpha, own.a);
    CombatScene::Frames(10);
    EXPECT_LT(ghost->color.a, alpha) << "it fades";
    // Twelve frames have already passed since the kill, which more than makes up for the fraction
    // of a frame the int cast drops.
    CombatScene::Frames(int(UnitLook::FadeSeconds / engine::Time::fixedDeltaTime()));
    EXPECT_TRUE(Named("Fading").empty()) << "and goes";
}

TEST_F(CombatScene, ATowersPlateShowsItsLevelAndEvolveMarks) {
    struct Case { const char* id; int ingame; int evolve; int diamonds; int triangles; };
    // The diamonds are the level in the tower's id plus its in-game level, so Cannon_2 with 1
    // shows 2 + 1 = 3. The triangles are the evolve level alone, so Thunder_4 at evolve 3 shows 4
    // and 3.
    for (auto c : std::vector<Case>{{"Mg_1", 0, 0, 1, 0}, {"Ice_3", 0, 0, 3, 0}, {"Cannon_2", 1, 0, 3, 0},
                                    {"Thunder_4", 0, 3, 4, 3}}) {
        UnitTower* t = Tower(c.id, {0, 0, 0});
        ASSERT_NE(t, nullptr) << c.id;
        t->levelAttributeIngame = c.ingame;
        t->levelEvolve = c.evolve;
        // The levels were changed after the tower was spawned, so frames must run before the marks
        // are counted.
        CombatScene::Frames(2);
        auto* look = t->GetComponent<UnitLook>();
        ASSERT_NE(look, nullptr) << c.id;
        engine::Transform* marks = t->transform()->Find(UnitLook::LevelMarksName);
        ASSERT_NE(marks, nullptr) << c.id;
        int diamonds = 0, triangles = 0;
        for (auto* r : marks->gameObject()->GetComponentsInChildren<engine::ShapeRenderer>()) {
            diamonds += r->shape == engine::ShapeKind::Diamond;
            triangles += r->shape == engine::ShapeKind::Triangle;
        }
        EXPECT_EQ(diamonds, c.diamonds) << c.id;
        EXPECT_EQ(triangles, c.triangles) << c.id;
        EXPECT_EQ(look->LevelMarks(), c.diamonds) << c.id;
        EXPECT_EQ(look->EvolveMarks(), c.evolve) << c.id;
        // Every case puts its tower on the same spot, so the finished one is switched off before
        // the next arrives.
        t->gameObject()->SetActive(false);
    }
}

TEST_F(CombatScene, AFrostBeamsShardTravelsFromTheTowerToItsTarget) {
    UnitCreep* creep = Creep("LinhCoBan", {3, 0, 0});
    ASSERT_NE(creep, nullptr);
    creep->SetEnabled(false);  // standing still
    engine::GameObject* tpl = engine::Templates::Load("ShootObjects/FrostBeam");
    ASSERT_NE(tpl, nullptr);
    auto* shot = Tarvel::ObjectPoolManager::Spawn(tpl, {0, 0, 0}, engine::Quaternion::identity())->GetComponent<ShootObject>();
    ASSERT_NE(shot, nullptr);
    auto* from = engine::GameObject::Create("Muzzle")->transform();
    shot->InitShoot(creep, from, nullptr, nullptr);
    engine::Transform* shard = shot->transform()->Find(UnitLook::LookName);
    ASSERT_NE(shard, nullptr);
    // Read once before the flight, which holds only because the disabled creep stays where it is.
    const float target = creep->GetTargetPoint().x;
    std::vector<float> xs;
    // The shot ends by deactivating its own object. The position is read only while it is active,
    // so the last sample is from the final frame of flight.
    while (shot->gameObject()->activeSelf() && xs.size() < 100) {
        CombatScene::Frames(1);
        if (shot->gameObject()->activeSelf()) xs.push_back(shard->position().x);
    }
    ASSERT_GE(xs.size(), 5u);
    for (size_t i = 1; i < xs.size(); ++i) EXPECT_GE(xs[i], xs[i - 1]) << "it moves on toward the target";
    // One sample per frame cannot catch the exact start or end, so the first may be up to 30% of
    // the way and the last need only be past 80%. The small margin on the upper bound is for
    // rounding.
    EXPECT_LT(xs.front(), target * 0.3f);
    EXPECT_GT(xs.back(), target * 0.8f);
    EXPECT_LE(xs.back(), target + 1e-3f);
}

}  // namespace Dravik
