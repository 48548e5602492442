/*
 * Forwards each request to the reward module that owns the answer and keeps no state of its own.
 * Claims go to the scene's FxClaimItemManager, shop states are read from the live shop modules,
 * and booster and spin queries use static functions.
 */
#include "game/rewards/RewardServices.h"

#include "game/rewards/FxClaimItemManager.h"
#include "game/rewards/LuckySpin.h"
#include "game/rewards/ShopBooster.h"
#include "game/rewards/ShopChest.h"
#include "game/rewards/ShopGem.h"
#include "game/rewards/ShopGold.h"

namespace Tarvel {

namespace {
// Shop can be any type with Instance, canOpenByAds, MaxOpenFreeOneDay and openFreeToday. The
// second value is the number of free openings left today; no instance gives no state, which
// differs from a state with none left.
template <class Shop>
std::optional<RewardSources::ShopFreeState> StateOf() {
    Shop* shop = Shop::Instance();
    if (!shop) return std::nullopt;
    return RewardSources::ShopFreeState{shop->canOpenByAds, shop->MaxOpenFreeOneDay - shop->openFreeToday()};
}
}  // namespace

bool RewardServices::OnShowList(ItemSourceEarn source, const std::vector<ItemValue>& items, std::string_view location,
                                std::function<void()> done, bool tapToClose, std::function<void()> x2Reward,
                                float delay, int32_t chestID) {
    if (FxClaimItemManager* fx = FxClaimItemManager::Instance())
        return fx->OnShowList(source, items, location, std::move(done), tapToClose, std::move(x2Reward), delay, chestID);
    return false;
}

ItemID RewardServices::GetRandomBooster() { return ShopBooster::GetRandomBooster(); }

std::optional<RewardSources::ShopFreeState> RewardServices::shopFreeState(NoticeID id) {
    switch (id) {
        case NoticeID::Shop_Free_Basic_Chest: return StateOf<ShopChest>();
        case NoticeID::Shop_Free_Gold: return StateOf<ShopGold>();
        case NoticeID::Shop_Free_Gem: return StateOf<ShopGem>();
        case NoticeID::Shop_Free_Booster: return StateOf<ShopBooster>();
        default: return std::nullopt;
    }
}

// Compares the stored counter as it stands; the daily reset is done by
// LuckySpin::GrantDueFreeSpin, not by this query.
bool RewardServices::spinVideoLeftInMenu() { return LuckySpin::adsSpinMenuToday() < LuckySpin::MaxAdsSpinMenuOneDay; }

}  // namespace Tarvel
