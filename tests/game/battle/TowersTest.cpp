#include <gtest/gtest.h>

#include <vector>

#include "game/data/GameConfigTable.h"
#include "tests/game/battle/BattleScene.h"

namespace Dravik {
namespace {

class TowerBuild : public BattleScene {
protected:
    UnitTower* TowerTemplate(std::string_view id) {
        for (auto& t : *TowerDB::GetList())
            if (t && t->unitName == id) return t.get();
        ADD_FAILURE() << "no tower template " << id;
        return nullptr;
    }
};

// Building pays the cost; the only tower sells for everything spent on it, any other at the sale multiplier.
TEST_F(TowerBuild, SellValuesFollowWhatWasSpentAndTheTowersStanding) {
    Framework(10000, 10);
    rsc->sellValueMultiplier = 0.5f;
    Begin();
    GameControl::StartGame();
    UnitTower* tmpl = TowerTemplate("Mg_1");
    ASSERT_NE(tmpl, nullptr);
    const float cost = tmpl->GetCost(-1)[0];
    ASSERT_GT(cost, 0);
    const float up = Tarvel::GameConfigTable::UpgradeIngameCost();
    UnitTower* a = TowerManager::BuildTower(tmpl, engine::Vector3{0, 0, 0}, true);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(RscManager::GetResourceList()[0], 10000 - RscManager::Round(cost));
    Frames(2);
    EXPECT_TRUE(a->InConstruction());
    struct Case { int upgrades; bool second; float value; };
    const Case cases[] = {
        {0, false, cost},
        {2, false, cost + 2 * up},
        {0, true, cost * 0.5f},
        {2, true, (cost + 2 * up) * 0.5f},
    };
    UnitTower* b = nullptr;
    for (const Case& c : cases) {
        if (c.second && !b) b = TowerManager::BuildTower(tmpl, engine::Vector3{3, 0, 0}, false);
        a->levelAttributeIngame = c.upgrades;
        ASSERT_EQ(a->GetSellValue().size(), 1u);
        EXPECT_FLOAT_EQ(a->GetSellValue()[0], c.value) << c.upgrades << c.second;
    }
    EXPECT_FALSE(TowerManager::BuildTower(tmpl, engine::Vector3{6, 0, 0}, true) == nullptr);
    RscManager::GetResourceList()[0] = int(cost) - 1;
    EXPECT_EQ(TowerManager::BuildTower(tmpl, engine::Vector3{9, 0, 0}, true), nullptr);
    EXPECT_EQ(RscManager::GetResourceList()[0], int(cost) - 1);
}

// An in-battle upgrade completes one physics step after it is bought; a sale pays at its end and takes the tower
// out of the battle.
TEST_F(TowerBuild, UpgradeCompletesNextStepAndSalePaysAtItsEnd) {
    Framework(10000, 10);
    Begin();
    GameControl::StartGame();
    UnitTower* tmpl = TowerTemplate("Mg_1");
    ASSERT_NE(tmpl, nullptr);
    UnitTower* a = TowerManager::BuildTower(tmpl, engine::Vector3{0, 0, 0}, false);
    ASSERT_NE(a, nullptr);
    Frames(2 + int(a->GetBuildDuration(0) / engine::Time::fixedDeltaTime()) + 2);
    EXPECT_FALSE(a->InConstruction());
    const int gold = RscManager::GetResourceList()[0];
    ASSERT_TRUE(a->CanUpgradeIngame());
    ASSERT_TRUE(a->UpgradeIngame());
    EXPECT_FALSE(a->InConstruction());
    EXPECT_EQ(RscManager::GetResourceList()[0], gold - RscManager::Round(Tarvel::GameConfigTable::UpgradeIngameCost()));
    Frames(1);
    EXPECT_EQ(a->levelAttributeIngame, 1);
    EXPECT_TRUE(a->IsMaxLevelIngame());
    EXPECT_FALSE(a->CanUpgradeIngame());

    const int before = RscManager::GetResourceList()[0];
    const int value = RscManager::Round(a->GetSellValue()[0]);
    a->Sell();
    const int steps = int(a->statsList[0].sellDuration / engine::Time::fixedDeltaTime());
    Frames(steps - 2);
    EXPECT_EQ(RscManager::GetResourceList()[0], before);
    EXPECT_EQ(TowerManager::GetActiveTowerList().size(), 1u);
    Frames(4);
    EXPECT_EQ(RscManager::GetResourceList()[0], before + value);
    EXPECT_TRUE(TowerManager::GetActiveTowerList().empty());
}

TEST_F(TowerBuild, InstanceNumbersAndTemplateCountsFollowRegistration) {
    Framework(0, 10);
    Begin();
    UnitTower* tmpl = TowerTemplate("Mg_1");
    ASSERT_NE(tmpl, nullptr);
    std::vector<UnitTower*> towers;
    for (float x : {0.0f, 2.0f, 4.0f}) towers.push_back(TowerManager::BuildTower(tmpl, engine::Vector3{x, 0, 0}, false));
    struct Case { int limit; bool ok; };
    for (const Case& c : {Case{0, true}, Case{3, false}, Case{4, true}})
        EXPECT_EQ(TowerManager::CheckTowerCounterLimit(tmpl->prefabID, c.limit), c.ok) << c.limit;
    EXPECT_EQ(towers[0]->instanceID, 0);
    EXPECT_EQ(towers[2]->instanceID, 2);
    TowerManager::RemoveTower(towers[1]);
    EXPECT_TRUE(TowerManager::CheckTowerCounterLimit(tmpl->prefabID, 3));
    EXPECT_EQ(TowerManager::BuildTower(tmpl, engine::Vector3{6, 0, 0}, false)->instanceID, 3);
    EXPECT_EQ(towers[2]->instanceID, 2);
}

}  // namespace
}  // namespace Dravik
