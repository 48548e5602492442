#pragma once
// The game configuration table: one balance value per key, read through one typed accessor per key.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "game/data/GameConfigEnum.h"
#include "game/data/ListTable.h"
#include "game/data/QuorValue.h"

namespace Tarvel {

// One configuration row (a value type).
struct GameConfigRecord {
    static constexpr std::string_view TypeName = "Tarvel.GameConfigRecord";
    static constexpr bool IsValueType = true;

    GameConfigRecord() = default;
    GameConfigRecord(GameConfigEnum configType, QuorValue value, std::string description)
        : ConfigType(configType), Value(std::move(value)), Description(std::move(description)) {}

    void Visit(engine::FieldVisitor& v) {
        v.Field("ConfigType", ConfigType);
        v.Field("Value", Value);
        v.Field("Description", Description);
    }

    GameConfigEnum ConfigType{};
    QuorValue      Value;
    std::string    Description;
};

// The configuration rows, keyed by `ConfigType`. Each static accessor reads `Tables::Instance().Config()` afresh
// (no value is cached); `Get` finds the row through an index by key. A key without a row logs an error and reads 0, an empty list or an empty text; a cell that is
// not a number where one is read logs and reads 0.
struct GameConfigTable : ListTable<GameConfigRecord, "Tarvel.GameConfigTable"> {
    // The value of the first row with key `e` in file order; null when no row has it.
    const QuorValue* Get(GameConfigEnum e) const;

    static int32_t              HpEnemyBase();
    static int32_t              HpEnemyGrowthAdd();
    static float                HpEnemyGrowthMul();
    static int32_t              HpEnemyStep();
    static int32_t              DamageTowerBase();
    static int32_t              DamageTowerGrowthAdd();
    static float                DamageTowerGrowthMul();
    static int32_t              DamageTowerStep();
    static float                DamageTowerUpgradeIngameMul();
    static float                UpgradeIngameCost();
    static float                TapDamagePercent();
    static float                TapBaseDamageMin();
    static float                TapBaseDamageMax();
    static int32_t              InstantKillEffectId();
    static float                PuddleUpdateInterval();  // never shorter than the current frame
    static int32_t              PlayerLife();
    static int32_t              Life3Star();
    static int32_t              Life2Star();
    static int32_t              Life1Star();
    static int32_t              CountdownStart();
    static float                ThunderBallLifetime();
    static std::string          ThunderBallPuddleObj();
    static int32_t              RevivePopupCountDown();
    static int32_t              ReviveTokenPerDay();
    static int32_t              ReviveGemCost();
    static int32_t              x2DamageEffectId();
    static float                BossSkillMultiplier();
    static float                IngameGoldInterval();
    static int32_t              IngameGoldPerInstance();
    static float                BossAttackBaseInterval();
    static int32_t              BossAttackBaseDamage();
    static float                CameraAnimStartSizeMultiple();
    static float                CameraAnimStartDuration();
    static float                X2DamageDuration();
    static std::string          GlobalMainBaseSkinId();
    static float                SwitchTowerFee();
    static float                TowerEvolveDamageMultiplier();
    static float                TapDamageBaseCritChance();
    static float                TapDamageBaseCritDamage();
    static float                TapDamageBaseStunChance();
    static float                TapDamageBaseStunDuration();
    static float                TapDamageCritChanceGrowth();
    static float                TapDamageCritDamageGrowth();
    static float                TapDamageStunChanceGrowth();
    static float                TapDamageStunDurationGrowth();
    static float                TapDamageGrowth();
    static float                TapDamageCooldown();
    static float                EventDropCardFromTime();
    static float                EventDropGoldFromTime();
    static int32_t              EventDropCardNum();
    static int32_t              EventDropGoldNum();
    static std::vector<int32_t> GauntletExpLevel();
    static std::vector<int32_t> AbilityToBoosterIds();
    static int32_t              AbilityUltimateId();
    static float                TowerAtkToCreepHp();
    static float                OffetLevelCreepHp();
    static int32_t              UpgradeTowerIngameBonusAttackLevel();
    static int32_t              EvolveTowerBonusAttackLevel();
    static float                CreepHpWaveIdx();
    static float                CreepHpWaveIdxGauntlet();
    static int32_t              GauntletRerollCost();
    static float                TapDamageReduceCooldownUltimate();
    static std::vector<float>   QuestCoinRewardMulPerTier();
    static float                EventGoldDiggerCoinDivide();
    static float                EventTechFarmCoinDivide();
    static std::vector<int32_t> DailyQuestAttempt();
    static float                CampaignDrawPerkCooldown();

private:
    // Position of each key's first row, by key value (-1: none); built at the first lookup and again once `items`
    // is replaced or resized. A key outside the index's range is looked up by a scan.
    void BuildIndex() const;

    static constexpr int32_t IndexLimit = 1024;
    mutable std::vector<int32_t>   firstRowOfKey;
    mutable const GameConfigRecord* indexedRows = nullptr;
    mutable size_t                  indexedCount = 0;
};

}  // namespace Tarvel
