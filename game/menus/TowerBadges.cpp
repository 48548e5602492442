/*
 * Answers whether a tower family has an upgrade ready by asking the tower manager about its towers
 * in turn, stopping at the first that qualifies. Missing player data, manager or group gives
 * false.
 */
#include "game/menus/TowerBadges.h"

#include "game/progress/TowerDataManager.h"
#include "game/startup/UserData.h"

namespace Tarvel {

namespace {

TowerDataManager* Towers() {
    UserData* u = UserData::Instance();
    return u ? u->towerDataManager.get() : nullptr;
}

}  // namespace

bool TowerBadges::CanUpgrade(TowerGroupId groupId) {
    TowerDataManager* towers = Towers();
    TowerGroupData* group = towers ? towers->GetTowerGroupDataById(groupId) : nullptr;
    if (!group) return false;
    for (const TowerData& t : group->towers) {
        // Droids are asked about stars only, never about levels or evolving.
        if (groupId == TowerGroupId::Droid ? towers->DroidCanUpgradeStar(t)
                                           : towers->CanUpgradeLevel(t) || towers->CanUpgradeStar(t) || towers->CanEvolve(t))
            return true;
    }
    return false;
}

}  // namespace Tarvel
