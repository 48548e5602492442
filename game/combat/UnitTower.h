#pragma once
// A tower: the unit the player builds. Here the least of it the combat units need: its kind and target group,
// its row of the tower table and the player's state of it, damage by level, and its part of the attack cycle
// (all creeps in range are its targets when it strikes several at once).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/combat/LastAnswer.h"
#include "game/combat/Unit.h"
#include "game/combat/VisualObject.h"
#include "game/data/TowerGroupData.h"
#include "game/data/TowerTable.h"

namespace Tarvel {
class Skill;
}

namespace Dravik {

class BuildPlatform;

enum class UnitTower_ConstructState : int32_t { Build = 0, Sell = 1, Upgrade = 2 };

enum class UnitTower_TowerType : int32_t { Turret = 0, AOE = 1, Support = 2, Resource = 3, Mine = 4, Block = 5, Block2 = 6 };

class UnitTower : public Unit {
public:
    using TowerType = UnitTower_TowerType;
    using TargetGroup = UnitTower_TargetGroup;
    using ConstructState = UnitTower_ConstructState;

    UnitTower();
    ~UnitTower() override;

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

    // Upgrades: to the next stats level (0), by replacement with another tower (1), or none (-1).
    int GetUpgradeType() const;
    bool CanUpgrade() const { return GetUpgradeType() >= 0; }
    int GetUpgradeOptionCount() const;
    UnitTower* GetUpgradeTower(int idx) const;
    std::vector<float> GetUpgradeCost(int upgradeIdx) const;
    // A replacement is paid at the price of the new tower and built on this tower's node; a next level is paid
    // and built. False, with the tower left as it was, when nothing can be upgraded or it cannot be paid.
    bool Upgrade(int upgradeIdx);
    // The tower's target left the battle's targets.
    void OnUnitBecomeUntargetable(Unit* u);

    // Formula damage at the tower's attack level, times the multiplier parts only.
    float GetDamageMin() const override;
    float GetDamageMax() const override;
    int GetAttackLevel() const;
    void DoShoot() override;
    // A turret with nothing to aim at turns slowly toward the gate, then aims as every unit does.
    void Aim() override;

    // Reads the tower's row by its unit name and the player's state of it, and readies it for battle.
    void Init();
    // The tower's row, the player's state of it, its evolve level and its skill.
    void LoadQuorAttribute() override;
    // Dresses the tower in the skin `skinId`; an id the catalogue does not know keeps the current look.
    void ChangeSkin(const std::string& skinId) override;
    // The skin of the player's evolve level, or the configured default skin when the tower lists none for it.
    std::string GetSkinIdForEvolve() const;
    Tarvel::Skill* GetSkill() const { return skillInstance.get(); }

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void Visit(engine::FieldVisitor& v) override;

    // What the steps, the update, the late update and the look read of a tower every frame, on one line: its
    // kind, its construction, its levels and its skill.
    TowerType towerType = TowerType::Turret;
    TargetGroup targetGroup = TargetGroup::All;
    bool isPreview = false;
    bool disableSelling = false;
    float constructDuration = 1;
    float constructRemained = -1;
    ConstructState constructState = ConstructState::Build;
    int32_t levelAttributeIngame = 0;
    int32_t levelEvolve = 0;
    // The tower's skill; ticks only while the battle plays.
    std::unique_ptr<Tarvel::Skill> skillInstance;
    BuildPlatform* buildPlatform = nullptr;
    int32_t nodeID = 0;
    std::vector<UnitTower*> supportTgtList;
    std::vector<UnitTower*> supportSrcList;
    const Tarvel::TowerRecord* towerRecordData = nullptr;
    std::optional<Tarvel::TowerData> userTowerData;
    bool prebuilt = false;
    bool hideInInspector = false;
    int32_t limitInScene = 0;
    // Effects and sounds of construction, sale and destruction (from the skin).
    VisualObject effectBuilding, effectBuilt, effectSold, effectDestroyed;
    std::string soundBuilding, soundBuilt, soundUpgrading, soundUpgraded, soundSold, soundDestroyed, soundDestination;
    float radius = 0.5f;
    // The tower templates this tower can be replaced by.
    std::vector<engine::Ref<UnitTower>> upgradeTowerList;

protected:
    void ScaleOwnDamageOverTime(std::vector<EffectPtr>& effects, size_t first) override;

private:
    // Sets up the skill of the tower's skill id and has it hear the tower's attacks.
    void TakeSkill();
    void LoadTowerAttribute();
    engine::EventToken untargetableToken_;
    engine::EventToken skillShootToken_;
    bool ownOnHitRead_ = false;
    // The idle turret's turn towards the gate: the same every step once it faces the gate.
    engine::LookRotationMemo gateLook_;
    engine::SlerpMemo gateTurn_;
    // The turn last set under the turret's parent, the parent's rotation then and the local rotation it left: the
    // same turn under the same parent rotation leaves the same, so a turret holding it is not set again.
    struct GateHold {
        engine::Quaternion turn, parentRotation, local;
        bool held = false;
    } gateHold_;
    int32_t ownOnHitId_ = -1;
    float ownOnHitFactor_ = 1;
    int DamageOfAttackLevel() const;
    // The damage of the last attack level asked (every attack rolls it twice, mostly at the same level).
    mutable LastAnswer<int, int> damageOfLevel_;
};

}  // namespace Dravik

ENGINE_ENUM_NAMES(Dravik::UnitTower_ConstructState, "Dravik.UnitTower+_ConstructState", Build, Sell, Upgrade);
ENGINE_ENUM_NAMES(Dravik::UnitTower_TowerType, "Dravik.UnitTower+_TowerType",
    Turret, AOE, Support, Resource, Mine, Block, Block2);
