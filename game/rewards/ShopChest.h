#pragma once
// The chest section of the shop: the basic chest for a rewarded video (or for gems while the video waits), the
// rare and epic chests for gems. Every chest holds five tower parts of random families, their tower levels drawn
// by the chest's rank table, with coins and chips.
#include <array>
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

    // Percent weights of tower ranks 0 to 3 (tower levels 1 to 4); -1 for a rank the chest never gives.
    using RankTable = std::array<int, 4>;
    static constexpr RankTable basicChestTowerRankPercent_BeforeLevel15{95, 5, -1, -1};
    static constexpr RankTable basicChestTowerRankPercent_AfterLevel15{80, 20, -1, -1};
    static constexpr RankTable rareChestTowerRankPercent_BeforeLevel45{-1, 95, 5, -1};
    static constexpr RankTable rareChestTowerRankPercent_AfterLevel45{-1, 80, 20, -1};
    static constexpr RankTable epicChestTowerRankPercent_BeforeLevel100{-1, 50, 45, 5};
    static constexpr RankTable epicChestTowerRankPercent_AfterLevel100{-1, 40, 40, 20};

    // Fresh contents of the basic, rare or epic chest; empty (logged) for any other pack.
    static std::vector<ItemValue> CreateItem(ShopPackID shopPackID);
    // A random tower rank for the chest at the player's highest level; 0 for a pack that is no chest.
    static int GetTowerRank(ShopPackID shopPackID);
    static const RankTable* RankTableOf(ShopPackID shopPackID, int highestLevel);

    // New contents for all three chests; the basic chest's video availability checked.
    void RefreshChestData();
    // A chest was opened: the basic one (by video or bought) counts as the day's claim; all get new contents.
    void OnBuyDone(ShopPackID id);

    void Start() override;
};

}  // namespace Tarvel
