/*
 * Drives a droid through its idle, move and attack states and checks how it is created from the
 * tower table. The field is marked as not playing, so a droid advances only when a test calls
 * UpdateState with a fixed step, which lets shots and waits be counted in steps. Droids made by
 * the fixture's helper bypass the manager, while those from CreateNewDroid enter its active list.
 * That list is shared between tests, so it is cleared before and after each one.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/combat/UnitPet.h"
#include "game/data/Formula.h"
#include "game/data/Tables.h"
#include "tests/game/combat/CombatScene.h"

namespace Dravik {

class PetScene : public CombatScene {
protected:
    void SetUp() override {
        CombatScene::SetUp();
        field = &WireTestCombatField();
        field->playing = 0;  // the tests step the droid themselves
        PetManager::Instance().Clear();
    }
    void TearDown() override {
        // The droids are dropped from the list before the scene that holds them is torn down.
        PetManager::Instance().Clear();
        CombatScene::TearDown();
    }
    TestCombatField* field = nullptr;
    UnitPet* Droid(engine::Vector3 pos) {
        const Tarvel::TowerRecord* row = Tarvel::Tables::Instance().Tower().Get(Tarvel::ItemID::Droid_Mg);
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. Without a
        // row the droid comes back uninitialised and the test is already marked as failed.
        EXPECT_NE(row, nullptr);
        engine::GameObject* go = engine::GameObject::Create("Droid");
        go->transform()->SetPosition(pos);
        UnitPet* pet = go->AddComponent<UnitPet>();
        if (row) pet->Init(*row, Tarvel::ItemID::Droid_Mg);
        return pet;
    }
    static constexpr float Step = 0.02f;
};

TEST_F(PetScene, ADroidTakesItsRowAndItsDamageGrowsFiveAttackLevelsPerDroidLevel) {
    UnitPet* pet = Droid({0, 0, 0});
    const Tarvel::TowerRecord* row = Tarvel::Tables::Instance().Tower().Get(Tarvel::ItemID::Droid_Mg);
    EXPECT_EQ(pet->CurrentState, UnitPet::State::Idle);
    EXPECT_EQ(pet->GetAttackRange(), row->AttackRange);
    EXPECT_EQ(pet->attackCountMin, row->AttackCountMin);
    EXPECT_EQ(pet->attackCountMax, row->AttackCountMax);
    EXPECT_EQ(pet->waitIdle, row->WaitIdle);
    EXPECT_EQ(pet->hp, 1);
    for (int lvl : {0, 2, 5}) {
        pet->userTowerData = Tarvel::TowerData{Tarvel::ItemID::Droid_Mg, true, lvl, 0};
        // Level 2 reads the damage of attack level AttackLevel + 10, and level 5 that of
        // AttackLevel + 25.
        EXPECT_EQ(pet->GetDamageMin(), float(Tarvel::Formula::GetDamageTower(float(row->AttackLevel + lvl * 5))));
    }
    // Without its record the droid reports no damage instead of reading through the null pointer.
    pet->towerRecordData = nullptr;
    EXPECT_EQ(pet->GetDamageMax(), 0);
}

TEST_F(PetScene, AnIdForWhichTheTableHasNoRowCreatesNoDroid) {
    engine::LogCapture log;
    EXPECT_EQ(PetManager::Instance().CreateNewDroid(Tarvel::ItemID::Coin), nullptr);
    EXPECT_TRUE(log.Contains("Không có pet nào có id = "));
    EXPECT_TRUE(PetManager::Instance().activePetList.empty());
}

TEST_F(PetScene, WithNoCreepsAnAutomaticDroidStaysWhereItIsAndGoesIdle) {
    UnitPet* pet = Droid({1, 0, 1});
    pet->SetState(UnitPet::State::Move);
    // Entering Move picks the target at once. With no creep to head for, that is the droid's own
    // position, so the single step below counts as an arrival.
    EXPECT_EQ(pet->targetPos, pet->GetPos());
    pet->UpdateState(Step);
    EXPECT_EQ(pet->CurrentState, UnitPet::State::Idle);
}

TEST_F(PetScene, ABlockedPathStopsTheDroidWhereItIsAndItScans) {
    UnitPet* pet = Droid({0, 0, 0});
    pet->layerCheckMove = engine::LayerMask::Of({Dravik::GetLayerObstacle()});
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->SetLayer(Dravik::GetLayerObstacle());
    wall->transform()->SetPosition({1.5f, 0, 0});
    wall->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 2, 2});
    // The wall was placed and sized after it was created, so the physics world is brought up to
    // date before the droid checks its path.
    engine::Physics::SyncTransforms();
    pet->OnTapScreen({6, 0, 0});
    // The target is written again after the tap so that the path surely runs along x through the
    // wall, which spans 1.3 to 1.7.
    pet->targetPos = {6, 0, 0};
    pet->UpdateState(Step);
    EXPECT_EQ(pet->GetPos(), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(pet->CurrentState, UnitPet::State::Idle);  // scanned at its stop and found nothing
}

TEST_F(PetScene, ABurstFiresItsShotsOnePerCooldownThenMovesOn) {
    UnitPet* pet = Droid({0, 0, 0});
    UnitCreep* creep = Creep("LinhCoBan", {1, 0, 0});
    ASSERT_NE(creep, nullptr);
    ASSERT_FALSE(SpawnManager::GetActiveUnitList().empty());
    // Equal bounds take the chance out of the burst length, so it is 3 shots.
    pet->attackCountMin = pet->attackCountMax = 3;
    pet->statsList[0].cooldown = 0.1f;
    pet->ScanForTarget();
    ASSERT_EQ(pet->attackTarget.get(), creep);
    pet->SetState(UnitPet::State::Attack);
    std::vector<int> shotAtStep;
    for (int i = 0; i < 40 && pet->CurrentState == UnitPet::State::Attack; ++i) {
        int before = pet->currentAttackCount;
        pet->UpdateState(Step);
        // A rise in the attack count marks the step in which a shot was fired. The distances
        // between these steps give the cooldown.
        if (pet->currentAttackCount > before) shotAtStep.push_back(i);
    }
    ASSERT_EQ(shotAtStep.size(), 3u);
    EXPECT_EQ(shotAtStep[1] - shotAtStep[0], 5);  // 0.1 s of 0.02 s steps
    EXPECT_EQ(shotAtStep[2] - shotAtStep[1], 5);
    EXPECT_EQ(pet->CurrentState, UnitPet::State::Move);
}

TEST_F(PetScene, IdlePhasesEndInAMoveAndATapTakesTheDroidToTheTappedPoint) {
    UnitPet* pet = Droid({0, 0, 0});
    pet->waitIdle = 0.05f;
    pet->SetState(UnitPet::State::Idle);
    // A wait of 0.05 s takes three steps of 0.02 s, so five are enough to see the phase end.
    for (int i = 0; i < 5 && pet->CurrentState == UnitPet::State::Idle; ++i) pet->UpdateState(Step);
    EXPECT_EQ(pet->CurrentState, UnitPet::State::Move);  // a droid without a skill never turns to it
    EXPECT_EQ(pet->idleCount, 1);
    EXPECT_TRUE(pet->IsAuto);
    // Set to 0 before the tap so that the target is the tapped point exactly.
    pet->moveNearEnemy = 0;
    pet->OnTapScreen({0.5f, 0, 0});
    EXPECT_FALSE(pet->IsAuto);
    EXPECT_EQ(pet->targetPos, (engine::Vector3{0.5f, 0, 0}));
    for (int i = 0; i < 200 && pet->CurrentState == UnitPet::State::Move; ++i) pet->UpdateState(Step);
    // Arrival is judged within 0.05, since the droid moves in steps and need not stop on the exact
    // point.
    EXPECT_LE(engine::Vector3::Distance(pet->GetPos(), {0.5f, 0, 0}), 0.05f);
}

}  // namespace Dravik

namespace Dravik {

TEST_F(PetScene, EveryDroidIsCalledFromItsTemplateNearTheGate) {
    engine::GameObject* gateObject = engine::GameObject::Create("Gate");
    gateObject->transform()->SetPosition({4, 0, 4});
    // The droids are placed around the field's gate, so it must be set before the first is
    // created. Its position away from the origin shows that the offsets are measured from the
    // gate.
    field->gate = gateObject->AddComponent<UnitMainBase>();
    using I = Tarvel::ItemID;
    for (I id : {I::Droid_Mg, I::Droid_Acid, I::Droid_Ice, I::Droid_Cannon, I::Droid_Thunder}) {
        UnitPet* pet = PetManager::Instance().CreateNewDroid(id);
        ASSERT_NE(pet, nullptr) << int(id);
        EXPECT_EQ(pet->towerId, id);
        EXPECT_EQ(pet->CurrentState, UnitPet::State::Idle);
        EXPECT_TRUE(pet->layerCheckMove.Contains(Dravik::GetLayerObstacle()));
        engine::Vector3 off = pet->GetPos() - engine::Vector3{4, 0, 4};
        // The spot may vary from call to call, so only its limits are checked: at most 3 to either
        // side in x and z, and level with the gate.
        EXPECT_LE(std::abs(off.x), 3);
        EXPECT_LE(std::abs(off.z), 3);
        EXPECT_EQ(off.y, 0);
    }
    EXPECT_EQ(PetManager::Instance().activePetList.size(), 5u);
}

}  // namespace Dravik
