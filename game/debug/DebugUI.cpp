/*
 * Listens to the battle's tower events and keeps a sum of damage per tower and a total, from which
 * the labels are written. SetShown connects and disconnects the events, so hits made while the
 * labels are off are not counted, though earlier sums are kept. A hit updates the sums first and
 * then rewrites the labels. Update moves the labels with their towers.
 */
#include "game/debug/DebugUI.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/battle/CameraList.h"
#include "game/combat/Dravik.h"
#include "game/combat/UnitTower.h"
#include "game/menus/MenuUi.h"
#include "game/menus/UiCanvas.h"

namespace Tarvel {

DebugUI* DebugUI::GetOrCreate(engine::Scene& scene) {
    // Searches before making, so repeated calls share one overlay and its sums.
    if (DebugUI* d = engine::GameObject::FindObjectOfType<DebugUI>()) return d;
    engine::GameObject* root = MenuUi::Node(nullptr, "DebugUI", {683, 384}, MenuUi::ScreenSize, &scene);
    UiCanvas::MakeCanvas(root, SortingOrder);
    return root->AddComponent<DebugUI>();
}

std::string DebugUI::LabelText(float sum, float total) {
    char buf[64];
    // 30 of 40 gives "30 | 75.0%". A total of 0 gives a share of 0.0 and avoids a division by
    // zero.
    std::snprintf(buf, sizeof buf, "%.0f | %.1f%%", double(sum), total > 0 ? double(sum) * 100 / double(total) : 0.0);
    return buf;
}

void DebugUI::SetShown(bool on) {
    // A repeated request changes nothing, so the listeners are left as they are.
    if (on == showUI) return;
    showUI = on;
    Listen(on);
    for (auto& [tower, label] : textByTowers)
        if (label) label->gameObject()->SetActive(on);
}

void DebugUI::Listen(bool on) {
    // Each listener is taken off before it is put on, so it is never there twice.
    Dravik::Dravik::onNewTowerE.Unsubscribe(newTower_);
    Dravik::Dravik::onTowerDealDamageEvent.Unsubscribe(damage_);
    if (!on) return;
    newTower_ = Dravik::Dravik::onNewTowerE.Subscribe([this](Dravik::UnitTower* t) { OnNewTower(t); });
    damage_ = Dravik::Dravik::onTowerDealDamageEvent.Subscribe(
        [this](Dravik::UnitTower* t, float damage) { OnTowerDamage(t, damage); });
}

// The events outlive this component and their listeners hold a bare `this`, so they must be taken
// off before it goes.
void DebugUI::OnDestroy() { Listen(false); }

void DebugUI::OnNewTower(Dravik::UnitTower* tower) {
    if (!tower) return;
    DrawTextOnGameObject(tower, "0");
}

void DebugUI::OnTowerDamage(Dravik::UnitTower* tower, float damage) {
    if (!tower) return;
    totalDmgDealt += damage;
    // A tower built before the labels were switched on has none yet; it gets one at its first hit.
    if (!LabelOf(tower)) DrawTextOnGameObject(tower, "");
    // Must come before the loop. With sums of 30 and 10, a further 10 on the second tower turns
    // the first label from 75.0% to 60.0%.
    damageByTower[tower] += damage;
    // Every share moves with the total, so every label is written again.
    for (auto& [t, label] : textByTowers)
        if (label) label->text = LabelText(damageByTower[t], totalDmgDealt);
}

engine::Text* DebugUI::LabelOf(const Dravik::UnitTower* tower) const {
    auto it = textByTowers.find(tower);
    return it == textByTowers.end() ? nullptr : it->second.get();
}

engine::Text* DebugUI::DrawTextOnGameObject(Dravik::UnitTower* target, const std::string& text) {
    engine::Text* label = LabelOf(target);
    if (!label) {
        label = MenuUi::Label(transform(), "Damage", {0, 0}, {160, 28}, text);
        label->fontSize = 16;
        textByTowers[target] = label;
        // The map key is a plain pointer used only for lookup; this Ref is what tells Update
        // whether the tower still exists.
        towers[target] = target;
    }
    label->text = text;
    label->color = engine::Color::white();
    Place(label, *target);
    return label;
}

void DebugUI::Place(engine::Text* label, const Dravik::UnitTower& tower) {
    engine::Camera* cam = Dravik::CameraList::Instance() ? Dravik::CameraList::Instance()->CameraGame.get() : nullptr;
    if (!cam) cam = engine::Camera::main();
    if (!cam) return;
    const engine::Vector3 vp = cam->WorldToViewportPoint(tower.transform()->position());
    // Viewport positions run from 0 to 1 across the screen, while the canvas has its origin at the
    // centre. So 0.5 becomes 0, and 0.75 lands a quarter of the screen right of centre.
    label->transform()->SetLocalPosition(
        {vp.x * MenuUi::ScreenSize.x - MenuUi::ScreenSize.x / 2, vp.y * MenuUi::ScreenSize.y - MenuUi::ScreenSize.y / 2, 0});
}

void DebugUI::Update() {
    if (!showUI) return;
    // A tower that is gone keeps its entry; its label is simply no longer moved.
    for (auto& [key, label] : textByTowers)
        if (label)
            if (Dravik::UnitTower* t = towers[key].get()) Place(label.get(), *t);
}

}  // namespace Tarvel
