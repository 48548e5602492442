#pragma once
// The battle's one meeting point: 24 named events through which the battle tells the interface, the tutorial,
// the tips, the debug tools and its own parts what happened, the fixed physics layers, and one transform
// utility. The event lists live for the whole run; the hub's scene component, placed in the battle scene, drops
// every listener when it is destroyed, so no listener of one battle survives into the next.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

namespace Dravik {

class Unit;
class UnitTower;
class UnitCreep;
class AttackInfo;
class Ability;

using PopupMessageHandler = engine::Event<const std::string&>;
using textOverlayHandler = engine::Event<const std::string&, engine::Vector3, engine::Color, const engine::Sprite*>;
using GameOverHandler = engine::Event<bool>;
using RscChangedHandler = engine::Event<const std::vector<int>&>;
using LifeChangedHandler = engine::Event<int>;
using LethalDamageHandler = engine::Event<>;
using AbilityRscChangedHandler = engine::Event<int>;
using PerkRscChangedHandler = engine::Event<int>;
using NewWaveHandler = engine::Event<int>;
using UnitBecomeUntargetable = engine::Event<Unit*>;
using NewUnitHandler = engine::Event<Unit*>;
using OnTowerConstructHandler = engine::Event<UnitTower*>;
using NewTowerHandler = engine::Event<UnitTower*>;
using NewBuildableHandler = engine::Event<UnitTower*>;
using ReplaceBuildableHandler = engine::Event<int, UnitTower*>;
using NewAbilityHandler = engine::Event<Ability*>;
using ActivateAbilityHandler = engine::Event<Ability*>;
using DragDropTowerHandler = engine::Event<bool>;
using UnitKilledHandler = engine::Event<AttackInfo*>;
using NewZombieEncounter = engine::Event<UnitCreep*>;
using TowerDealDamageEvent = engine::Event<UnitTower*, float>;
using ExpChangeEvent = engine::Event<int>;

class Dravik : public engine::Component {
public:
    static inline PopupMessageHandler onPopupMessageE;
    static inline textOverlayHandler onTextOverlayE;
    static inline GameOverHandler onGameOverE;
    static inline RscChangedHandler onRscChangedE;
    static inline LifeChangedHandler onLifeChangedE;
    static inline LethalDamageHandler onLethalDamageE;
    static inline AbilityRscChangedHandler onAbilityRscChangedE;
    static inline PerkRscChangedHandler onPerkRscChangedE;
    static inline engine::Event<> onEnableSpawnE;
    static inline NewWaveHandler onNewWaveE;
    static inline engine::Event<> onSpawnCountDownE;
    static inline UnitBecomeUntargetable onUnitBecomeUntargetableE;
    static inline NewUnitHandler onNewUnitE;
    static inline OnTowerConstructHandler onTowerConstructingE;
    static inline NewTowerHandler onNewTowerE;
    static inline NewBuildableHandler onNewBuildableE;
    static inline ReplaceBuildableHandler onReplaceBuildableE;
    static inline NewAbilityHandler onNewAbilityE;
    static inline ActivateAbilityHandler onActivateAbilityE;
    static inline DragDropTowerHandler onDragDropTowerE;
    static inline UnitKilledHandler onUnitKilledE;
    static inline NewZombieEncounter onNewZombieEncounterE;
    static inline TowerDealDamageEvent onTowerDealDamageEvent;
    static inline ExpChangeEvent onExpChange;

    static void PopupMessage(const std::string& msg) { onPopupMessageE.Invoke(msg); }
    static void TextOverlay(const std::string& msg, engine::Vector3 pos, engine::Color col, const engine::Sprite* ico = nullptr) {
        onTextOverlayE.Invoke(msg, pos, col, ico);
    }
    static void OnGameOver(bool playerWon) { onGameOverE.Invoke(playerWon); }
    static void OnRscChanged(const std::vector<int>& rsclist) { onRscChangedE.Invoke(rsclist); }
    static void OnLifeChanged(int life) { onLifeChangedE.Invoke(life); }
    static void OnLethalDamage() { onLethalDamageE.Invoke(); }
    static void OnAbilityRscChanged(int rsc) { onAbilityRscChangedE.Invoke(rsc); }
    static void OnPerkRscChanged(int rsc) { onPerkRscChangedE.Invoke(rsc); }
    static void OnEnableSpawn() { onEnableSpawnE.Invoke(); }
    static void OnNewWave(int wave) { onNewWaveE.Invoke(wave); }
    static void OnSpawnCountDown() { onSpawnCountDownE.Invoke(); }
    static void OnUnitBecomeUntargetable(Unit* unit) { onUnitBecomeUntargetableE.Invoke(unit); }
    static void OnNewUnit(Unit* unit) { onNewUnitE.Invoke(unit); }
    static void OnTowerConstructing(UnitTower* tower) { onTowerConstructingE.Invoke(tower); }
    static void OnNewTower(UnitTower* tower) { onNewTowerE.Invoke(tower); }
    static void OnNewBuildable(UnitTower* tower) { onNewBuildableE.Invoke(tower); }
    static void OnReplaceBuildable(int idx, UnitTower* tower) { onReplaceBuildableE.Invoke(idx, tower); }
    static void OnNewAbility(Ability* ability) { onNewAbilityE.Invoke(ability); }
    static void OnActivateAbility(Ability* ability) { onActivateAbilityE.Invoke(ability); }
    static void OnDragDropTower(bool isSuccessfully) { onDragDropTowerE.Invoke(isSuccessfully); }
    static void OnUnitKilled(AttackInfo* aInfo) { onUnitKilledE.Invoke(aInfo); }
    static void OnNewZombieEncounter(UnitCreep* creep) { onNewZombieEncounterE.Invoke(creep); }
    static void OnTowerDealDamage(UnitTower* tower, float dmg) { onTowerDealDamageEvent.Invoke(tower, dmg); }
    static void OnExpChange(int expGain) { onExpChange.Invoke(expGain); }

    static constexpr int GetLayerNoBuild() { return 23; }
    static constexpr int GetLayerObstacle() { return 24; }
    static constexpr int GetLayerPath() { return 25; }
    static constexpr int GetLayerTerrain() { return 26; }
    static constexpr int GetLayerPlatform() { return 27; }
    static constexpr int GetLayerTower() { return 29; }
    static constexpr int GetLayerCreep() { return 31; }

    // The product of the local scales of the transform and of every ancestor.
    static engine::Vector3 GetWorldScale(const engine::Transform* t);

    // Drops every listener of every event.
    static void ClearAllListeners();
    void OnDestroy() override { ClearAllListeners(); }
};

}  // namespace Dravik
