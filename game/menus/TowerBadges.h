#pragma once
// Ties the badges and the player-data root to the scenes: the badges know the menu is current, a tower
// family's badge shows when one of its towers can level up, star up or evolve (droids: star up) and follows
// the tower events, and a restore of the player's data closes the topmost popup.
#include "game/data/TowerGroupId.h"

namespace Tarvel {

class TowerBadges {
public:
    static void Connect();
    static bool CanUpgrade(TowerGroupId groupId);
};

}  // namespace Tarvel
