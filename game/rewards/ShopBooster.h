#pragma once
// The booster section of the shop; this least form holds its free-take state read by the badges and the
// weighted booster draw.
#include <string_view>

#include "game/data/ItemID.h"
#include "game/rewards/ShopFreeModule.h"

namespace Tarvel {

class ShopBooster : public ShopFreeModule<ShopBooster> {
public:
    static constexpr std::string_view OpenFreeTodayKey = "ShopBoosterOpenFreeToday";

    // A booster by weight: Meteor 25, Scanning 0, Freeze 50, ThunderBall 25, Teleport 0.
    static ItemID GetRandomBooster();
};

}  // namespace Tarvel
