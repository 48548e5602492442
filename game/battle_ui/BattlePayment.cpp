/*
 * Settles an offer's price in gems or in a rewarded video, and both paths report failure through
 * the same box. The gem path answers its caller at once, the video path through callbacks.
 */
#include "game/battle_ui/BattlePayment.h"

#include "game/data/ItemID.h"
#include "game/menus/PopupMessage.h"
#include "game/progress/ItemManager.h"
#include "game/progress/PlayerAccess.h"
#include "game/services/AdsManager.h"
#include "game/services/FirebaseManager.h"

namespace Tarvel {

void BattlePayment::Notice(const std::string& text) { PopupMessage::Show(text, text, nullptr, nullptr, "Yes", "No"); }

bool BattlePayment::SpendGems(int32_t gems, const std::string& location, const std::string& notEnough) {
    ItemManager* items = PlayerAccess::Items();
    // With 50 gems held and a price of 80, the count check fails first and SpendItem is not
    // called.
    if (!items || items->Item(ItemID::Gem) < gems || !items->SpendItem(ItemID::Gem, gems)) {
        Notice(notEnough);
        return false;
    }
    items->Save();
    if (FirebaseManager* analytics = FirebaseManager::Instance())
        analytics->spend_virtual_currency(ItemID::Gem, gems, location);
    return true;
}

void BattlePayment::Video(const std::string& location, std::function<void()> watched, std::function<void()> ended) {
    auto done = [watched, ended](bool ok) {
        if (ended) ended();
        if (ok) {
            if (watched) watched();
        } else {
            Notice("Ads not available");
        }
    };
    // Without an ads manager the callback runs at once, so `ended` is still called and the box
    // opens before Video returns.
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardBasedVideo(location, done);
    else done(false);
}

}  // namespace Tarvel
