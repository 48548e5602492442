/*
 * Checks the list that combat keeps its units in: no unit twice, oldest first, quick to tell
 * whether it holds a unit because the unit carries its own place. The later tests cover what this
 * design makes delicate, namely places left over after a clear, a unit in two lists of different
 * kinds, and removal during a walk. The last one follows creeps through SpawnManager's targetable
 * and untargetable lists until they are destroyed.
 */
#include "game/combat/UnitList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Object.h"
#include "game/battle/SpawnManager.h"
#include "tests/game/combat/CombatScene.h"
#include "tests/game/combat/FakeUnit.h"

namespace Dravik {

namespace {
// Sorts by address, for comparing which units are held when their order is not the point.
std::vector<Unit*> Sorted(const UnitList& list) {
    std::vector<Unit*> units(list.begin(), list.end());
    std::sort(units.begin(), units.end());
    return units;
}
std::vector<Unit*> Sorted(std::vector<Unit*> units) {
    std::sort(units.begin(), units.end());
    return units;
}
}  // namespace

TEST_F(CombatScene, AUnitListHoldsEachUnitOnceInTheOrderAddedThroughRemovals) {
    std::vector<Unit*> u;
    for (int i = 0; i < 5; ++i) u.push_back(MakeUnit({float(i), 0, 0}));
    UnitList list(UnitList::Active);
    for (Unit* unit : u) EXPECT_TRUE(list.Add(unit));
    EXPECT_FALSE(list.Add(u[2]));
    EXPECT_FALSE(list.Add(nullptr));
    EXPECT_EQ(list.size(), 5u);

    EXPECT_TRUE(list.Remove(u[1]));
    EXPECT_FALSE(list.Remove(u[1]));
    EXPECT_TRUE(list.Remove(u[3]));
    EXPECT_EQ(list.size(), 3u);
    for (Unit* unit : {u[0], u[2], u[4]}) EXPECT_TRUE(list.Contains(unit));
    EXPECT_FALSE(list.Contains(u[1]));
    // Removal must close the gap and keep the order; moving the last unit into the hole would fail
    // here.
    EXPECT_EQ(list.Units(), (std::vector<Unit*>{u[0], u[2], u[4]}));  // the oldest first, as spawned
    EXPECT_TRUE(list.Remove(u[4]));
    // A unit that returns counts as the newest: the list is now u0, u2, u1, and without u0 it is
    // u2, u1.
    EXPECT_TRUE(list.Add(u[1]));
    EXPECT_TRUE(list.Remove(u[0]));
    std::vector<Unit*> iterated;
    for (Unit* unit : list) iterated.push_back(unit);
    EXPECT_EQ(iterated, (std::vector<Unit*>{u[2], u[1]}));
    EXPECT_FALSE(list.empty());
}

TEST_F(CombatScene, AClearedListForgetsItsUnitsWithoutTouchingThemAndEachKindKeepsItsOwnPlace) {
    FakeUnit* a = MakeUnit({0, 0, 0});
    FakeUnit* b = MakeUnit({1, 0, 0});
    UnitList active(UnitList::Active);
    UnitList hidden(UnitList::Untargetable);
    active.Add(a);
    active.Add(b);
    hidden.Add(b);
    active.clear();
    // The units still carry their old places; a list that no longer holds them does not believe them.
    EXPECT_FALSE(active.Contains(a));
    EXPECT_FALSE(active.Contains(b));
    EXPECT_FALSE(active.Remove(b));
    EXPECT_TRUE(hidden.Contains(b));
    EXPECT_TRUE(active.Add(b));
    // Before the clear a stood first, where b stands now. Add must see that the unit at a's old
    // place is not a, or it would refuse a as a duplicate.
    EXPECT_TRUE(active.Add(a));
    EXPECT_EQ(active.Units(), (std::vector<Unit*>{b, a}));
    EXPECT_TRUE(hidden.Remove(b));
    EXPECT_TRUE(active.Contains(b));
}

TEST_F(CombatScene, RemoveIfAsksEveryUnitOnceWhileTheListShrinks) {
    std::vector<Unit*> u;
    for (int i = 0; i < 6; ++i) u.push_back(MakeUnit({float(i), 0, 0}, float(i % 2)));  // every other one dead
    UnitList list(UnitList::Active);
    for (Unit* unit : u) list.Add(unit);
    std::vector<Unit*> asked;
    list.RemoveIf([&](Unit* unit) {
        asked.push_back(unit);
        return unit->hp <= 0;
    });
    // A removal shifts the units behind it, so a careless walk would skip one or ask one twice.
    // The order of asking is left open.
    EXPECT_EQ(Sorted(asked), Sorted(u));
    EXPECT_EQ(Sorted(list), Sorted({u[1], u[3], u[5]}));
    for (Unit* unit : {u[0], u[2], u[4]}) EXPECT_FALSE(list.Contains(unit));
}

// The battle's living creeps: targetable ones, hidden ones, and a creep that goes leaves both.
TEST_F(CombatScene, ACreepMovesBetweenTheTargetableAndHiddenListsAndLeavesThemWhenDestroyed) {
    FakeUnit* a = MakeUnit({0, 0, 0});
    FakeUnit* b = MakeUnit({1, 0, 0});
    FakeUnit* c = MakeUnit({2, 0, 0});
    for (Unit* u : {static_cast<Unit*>(a), static_cast<Unit*>(b), static_cast<Unit*>(c)}) SpawnManager::AddActiveUnit(u);
    SpawnManager::AddActiveUnit(b);
    EXPECT_EQ(SpawnManager::GetActiveUnitList().size(), 3u);
    // With true the creep goes over to the untargetable list; a second call finds it no longer
    // active and answers false.
    EXPECT_TRUE(SpawnManager::RemoveActiveUnit(a, true));
    EXPECT_FALSE(SpawnManager::RemoveActiveUnit(a, true));
    EXPECT_EQ(SpawnManager::GetActiveUnitUntargetableList(), std::vector<Unit*>{a});
    EXPECT_EQ(SpawnManager::GetActiveUnitList(), (std::vector<Unit*>{b, c}));
    SpawnManager::AddActiveUnit(a);  // targetable again, the newest
    EXPECT_TRUE(SpawnManager::GetActiveUnitUntargetableList().empty());
    EXPECT_EQ(SpawnManager::GetActiveUnitList(), (std::vector<Unit*>{b, c, a}));
    SpawnManager::RemoveActiveUnit(c, true);
    // Destroyed without being taken off first, c from the untargetable list and b from the active
    // one; both lists must drop them on their own.
    engine::Object::DestroyImmediate(c->gameObject());
    engine::Object::DestroyImmediate(b->gameObject());
    EXPECT_EQ(SpawnManager::GetActiveUnitList(), std::vector<Unit*>{a});
    EXPECT_TRUE(SpawnManager::GetActiveUnitUntargetableList().empty());
}

}  // namespace Dravik
