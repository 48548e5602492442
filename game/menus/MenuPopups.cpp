/*
 * Keeps one table that pairs each of the menu's popup ids with the function that builds its
 * template. Register feeds the table to the template store, and Has and Open consult the same
 * table, so an id is either both registered and openable here or neither. Register has to run
 * before a popup is opened, since Open checks only the table and not whether the templates were
 * stored.
 */
#include "game/menus/MenuPopups.h"

#include <algorithm>

#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "game/menus/PopupBoosterInfo.h"
#include "game/menus/PopupBuyPlayTicket.h"
#include "game/menus/PopupChests.h"
#include "game/menus/PopupDailyReward.h"
#include "game/menus/PopupEvents.h"
#include "game/menus/PopupManager.h"
#include "game/menus/PopupRateGame.h"
#include "game/menus/PopupSetting.h"
#include "game/menus/PopupSpecialOffers.h"
#include "game/menus/PopupSpin.h"
#include "game/menus/PopupStarChest.h"
#include "game/menus/PopupUnlock.h"
#include "game/menus/PopupUpgradeDroid.h"
#include "game/menus/PopupUpgradeTower.h"
#include "game/menus/PopupZombie.h"
#include "game/services/EnumName.h"

namespace Tarvel {

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. A new menu popup needs one row here, and no other function in this class has to
// change.
const std::vector<MenuPopups::Entry>& MenuPopups::Table() {
    static const std::vector<Entry> table{
        // The tower and droid upgrade screens.
        {PopupID::PopupUpgradeTower, &PopupUpgradeTower::BuildTemplate},
        {PopupID::PopupUpgradeDroid, &PopupUpgradeDroid::BuildTemplate},
        // Settings, the rating prompt, unlock notices, the ticket shop and the special offers.
        {PopupID::PopupSetting, &PopupSetting::BuildTemplate},
        {PopupID::PopupRateGame, &PopupRateGame::BuildTemplate},
        {PopupID::PopupUnlock, &PopupUnlock::BuildTemplate},
        {PopupID::PopupBuyPlayTicket, &PopupBuyPlayTicket::BuildTemplate},
        {PopupID::PopupSpecialOffers, &PopupSpecialOffers::BuildTemplate},
        // The reward screens.
        {PopupID::PopupSpin, &PopupSpin::BuildTemplate},
        {PopupID::PopupRandomReward, &PopupRandomReward::BuildTemplate},
        {PopupID::PopupOpenChest, &PopupOpenChest::BuildTemplate},
        {PopupID::PopupStarChest, &PopupStarChest::BuildTemplate},
        {PopupID::PopupIdleReward, &PopupIdleReward::BuildTemplate},
        {PopupID::PopupBoosterInfo, &PopupBoosterInfo::BuildTemplate},
        {PopupID::PopupRewardDetail, &PopupRewardDetail::BuildTemplate},
        // The daily reward, the events and their quests.
        {PopupID::PopupDailyReward, &PopupDailyReward::BuildTemplate},
        {PopupID::PopupEvents, &PopupEvents::BuildTemplate},
        {PopupID::PopupZombie, &PopupZombie::BuildTemplate},
    };
    return table;
}

void MenuPopups::Register() {
    // The key comes from PopupManager::TemplatePath and is not spelled out here, so a change to
    // the path scheme reaches these registrations too.
    for (const Entry& e : Table()) engine::Templates::Register(PopupManager::TemplatePath(e.id), e.build);
}

bool MenuPopups::Has(PopupID id) {
    const std::vector<Entry>& table = Table();
    // A linear search is enough for a table this short. Should an id appear twice, Has would still
    // answer the same, but Register would register its path twice.
    return std::any_of(table.begin(), table.end(), [id](const Entry& e) { return e.id == id; });
}

void MenuPopups::Open(PopupID id) {
    PopupManager* popups = PopupManager::Instance();
    // An id without a row and an absent popup manager both end in the error branch, so the caller
    // gets a log line and no popup. Nothing is returned, so a caller that must know beforehand can
    // ask Has about the row.
    if (Has(id) && popups) popups->OpenPopupAny(id, nullptr);
    else engine::Log::Error("The popup " + EnumName(id) + " has no screen in the menu's table; nothing opens");
}

}  // namespace Tarvel
