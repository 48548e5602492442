#pragma once
// A tower: the unit the player builds. Here the least of it the combat units need: its kind and target group,
// its row of the tower table and the player's state of it, damage by level, and its part of the attack cycle
// (all creeps in range are its targets when it strikes several at once).
#include <cstdint>
#include <optional>

#include "game/combat/Unit.h"
#include "game/data/TowerTable.h"
#include "game/progress/TowerGroupData.h"

namespace Dravik {

enum class UnitTower_TowerType : int32_t { Turret = 0, AOE = 1, Support = 2, Resource = 3, Mine = 4, Block = 5, Block2 = 6 };

class UnitTower : public Unit {
public:
    using _TowerType = UnitTower_TowerType;
    using _TargetGroup = UnitTower_TargetGroup;

    bool IsTower() const override { return true; }
    UnitTower* GetTower() override { return this; }
    bool IsTurret() const override { return towerType == _TowerType::Turret; }
    bool IsAOE() const override { return towerType == _TowerType::AOE; }
    bool IsSupport() const override { return towerType == _TowerType::Support; }
    bool IsResource() const override { return towerType == _TowerType::Resource; }
    bool IsMine() const override { return towerType == _TowerType::Mine; }
    bool IsBlock() const { return towerType == _TowerType::Block; }
    _TargetGroup GetTargetGroup() const override { return targetGroup; }
    bool IsPreview() const override { return isPreview; }

    // Formula damage at the tower's attack level, times the multiplier parts only.
    float GetDamageMin() const override;
    float GetDamageMax() const override;
    int GetAttackLevel() const;
    void DoShoot() override;

    // Reads the tower's row by its unit name and the player's state of it, and readies it for battle.
    void Init();

    void Start() override;
    void Visit(engine::FieldVisitor& v) override;

    _TowerType towerType = _TowerType::Turret;
    _TargetGroup targetGroup = _TargetGroup::All;
    bool isPreview = false;
    const Tarvel::TowerRecord* towerRecordData = nullptr;
    std::optional<Tarvel::TowerData> userTowerData;

protected:
    void ScaleOwnDamageOverTime(std::vector<EffectPtr>& effects, size_t first) override;

private:
    bool ownOnHitRead_ = false;
    int32_t ownOnHitId_ = -1;
    float ownOnHitFactor_ = 1;
};

}  // namespace Dravik

ENGINE_ENUM_NAMES(Dravik::UnitTower_TowerType, "Dravik.UnitTower+_TowerType",
    Turret, AOE, Support, Resource, Mine, Block, Block2);
