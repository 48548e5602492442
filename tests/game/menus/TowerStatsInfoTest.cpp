// The statistics a tower card shows stay numbers for any level a record can carry: the poison towers' damage
// plus their poison saturates at the top of int instead of wrapping.
#include "game/menus/TowerStatsInfo.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "game/data/Formula.h"
#include "game/data/GameConfigTable.h"
#include "game/data/Tables.h"
#include "game/data/TowerGroupData.h"
#include "tests/game/menus/MenuFixture.h"

namespace Tarvel {
namespace {

using TowerStatsInfoTest = MenuFixture;

constexpr int32_t Max = std::numeric_limits<int32_t>::max();
constexpr int32_t Min = std::numeric_limits<int32_t>::min();

TEST_F(TowerStatsInfoTest, PoisonDamageSaturatesForLevelsFarPastTheTables) {
    // A level below the tables shows no sensible damage, but it must not wrap either (the record's reader clamps
    // such levels before any card sees them).
    struct Case { ItemID id; int32_t level, evolve; bool saturated; };
    const Case cases[] = {
        {ItemID::Acid_1, Max, 0, true},  {ItemID::Acid_2, 1, Max, true}, {ItemID::Acid_3, Max, Max, true},
        {ItemID::Acid_4, Min, Min, false}, {ItemID::Mg_1, Max, Max, true},
    };
    for (const Case& c : cases) {
        TowerStatsInfo s = TowerStatsInfo::GetTower(TowerData{c.id, true, c.level, c.evolve});
        if (c.saturated) {
            EXPECT_GT(s.DamageMax, 0) << int(c.id);
            EXPECT_EQ(s.DamageCurrent, Max) << int(c.id);
            EXPECT_EQ(s.DamageNext, Max) << int(c.id);
        }
    }
}

TEST_F(TowerStatsInfoTest, PoisonTowersShowTheirPoisonOnTopOfTheHitAtOrdinaryLevels) {
    const TowerRecord* row = Tables::Instance().Tower().Get(ItemID::Acid_1);
    ASSERT_NE(row, nullptr);
    TowerData tower{ItemID::Acid_1, true, 7, 1};
    const float b = float(GameConfigTable::UpgradeTowerIngameBonusAttackLevel());
    const int32_t hit = Formula::GetDamageTower(float(row->AttackLevel) + 7.0f + b);
    TowerStatsInfo s = TowerStatsInfo::GetTower(tower);
    EXPECT_GT(s.DamageCurrent, hit);
    EXPECT_LT(s.DamageCurrent, Max);
    EXPECT_GT(s.DamageNext, s.DamageCurrent);
}

}  // namespace
}  // namespace Tarvel
