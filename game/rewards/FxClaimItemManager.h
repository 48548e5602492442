#pragma once
// The one place where a claimed reward becomes the player's. Every reward screen hands it a list of items; it opens
// the chests into their contents, earns every item with its source and saves the player's items, all before any
// presentation starts (leaving mid-animation loses nothing), then hands the list to the claim overlay
// (RewardPresentation). It also keeps the day's count of double rewards and splits an amount into flying coins.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/data/ItemID.h"
#include "game/data/ItemSourceEarn.h"
#include "game/data/ItemValue.h"
#include "game/data/Singleton.h"

namespace engine {
class Camera;
}

namespace Tarvel {

class FxClaimItemManager : public Singleton<FxClaimItemManager> {
public:
    static constexpr int32_t          MaxBonusOneDay = 10;
    static constexpr int32_t          maxFxCount = 30;
    static constexpr int32_t          NoChest = 9999;
    static constexpr std::string_view BonusDayKey = "BonusDay";
    static constexpr std::string_view BonusTodayKey = "BonusToday";

    // Earns and saves the list, then presents it. False, earning nothing, when there are no player items to earn
    // into. When the save fails the items stay earned in memory for the next save, the failure is logged and the
    // overlay says so; the claim counts as made, so no caller pays it twice.
    bool OnShowList(ItemSourceEarn source, const std::vector<ItemValue>& itemValues, std::string_view location,
                    std::function<void()> done = nullptr, bool tapToClose = true,
                    std::function<void()> x2Reward = nullptr, float delay = 0.0f, int32_t chestID = NoChest);
    // Earns and saves one item, then flies it in and runs `done` when it has landed; false when nothing was earned.
    bool OnShow(ItemSourceEarn source, const ItemValue& item, std::string_view location, int32_t chestID,
                std::function<void()> done);
    // The double-reward payment once the video was watched: the bonus of `base` (Formula.GetBonusValue), counted
    // in today's bonuses, flown in and added to the summary; `landed` runs after.
    bool ClaimBonus(ItemSourceEarn source, const ItemValue& base, std::string_view location, int32_t chestID,
                    std::function<void()> landed = nullptr);
    // Earns and saves a coin, gem or in-game-coin amount, then flies it to the currency bar as coins; any other item
    // is refused (logged).
    bool OnShowCoin(ItemSourceEarn source, const ItemValue& item, std::string_view location, engine::Vector3 from,
                    float duration, std::function<void()> done = nullptr);
    void AddCard(const ItemValue& itemValue);
    void OnSetupCamera(engine::Camera* camera);

    // The list with every chest replaced by fresh contents times the chest count and merged by item in order of
    // first appearance; `chestID` gets the first chest found (9999 when none). With `varyCoins` (a chest opened in
    // the chest popup) every coin entry becomes a multiple of 100 between 2/3 and 4/3 of its value.
    static std::vector<ItemValue> ConvertChest(const std::vector<ItemValue>& itemValues, int32_t* chestID = nullptr,
                                               bool varyCoins = false);
    // The value of one flying coin, and an amount split into coins (at most maxFxCount, adding up to the amount).
    static int32_t              MaxFxValue(ItemID itemID);
    static std::vector<int32_t> CoinShares(ItemID itemID, int32_t amount);

    // Double rewards taken today; the first read on a new day of the year resets the count.
    static int32_t bonusToday();
    static void    bonusToday(int32_t value);
    static int32_t day();  // stores today when absent
    static void    day(int32_t value);
    static void    RefreshBonusDay();
    static bool    CanOfferBonus() { return bonusToday() < MaxBonusOneDay; }

    bool isChestOpening = false;  // set by the chest popup around its show
};

}  // namespace Tarvel
