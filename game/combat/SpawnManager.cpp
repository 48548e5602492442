/*
 * Keeps the lists of units in play and of towers, and answers range queries over both. Units and
 * towers are held as plain pointers, so whoever destroys one has to take it off its list first.
 */
#include "game/combat/SpawnManager.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/combat/Dravik.h"
#include "game/combat/Unit.h"

namespace Dravik {

void SpawnManager::AddActiveUnit(Unit* unit) {
    if (unit && std::find(activeUnitList.begin(), activeUnitList.end(), unit) == activeUnitList.end())
        activeUnitList.push_back(unit);
}

// Listeners are told while the unit is still listed. They may change the list, which would make
// `it` invalid, so the erase searches by value again.
void SpawnManager::RemoveActiveUnit(Unit* unit) {
    auto it = std::find(activeUnitList.begin(), activeUnitList.end(), unit);
    if (it == activeUnitList.end()) return;
    Dravik::OnUnitBecomeUntargetable(unit);
    // A listener may have removed it already.
    std::erase(activeUnitList, unit);
}

// Drops the unit without telling listeners, unlike RemoveActiveUnit.
void SpawnManager::Forget(Unit* unit) { std::erase(activeUnitList, unit); }

void SpawnManager::GetUnitsWithinRange(const Unit* srcUnit, float range, UnitTower_TargetGroup tgtGroup, int count,
                                       std::vector<Unit*>& out) {
    out.clear();
    if (!srcUnit) return;
    const engine::Vector3 pos = srcUnit->GetPos();
    for (Unit* u : activeUnitList) {
        if (u->hp <= 0 || !u->isActiveAndEnabled()) continue;
        if (tgtGroup == UnitTower_TargetGroup::Air && !u->IsFlying()) continue;
        if (tgtGroup == UnitTower_TargetGroup::Ground && u->IsFlying()) continue;
        // Height is ignored and the unit's edge counts: at range 5, a unit of radius 0.5 is found
        // nearer than 5.5.
        if (engine::Vector3::HorizontalDistance(pos, u->GetPos()) < range + u->unitRadius) out.push_back(u);
    }
    // A random selection of `count`: drawn entries are swapped to the front.
    if (count > 0 && int(out.size()) >= count) {
        // Picking 2 of 5 swaps slot 0 with one of 0 to 4, then slot 1 with one of 1 to 4, so no
        // unit is chosen twice. With `count` at 0 or below, or fewer units than asked for, the
        // whole list stays in its order.
        for (int i = 0; i < count; ++i) std::swap(out[size_t(i)], out[size_t(engine::Random::Range(i, int(out.size())))]);
        out.resize(size_t(count));
    }
}

void TowerManager::AddTower(Unit* tower) {
    if (tower && std::find(activeTowerList.begin(), activeTowerList.end(), tower) == activeTowerList.end())
        activeTowerList.push_back(tower);
}

void TowerManager::RemoveTower(Unit* tower) { std::erase(activeTowerList, tower); }

// `srcUnit` is not left out: a listed, enabled tower finds itself when range plus its radius is
// above 0.
void TowerManager::GetUnitsWithinRange(const Unit* srcUnit, float range, std::vector<Unit*>& out) {
    out.clear();
    if (!srcUnit) return;
    const engine::Vector3 pos = srcUnit->GetPos();
    for (Unit* t : activeTowerList)
        if (t->isActiveAndEnabled() && engine::Vector3::HorizontalDistance(pos, t->GetPos()) < range + t->unitRadius)
            out.push_back(t);
}

}  // namespace Dravik
