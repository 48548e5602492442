/*
 * Pays a second helping of a reward for a watched video. Offer gives the ad service a callback,
 * which calls Grant to work out the bonus and pay it through ClaimSave::Run.
 */
#include "game/menus/DoubleReward.h"

#include <memory>
#include <string>

#include "engine/store/Settings.h"
#include "game/data/Formula.h"
#include "game/menus/ClaimSave.h"
#include "game/menus/PopupMessage.h"
#include "game/rewards/FxClaimItemManager.h"
#include "game/services/AdsManager.h"

namespace Tarvel {

void DoubleReward::Offer(std::string_view location, ItemSourceEarn source, ItemValue base, int32_t chestID,
                         std::function<void(const ItemValue&)> landed) {
    // Shared, because copies of the callback must all see the same flag.
    auto answered = std::make_shared<bool>(false);
    // Copied, since the answer may come after the text behind the caller's view is gone.
    std::string where(location);
    auto done = [answered, where, source, base, chestID, landed](bool watched) {
        if (*answered) return;  // a second answer of the same showing is ignored
        *answered = true;
        if (watched) Grant(where, source, base, chestID, landed);
        else PopupMessage::ShowAdsNotAvailable();
    };
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardBasedVideo(location, done);
    else done(false);
}

bool DoubleReward::Grant(std::string_view location, ItemSourceEarn source, ItemValue base, int32_t chestID,
                         const std::function<void(const ItemValue&)>& landed) {
    FxClaimItemManager* fx = FxClaimItemManager::Instance();
    if (!fx) return false;
    ItemValue bonus = Formula::GetBonusValue(base);
    bool earned = false;
    ClaimSave::Run(location, [&] {
        earned = fx->OnShowList(source, {bonus}, location, nullptr, true, nullptr, 0, chestID);
        // Counted only after a successful grant, so a refused one uses up none of the day's
        // bonuses.
        if (earned) engine::Settings::SetInt(BonusTodayKey, engine::Settings::GetInt(BonusTodayKey, 0) + 1);
    });
    // Depends on the grant and not on the save.
    if (earned && landed) landed(bonus);
    return earned;
}

}  // namespace Tarvel
