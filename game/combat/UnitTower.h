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

class BuildPlatform;

enum class UnitTower_ConstructState : int32_t { Build = 0, Sell = 1, Upgrade = 2 };

enum class UnitTower_TowerType : int32_t { Turret = 0, AOE = 1, Support = 2, Resource = 3, Mine = 4, Block = 5, Block2 = 6 };

class UnitTower : public Unit {
public:
    using TowerType = UnitTower_TowerType;
    using TargetGroup = UnitTower_TargetGroup;
    using ConstructState = UnitTower_ConstructState;

    bool IsTower() const override { return true; }
    UnitTower* GetTower() override { return this; }
    bool IsTurret() const override { return towerType == TowerType::Turret; }
    bool IsAOE() const override { return towerType == TowerType::AOE; }
    bool IsSupport() const override { return towerType == TowerType::Support; }
    bool IsResource() const override { return towerType == TowerType::Resource; }
    bool IsMine() const override { return towerType == TowerType::Mine; }
    bool IsBlock() const { return towerType == TowerType::Block; }
    TargetGroup GetTargetGroup() const override { return targetGroup; }
    bool IsPreview() const override { return isPreview; }
    bool InConstruction() const override { return constructRemained > 0; }
    void IncreaseLevel() override { levelAttributeIngame += 1; }

    // Construction, in-battle upgrade and sale. A sale pays its value when it completes.
    void SetBuildPoint(BuildPlatform* platform, int id) {
        buildPlatform = platform;
        nodeID = id;
    }
    void Build(bool isUpgrade);
    void Sell();
    bool CanUpgradeIngame() const;
    bool IsMaxLevelIngame() const;
    // Spends the upgrade's price and completes it at the next physics step; false when it cannot be paid.
    bool UpgradeIngame();
    // One physics step of the current construction.
    void IterateConstruction(float dt);
    // Progress of the current construction: what is left of a sale, what is done of a build.
    float GetConstructionStatus() const;
    void Destroyed(bool spawnEffDestroyed, bool isGettingRsc, bool isPlayAnim) override;

    // The resource, area and mine work of one physics step.
    void TowerFunction();
    // Support links: a tower joining the battle is buffed by the support towers in their range (a support tower
    // buffs the towers in its own); one leaving is unlinked.
    static void NewTower(UnitTower* tower);
    static void RemoveTower(UnitTower* tower);
    void SupportBuffTower(UnitTower* tower);
    void SupportUnbuffTower(UnitTower* tower, bool removeFromList);

    // Prices. A level below 0 is the current one.
    std::vector<float> GetCost(int lvl = -1) const;
    std::vector<float> GetTotalSpent() const;
    std::vector<float> GetSellValue() const;
    std::vector<float> GetUpgradeIngameCost() const;
    float GetBuildDuration(int lvl) const;
    float GetSellDuration(int lvl) const;

    // Formula damage at the tower's attack level, times the multiplier parts only.
    float GetDamageMin() const override;
    float GetDamageMax() const override;
    int GetAttackLevel() const;
    void DoShoot() override;

    // Reads the tower's row by its unit name and the player's state of it, and readies it for battle.
    void Init();

    void Start() override;
    void FixedUpdate() override;
    void Visit(engine::FieldVisitor& v) override;

    TowerType towerType = TowerType::Turret;
    TargetGroup targetGroup = TargetGroup::All;
    bool isPreview = false;
    bool disableSelling = false;
    float constructDuration = 1;
    float constructRemained = -1;
    ConstructState constructState = ConstructState::Build;
    BuildPlatform* buildPlatform = nullptr;
    int32_t nodeID = 0;
    int32_t levelAttributeIngame = 0;
    std::vector<UnitTower*> supportTgtList;
    std::vector<UnitTower*> supportSrcList;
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

ENGINE_ENUM_NAMES(Dravik::UnitTower_ConstructState, "Dravik.UnitTower+_ConstructState", Build, Sell, Upgrade);
ENGINE_ENUM_NAMES(Dravik::UnitTower_TowerType, "Dravik.UnitTower+_TowerType",
    Turret, AOE, Support, Resource, Mine, Block, Block2);
