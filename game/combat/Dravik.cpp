/*
 * Ties the event listeners to the hub component of the current battle and computes accumulated
 * scales. Awake records the hub in the battle's scope, and OnDestroy clears the listeners only if
 * that record still names the same hub.
 */
#include "game/combat/Dravik.h"

#include "engine/core/Transform.h"

namespace Dravik {

engine::Vector3 Dravik::GetWorldScale(const engine::Transform* t) {
    // Without a transform the result is the neutral scale. Otherwise the factors multiply per
    // axis: a local 2 under a parent of 0.5 gives 1.
    if (!t) return engine::Vector3::one();
    engine::Vector3 scale = t->localScale();
    for (const engine::Transform* p = t->parent(); p; p = p->parent()) scale = engine::Vector3::Scale(scale, p->localScale());
    return scale;
}

namespace {

// The hub placed in the battle's scene.
struct HubOfBattle {
    const Dravik* hub = nullptr;
};

}  // namespace

void Dravik::Awake() { Tarvel::BattleScope().State<HubOfBattle>().hub = this; }

// Only the hub's own battle loses its listeners: a hub that goes after the next battle began leaves that one's.
void Dravik::OnDestroy() {
    // Checked before the battle's scope is used, since the hub can be destroyed when no battle is
    // left.
    if (!Tarvel::GameRoot::Current().HasBattle()) return;
    HubOfBattle* own = Tarvel::BattleScope().FindState<HubOfBattle>();
    if (!own || own->hub != this) return;
    own->hub = nullptr;
    ClearAllListeners();
}

// The list is kept by hand: an event added to the hub needs its own line here.
void Dravik::ClearAllListeners() {
    onPopupMessageE.Clear();
    onTextOverlayE.Clear();
    onGameOverE.Clear();
    onRscChangedE.Clear();
    onLifeChangedE.Clear();
    onLethalDamageE.Clear();
    onAbilityRscChangedE.Clear();
    onPerkRscChangedE.Clear();
    onEnableSpawnE.Clear();
    onNewWaveE.Clear();
    onSpawnCountDownE.Clear();
    onUnitBecomeUntargetableE.Clear();
    onNewUnitE.Clear();
    onTowerConstructingE.Clear();
    onNewTowerE.Clear();
    onNewBuildableE.Clear();
    onReplaceBuildableE.Clear();
    onNewAbilityE.Clear();
    onActivateAbilityE.Clear();
    onDragDropTowerE.Clear();
    onUnitKilledE.Clear();
    onNewZombieEncounterE.Clear();
    onTowerDealDamageEvent.Clear();
    onExpChange.Clear();
}

}  // namespace Dravik
