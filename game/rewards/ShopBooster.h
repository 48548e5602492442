#pragma once
// The booster section of the shop; this least form holds its free-take state read by the badges and the
// weighted booster draw.
#include <cstdint>
#include <string_view>

#include "game/data/ItemID.h"
#include "game/data/Singleton.h"

namespace Tarvel {

class ShopBooster : public Singleton<ShopBooster> {
public:
    static constexpr std::string_view OpenFreeTodayKey = "ShopBoosterOpenFreeToday";

    // A booster by weight: Meteor 25, Scanning 0, Freeze 50, ThunderBall 25, Teleport 0.
    static ItemID GetRandomBooster();

    int32_t openFreeToday() const;
    void Start() override;
    void Update() override;

    bool    canOpenByAds = false;
    int32_t MaxOpenFreeOneDay = 5;
};

}  // namespace Tarvel
