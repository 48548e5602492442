#pragma once
// The gem section of the shop: gems for a rewarded video, and five gem packs bought with coins.
#include <string_view>

#include "game/progress/ScheduleID.h"
#include "game/rewards/ShopData.h"
#include "game/rewards/ShopFreeModule.h"

namespace Tarvel {

class ShopGem : public ShopFreeModule<ShopGem> {
public:
    static constexpr std::string_view DayKey = "ShopGemFreeDay";
    static constexpr std::string_view OpenFreeTodayKey = "ShopGemFreeOpenToday";
    static constexpr ScheduleID       Schedule = ScheduleID::Shop_Gem_Free;

    // The video pack claimed: the day's claim counted and the mission reported.
    void OnBuyDone(ShopPackID id) {
        if (id != ShopPackID::Gem_Ads) return;
        CountClaim();
        Mission(MissionID::Open_Free_Gem_Shop);
        CheckShop();
    }
};

}  // namespace Tarvel
