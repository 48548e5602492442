#pragma once
// A droid: the player's companion unit in battle. It wanders near the gate, flies to a creep, fires a burst of
// shots at the creeps in range and now and then uses its droid skill. Its statistics come from its tower-table
// row and its level from the player's droid progress.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/LayerMask.h"
#include "game/combat/Unit.h"
#include "game/data/TowerGroupData.h"
#include "game/data/TowerTable.h"

namespace Tarvel {
class Skill;
}

namespace Dravik {

class UnitPet : public Unit {
public:
    enum class State : int32_t { Idle = 0, Move = 1, Attack = 2, Skill = 3 };

    UnitPet();
    ~UnitPet() override;

    bool IsTower() const override { return true; }
    bool IsPet() const override { return true; }
    UnitPet* GetPet() override { return this; }
    bool IsTurret() const override { return true; }
    void Attack() override {}
    void ScanForTarget() override;
    void DoShoot() override;
    float GetDamageMin() const override;
    float GetDamageMax() const override;
    void LoadQuorAttribute() override;
    void ChangeSkin(const std::string& skinId) override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void Visit(engine::FieldVisitor& v) override;

    void Init(const Tarvel::TowerRecord& rc, Tarvel::ItemID iD);
    void LoadCsv(const Tarvel::TowerRecord& rc);
    void OnTapScreen(engine::Vector3 hitPoint);
    void SetState(State state);
    bool IsAttackDone() const { return currentAttackCount >= attackCount; }
    // Where the droid moves next (its skills call it too).
    void InitStateMove() { targetPos = GetNextTargetPos(); }
    engine::Vector3 GetNextTargetPos();
    void UpdateState(float dt);
    void Move(float dt);
    Tarvel::Skill* skill() const { return skill_.get(); }

    Tarvel::ItemID towerId{};
    const Tarvel::TowerRecord* towerRecordData = nullptr;
    std::optional<Tarvel::TowerData> userTowerData;
    State CurrentState = State::Idle;
    bool IsAuto = true;
    float currentSpeed = 0;
    engine::Vector3 targetPos;
    engine::Ref<Unit> targetPosUnit;
    engine::Vector3 append;
    float waitIdle = 0;
    float currentWaitIdle = 0;
    engine::Vector3 currentIdleMoveDir;
    int32_t attackCountMin = 1;
    int32_t attackCountMax = 1;
    int32_t currentAttackCount = 0;
    float currentAttackCooldown = 0;
    float moveNearEnemy = 0;
    engine::Vector3 currentTapPos;
    engine::LayerMask layerCheckMove = engine::LayerMask::None();
    int32_t idleCount = 0;
    engine::Ref<engine::Transform> SkinPlace;

private:
    void TurnToward(engine::Vector3 dir, float speedFactor);
    std::unique_ptr<Tarvel::Skill> skill_;
};

// The droids called into the current battle (one per battle, in its scope).
class PetManager {
public:
    static PetManager& Instance();
    // The droid of `id` spawned near the gate, or none (with a log line) when the tower table has no row for it.
    UnitPet* CreateNewDroid(Tarvel::ItemID id);
    void Clear() { activePetList.clear(); }

    std::vector<engine::Ref<UnitPet>> activePetList;
};

}  // namespace Dravik
