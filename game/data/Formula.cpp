/*
 * Computes tower damage, enemy hit points, upgrade prices, reward amounts and short number texts.
 * Damage and hit points share one cubic curve, so a change to it moves both sides of the battle.
 * Level sums and prices are worked out in 64 bits and clamped to int at the end.
 */
#include "game/data/Formula.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/data/ItemType.h"
#include "game/data/QuorCollections.h"
#include "game/data/Tables.h"
#include "game/data/TowerGroupData.h"

namespace Tarvel {

using enum ItemID;

const std::vector<ItemID> Formula::dropTowerCardList = {
    Acid_1, Acid_2, Acid_3, Acid_4, Cannon_1, Cannon_2, Cannon_3, Cannon_4, Ice_1, Ice_2,
    Ice_3,  Ice_4,  Mg_1,   Mg_2,   Mg_3,     Mg_4,     Thunder_1, Thunder_2, Thunder_3, Thunder_4,
};
const std::vector<ItemID> Formula::dropChipList = {Chip, DroidChip};

namespace {

constexpr int64_t IntMax = std::numeric_limits<int32_t>::max();
constexpr int64_t IntMin = std::numeric_limits<int32_t>::min();

// Clamps before narrowing, so a large value stops at the int limit and does not wrap.
int Saturate(int64_t v) { return int(std::clamp(v, IntMin, IntMax)); }

// The tower's AttackLevel; a tower without a row in the tower table counts as AttackLevel 0.
int64_t AttackLevelOf(const TowerData& tower) {
    if (const TowerRecord* row = Tables::Instance().Tower().Get(tower.id)) return row->AttackLevel;
    engine::Log::Error("Formula: no tower table row for tower " + std::to_string(int32_t(tower.id)) +
                       "; using AttackLevel 0");
    return 0;
}

}  // namespace

int Formula::GetDamageTower(float attackLevel) {
    // Level 0 gives 2 cubed plus 10, which is 18; level 5 gives 27 + 10 = 37.
    float x = attackLevel / 5.0f + 2.0f;
    float cube = std::floor(x * x * x);
    // Must come before the casts, since converting NaN to an integer is undefined. The retry ends
    // at once because level 0 gives a cube of 8.
    if (std::isnan(cube)) {
        engine::Log::Error("Formula: attack level is not a number; using level 0");
        return GetDamageTower(0.0f);
    }
    // Levels far past the table saturate instead of overflowing.
    if (cube >= float(IntMax - 10)) return int(IntMax);
    // Also catches minus infinity, which could not be cast either.
    if (cube <= float(IntMin)) return Saturate(int64_t(IntMin) + 10);
    return Saturate(int64_t(cube) + 10);
}

int Formula::GetHpEnemy(float level) { return GetDamageTower(level); }

int Formula::GetDamageTower(const TowerData& tData) {
    // One evolution counts as five levels: AttackLevel 0, _level 5 and _levelEvolve 1 make level
    // 10, so damage 74.
    int64_t attackLevel = AttackLevelOf(tData) + tData._level + 5 * int64_t(tData._levelEvolve);
    return GetDamageTower(float(attackLevel));
}

int Formula::GetLevelUpCoin(const TowerData& tower) {
    int64_t a = (int64_t(tower._level) + AttackLevelOf(tower)) * 350;
    // Adds 20 for each whole hundred above 200, plus 100. With level and AttackLevel summing to 1,
    // a is 350 and the price 350 + 20 + 100 = 470.
    return Saturate(a + ((a - 200) / 100) * 20 + 100);
}

ItemValue Formula::GetBonusValue(const ItemValue& itemValue) {
    ItemID id = itemValue.item;
    auto in = [id](const std::vector<ItemID>& group) { return std::find(group.begin(), group.end(), id) != group.end(); };

    if (id == Gem) return {Gem, std::min(itemValue.value, 50)};
    if (id == Coin) {
        // Dividing first rounds down to a multiple of 50: 6789 becomes 6750.
        int cap = engine::Random::Range(6000, 8000) / 50 * 50;
        return {Coin, std::min(itemValue.value, cap)};
    }
    if (in(ItemType::Boosters)) {
        static const ItemID attackBoosters[] = {Booster_Meteor, Booster_Freeze, Booster_ThunderBall};
        // The incoming booster and its amount are both replaced. The index relies on Range leaving
        // out its upper bound, giving 0 to 2.
        return {attackBoosters[engine::Random::Range(0, 3)], 3};
    }
    if (in(ItemType::allTowers()) || in(ItemType::allParts())) return {id, 1};
    return itemValue;
}

ItemID Formula::GetGauntletItemDrop(GameMode gMode) {
    if (gMode == GameMode::Event_Tech_Farm) return QuorCollections::GetRandom(dropChipList);
    return QuorCollections::GetRandom(dropTowerCardList);
}

std::string Formula::ShortNumber(int num) {
    if (num <= 1000) return std::to_string(num);
    // Digits are cut, not rounded: 1999 gives 1.9K and 999999 gives 999.9K. Exactly 1000, and
    // negative numbers, were already printed in full above.
    if (num < 1000000) return std::to_string(num / 1000) + "." + std::to_string(num % 1000 / 100) + "K";
    return std::to_string(num / 1000000) + "." + std::to_string(num % 1000000 / 100000) + "M";
}

}  // namespace Tarvel
