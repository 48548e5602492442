/*
 * Remembers the selected unit in battle-scoped state and moves two scene markers to match the
 * selection. The static calls go through the instance that Awake publishes, and they skip the
 * markers when it or they are absent. Start prepares the node marker and hides both, so selecting
 * a node shows nothing before it has run.
 */
#include "game/battle/SelectControl.h"

#include "engine/anim/ParticleSystem.h"

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/battle/BuildPlatform.h"
#include "game/battle/TowerManager.h"
#include "game/combat/Unit.h"
#include "game/data/GameRoot.h"

namespace Dravik {

void RangeIndicator::Show(Unit* unit) {
    if (!unit) return;
    // An attack range of 8 gives a scale of 2.
    const float s = unit->GetAttackRange() * 0.25f;
    transform()->SetLocalScale({s, s, s});
    transform()->SetPosition(unit->GetPos());
    gameObject()->SetActive(true);
}

void RangeIndicator::Hide() { gameObject()->SetActive(false); }

void RangeIndicator::RegisterType() { engine::ComponentRegistry::Register<RangeIndicator>("RangeIndicator"); }

SelectControl::State& SelectControl::S() { return Tarvel::BattleScope().State<State>(); }

void SelectIndicator::OnEnable() {
    if (!init) {
        init = true;
        pSystem = gameObject()->GetComponentInChildren<engine::ParticleSystem>(true);
    }
    engine::ParticleSystem* ps = pSystem.get();
    if (!ps) return;
    // The system is stopped before its start rotation changes, so the new run begins with the new
    // angle. The rotation is converted to radians: a marker turned 90 degrees gives about 1.571.
    ps->Stop();
    ps->startRotation = transform()->eulerAngles().y * DegToRad;
    ps->Play();
}

void SelectControl::Awake() { S().instance = this; }

void SelectControl::Start() {
    if (nIndicator) {
        nIndicatorT = nIndicator->transform();
        const float g = TowerManager::GetGridSize();
        // The marker is scaled to the grid, so it follows the size of a platform cell.
        nIndicatorT->SetLocalScale({g, g, g});
    }
    ClearAll();
}

void SelectControl::OnDestroy() {
    // A control that is no longer the published one must not wipe the current selection.
    if (S().instance == this) {
        S().instance = nullptr;
        S().selectedUnit.Reset();
    }
}

void SelectControl::SelectUnit(Unit* unit) {
    // Stored before the checks, so the selection holds even where no disc can be shown.
    // RefreshUnit relies on this to pass the same unit in again and redraw its range.
    S().selectedUnit = unit;
    if (!unit || !S().instance || !S().instance->rIndicator) return;
    if (unit->GetTower() && (unit->IsTurret() || unit->IsAOE() || unit->IsSupport())) S().instance->rIndicator->Show(unit);
}

void SelectControl::ClearUnit() {
    S().selectedUnit.Reset();
    if (S().instance && S().instance->rIndicator) S().instance->rIndicator->Hide();
}

void SelectControl::SelectNode(BuildPlatform* platform, int nodeID) {
    // Hiding first means a missing platform or node leaves no marker behind. It also makes the
    // later activation a real change, so SelectIndicator restarts its particles when moving from
    // node to node.
    ClearNode();
    if (!S().instance || !S().instance->nIndicatorT || !platform) return;
    NodeTD* node = platform->GetNode(nodeID);
    if (!node) return;
    S().instance->nIndicatorT->SetPosition(node->GetPos());
    S().instance->nIndicatorT->SetRotation(platform->GetRot());
    // Activated last, because SelectIndicator reads the marker's rotation as it is enabled.
    S().instance->nIndicator->SetActive(true);
}

void SelectControl::ClearNode() {
    if (S().instance && S().instance->nIndicator) S().instance->nIndicator->SetActive(false);
}

void SelectControl::Visit(engine::FieldVisitor& v) {
    v.Field("rIndicator", rIndicator);
    v.Field("nIndicator", nIndicator);
}

void SelectControl::RegisterType() {
    engine::ComponentRegistry::Register<SelectControl>("SelectControl");
    engine::ComponentRegistry::Register<SelectIndicator>("SelectIndicator");
    RangeIndicator::RegisterType();
}


}  // namespace Dravik
