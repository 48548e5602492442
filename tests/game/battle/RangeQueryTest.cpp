#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Random.h"
#include "tests/game/battle/BattleScene.h"

namespace Dravik {
namespace {

engine::Vector3 AnyPlace() { return {engine::Random::Range(-12.0f, 12.0f), 0, engine::Random::Range(-12.0f, 12.0f)}; }

bool InGroupOf(const Unit* u, UnitTower_TargetGroup g) {
    if (g == UnitTower_TargetGroup::Air) return u->IsFlying();
    if (g == UnitTower_TargetGroup::Ground) return !u->IsFlying();
    return true;
}

// What a range query answers by reading the whole list of targetable creeps, in its order.
std::vector<Unit*> ScanOfTheList(engine::Vector3 pos, float range, UnitTower_TargetGroup group) {
    std::vector<Unit*> out;
    for (Unit* u : SpawnManager::GetActiveUnitList())
        if (u->hp > 0 && u->isActiveAndEnabled() && InGroupOf(u, group) &&
            engine::Vector3::HorizontalDistance(pos, u->GetPos()) < range + u->unitRadius)
            out.push_back(u);
    return out;
}

// Ground and air creeps that move, die, hide and come back (going to the end of the list), are switched off, and
// are forgotten, while the field thins out to a few creeps and fills up again: every range query answers the
// creeps the list's scan finds, in the list's order.
TEST_F(BattleScene, RangeQueriesAnswerWhatTheListsScanFindsInItsOrder) {
    Framework(0, 10);
    Begin();
    engine::Random::InitState(5);
    std::vector<UnitCreep*> creeps;
    const char* kinds[] = {"LinhCoBan", "MayBay", "Tank", "Speeder"};
    for (int i = 0; i < 64; ++i) {
        UnitCreep* c = Creep(kinds[i % 4], AnyPlace());
        ASSERT_NE(c, nullptr);
        SpawnManager::AddActiveUnit(c);
        c->hp = 10;
        creeps.push_back(c);
    }
    ASSERT_EQ(SpawnManager::GetActiveUnitList().size(), creeps.size());
    const UnitTower_TargetGroup groups[] = {UnitTower_TargetGroup::All, UnitTower_TargetGroup::Ground,
                                            UnitTower_TargetGroup::Air};
    std::vector<Unit*> found;
    size_t fewest = creeps.size(), most = 0;
    for (int round = 0; round < 152; ++round) {
        // From round 40 one creep a round leaves the field for good, from round 96 they come back one a round.
        if (round >= 40 && round < 96) SpawnManager::Forget(creeps[size_t(round - 40)]);
        if (round >= 96) SpawnManager::AddActiveUnit(creeps[size_t(round - 96)]);
        fewest = std::min(fewest, SpawnManager::GetActiveUnitList().size());
        most = std::max(most, SpawnManager::GetActiveUnitList().size());
        for (size_t i = size_t(round % 3); i < creeps.size(); i += 3)
            creeps[i]->transform()->SetPosition(AnyPlace());
        UnitCreep* c = creeps[size_t(engine::Random::Range(0, int(creeps.size())))];
        switch (round % 5) {
            case 0: SpawnManager::RemoveActiveUnit(c, true); break;
            case 1: SpawnManager::AddActiveUnit(c); break;
            case 2: c->hp = c->hp > 0 ? 0 : 10; break;
            case 3: c->gameObject()->SetActive(!c->gameObject()->activeSelf()); break;
            default: SpawnManager::Forget(c); SpawnManager::AddActiveUnit(creeps[size_t(round) % creeps.size()]); break;
        }
        for (int q = 0; q < 6; ++q) {
            engine::Vector3 at = AnyPlace();
            float range = q == 5 ? 100.0f : 0.5f + float(q) * 1.5f;
            UnitTower_TargetGroup group = groups[q % 3];
            SpawnManager::GetUnitsWithinRange(at, range, group, 0, found);
            ASSERT_EQ(found, ScanOfTheList(at, range, group)) << "round " << round << ", query " << q;
        }
    }
    EXPECT_LE(fewest, 16u) << "a field of few creeps was asked";
    EXPECT_GE(most, 60u) << "a crowded field was asked";
}

// The battle's field asks a query from a unit where the unit stands; from no unit it answers none, whatever the
// list held.
TEST_F(BattleScene, AFieldQueryFromAUnitAsksFromWhereItStands) {
    Framework(0, 10);
    Begin();
    engine::Random::InitState(9);
    std::vector<UnitCreep*> creeps;
    for (int i = 0; i < 24; ++i) {
        UnitCreep* c = Creep(i % 2 ? "MayBay" : "LinhCoBan", AnyPlace());
        ASSERT_NE(c, nullptr);
        SpawnManager::AddActiveUnit(c);
        c->hp = 10;
        creeps.push_back(c);
    }
    CombatField* field = CombatField::Current();
    ASSERT_NE(field, nullptr);
    std::vector<Unit*> fromUnit, fromPlace;
    for (UnitCreep* src : creeps) {
        field->GetUnitsWithinRange(src, 5, UnitTower_TargetGroup::All, 0, fromUnit);
        SpawnManager::GetUnitsWithinRange(src->GetPos(), 5, UnitTower_TargetGroup::All, 0, fromPlace);
        EXPECT_NE(std::find(fromUnit.begin(), fromUnit.end(), src), fromUnit.end()) << "a unit stands in its own range";
        EXPECT_EQ(fromUnit, fromPlace);
    }
    field->GetUnitsWithinRange(nullptr, 100, UnitTower_TargetGroup::All, 0, fromUnit);
    EXPECT_TRUE(fromUnit.empty());
}

}  // namespace
}  // namespace Dravik
