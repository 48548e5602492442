#include "game/battle/SelectControl.h"

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/battle/BuildPlatform.h"
#include "game/battle/TowerManager.h"
#include "game/combat/Unit.h"

namespace Dravik {

void RangeIndicator::Show(Unit* unit) {
    if (!unit) return;
    const float s = unit->GetAttackRange() * 0.25f;
    transform()->SetLocalScale({s, s, s});
    transform()->SetPosition(unit->GetPos());
    gameObject()->SetActive(true);
}

void RangeIndicator::Hide() { gameObject()->SetActive(false); }

void RangeIndicator::RegisterType() { engine::ComponentRegistry::Register<RangeIndicator>("RangeIndicator"); }

void SelectControl::Awake() { instance = this; }

void SelectControl::Start() {
    if (nIndicator) {
        nIndicatorT = nIndicator->transform();
        const float g = TowerManager::GetGridSize();
        nIndicatorT->SetLocalScale({g, g, g});
    }
    ClearAll();
}

void SelectControl::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
        selectedUnit.Reset();
    }
}

void SelectControl::SelectUnit(Unit* unit) {
    selectedUnit = unit;
    if (!unit || !instance || !instance->rIndicator) return;
    if (unit->GetTower() && (unit->IsTurret() || unit->IsAOE() || unit->IsSupport())) instance->rIndicator->Show(unit);
}

void SelectControl::ClearUnit() {
    selectedUnit.Reset();
    if (instance && instance->rIndicator) instance->rIndicator->Hide();
}

void SelectControl::SelectNode(BuildPlatform* platform, int nodeID) {
    ClearNode();
    if (!instance || !instance->nIndicatorT || !platform) return;
    NodeTD* node = platform->GetNode(nodeID);
    if (!node) return;
    instance->nIndicatorT->SetPosition(node->GetPos());
    instance->nIndicatorT->SetRotation(platform->GetRot());
    instance->nIndicator->SetActive(true);
}

void SelectControl::ClearNode() {
    if (instance && instance->nIndicator) instance->nIndicator->SetActive(false);
}

void SelectControl::Visit(engine::FieldVisitor& v) {
    v.Field("rIndicator", rIndicator);
    v.Field("nIndicator", nIndicator);
}

void SelectControl::RegisterType() {
    engine::ComponentRegistry::Register<SelectControl>("SelectControl");
    RangeIndicator::RegisterType();
}

void SelectControl::ResetForTests() {
    instance = nullptr;
    selectedUnit.Reset();
}

}  // namespace Dravik
