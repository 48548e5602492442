#include "game/rewards/RewardServices.h"

#include "game/progress/BaseMissionManager.h"
#include "game/progress/IdleRewardManager.h"
#include "game/progress/NoticeManager.h"
#include "game/rewards/FxClaimItemManager.h"
#include "game/rewards/PopupSpin.h"
#include "game/rewards/ShopBooster.h"
#include "game/rewards/ShopChest.h"
#include "game/rewards/ShopGem.h"
#include "game/rewards/ShopGold.h"

namespace Tarvel {

namespace {
template <class Shop>
std::optional<NoticeManager::ShopFreeState> StateOf() {
    Shop* shop = Shop::Instance();
    if (!shop) return std::nullopt;
    return NoticeManager::ShopFreeState{shop->canOpenByAds, shop->MaxOpenFreeOneDay - shop->openFreeToday()};
}
}  // namespace

void RewardServices::Connect() {
    IdleRewardManager::onShowList = [](ItemSourceEarn source, const std::vector<ItemValue>& items,
                                       std::string_view location, std::function<void()> done, bool tapToClose,
                                       std::function<void()> x2Reward, float delay, int32_t chestID) {
        if (FxClaimItemManager* fx = FxClaimItemManager::Instance())
            return fx->OnShowList(source, items, location, std::move(done), tapToClose, std::move(x2Reward), delay,
                                  chestID);
        return false;
    };
    BaseMissionManager::getRandomBooster = &ShopBooster::GetRandomBooster;
    NoticeManager::shopFreeState = [](NoticeID id) -> std::optional<NoticeManager::ShopFreeState> {
        switch (id) {
            case NoticeID::Shop_Free_Basic_Chest: return StateOf<ShopChest>();
            case NoticeID::Shop_Free_Gold: return StateOf<ShopGold>();
            case NoticeID::Shop_Free_Gem: return StateOf<ShopGem>();
            case NoticeID::Shop_Free_Booster: return StateOf<ShopBooster>();
            default: return std::nullopt;
        }
    };
    NoticeManager::spinVideoLeftInMenu = [] { return PopupSpin::adsSpinMenuToday() < PopupSpin::MaxAdsSpinMenuOneDay; };
}

}  // namespace Tarvel
