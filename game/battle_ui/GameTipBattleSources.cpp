/*
 * Turns the battle's events into game tip triggers and marks the objects that tips point at. Build
 * puts the component on an object of its own in the battle scene; OnEnable subscribes to the
 * battle's static events and OnDisable drops the same subscriptions through the stored tokens.
 * Plain events go through Raise, while resource and life changes carry values and go to the tip
 * manager's own methods. Marks are set in Start for the gate and the Upgrade button, and on tower
 * creation for the machine gun.
 */
#include "game/battle_ui/GameTipBattleSources.h"

#include <cctype>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/battle/CameraControl.h"
#include "game/battle/QuorGameControl.h"
#include "game/battle/UICountdown.h"
#include "game/battle_ui/BuildMenu.h"
#include "game/battle_ui/GameScene.h"
#include "game/combat/Dravik.h"
#include "game/combat/UnitMainBase.h"
#include "game/combat/UnitTower.h"
#include "game/tutorial/GameTipManager.h"
#include "game/tutorial/ObjectMarker.h"

namespace Tarvel {

namespace {

using Ev = GameTipTriggerEnum;

void Raise(Ev ev) { GameTipManager::Raise(ev); }

// Matches on the first two letters in either case, so "MG_2" and "mgTower" pass while "m" or an
// empty name fails the length test before any indexing. The unsigned char casts are needed because
// tolower is undefined for negative char values.
bool IsMgTower(const Dravik::UnitTower& tower) {
    const std::string& n = tower.unitName;
    return n.size() >= 2 && std::tolower(static_cast<unsigned char>(n[0])) == 'm' &&
           std::tolower(static_cast<unsigned char>(n[1])) == 'g';
}

}  // namespace

void GameTipBattleSources::Build(engine::Scene& scene) {
    engine::GameObject::Create("GameTipBattleSources", &scene)->AddComponent<GameTipBattleSources>();
}

void GameTipBattleSources::OnEnable() {
    using Hub = Dravik::Dravik;
    newWave_ = Hub::onNewWaveE.Subscribe([](int) { Raise(Ev::OnNewWave); });
    rsc_ = Hub::onRscChangedE.Subscribe([](const std::vector<int>& rsc) {
        // The manager is looked up at each event, not kept, so a change that arrives while there
        // is none is dropped.
        if (GameTipManager* m = GameTipManager::GetInstance()) m->OnRscChanged(rsc);
    });
    life_ = Hub::onLifeChangedE.Subscribe([](int life) {
        if (GameTipManager* m = GameTipManager::GetInstance()) m->OnLifeChanged(life);
    });
    dragDrop_ = Hub::onDragDropTowerE.Subscribe([](bool ok) {
        Raise(ok ? Ev::Game_OnDragDropTowerSuccess : Ev::Game_OnDragDropTowerFail);
    });
    newTower_ = Hub::onNewTowerE.Subscribe([](Dravik::UnitTower* tower) {
        // While a marked tower is found, further machine-gun towers leave the mark where it is.
        if (tower && IsMgTower(*tower) && !ObjectMarker::Get(ObjectMarkerEnum::Game_TowerMg))
            ObjectMarker::Mark(tower->gameObject(), ObjectMarkerEnum::Game_TowerMg);
    });
    countdown_ = Dravik::UICountdown::OnStartCountdown().Subscribe([] { Raise(Ev::OnStartCountdown); });
    lastWave_ = Dravik::QuorGameControl::OnLastWaveStart().Subscribe([] { Raise(Ev::Game_OnLastWaveStart); });
    ultimate_ = GameScene::OnUltimateFinishCooldown().Subscribe([] { Raise(Ev::Game_OnUltimateFinishCooldown); });
    camera_ = Dravik::CameraControl::OnAnimComplete().Subscribe([] { Raise(Ev::OnCameraPlayFinishAnim); });
}

void GameTipBattleSources::OnDisable() {
    using Hub = Dravik::Dravik;
    // Each token must go back to the event that issued it; a subscription added in OnEnable needs
    // its counterpart here, or enabling again would raise its tip twice.
    Hub::onNewWaveE.Unsubscribe(newWave_);
    Hub::onRscChangedE.Unsubscribe(rsc_);
    Hub::onLifeChangedE.Unsubscribe(life_);
    Hub::onDragDropTowerE.Unsubscribe(dragDrop_);
    Hub::onNewTowerE.Unsubscribe(newTower_);
    Dravik::UICountdown::OnStartCountdown().Unsubscribe(countdown_);
    Dravik::QuorGameControl::OnLastWaveStart().Unsubscribe(lastWave_);
    GameScene::OnUltimateFinishCooldown().Unsubscribe(ultimate_);
    Dravik::CameraControl::OnAnimComplete().Unsubscribe(camera_);
}

void GameTipBattleSources::Start() {
    // The gate and the menu button are each marked only if they exist by now; Start does not try
    // again later.
    if (Dravik::QuorGameControl* q = Dravik::QuorGameControl::Instance())
        if (Dravik::UnitMainBase* gate = q->MainBase.get())
            ObjectMarker::Mark(gate->gameObject(), ObjectMarkerEnum::Game_TowerMainBase);
    if (Dravik::BuildMenu* menu = Dravik::BuildMenu::instance(); menu && menu->btn_Upgrade)
        ObjectMarker::Mark(menu->btn_Upgrade->gameObject(), ObjectMarkerEnum::Game_ButtonUpgrade);
}

}  // namespace Tarvel
