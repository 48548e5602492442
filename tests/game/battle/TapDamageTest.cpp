/*
 * Drives the tap component directly, through its cursor, click and damage calls, and checks what
 * reaches creeps, towers and droids. The fixture builds the gate first, then the controller that
 * points to it, then the game state and the tap component. A tap first has to pass the cooldown,
 * then its ray has to hit the tap layer; that raises the tap event, and damage follows only while
 * the game is not paused. Most tests run a table of cases against the same component, so each case
 * sets again the state the previous one changed.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "game/battle/CameraControl.h"
#include "game/battle/GameControl.h"
#include "game/battle/QuorGameControl.h"
#include "game/battle/TapDamage.h"
#include "game/combat/UnitMainBase.h"
#include "game/combat/UnitPet.h"
#include "game/data/GameConfigTable.h"
#include "game/data/Tables.h"
#include "tests/game/combat/CombatScene.h"

namespace Dravik {

class TapScene : public CombatScene {
protected:
    void SetUp() override {
        CombatScene::SetUp();
        // The pet list lives in a shared instance, so it is emptied before and after each test; a
        // droid left in it would carry over.
        PetManager::Instance().Clear();
        gate = engine::GameObject::Create("Gate")->AddComponent<UnitMainBase>();
        gate->LoadQuorAttribute();
        // Negative chances keep critical hits and stuns out of the tests, so results do not hang
        // on a random roll.
        gate->tapDamageCritChance = -1;
        gate->tapDamageStunChance = -1;
        // The battle controller hands the taps its gate; the game state says whether the battle is paused.
        engine::GameObject* control = engine::GameObject::Create("QuorGameControl");
        // The controller's object is inactive, yet Instance() must still find it, since that is
        // how the taps reach the gate. If the assertion below fails, SetUp stops there and the
        // test body does not run.
        control->SetActive(false);
        control->AddComponent<QuorGameControl>()->MainBase = gate;
        ASSERT_NE(QuorGameControl::Instance(), nullptr);
        game = engine::GameObject::Create("GameControl")->AddComponent<GameControl>();
        tap = engine::GameObject::Create("Control")->AddComponent<TapDamage>();
    }
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    void Pause(bool on) {
        if (on) GameControl::PauseGame();
        else GameControl::UnpauseGame();
        ASSERT_EQ(GameControl::IsGamePaused(), on);
    }
    void TearDown() override {
        PetManager::Instance().Clear();
        CombatScene::TearDown();
    }
    // Fills in the point alone, which is enough for calls that go by where the tap landed.
    static engine::RaycastHit HitAt(engine::Vector3 p) {
        engine::RaycastHit hit;
        hit.point = p;
        return hit;
    }
    UnitMainBase* gate = nullptr;
    GameControl* game = nullptr;
    TapDamage* tap = nullptr;
};

TEST_F(TapScene, OnlyATapAfterTheCooldownCountsAndItRestartsTheCooldownEvenOnAMiss) {
    EXPECT_EQ(tap->tapCooldown, Tarvel::GameConfigTable::TapDamageCooldown());
    tap->tapCooldown = 2;
    struct Case { float left; float after; };
    // With 0 or -0.5 left the tap counts and the cooldown restarts at 2. With 0.3 left it is
    // ignored and 0.3 stays. In the last case both outcomes would read 2, so it only shows that a
    // full cooldown is not disturbed.
    for (auto [left, after] : std::vector<Case>{{0, 2}, {-0.5f, 2}, {0.3f, 0.3f}, {2, 2}}) {
        tap->tapCurrentCooldown = left;
        tap->OnCursorDown();  // no battle camera: the ray hits nothing
        EXPECT_EQ(tap->tapCurrentCooldown, after) << left;
    }
}

TEST_F(TapScene, ATapOnTheTapLayerRaisesTheTapEventAndDamagesOnlyWhileTheGameRuns) {
    engine::GameObject* camGo = engine::GameObject::Create("Cam");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 10, 0});
    // Turned 90 degrees about x, the camera looks straight down from a height of 10, so the ray
    // through the middle of the screen meets the ground at x = 0.
    camGo->transform()->SetEulerAngles({90, 0, 0});
    camGo->AddComponent<engine::Camera>()->orthographic = true;
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->SetLayer(Dravik::GetLayerPath());
    ground->AddComponent<engine::BoxCollider>()->SetSize({40, 0.2f, 40});
    // No physics step runs before the tap, so the new collider's place is passed to the physics
    // world by hand.
    engine::Physics::SyncTransforms();
    engine::Input::QueuePointerMove(-1, {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f});
    // Makes the queued pointer position current without running a frame.
    engine::Input::Sample();
    UnitCreep* creep = Creep("LinhCoBan", {0.5f, 0, 0});
    ASSERT_NE(creep, nullptr);
    const float full = creep->hp;
    int heard = 0;
    tap->OnPerformTapDamage.Subscribe([&](const engine::RaycastHit& hit) {
        ++heard;
        EXPECT_NEAR(hit.point.x, 0, 1e-3f);
    });
    tap->tapCooldown = 1;
    struct Case { engine::LayerMask layers; bool pause; int heard; bool hurt; };
    // The order matters because `heard` is a running total and `full` is the health before the
    // first tap. The terrain mask misses the ground: 0 events. The paused tap is heard but does no
    // harm: 1. The last is heard and hurts: 2.
    for (auto [layers, pause, wantHeard, hurt] :
         std::vector<Case>{{engine::LayerMask::Of({Dravik::GetLayerTerrain()}), false, 0, false},
                           {engine::LayerMask::Of({Dravik::GetLayerPath()}), true, 1, false},
                           {engine::LayerMask::Of({Dravik::GetLayerPath()}), false, 2, true}}) {
        tap->layerTap = layers;
        Pause(pause);
        // Lets each case through the cooldown. It reads 1 afterwards in all three, the miss
        // included.
        tap->tapCurrentCooldown = 0;
        tap->OnCursorDown();
        EXPECT_EQ(tap->tapCurrentCooldown, 1);
        EXPECT_EQ(heard, wantHeard);
        EXPECT_EQ(creep->hp < full, hurt);
    }
    engine::Input::Reset();
}

TEST_F(TapScene, TheTapTargetFollowsThePriority) {
    UnitCreep* a = Creep("LinhCoBan", {0, 0, 0});
    UnitCreep* b = Creep("LinhCoBan", {4, 0, 0});
    UnitCreep* c = Creep("LinhCoBan", {8, 0, 0});
    ASSERT_TRUE(a && b && c);
    // Three different values, so that neither health priority can end in a tie.
    a->hp = 5, b->hp = 50, c->hp = 1;
    using P = TapDamage::TapDamagePriority;
    struct Case { P priority; engine::Vector3 tapAt; Unit* want; };
    // From (3.5, 0, 1) creep b is about 1.12 away, a about 3.64 and c about 4.61. The priority
    // cast from 7 must pick nobody instead of falling back to some creep.
    for (auto [priority, tapAt, want] : std::vector<Case>{{P::MostHp, {0, 0, 0}, b},
                                                          {P::LeastHp, {0, 0, 0}, c},
                                                          {P::NearestTapPoint, {3.5f, 0, 1}, b},
                                                          {P::NearestTapPoint, {9, 0, 0}, c},
                                                          {P(7), {0, 0, 0}, nullptr}})
        EXPECT_EQ(TapDamage::GetEnemyByPriority({a, b, c}, priority, tapAt), want) << int(priority);
    EXPECT_EQ(TapDamage::GetEnemyByPriority({}, P::MostHp, {}), nullptr);
}

TEST_F(TapScene, ATapDamagesTheChosenCreepOrEveryCreepNearItButNothingWhilePaused) {
    using S = TapDamage::TapDamageStyle;
    struct Case { S style; float radius; bool pause; std::vector<bool> hurt; };
    // The tap lands at x = -0.5, so the creeps are 0.5, 2.5 and 9.5 away. Radius 0.5 hurts the
    // first and 2.5 also the second: a creep exactly at the radius is hit.
    for (const Case& c : std::vector<Case>{{S::Single, 0, false, {true, false, false}},
                                           {S::Aoe, 0.5f, false, {true, false, false}},
                                           {S::Aoe, 2.5f, false, {true, true, false}},
                                           {S::Single, 0, true, {false, false, false}}}) {
        SpawnManager::Clear();
        std::vector<UnitCreep*> creeps{Creep("LinhCoBan", {0, 0, 0}), Creep("LinhCoBan", {2, 0, 0}),
                                       Creep("LinhCoBan", {9, 0, 0})};
        for (UnitCreep* cr : creeps) ASSERT_NE(cr, nullptr);
        std::vector<float> full;
        for (UnitCreep* cr : creeps) full.push_back(cr->hp);
        tap->tapStyle = c.style;
        tap->TapCheckRadius = c.radius;
        tap->tapPriority = TapDamage::TapDamagePriority::NearestTapPoint;
        Pause(c.pause);
        tap->PerformTapDamage(HitAt({-0.5f, 0, 0}));
        for (size_t i = 0; i < creeps.size(); ++i)
            EXPECT_EQ(creeps[i]->hp < full[i], bool(c.hurt[i])) << int(c.style) << " r" << c.radius << " creep " << i;
        // Together with the Clear at the top of the loop, this keeps the creeps of one case from
        // being hit in the next.
        for (UnitCreep* cr : creeps) cr->gameObject()->SetActive(false);
    }
}

TEST_F(TapScene, DoubleDamageReachesEveryTowerAndDroidAndTowersBuiltWhileItLasts) {
    UnitTower* early = Tower("Acid_1", {0, 0, 0});
    ASSERT_NE(early, nullptr);
    const Tarvel::TowerRecord* row = Tarvel::Tables::Instance().Tower().Get(Tarvel::ItemID::Droid_Mg);
    ASSERT_NE(row, nullptr);
    UnitPet* pet = engine::GameObject::Create("Droid")->AddComponent<UnitPet>();
    pet->Init(*row, Tarvel::ItemID::Droid_Mg);
    PetManager::Instance().activePetList.emplace_back(pet);
    const int boostId = Tarvel::GameConfigTable::x2DamageEffectId();
    // Skips empty slots in the effect list. The pointer returned still belongs to the list, so it
    // is good only while the effect stays there.
    auto boostOn = [boostId](Unit* u) -> const Effect* {
        for (auto& e : u->allEffectList)
            if (e && e->prefabID == boostId) return e.get();
        return nullptr;
    };
    tap->OnClickX2Damage();
    ASSERT_TRUE(tap->hasX2Buff);
    EXPECT_TRUE(tap->isX2);
    EXPECT_NE(boostOn(early), nullptr);
    EXPECT_NE(boostOn(pet), nullptr);
    tap->OnClickX2Damage();  // a second boost holds one new-tower listener only
    // Moves the end to 3 seconds from now, so the boost a new tower gets has a known length. It is
    // set again after building, as time may have passed by then.
    tap->timeEndx2 = float(engine::Time::time()) + 3;
    UnitTower* late = Tower("Acid_1", {3, 0, 0});
    ASSERT_NE(late, nullptr);
    tap->timeEndx2 = float(engine::Time::time()) + 3;
    // Announces the tower a second time on purpose: the count below must still be one.
    Dravik::OnNewTower(late);
    int copies = 0;
    for (auto& e : late->allEffectList)
        if (e && e->prefabID == boostId) {
            ++copies;
            // The time left when it was built, aged by the frames since (building announces the tower too).
            EXPECT_NEAR(e->duration, 3, 2 * engine::Time::fixedDeltaTime() + 1e-3f);
        }
    EXPECT_EQ(copies, 1);
    tap->OnEndX2Damage();
    UnitTower* after = Tower("Acid_1", {6, 0, 0});
    ASSERT_NE(after, nullptr);
    // Announced by hand, so a listener left over after the end would show up as a boost on this
    // tower.
    Dravik::OnNewTower(after);
    EXPECT_EQ(boostOn(after), nullptr);
}

}  // namespace Dravik

namespace Dravik {
namespace {

// Whether a creep is drawn under a screen point, through the camera that draws it: the battle's input takes such
// a tap as the gate's shot rather than a tap on the platform below.
TEST_F(TapScene, ACreepUnderThePointerIsFoundThroughTheCamera) {
    engine::GameObject* camGo = engine::GameObject::Create("Cam");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 10, 0});
    camGo->transform()->SetEulerAngles({90, 0, 0});
    engine::Camera* cam = camGo->AddComponent<engine::Camera>();
    cam->orthographic = true;
    EXPECT_FALSE(TapDamage::CreepAt(cam->WorldToScreenPoint({0.5f, 0, 0}))) << "no creep yet";
    ASSERT_NE(Creep("LinhCoBan", {0.5f, 0, 0}), nullptr);
    struct Case { engine::Vector3 world; bool found; };
    // (0.8, 0.2) is about 0.36 from the creep and still on it. The misses are 3.5 away along x and
    // 3 away along z, so an error on either axis shows.
    for (auto [world, found] : std::vector<Case>{{{0.5f, 0, 0}, true}, {{0.8f, 0, 0.2f}, true}, {{4, 0, 0}, false},
                                                 {{0.5f, 0, -3}, false}})
        EXPECT_EQ(TapDamage::CreepAt(cam->WorldToScreenPoint(world)), found) << world.x << "," << world.z;
}

}  // namespace
}  // namespace Dravik
