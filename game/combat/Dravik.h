/*
 * Carries battle notifications from the code that raises them to whoever subscribed, without
 * either side knowing the other. The event objects hold no data: the type of each one selects a
 * slot in the current battle's scope, and every call looks that slot up again. Subscribing creates
 * the slot when needed, while raising, clearing and counting only use one that exists. The static
 * functions of the hub each raise one event.
 */
#pragma once
// The battle's one meeting point: 24 named events through which the battle tells the interface, the tutorial,
// the tips, the debug tools and its own parts what happened, the fixed physics layers, and one transform
// utility. The event lists live in the current battle's scope, so each battle starts with no listener and none
// of one battle survives into the next; the hub's scene component drops its own battle's listeners when it is
// destroyed.
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"
#include "game/data/GameRoot.h"

namespace Dravik {

// Declarations are enough because the events carry only pointers to these types, which spares
// users of the hub the full unit and ability headers.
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

// One event of the hub, kept in the current battle's scope (`N` tells the hub's events of one type apart).
// The calls are the event's own; a battle nobody listened to yet has nobody to tell.
template <class E, int N>
class HubEvent {
public:
    using Listener = typename E::Listener;

    // The one call that creates the slot. The caller must keep the returned token, as it is the
    // only handle for ending the subscription. The method can be const because the listener list
    // lives in the scope, not in this object, and the hub's events are constants.
    engine::EventToken Subscribe(Listener fn) const {
        return Tarvel::BattleScope().State<Slot>().event.Subscribe(std::move(fn));
    }
    // The caller's token is emptied even if no slot is found, so it never keeps naming an ended
    // subscription.
    void Unsubscribe(engine::EventToken& token) const {
        if (E* e = Find()) e->Unsubscribe(token);
        token = {};
    }
    template <class... A>
    void Invoke(A&&... args) const {
        // Without a slot nothing happens, so battle code can raise events with no display or other
        // listener present.
        if (const E* e = Find()) e->Invoke(std::forward<A>(args)...);
    }
    template <class... A>
    void operator()(A&&... args) const {
        // Lets an event be raised like a function: onNewWaveE(3) does the same as
        // onNewWaveE.Invoke(3).
        Invoke(std::forward<A>(args)...);
    }
    // Removes the listeners but keeps the slot, which later subscriptions in the same battle use
    // again.
    void Clear() const {
        if (E* e = Find()) e->Clear();
    }
    size_t Count() const {
        const E* e = Find();
        // Zero means either that nobody has subscribed in this battle or that all listeners have
        // left.
        return e ? e->Count() : 0;
    }

private:
    // Being nested in the template, this is a separate type for each pair of E and N, and that
    // type is the key in the scope. onLifeChangedE and onNewWaveE both use Event<int>; with the
    // same N they would share one list, and a wave number would reach the life listeners.
    struct Slot {
        E event;
    };
    // Looks up the slot without creating it. The pointer must not be stored beyond the call, since
    // it belongs to the current battle and the next one has its own slots.
    static E* Find() {
        Slot* s = Tarvel::BattleScope().FindState<Slot>();
        return s ? &s->event : nullptr;
    }
};

// The events and the functions that raise them are static and need no instance. An instance
// matters only for its Awake and OnDestroy, which bind the listeners to the life of the battle's
// scene.
class Dravik : public engine::Component {
public:
    // Each event takes its own number. A new one needs an unused number, or at least one not used
    // with the same event type, and an entry in ClearAllListeners.
    static constexpr HubEvent<PopupMessageHandler, 0> onPopupMessageE{};
    static constexpr HubEvent<textOverlayHandler, 1> onTextOverlayE{};
    static constexpr HubEvent<GameOverHandler, 2> onGameOverE{};
    static constexpr HubEvent<RscChangedHandler, 3> onRscChangedE{};
    static constexpr HubEvent<LifeChangedHandler, 4> onLifeChangedE{};
    static constexpr HubEvent<LethalDamageHandler, 5> onLethalDamageE{};
    static constexpr HubEvent<AbilityRscChangedHandler, 6> onAbilityRscChangedE{};
    static constexpr HubEvent<PerkRscChangedHandler, 7> onPerkRscChangedE{};
    static constexpr HubEvent<engine::Event<>, 8> onEnableSpawnE{};
    // Carries the 0-based wave index: listeners add 1 for display, so 0 is shown as wave 1.
    static constexpr HubEvent<NewWaveHandler, 9> onNewWaveE{};
    static constexpr HubEvent<engine::Event<>, 10> onSpawnCountDownE{};
    static constexpr HubEvent<UnitBecomeUntargetable, 11> onUnitBecomeUntargetableE{};
    static constexpr HubEvent<NewUnitHandler, 12> onNewUnitE{};
    static constexpr HubEvent<OnTowerConstructHandler, 13> onTowerConstructingE{};
    static constexpr HubEvent<NewTowerHandler, 14> onNewTowerE{};
    static constexpr HubEvent<NewBuildableHandler, 15> onNewBuildableE{};
    static constexpr HubEvent<ReplaceBuildableHandler, 16> onReplaceBuildableE{};
    static constexpr HubEvent<NewAbilityHandler, 17> onNewAbilityE{};
    static constexpr HubEvent<ActivateAbilityHandler, 18> onActivateAbilityE{};
    static constexpr HubEvent<DragDropTowerHandler, 19> onDragDropTowerE{};
    // Listeners find the attacker and the target in the attack's srcUnit and tgtUnit. An attack
    // set up by SetFixed starts with both empty, so neither can be taken for granted.
    static constexpr HubEvent<UnitKilledHandler, 20> onUnitKilledE{};
    static constexpr HubEvent<NewZombieEncounter, 21> onNewZombieEncounterE{};
    static constexpr HubEvent<TowerDealDamageEvent, 22> onTowerDealDamageEvent{};
    static constexpr HubEvent<ExpChangeEvent, 23> onExpChange{};

    static void PopupMessage(const std::string& msg) { onPopupMessageE.Invoke(msg); }
    // The icon is optional and arrives as null when left out, so listeners must handle a text
    // without one.
    static void TextOverlay(const std::string& msg, engine::Vector3 pos, engine::Color col, const engine::Sprite* ico = nullptr) {
        onTextOverlayE.Invoke(msg, pos, col, ico);
    }
    static void OnGameOver(bool playerWon) { onGameOverE.Invoke(playerWon); }
    // The list is passed by reference for the length of the call; a listener that needs the values
    // later has to copy them.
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

    // These functions return layer numbers, not bit masks: as a mask, the creeps' layer 31 is 1u
    // << 31.
    static constexpr int GetLayerNoBuild() { return 23; }
    static constexpr int GetLayerObstacle() { return 24; }
    static constexpr int GetLayerPath() { return 25; }
    static constexpr int GetLayerTerrain() { return 26; }
    static constexpr int GetLayerPlatform() { return 27; }
    static constexpr int GetLayerTower() { return 29; }
    static constexpr int GetLayerCreep() { return 31; }

    // The product of the local scales of the transform and of every ancestor.
    static engine::Vector3 GetWorldScale(const engine::Transform* t);

    // Drops every listener of every event of the current battle.
    static void ClearAllListeners();
    // Makes this hub the recorded one for the current battle. If a second hub wakes in the same
    // battle it takes over the record, and destroying the first then leaves the listeners alone.
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Dravik
