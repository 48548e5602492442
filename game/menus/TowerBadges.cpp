#include "game/menus/TowerBadges.h"

#include "engine/core/Ref.h"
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
        if (groupId == TowerGroupId::Droid ? towers->DroidCanUpgradeStar(t)
                                           : towers->CanUpgradeLevel(t) || towers->CanUpgradeStar(t) || towers->CanEvolve(t))
            return true;
    }
    return false;
}

std::function<void()> TowerBadges::SubscribeTowerEvents(std::function<void(ItemID)> listener) {
    TowerDataManager* towers = Towers();
    if (!towers) return nullptr;
    engine::Ref<TowerDataManager> source(towers);
    engine::EventToken up = towers->OnUpgradeTower.Subscribe(listener);
    engine::EventToken evolve = towers->OnEvolveTower.Subscribe(listener);
    engine::EventToken unlock = towers->OnUnlockTower.Subscribe(listener);
    return [source, up, evolve, unlock]() mutable {
        if (!source) return;
        source->OnUpgradeTower.Unsubscribe(up);
        source->OnEvolveTower.Unsubscribe(evolve);
        source->OnUnlockTower.Unsubscribe(unlock);
    };
}

}  // namespace Tarvel
