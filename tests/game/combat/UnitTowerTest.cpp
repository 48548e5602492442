#include <gtest/gtest.h>

#include "game/data/Formula.h"
#include "game/data/GameConfigTable.h"
#include "game/data/Tables.h"
#include "tests/game/combat/CombatScene.h"

namespace Dravik {

TEST_F(CombatScene, ATowersDamageAndItsOwnDamageOverTimeGrowWithItsAttackLevel) {
    UnitTower* acid = Tower("Acid_1", {0, 0, 0});
    ASSERT_NE(acid, nullptr);
    const Tarvel::TowerRecord* row = Tarvel::Tables::Instance().Tower().Get(Tarvel::ItemID::Acid_1);
    ASSERT_NE(row, nullptr);
    struct Case { int level, evolve; };
    for (auto [level, evolve] : std::vector<Case>{{0, 0}, {4, 1}, {10, 3}}) {
        Tarvel::TowerData data{Tarvel::ItemID::Acid_1, true, level, evolve};
        acid->userTowerData = data;
        const int attackLevel =
            row->AttackLevel + level + evolve * Tarvel::GameConfigTable::UpgradeTowerIngameBonusAttackLevel();
        EXPECT_EQ(acid->GetAttackLevel(), attackLevel);
        EXPECT_EQ(acid->GetDamageMin(), float(Tarvel::Formula::GetDamageTower(float(attackLevel))));
        EXPECT_EQ(acid->GetDamageMax(), acid->GetDamageMin());
        acid->Init();  // reads the player's state again
        acid->userTowerData = data;
        std::vector<EffectPtr> carried;
        acid->GetEffectOnHit(carried);
        ASSERT_EQ(carried.size(), 1u);
        const Effect* entry = EffectDB::GetPrefab(row->EffectOnHitId.ToListInt()[0]);
        EXPECT_FLOAT_EQ(carried[0]->stats.hpRate,
                        entry->stats.hpRate * float(Tarvel::Formula::GetDamageTower(data)) * 0.01f)
            << level << " " << evolve;
        EXPECT_EQ(carried[0]->srcType, Effect::SrcType::Tower);
        EXPECT_EQ(carried[0]->srcPrefabID, acid->prefabID);
    }
}

}  // namespace Dravik
