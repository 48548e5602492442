#pragma once
// The star chest of a world map: three milestones at one third, two thirds and all of the map's stars (three per
// level), each paid once and in order, and the rewards of each map's milestones.
#include <cstdint>
#include <vector>

#include "game/data/ItemValue.h"

namespace Tarvel {

struct MapReward {
    int32_t                map = 0;
    std::vector<ItemValue> star0;
    std::vector<ItemValue> star1;
    std::vector<ItemValue> star2;
};

struct StarChestRewardData {
    std::vector<MapReward> mapRewards;
    // The game's rewards: one entry per map, each entry's map its position.
    static const StarChestRewardData& Default();
    // The entry of `map`; none when the data has none.
    const MapReward* Of(int32_t map) const;
};

// The next milestone due for `levels` levels, `achieved` stars won and `claimed` stars paid out.
struct StarMilestone {
    int32_t canClaimStar = 0;     // stars the claim adds to the claimed count; 0: nothing is due
    int32_t canClaimStarIdx = 0;  // the milestone it pays, 0 to 2
    static StarMilestone Due(int32_t levels, int32_t achieved, int32_t claimed);
};

}  // namespace Tarvel
