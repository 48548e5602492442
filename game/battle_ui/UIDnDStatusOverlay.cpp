/*
 * Follows the tower being dragged for building with a text label, polling TowerManager every
 * frame; Start switches the whole object off when another build mode is in use or no label is set.
 */
#include "game/battle_ui/UIDnDStatusOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/battle/TowerManager.h"
#include "game/battle_ui/UI.h"
#include "game/battle_ui/UIControl.h"
#include "game/combat/UnitTower.h"

namespace Dravik {

void UIDnDStatusOverlay::Start() {
    if (!Tarvel::UIControl::UseDragNDropMode() || !dndLabel) {
        gameObject()->SetActive(false);
        return;
    }
    if (!mainCamera) mainCamera = engine::Camera::main();
    dndLabelObj = dndLabel->gameObject();
    dndLabelRectT = dndLabel->GetComponent<engine::RectTransform>();
}

void UIDnDStatusOverlay::Update() {
    if (!dndLabel) return;
    if (!TowerManager::InDragNDropPhase()) {
        if (dndLabelObj && dndLabelObj->activeSelf()) dndLabelObj->SetActive(false);
        return;
    }
    UnitTower* tower = TowerManager::GetDragNDropTower();
    if (!tower) {
        dndLabel->text.clear();
        return;
    }
    if (engine::Camera* cam = mainCamera.get()) {
        engine::Vector3 p = cam->WorldToScreenPoint(tower->transform()->position()) * UI::GetScaleFactor();
        // The 50 is added after scaling: at a factor of 0.5, a tower at screen height 400 puts the
        // label at 250.
        p.y += 50;
        p.z = 0;
        dndLabel->transform()->SetPosition(p);
    }
    if (TowerManager::DnDHasValidPos()) {
        dndLabel->text.clear();
    } else {
        // The label object was switched off between drags, so the first invalid spot has to switch
        // it back on.
        if (dndLabelObj) dndLabelObj->SetActive(true);
        dndLabel->text = "Invalid Pos";
    }
}

}  // namespace Dravik
