#include "game/combat/Dravik.h"

#include "engine/core/Transform.h"

namespace Dravik {

engine::Vector3 Dravik::GetWorldScale(const engine::Transform* t) {
    if (!t) return engine::Vector3::one();
    engine::Vector3 scale = t->localScale();
    for (const engine::Transform* p = t->parent(); p; p = p->parent()) scale = engine::Vector3::Scale(scale, p->localScale());
    return scale;
}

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
