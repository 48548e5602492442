/*
 * Keeps the battle display in step with the game by pairing one initial fill with event updates.
 * Start builds the items and writes the current values, while OnEnable subscribes the same update
 * methods to the battle's events and OnDisable drops them. Life changes also start a scale punch,
 * the end of the camera intro places the life item over the gate, and the end of the battle fades
 * everything out.
 */
#include "game/battle_ui/UIHUD.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/battle/CameraControl.h"
#include "game/battle/GameControl.h"
#include "game/battle/RscManager.h"
#include "game/battle_ui/UI.h"
#include "game/battle_ui/UIItemCallback.h"
#include "game/battle_ui/UIPerkScreen.h"
#include "game/combat/Dravik.h"
#include "game/skills/AbilityDB.h"
#include "game/skills/AbilityManager.h"
#include "game/skills/PerkDB.h"
#include "game/skills/PerkManager.h"
#include "game/battle/QuorGameControl.h"
#include "game/combat/UnitMainBase.h"

namespace Tarvel {

using Dravik::GameControl;

// With a cap of 20, a life of 7 reads "7/20"; without a cap it reads "7".
std::string UIHUD::LifeText(int life) {
    std::string text = std::to_string(life);
    if (GameControl::CapLife()) text += "/" + std::to_string(GameControl::GetLifeCap());
    return text;
}

void UIHUD::Start() {
    lifeItem.Init();
    if (engine::Text* t = lifeItem.lbMain.get()) t->text = LifeText(GameControl::GetLife());

    // One item per in-battle resource: the scene's first, then clones of it right after it.
    const int count = Dravik::RscManager::GetResourceCount();
    if (!rscItemList.empty() && rscItemList[0].rootObj) {
        // Held by value, because push_back below may move the list's storage and leave a reference
        // dangling.
        const Dravik::UIObject first = rscItemList[0];
        const int firstIndex = first.rootObj->transform()->GetSiblingIndex();
        // Leftover entries are dropped so that list index i always matches resource i.
        rscItemList.resize(1);
        for (int i = 0; i < count; ++i) {
            // The offset is multiplied by the index: with an offset of 100 in x, the second item
            // is shifted by 100 and the third by 200. Names count from the second item, so "Rsc"
            // is followed by "Rsc2" and "Rsc3".
            if (i >= 1) rscItemList.push_back(first.Clone(first.rootObj->name() + std::to_string(i + 1), rscItemOffset * float(i)));
            Dravik::UIObject& item = rscItemList[size_t(i)];
            item.Init();
            if (const engine::Sprite* icon = Dravik::RscManager::GetRscIcon(i); icon && item.imgMain)
                item.imgMain->sprite = icon->name;
            // Consecutive sibling places keep the clones ahead of whatever followed the first item
            // in its parent.
            item.rootObj->transform()->SetSiblingIndex(firstIndex + i);
        }
        if (count == 0) first.rootObj->SetActive(false);
    }
    UpdateResourceDisplay(Dravik::RscManager::GetResourceList());

    // Boosters paid for from the battle resources need no bar of their own, since the resource
    // items already show that stock.
    const bool abilityBar = Dravik::AbilityManager::IsEnabled() && !Dravik::AbilityManager::UseRscManagerForCost();
    if (engine::Image* bar = sliderAbilityRsc.get()) {
        bar->gameObject()->SetActive(abilityBar);
        // The bar's frame holds its icon and count too: it shows with the bar.
        if (engine::Transform* frame = bar->transform()->parent()) frame->gameObject()->SetActive(abilityBar);
    }
    if (abilityBar) {
        if (engine::Image* icon = imgAbilityRsc.get()) icon->sprite = Dravik::AbilityDB::GetRscIcon();
        UpdateAbilityRscDisplay(Dravik::AbilityManager::GetRsc());
    }

    const bool perkItem = Dravik::PerkManager::IsEnabled() && !Dravik::PerkManager::UseRscManagerForCost();
    perkRscItem.Init();
    perkRscItem.SetActive(perkItem);
    if (perkItem) {
        if (engine::Image* icon = perkRscItem.imgMain.get()) icon->sprite = Dravik::PerkDB::GetRscIcon();
        UpdatePerkRscDisplay(Dravik::PerkManager::GetRsc());
    }
    // The perk button opens the perk screen in a battle with perks to buy.
    buttonPerk.Init();
    buttonPerk.SetCallback(nullptr, nullptr, Dravik::PressAction([this] { OnPerkButton(); }), nullptr);
    // This test differs from the perk item's: perks paid for from the battle resources hide the
    // item but still need the button.
    buttonPerk.SetActive(Dravik::PerkManager::IsEnabled() && !Dravik::PerkManager::GetPerkList().empty());
}

void UIHUD::OnPerkButton() {
    if (Dravik::UIPerkScreen::IsShowing()) return;
    Dravik::UIPerkScreen::Show();
}

// The tokens are kept because OnDisable needs them to remove these handlers, which capture this
// object.
void UIHUD::OnEnable() {
    life_ = Dravik::Dravik::onLifeChangedE.Subscribe([this](int life) { UpdateLifeDisplay(life); });
    rsc_ = Dravik::Dravik::onRscChangedE.Subscribe([this](const std::vector<int>& l) { UpdateResourceDisplay(l); });
    abilityRsc_ = Dravik::Dravik::onAbilityRscChangedE.Subscribe([this](int r) { UpdateAbilityRscDisplay(r); });
    perkRsc_ = Dravik::Dravik::onPerkRscChangedE.Subscribe([this](int r) { UpdatePerkRscDisplay(r); });
    gameOver_ = Dravik::Dravik::onGameOverE.Subscribe([this](bool won) { OnGameEnd(won); });
    camera_ = Dravik::CameraControl::OnAnimComplete().Subscribe([this] { UpdateLifePos(); });
}

void UIHUD::OnDisable() {
    Dravik::Dravik::onLifeChangedE.Unsubscribe(life_);
    Dravik::Dravik::onRscChangedE.Unsubscribe(rsc_);
    Dravik::Dravik::onAbilityRscChangedE.Unsubscribe(abilityRsc_);
    Dravik::Dravik::onPerkRscChangedE.Unsubscribe(perkRsc_);
    Dravik::Dravik::onGameOverE.Unsubscribe(gameOver_);
    Dravik::CameraControl::OnAnimComplete().Unsubscribe(camera_);
}

void UIHUD::UpdateLifeDisplay(int life) {
    // A punch started during another would take a mid-swing scale as its rest value and leave the
    // item at the wrong size. The text still changes on every call.
    if (!punching_ && lifeItem.rootT) StartRoutine(Punch(lifeItem.rootT));
    if (engine::Text* t = lifeItem.lbMain.get()) t->text = LifeText(life);
}

// A punch: the scale swings around its rest value and dies out over the duration, in game time.
engine::Routine UIHUD::Punch(engine::Ref<engine::Transform> t) {
    punching_ = true;
    const engine::Vector3 rest = t->localScale();
    float elapsed = 0;
    while (elapsed < PunchDuration) {
        // The transform is fetched anew after each wait, since the item may be destroyed between
        // frames.
        engine::Transform* tr = t.get();
        if (!tr) break;
        const float k = elapsed / PunchDuration;
        // Two full swings fit the one second, shrinking linearly. At 0.125 s the sine is 1 and the
        // swing is 0.2 * 0.875 = 0.175; at 0.375 s it is -0.2 * 0.625 = -0.125.
        const float swing = PunchScale * std::sin(k * float(PunchVibrato) * 2 * 3.14159265f) * (1 - k);
        tr->SetLocalScale(rest + engine::Vector3{swing, swing, swing});
        co_await engine::WaitNextFrame{};
        elapsed += engine::Time::deltaTime();
    }
    // The last frame rarely lands exactly on zero swing, so the rest scale is written back
    // explicitly.
    if (engine::Transform* tr = t.get()) tr->SetLocalScale(rest);
    punching_ = false;
}

void UIHUD::UpdateResourceDisplay(const std::vector<int>& rscList) {
    // The shorter list sets the bound, so a resource without an item, or an item without a value,
    // is skipped.
    for (size_t i = 0; i < rscItemList.size() && i < rscList.size(); ++i)
        if (engine::Text* t = rscItemList[i].lbMain.get()) t->text = std::to_string(rscList[i]);
}

// The argument is ignored: amount, cap and ratio all come from the manager, so text and bar agree.
void UIHUD::UpdateAbilityRscDisplay(int) {
    if (engine::Text* t = lbAbilityRsc.get())
        t->text = std::to_string(Dravik::AbilityManager::GetRsc()) + "/" +
                  std::to_string(Dravik::AbilityManager::GetRscCap());
    if (engine::Image* bar = sliderAbilityRsc.get()) bar->SetFillAmount(Dravik::AbilityManager::GetRscRatio());
}

void UIHUD::UpdatePerkRscDisplay(int rsc) {
    if (engine::Text* t = perkRscItem.lbMain.get()) t->text = std::to_string(rsc);
}

void UIHUD::OnGameEnd(bool) {
    engine::CanvasGroup* g = canvasGroup.get();
    if (!g) return;
    // The faded display takes no more presses: its buttons are gone for the player.
    g->interactable = false;
    g->blocksRaycasts = false;
    Dravik::UI::FadeOut(g, FadeOutDuration);
}

void UIHUD::UpdateLifePos() {
    engine::Vector3 world;
    // The gate's life bar as the battle camera shows it; without a gate the life item stays put.
    Dravik::QuorGameControl* c = Dravik::QuorGameControl::Instance();
    // The battle controller's camera is preferred, with CameraControl's as the fallback.
    engine::Camera* cam = c && c->mainCam ? c->mainCam.get() : Dravik::CameraControl::GetMainCam();
    Dravik::UnitMainBase* gate = c ? c->MainBase.get() : nullptr;
    engine::GameObject* item = lifeItem.rootObj.get();
    if (!cam || !item || !gate) return;
    world = gate->GetPosHpBar();
    engine::Transform* parent = item->transform()->parent();
    auto* parentRect = parent ? parent->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    auto* itemRect = lifeItem.rectT.get();
    if (!parentRect || !itemRect) return;
    const engine::Vector3 vp = cam->WorldToViewportPoint(world);
    const engine::Vector2 ps = parentRect->size, is = itemRect->size;
    // Half the item's size is kept free at each edge: in a parent 1000 wide, an item 200 wide
    // stays within 100 to 900, so a viewport x of 0.95 gives 900 instead of 950. The inner max
    // covers a parent smaller than the item, where the upper bound would drop below the lower one
    // and std::clamp would be undefined.
    const float x = std::clamp(vp.x * ps.x, is.x / 2, std::max(is.x / 2, ps.x - is.x / 2));
    const float y = std::clamp(vp.y * ps.y, is.y / 2, std::max(is.y / 2, ps.y - is.y / 2));
    // Placed from the parent's bottom-left corner.
    item->transform()->SetLocalPosition({x - parentRect->pivot.x * ps.x, y - parentRect->pivot.y * ps.y, 0});
}

}  // namespace Tarvel
