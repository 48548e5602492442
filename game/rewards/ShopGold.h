#pragma once
// The gold section of the shop: coins for a rewarded video (more as the campaign goes on), and coin packs bought
// with gems.
#include <cstdint>
#include <string_view>

#include "game/progress/ScheduleID.h"
#include "game/rewards/ShopData.h"
#include "game/rewards/ShopFreeModule.h"

namespace Tarvel {

class ShopGold : public ShopFreeModule<ShopGold> {
public:
    static constexpr std::string_view DayKey = "ShopGoldFreeDay";
    static constexpr std::string_view OpenFreeTodayKey = "ShopGoldOpenFreeToday";
    static constexpr ScheduleID       Schedule = ScheduleID::Shop_Coin_Free;

    // The coins of the video pack: 5000 more for every 30 levels reached, from 6000.
    static int32_t GoldAdsByLevel(int32_t highestLevel) { return (highestLevel / 30) * 5000 + 6000; }

    void OnBuyDone(ShopPackID id) {
        if (id != ShopPackID::Gold_Ads) return;
        CountClaim();
        Mission(MissionID::Open_Free_Gold_Shop);
        CheckShop();
    }
};

}  // namespace Tarvel
