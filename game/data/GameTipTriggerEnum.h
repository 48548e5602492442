/*
 * Numbers the moments in menus and battles that a game tip can react to, and hands the same
 * members by name to the engine's field code. A trigger is a single int32 value, with None as
 * zero. The enum and the name list are kept by hand, so a member added, renamed or removed in one
 * has to be matched in the other.
 */
#pragma once
// Events that arm or close a game tip.
#include <cstdint>

#include "engine/core/Field.h"

namespace Tarvel {

// The values are written out, so a new member put in the middle does not renumber the ones after
// it. A trigger initialised with `{}` is None.
enum class GameTipTriggerEnum : int32_t {
    None = 0,
    OnClickButton = 1,
    OnHpFallBelow5 = 2,
    OnGoldReach100 = 3,
    OnGoldReach150 = 4,
    OnSellTower = 5,
    OnFinishBattle = 6,
    OnBossKilled = 7,
    OnBackToMainMenu = 8,
    OnPlayNext = 9,
    OnCameraPlayFinishAnim = 10,
    OnClickTower = 11,
    OnRemovePreBuilt = 12,
    OnClickButtonBuild = 13,
    OnClickButtonUpgrade = 14,
    OnClickButtonSell = 15,
    OnNewWave = 16,
    OnStartCountdown = 17,
    OnShowReward = 18,
    OnClickNodePlaying = 19,
    OnMenuMapShowDone = 20,
    OnShowPopupSelectTower = 21,
    OnMenuTowerShowDone = 22,
    OnShowPopupUpgradeTower = 23,
    OnTowerTabChange_Mg = 24,
    OnTowerTabChange_Acid = 25,
    OnTowerTabChange_Ice = 26,
    OnTowerTabChange_Cannon = 27,
    OnTowerTabChange_Thunder = 28,
    OnShowPopupStarChest = 29,
    Game_OnLastWaveStart = 30,
    Menu_OnUpgradeLevelDone = 31,
    Menu_OnChooseUpgradeMg1 = 32,
    Game_OnDragDropTowerSuccess = 33,
    Game_OnDragDropTowerFail = 34,
    Game_OnTapDamage = 35,
    Game_OnUltimateFinishCooldown = 36,
    Game_OnTapAttackSuccess = 37,
    Game_OnDragSuccess = 38,
    OnXacTrangIce = 39,
    OnUserStartIdle = 40,
};

}  // namespace Tarvel

// Same order as the enum, 0 to 40, so the two lists can be checked side by side.
ENGINE_ENUM_NAMES(Tarvel::GameTipTriggerEnum, "Tarvel.GameTipTriggerEnum",
    None, OnClickButton, OnHpFallBelow5, OnGoldReach100, OnGoldReach150, OnSellTower, OnFinishBattle, OnBossKilled,
    OnBackToMainMenu, OnPlayNext, OnCameraPlayFinishAnim, OnClickTower, OnRemovePreBuilt, OnClickButtonBuild,
    OnClickButtonUpgrade, OnClickButtonSell, OnNewWave, OnStartCountdown, OnShowReward, OnClickNodePlaying,
    OnMenuMapShowDone, OnShowPopupSelectTower, OnMenuTowerShowDone, OnShowPopupUpgradeTower, OnTowerTabChange_Mg,
    OnTowerTabChange_Acid, OnTowerTabChange_Ice, OnTowerTabChange_Cannon, OnTowerTabChange_Thunder,
    OnShowPopupStarChest, Game_OnLastWaveStart, Menu_OnUpgradeLevelDone, Menu_OnChooseUpgradeMg1,
    Game_OnDragDropTowerSuccess, Game_OnDragDropTowerFail, Game_OnTapDamage, Game_OnUltimateFinishCooldown,
    Game_OnTapAttackSuccess, Game_OnDragSuccess, OnXacTrangIce, OnUserStartIdle);
