#pragma once
// What the badges read of the towers: a tower family's badge shows when one of its towers can level up, star up
// or evolve (droids: star up), and follows the tower events.
#include <functional>

#include "game/data/ItemID.h"
#include "game/data/TowerGroupId.h"

namespace Tarvel {

class TowerBadges {
public:
    static bool CanUpgrade(TowerGroupId groupId);
    // Subscribes to the tower upgrade, evolve and unlock events; returns the unsubscribe (none: no towers).
    static std::function<void()> SubscribeTowerEvents(std::function<void(ItemID)> listener);
};

}  // namespace Tarvel
