#pragma once
// The chest section of the shop: the basic chest for a rewarded video (or for gems while the video waits), the
// rare and epic chests for gems. Every chest holds five tower parts of random families, their tower levels drawn
// by the chest's rank table, with coins and chips.
#include <string_view>
#include <vector>

#include "game/data/ItemValue.h"
#include "game/progress/ScheduleID.h"
#include "game/rewards/ShopData.h"
#include "game/rewards/ShopFreeModule.h"

namespace Tarvel {

class ShopChest : public ShopFreeModule<ShopChest> {
public:
    static constexpr std::string_view DayKey = "ShopChestDay";
    static constexpr std::string_view OpenFreeTodayKey = "ShopChestOpenBasicToday";
    static constexpr ScheduleID       Schedule = ScheduleID::Basic_Chest;

    // Fresh contents of the basic, rare or epic chest (the chest's own contents, by the player's highest level);
    // empty (logged) for any other pack.
    static std::vector<ItemValue> CreateItem(ShopPackID shopPackID);

    // New contents for all three chests; the basic chest's video availability checked.
    void RefreshChestData();
    // A chest was opened: the basic one (by video or bought) counts as the day's claim; all get new contents.
    void OnBuyDone(ShopPackID id);

    void Start() override;
};

}  // namespace Tarvel
