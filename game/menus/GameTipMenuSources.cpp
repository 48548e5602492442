/*
 * Listens to the menu's events while enabled and passes them on through GameTipManager::Raise.
 * Panel and page numbers first go through the two static mapping functions, and a result of None
 * is dropped. The four tokens taken in OnEnable are what OnDisable needs to end the same
 * subscriptions.
 */
#include "game/menus/GameTipMenuSources.h"

#include "game/menus/MenuScene.h"
#include "game/menus/PopupUpgradeTower.h"
#include "game/menus/WorldMap.h"
#include "game/tutorial/GameTipManager.h"

namespace Tarvel {

using Ev = GameTipTriggerEnum;

GameTipTriggerEnum GameTipMenuSources::PanelEvent(int panel) {
    switch (panel) {
        case 2: return Ev::OnMenuMapShowDone;
        case 1: return Ev::OnMenuTowerShowDone;
        default: return Ev::None;
    }
}

GameTipTriggerEnum GameTipMenuSources::TowerTabEvent(int page) {
    // The array order is the page order: page 0 gives the Mg event and page 4 the Thunder event.
    // The bound below must grow with the array.
    constexpr Ev pages[] = {Ev::OnTowerTabChange_Mg, Ev::OnTowerTabChange_Acid, Ev::OnTowerTabChange_Ice,
                            Ev::OnTowerTabChange_Cannon, Ev::OnTowerTabChange_Thunder};
    return page >= 0 && page < 5 ? pages[page] : Ev::None;
}

void GameTipMenuSources::OnEnable() {
    // The same tip event also comes from panel 2 through PanelEvent, so it can be raised by either
    // route.
    mapShown_ = Map::OnMenuMapShowDone().Subscribe([] { GameTipManager::Raise(Ev::OnMenuMapShowDone); });
    panel_ = MenuScene::OnMenuPanelChangedAction().Subscribe([](int panel) {
        if (Ev ev = PanelEvent(panel); ev != Ev::None) GameTipManager::Raise(ev);
    });
    turretPanel_ = MenuScene::OnTurretPanelChangedAction().Subscribe([](int page) {
        if (Ev ev = TowerTabEvent(page); ev != Ev::None) GameTipManager::Raise(ev);
    });
    upgradeDone_ = PopupUpgradeTower::OnUpgradeLevelDone().Subscribe(
        [] { GameTipManager::Raise(Ev::Menu_OnUpgradeLevelDone); });
}

// The events are reached through static functions and do not belong to this component. Without
// this step, enabling it again would raise each tip event twice.
void GameTipMenuSources::OnDisable() {
    Map::OnMenuMapShowDone().Unsubscribe(mapShown_);
    MenuScene::OnMenuPanelChangedAction().Unsubscribe(panel_);
    MenuScene::OnTurretPanelChangedAction().Unsubscribe(turretPanel_);
    PopupUpgradeTower::OnUpgradeLevelDone().Unsubscribe(upgradeDone_);
}

}  // namespace Tarvel
