#pragma once
// What the badges read of the towers: a tower family's badge shows when one of its towers can level up, star up
// or evolve (droids: star up).
#include "game/data/TowerGroupId.h"

namespace Tarvel {

class TowerBadges {
public:
    static bool CanUpgrade(TowerGroupId groupId);
};

}  // namespace Tarvel
