/*
 * Serves each configuration accessor through one path: the reader for its return type asks `Cell`
 * for the key, `Cell` asks the registry's table through `Get`, and the reader converts the value
 * or falls back. `Get` tries an index by key first and scans the rows when that fails. The index
 * is a cache in mutable members, so even a const lookup may rebuild it.
 */
#include "game/data/GameConfigTable.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/data/Tables.h"

namespace Tarvel {
namespace {

// A value without a registered name comes out as its number, so the error line still identifies
// the key.
std::string KeyName(GameConfigEnum e) {
    for (auto [name, value] : engine::EnumInfo<GameConfigEnum>::Names())
        if (value == int32_t(e)) return std::string(name);
    return std::to_string(int32_t(e));
}

// The key's cell in the registry's table, or null with an error line naming the key and what it reads instead.
const QuorValue* Cell(GameConfigEnum e, const char* fallback) {
    const QuorValue* cell = Tables::Instance().Config().Get(e);
    if (!cell) engine::Log::Error("Game config has no row for " + KeyName(e) + "; reading " + fallback);
    return cell;
}

// The text given to `Cell` only feeds the error line; the value returned is chosen here, so the
// two must be kept in agreement in each reader.
int32_t ReadInt(GameConfigEnum e) {
    auto cell = Cell(e, "0");
    return cell ? cell->ToInt() : 0;
}
float ReadFloat(GameConfigEnum e) {
    auto cell = Cell(e, "0");
    return cell ? cell->ToFloat() : 0.0f;
}
std::string ReadText(GameConfigEnum e) {
    auto cell = Cell(e, "an empty text");
    return cell ? cell->ToString() : std::string();
}
std::vector<int32_t> ReadListInt(GameConfigEnum e) {
    auto cell = Cell(e, "an empty list");
    return cell ? cell->ToListInt() : std::vector<int32_t>{};
}
std::vector<float> ReadListFloat(GameConfigEnum e) {
    auto cell = Cell(e, "an empty list");
    return cell ? cell->ToListFloat() : std::vector<float>{};
}

}  // namespace

// Walks the rows from last to first so that the earliest row of a repeated key is written last and
// wins: with a key in rows 2 and 7, the 7 is stored and then replaced by 2.
void GameConfigTable::BuildIndex() const {
    firstRowOfKey.clear();
    for (size_t i = items.size(); i-- > 0;) {
        auto key = int32_t(items[i].ConfigType);
        // A negative key would become a huge position once cast, and the limit bounds the index's
        // size; such keys are left to the scan in `Get`.
        if (key < 0 || key >= IndexLimit) continue;
        // Gaps are filled with -1: key 5 as the first one stored gives six entries, of which 0 to
        // 4 mean no row.
        if (size_t(key) >= firstRowOfKey.size()) firstRowOfKey.resize(size_t(key) + 1, -1);
        firstRowOfKey[size_t(key)] = int32_t(i);
    }
    // The array's address and length are the mark by which `Get` notices that the rows were
    // replaced or resized.
    indexedRows = items.data();
    indexedCount = items.size();
}

const QuorValue* GameConfigTable::Get(GameConfigEnum e) const {
    if (indexedRows != items.data() || indexedCount != items.size()) BuildIndex();
    auto key = int32_t(e);
    if (key >= 0 && size_t(key) < firstRowOfKey.size()) {
        int32_t at = firstRowOfKey[size_t(key)];
        // The key is compared again because an edit in place changes neither address nor length.
        if (at >= 0 && items[size_t(at)].ConfigType == e) return &items[size_t(at)].Value;
    }
    // Not indexed, or the rows were edited in place since: the scan answers, and the index is built again.
    auto row = First([&](auto& r) { return r.ConfigType == e; });
    // Rebuilds only for a key the index can hold; any other would cause a useless rebuild at each
    // lookup.
    if (row && key >= 0 && key < IndexLimit) BuildIndex();
    return row ? &row->Value : nullptr;
}

// Written by hand because of the lower bound: 0.01 configured in a 0.03 second frame gives 0.03,
// and a missing row gives the frame's time.
float GameConfigTable::PuddleUpdateInterval() {
    return std::max(ReadFloat(GameConfigEnum::PuddleUpdateInterval), engine::Time::deltaTime());
}

// One name serves as both the accessor and the enumerator, so the two must be spelled alike.
#define CONFIG_INT(key) \
    int32_t GameConfigTable::key() { return ReadInt(GameConfigEnum::key); }
#define CONFIG_FLOAT(key) \
    float GameConfigTable::key() { return ReadFloat(GameConfigEnum::key); }
#define CONFIG_TEXT(key) \
    std::string GameConfigTable::key() { return ReadText(GameConfigEnum::key); }
#define CONFIG_LIST_INT(key) \
    std::vector<int32_t> GameConfigTable::key() { return ReadListInt(GameConfigEnum::key); }
#define CONFIG_LIST_FLOAT(key) \
    std::vector<float> GameConfigTable::key() { return ReadListFloat(GameConfigEnum::key); }

// The macro chosen must match the return type declared in the header, or the definition does not
// compile.
CONFIG_INT(HpEnemyBase)
CONFIG_INT(HpEnemyGrowthAdd)
CONFIG_FLOAT(HpEnemyGrowthMul)
CONFIG_INT(HpEnemyStep)
CONFIG_INT(DamageTowerBase)
CONFIG_INT(DamageTowerGrowthAdd)
CONFIG_FLOAT(DamageTowerGrowthMul)
CONFIG_INT(DamageTowerStep)
CONFIG_FLOAT(DamageTowerUpgradeIngameMul)
CONFIG_FLOAT(UpgradeIngameCost)
CONFIG_FLOAT(TapDamagePercent)
CONFIG_FLOAT(TapBaseDamageMin)
CONFIG_FLOAT(TapBaseDamageMax)
CONFIG_INT(InstantKillEffectId)
CONFIG_INT(PlayerLife)
CONFIG_INT(Life3Star)
CONFIG_INT(Life2Star)
CONFIG_INT(Life1Star)
CONFIG_INT(CountdownStart)
CONFIG_FLOAT(ThunderBallLifetime)
CONFIG_TEXT(ThunderBallPuddleObj)
CONFIG_INT(RevivePopupCountDown)
CONFIG_INT(ReviveTokenPerDay)
CONFIG_INT(ReviveGemCost)
CONFIG_INT(x2DamageEffectId)
CONFIG_FLOAT(BossSkillMultiplier)
CONFIG_FLOAT(IngameGoldInterval)
CONFIG_INT(IngameGoldPerInstance)
CONFIG_FLOAT(BossAttackBaseInterval)
CONFIG_INT(BossAttackBaseDamage)
CONFIG_FLOAT(CameraAnimStartSizeMultiple)
CONFIG_FLOAT(CameraAnimStartDuration)
CONFIG_FLOAT(X2DamageDuration)
CONFIG_TEXT(GlobalMainBaseSkinId)
CONFIG_FLOAT(SwitchTowerFee)
CONFIG_FLOAT(TowerEvolveDamageMultiplier)
CONFIG_FLOAT(TapDamageBaseCritChance)
CONFIG_FLOAT(TapDamageBaseCritDamage)
CONFIG_FLOAT(TapDamageBaseStunChance)
CONFIG_FLOAT(TapDamageBaseStunDuration)
CONFIG_FLOAT(TapDamageCritChanceGrowth)
CONFIG_FLOAT(TapDamageCritDamageGrowth)
CONFIG_FLOAT(TapDamageStunChanceGrowth)
CONFIG_FLOAT(TapDamageStunDurationGrowth)
CONFIG_FLOAT(TapDamageGrowth)
CONFIG_FLOAT(TapDamageCooldown)
CONFIG_FLOAT(EventDropCardFromTime)
CONFIG_FLOAT(EventDropGoldFromTime)
CONFIG_INT(EventDropCardNum)
CONFIG_INT(EventDropGoldNum)
CONFIG_LIST_INT(GauntletExpLevel)
CONFIG_LIST_INT(AbilityToBoosterIds)
CONFIG_INT(AbilityUltimateId)
CONFIG_FLOAT(TowerAtkToCreepHp)
CONFIG_FLOAT(OffetLevelCreepHp)
CONFIG_INT(UpgradeTowerIngameBonusAttackLevel)
CONFIG_INT(EvolveTowerBonusAttackLevel)
CONFIG_FLOAT(CreepHpWaveIdx)
CONFIG_FLOAT(CreepHpWaveIdxGauntlet)
CONFIG_INT(GauntletRerollCost)
CONFIG_FLOAT(TapDamageReduceCooldownUltimate)
CONFIG_LIST_FLOAT(QuestCoinRewardMulPerTier)
CONFIG_FLOAT(EventGoldDiggerCoinDivide)
CONFIG_FLOAT(EventTechFarmCoinDivide)
CONFIG_LIST_INT(DailyQuestAttempt)
CONFIG_FLOAT(CampaignDrawPerkCooldown)

}  // namespace Tarvel
