/*
 * Maps mission ids to actions that steer the menu. Init fills the table through ActionOf, and
 * Invoke runs an entry from it. The pending id is separate state: GetAction takes it out, and the
 * caller passes it to Invoke if it is to run.
 */
#include "game/menus/UIActionQueue.h"

#include "game/menus/MenuScene.h"
#include "game/menus/PopupManager.h"
#include "game/menus/ShopTab.h"
#include "game/menus/MenuPopups.h"

namespace Tarvel {

namespace {

// The action of a base mission on the menu of this start.
std::function<void()> ActionOf(MissionID id) {
    using Tab = MenuScene::MenuTab;
    // The menu is looked up when the action runs, not when it is built, so a stored action holds
    // no pointer to an old menu and does nothing when there is none.
    auto menu = [](auto fn) {
        return [fn] {
            if (MenuScene* m = MenuScene::Instance()) fn(*m);
        };
    };
    auto shop = [menu](ShopID section) { return menu([section](MenuScene&) { ShopTab::Open(section); }); };
    // The map tab is opened before the popup, and the popup id is captured by value because the
    // action outlives this call.
    auto mapThen = [menu](PopupID popup) {
        return menu([popup](MenuScene& m) {
            m.OpenTab(Tab::WorldMap);
            MenuPopups::Open(popup);
        });
    };
    switch (id) {
        case MissionID::Kill_Enemies:
        case MissionID::Play_Campaign:
        case MissionID::Use_Booster:
        case MissionID::Kill_Boss:
        case MissionID::Use_X2_Attack:
        case MissionID::Complete_Map:
        case MissionID::Complete_Mission:
        case MissionID::Tap_Damage:
        case MissionID::Use_Supply_Airdrop:
        case MissionID::Use_Ultimate: return menu([](MenuScene& m) { m.PlayCampaign(); });
        case MissionID::Use_Lucky_Spin: return menu([](MenuScene& m) { m.OpenLuckySpin(); });
        case MissionID::Claim_Idle_Reward: return menu([](MenuScene& m) { m.ClaimIdleReward(); });
        case MissionID::Open_Free_Basic_Chest:
        case MissionID::Open_Chest:
        case MissionID::Open_Basic_Chest:
        case MissionID::Open_Rare_Chest:
        case MissionID::Open_Epic_Chest: return shop(ShopID::ShopChest);
        case MissionID::Spend_Gem:
        case MissionID::Open_Free_Gold_Shop: return shop(ShopID::ShopGold);
        case MissionID::Open_Free_Gem_Shop: return shop(ShopID::ShopGem);
        case MissionID::Open_Free_Booster_Shop: return shop(ShopID::ShopBooster);
        case MissionID::Upgrade_Tower: return menu([](MenuScene& m) { m.OpenTab(Tab::Turret); });
        case MissionID::Play_Event: return mapThen(PopupID::PopupEvents);
        case MissionID::Open_Free_Special_Offer: return mapThen(PopupID::PopupSpecialOffers);
        case MissionID::Ads_Buy_Play_Ticket: return mapThen(PopupID::PopupBuyPlayTicket);
        // Ids without a case get an empty function, which Invoke skips.
        default: return nullptr;
    }
}

}  // namespace

void UIActionQueue::Init() {
    missionUIAction().clear();
    // Three id ranges share one set of actions: base 3 fills 3, 303 and 603.
    for (int base = 0; base <= 24; ++base)
        for (int shift : {0, 300, 600}) missionUIAction()[MissionID(base + shift)] = ActionOf(MissionID(base));
    // Done after the loop, so None stays without an action even if its value falls in a range
    // filled above.
    for (int shift : {0, 300, 600}) missionUIAction()[MissionID(int(MissionID::None) + shift)] = nullptr;
}

MissionID UIActionQueue::GetAction() {
    // Copied before the reset, since pendingAction() returns a reference; a second call gives
    // None.
    MissionID id = pendingAction();
    pendingAction() = MissionID::None;
    return id;
}

void UIActionQueue::Invoke(MissionID id) {
    auto it = missionUIAction().find(id);
    // find adds no entry for an unknown id, and the second test keeps an empty function from being
    // called, which would throw.
    if (it != missionUIAction().end() && it->second) it->second();
}

}  // namespace Tarvel
