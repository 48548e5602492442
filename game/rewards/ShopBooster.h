#pragma once
// The booster section of the shop: three random boosters for a rewarded video (or for gems while the video
// waits), and single boosters bought with gems.
#include <string_view>

#include "game/data/ItemID.h"
#include "game/progress/ScheduleID.h"
#include "game/rewards/ShopData.h"
#include "game/rewards/ShopFreeModule.h"

namespace Tarvel {

class ShopBooster : public ShopFreeModule<ShopBooster> {
public:
    static constexpr std::string_view DayKey = "ShopBoosterFreeDay";
    static constexpr std::string_view OpenFreeTodayKey = "ShopBoosterOpenFreeToday";
    static constexpr ScheduleID       Schedule = ScheduleID::Shop_Booster_Free;

    // A booster by weight: Meteor 25, Scanning 0, Freeze 50, ThunderBall 25, Teleport 0 (in percent).
    static ItemID GetRandomBooster();
    // Three boosters drawn by the same weights, one of each.
    static void CreateItem(ShopPack& pack);

    // The video pack's new boosters.
    void RefreshVideoItem();
    // The video pack claimed (by video or bought): the mission, the day's claim, new boosters.
    void OnBuyDone(ShopPackID id);

    void Start() override;
};

}  // namespace Tarvel
