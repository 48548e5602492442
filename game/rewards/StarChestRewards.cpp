/*
 * Supplies the built-in star chest rewards, finds a map's entry by its number, and works out which
 * milestone can be claimed next.
 */
#include "game/rewards/StarChestRewards.h"

namespace Tarvel {

const StarChestRewardData& StarChestRewardData::Default() {
    static const StarChestRewardData data{{
        {0, {{ItemID::Coin, 3000}, {ItemID::Chest_Basic, 1}}, {{ItemID::Gem, 30}, {ItemID::Booster_Freeze, 2}},
         {{ItemID::Chest_Rare, 1}}},
        {1, {{ItemID::Coin, 6000}}, {{ItemID::Gem, 50}, {ItemID::Booster_Meteor, 2}}, {{ItemID::Chest_Epic, 1}}},
        {2, {{ItemID::Coin, 10000}}, {{ItemID::Gem, 80}, {ItemID::Booster_ThunderBall, 3}}, {{ItemID::Chest_Epic, 2}}},
    }};
    return data;
}

const MapReward* StarChestRewardData::Of(int32_t map) const {
    for (const MapReward& r : mapRewards)
        if (r.map == map) return &r;
    return nullptr;
}

// The lowest unpaid milestone wins, so a player far ahead claims them one by one. With 10 levels,
// 25 stars won and 0 claimed, the result is {10, 0}, then {10, 1} at 10 claimed, then nothing
// until 30 stars are won.
StarMilestone StarMilestone::Due(int32_t L, int32_t a, int32_t c) {
    int32_t full = 3 * L;
    if (L <= 0) return {};
    if (a >= L && c < L) return {L, 0};
    if (a >= 2 * L && c < 2 * L) return {L, 1};
    if (a >= full && c < full) return {full - 2 * L, 2};
    return {};
}

}  // namespace Tarvel
