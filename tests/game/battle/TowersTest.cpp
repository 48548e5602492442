/*
 * Runs battles on the shared scene fixture to check what towers cost and sell for, how support
 * towers buff their neighbours, and which towers a platform can take. Each test calls Framework,
 * whose first argument is the starting gold, and then Begin; from there towers are placed through
 * TowerManager, and Frames lets time pass where a result needs it. The gold in slot 0 of
 * RscManager's list and the set of standing towers are shared by these calls, so the order of
 * builds, sales and removals inside a test decides the numbers it expects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Instantiate.h"
#include "game/battle/QuorBattle.h"
#include "game/data/GameConfigTable.h"
#include "tests/game/battle/BattleScene.h"

namespace Dravik {
namespace {

class TowerBuild : public BattleScene {
protected:
    // Searches the database by unitName. A miss is recorded as a non-fatal failure and returns
    // null, so the tests assert the pointer before using it. The pointer is borrowed: the database
    // entry keeps ownership.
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
    // The last argument makes the build pay. With true the price leaves the gold and a shortfall
    // refuses the build; with false a tower goes up even at 0 gold, as the later tests rely on.
    UnitTower* a = TowerManager::BuildTower(tmpl, engine::Vector3{0, 0, 0}, true);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(RscManager::GetResourceList()[0], 10000 - RscManager::Round(cost));
    Frames(2);
    EXPECT_TRUE(a->InConstruction());
    struct Case { int upgrades; bool second; float value; };
    // The rows without a second tower must come first, because b stays up once it is built. With a
    // cost of 100 and an upgrade price of 40 the rows would expect 100, 180, 50 and 90.
    const Case cases[] = {
        {0, false, cost},
        {2, false, cost + 2 * up},
        {0, true, cost * 0.5f},
        {2, true, (cost + 2 * up) * 0.5f},
    };
    UnitTower* b = nullptr;
    for (const Case& c : cases) {
        if (c.second && !b) b = TowerManager::BuildTower(tmpl, engine::Vector3{3, 0, 0}, false);
        // Written directly, so no gold is spent and no step has to pass. It also skips the upgrade
        // limit: bought upgrades of this tower end at 1, yet the value must still follow a count
        // of 2.
        a->levelAttributeIngame = c.upgrades;
        ASSERT_EQ(a->GetSellValue().size(), 1u);
        EXPECT_FLOAT_EQ(a->GetSellValue()[0], c.value) << c.upgrades << c.second;
    }
    EXPECT_FALSE(TowerManager::BuildTower(tmpl, engine::Vector3{6, 0, 0}, true) == nullptr);
    // One short of the price. For a cost of 100 the gold is 99, and the refused build must leave
    // exactly 99, with nothing taken in part.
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
    // Counts one frame as one physics step. A build of 1 s at a step of 0.02 s waits 2 + 50 + 2
    // frames; the spare ones cover the fraction that int() cuts off.
    Frames(2 + int(a->GetBuildDuration(0) / engine::Time::fixedDeltaTime()) + 2);
    EXPECT_FALSE(a->InConstruction());
    const int gold = RscManager::GetResourceList()[0];
    ASSERT_TRUE(a->CanUpgradeIngame());
    ASSERT_TRUE(a->UpgradeIngame());
    // Unlike a new build, a bought upgrade does not put the tower back into construction, not even
    // before its step has run.
    EXPECT_FALSE(a->InConstruction());
    EXPECT_EQ(RscManager::GetResourceList()[0], gold - RscManager::Round(Tarvel::GameConfigTable::UpgradeIngameCost()));
    Frames(1);
    EXPECT_EQ(a->levelAttributeIngame, 1);
    EXPECT_TRUE(a->IsMaxLevelIngame());
    EXPECT_FALSE(a->CanUpgradeIngame());

    // Gold and sale value are both read before Sell, after the upgrade has been paid for, so the
    // difference at the end is the sale alone.
    const int before = RscManager::GetResourceList()[0];
    const int value = RscManager::Round(a->GetSellValue()[0]);
    a->Sell();
    const int steps = int(a->statsList[0].sellDuration / engine::Time::fixedDeltaTime());
    // Stops two steps short of the end, then goes two past it. For a sale of 50 steps the checks
    // fall at 48 and 52, which leaves room for rounding in the division.
    Frames(steps - 2);
    EXPECT_EQ(RscManager::GetResourceList()[0], before);
    EXPECT_EQ(TowerManager::GetActiveTowerList().size(), 1u);
    Frames(4);
    EXPECT_EQ(RscManager::GetResourceList()[0], before + value);
    EXPECT_TRUE(TowerManager::GetActiveTowerList().empty());
}

// Two separate numbers are tested: the instance number only counts up, while the count per
// template follows the towers now standing.
TEST_F(TowerBuild, InstanceNumbersAndTemplateCountsFollowRegistration) {
    Framework(0, 10);
    Begin();
    UnitTower* tmpl = TowerTemplate("Mg_1");
    ASSERT_NE(tmpl, nullptr);
    std::vector<UnitTower*> towers;
    for (float x : {0.0f, 2.0f, 4.0f}) towers.push_back(TowerManager::BuildTower(tmpl, engine::Vector3{x, 0, 0}, false));
    struct Case { int limit; bool ok; };
    // Three towers stand. A limit of 0 means no limit, 3 is already reached and 4 leaves room for
    // one more.
    for (const Case& c : {Case{0, true}, Case{3, false}, Case{4, true}})
        EXPECT_EQ(TowerManager::CheckTowerCounterLimit(tmpl->prefabID, c.limit), c.ok) << c.limit;
    EXPECT_EQ(towers[0]->instanceID, 0);
    EXPECT_EQ(towers[2]->instanceID, 2);
    // Removing the middle tower drops the count to 2, so a limit of 3 passes again. The freed
    // number 1 is not given out anew: the next tower gets 3, and the remaining ones keep theirs.
    TowerManager::RemoveTower(towers[1]);
    EXPECT_TRUE(TowerManager::CheckTowerCounterLimit(tmpl->prefabID, 3));
    EXPECT_EQ(TowerManager::BuildTower(tmpl, engine::Vector3{6, 0, 0}, false)->instanceID, 3);
    EXPECT_EQ(towers[2]->instanceID, 2);
}

}  // namespace
}  // namespace Dravik

namespace Dravik {
namespace {

class SupportLinks : public TowerBuild {
protected:
    // Turns an ordinary tower into a support. The type and the effect are set before AddTower, so
    // the tower is already a support when it is registered.
    UnitTower* Support(engine::Vector3 pos) {
        UnitTower* s = engine::Instantiate(TowerTemplate("Mg_1"), pos, engine::Quaternion::identity());
        s->towerType = UnitTower::TowerType::Support;
        s->statsList[0].effectOnHitIDList = {71};
        TowerManager::AddTower(s, nullptr, -1);
        return s;
    }
    // Matches the source by prefab and not by instance, so a buff from any support of the same
    // kind counts. The infinite duration tells a standing buff from a timed one.
    static bool Buffed(const UnitTower* t, const UnitTower* by) {
        for (const EffectPtr& e : t->allEffectList)
            if (e->FromTower() && e->srcPrefabID == by->prefabID && std::isinf(e->duration)) return true;
        return false;
    }
};

// Support towers buff the towers within their range for as long as they stand; a buff shared by two supports of
// one kind ends only when both are gone.
TEST_F(SupportLinks, BuffsFollowTheSupportTowersInRange) {
    Framework(0, 10);
    Begin();
    UnitTower* tmpl = TowerTemplate("Mg_1");
    ASSERT_NE(tmpl, nullptr);
    // Positions are fractions of the range, so the test survives a change of the tower's data. At
    // a range of 10 the near towers stand 3 and 6 away and the far one 30; the second support at 1
    // still reaches the near ones.
    const float range = tmpl->GetAttackRange();
    ASSERT_GT(range, 1);
    UnitTower* nearA = TowerManager::BuildTower(tmpl, engine::Vector3{range * 0.3f, 0, 0}, false);
    UnitTower* nearB = TowerManager::BuildTower(tmpl, engine::Vector3{0, 0, range * 0.6f}, false);
    UnitTower* far = TowerManager::BuildTower(tmpl, engine::Vector3{range * 3, 0, 0}, false);
    UnitTower* s1 = Support({0, 0, 0});
    Frames(1);
    struct Expect { const UnitTower* t; bool buffed; };
    // Always asks about s1. That also works once only s2 stands, because both share a prefab.
    auto check = [&](std::initializer_list<Expect> rows, const char* step) {
        for (const Expect& e : rows) EXPECT_EQ(Buffed(e.t, s1), e.buffed) << step << " " << e.t->GetPos().x;
    };
    check({{nearA, true}, {nearB, true}, {far, false}}, "placed");
    EXPECT_EQ(s1->supportTgtList.size(), 2u);
    // A tower built later inside the range is buffed too.
    UnitTower* late = TowerManager::BuildTower(tmpl, engine::Vector3{-range * 0.5f, 0, 0}, false);
    // No frame runs between the build and this check, so the buff has to be given while the tower
    // is being added.
    check({{late, true}}, "late");
    UnitTower* s2 = Support({range * 0.1f, 0, 0});
    Frames(1);
    TowerManager::RemoveTower(s1);
    Frames(2);
    check({{nearA, true}, {nearB, true}}, "one of two gone");
    TowerManager::RemoveTower(s2);
    Frames(2);
    check({{nearA, false}, {nearB, false}, {late, false}}, "both gone");
    EXPECT_TRUE(nearA->supportSrcList.empty());
}

}  // namespace
}  // namespace Dravik

namespace Dravik {
namespace {

// The towers a platform can take now: those it does not exclude that the gold covers, in database order.
TEST_F(TowerBuild, TowersCanBuildNowFollowGoldAndTheExclusions) {
    Framework(0, 10);
    Begin();
    TowerManager::LoadBuildableList({});
    const auto& all = TowerManager::GetBuildableList();
    ASSERT_GE(all.size(), 2u);
    BuildPlatform* platform = RouteMap::Platform({0, 0, 0}, 2, 2);
    std::vector<int> costs;
    // Rounded the way the build charges it, so prices and gold compare as whole numbers.
    for (UnitTower* t : all) costs.push_back(RscManager::Round(t->GetCost(-1)[0]));
    const int cheapest = *std::min_element(costs.begin(), costs.end());
    const int dearest = *std::max_element(costs.begin(), costs.end());
    struct Case { int gold; bool excludeFirst; size_t expect; };
    // With prices of 50, 80 and 120 the rows have 49, 120 and 120 gold and expect 0, 3 and 2
    // towers. A price equal to the gold is still affordable.
    const Case cases[] = {
        {cheapest - 1, false, 0},
        {dearest, false, all.size()},
        {dearest, true, all.size() - 1},
    };
    for (const Case& c : cases) {
        RscManager::GetResourceList()[0] = c.gold;
        platform->unavailablePrefabIDList.clear();
        if (c.excludeFirst) platform->unavailablePrefabIDList = {all[0]->prefabID};
        auto now = QuorBattle::GetTowersCanBuildNow(platform);
        EXPECT_EQ(now.size(), c.expect) << c.gold;
        for (UnitTower* t : now) EXPECT_LE(RscManager::Round(t->GetCost(-1)[0]), c.gold);
        // This id ignores the gold: in the first row nothing is affordable, yet the first tower
        // that is not excluded is still returned.
        EXPECT_EQ(QuorBattle::GetBuildableId(platform), c.excludeFirst ? all[1]->prefabID : all[0]->prefabID);
    }
    EXPECT_TRUE(QuorBattle::IsBossCreep(QuorBattle::GetItem("bosstank")));
    EXPECT_FALSE(QuorBattle::IsBossCreep(QuorBattle::GetItem("LINHCOBAN")));
    EXPECT_EQ(QuorBattle::GetItem("nobody"), nullptr);
}

}  // namespace
}  // namespace Dravik
