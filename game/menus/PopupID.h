/*
 * Numbers the popups and gives the numbers their names, and PopupManager works with both: the id
 * finds a popup already made, and the name, put after "Popups/", finds the template to make a new
 * one from. Renaming a member therefore also changes the path its template must be registered
 * under.
 */
#pragma once
// Every dialog of the game by identifier; a member's name is also the name of its template under "Popups/".
#include <cstdint>

#include "engine/core/Field.h"

namespace Tarvel {

enum class PopupID : int32_t {
    PopupComingSoon = 0,
    PopupDailyGift = 1,
    PopupDailyMission = 2,
    PopupGameLose = 3,
    PopupGameWin = 4,
    PopupPause = 5,
    PopupQuitGame = 6,
    PopupRateGame = 7,
    PopupSetting = 8,
    PopupShop = 9,
    PopupUpdateGame = 10,
    PopupWarning = 11,
    PopupReborn = 12,
    PopupLeaderBoard = 13,
    PopupLeaderboardProfile = 14,
    PopupLoading = 15,
    PopupSelectTower = 16,
    PopupSelectTowerOfGroup = 17,
    PopupUpgradeTower = 18,
    PopupUpgradeTowerDetail = 19,
    PopupOpenChest = 20,
    PopupRewardDetail = 21,
    PopupSettingInGame = 22,
    PopupMessage = 23,
    PopupDailyReward = 24,
    PopupAirDrop = 25,
    PopupSpin = 26,
    PopupSpecialOffers = 27,
    PopupAtkX2 = 28,
    PopupStarChest = 29,
    PopupBoosterInfo = 30,
    PopupIdleReward = 31,
    PopupEndLevel = 32,
    PopupShopBoosterInGame = 33,
    PopupShopGoldInGame = 34,
    PopupRandomReward = 35,
    PopupBuyPlayTicket = 36,
    PopupNewZombie = 37,
    PopupChoosePerkGauntlet = 38,
    PopupUpgradeDroid = 39,
    PopupEvents = 40,
    PopupConfirm = 41,
    PopupZombie = 42,
    PopupPerkList = 43,
    PopupUnlock = 44,
    // Not zero: a zeroed PopupID reads as PopupComingSoon, which is also the value
    // PopupManager::showingPopup starts with.
    None = 45,
};

}  // namespace Tarvel

// Repeats the members in the order of the enum, 0 to 45, so a member added, removed or renamed
// above must be changed here too. The macro stands outside the namespace and so names the type in
// full.
ENGINE_ENUM_NAMES(Tarvel::PopupID, "PopupID", PopupComingSoon, PopupDailyGift, PopupDailyMission, PopupGameLose,
                  PopupGameWin, PopupPause, PopupQuitGame, PopupRateGame, PopupSetting, PopupShop, PopupUpdateGame,
                  PopupWarning, PopupReborn, PopupLeaderBoard, PopupLeaderboardProfile, PopupLoading, PopupSelectTower,
                  PopupSelectTowerOfGroup, PopupUpgradeTower, PopupUpgradeTowerDetail, PopupOpenChest,
                  PopupRewardDetail, PopupSettingInGame, PopupMessage, PopupDailyReward, PopupAirDrop, PopupSpin,
                  PopupSpecialOffers, PopupAtkX2, PopupStarChest, PopupBoosterInfo, PopupIdleReward, PopupEndLevel,
                  PopupShopBoosterInGame, PopupShopGoldInGame, PopupRandomReward, PopupBuyPlayTicket, PopupNewZombie,
                  PopupChoosePerkGauntlet, PopupUpgradeDroid, PopupEvents, PopupConfirm, PopupZombie, PopupPerkList,
                  PopupUnlock, None);
