#include "game/battle_ui/UIElementPerk.h"

#include <cmath>

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/battle/GameControl.h"
#include "game/data/QuorView.h"
#include "game/menus/MenuUi.h"
#include "game/menus/Popup.h"
#include "game/menus/PopupID.h"
#include "game/menus/PopupManager.h"
#include "game/skills/PerkManager.h"

namespace Dravik {

namespace {

// Back ease-out: a little past the end, then back to it.
float BackOut(float t) {
    constexpr float s = 1.70158f;
    const float u = t - 1;
    return u * u * ((s + 1) * u + s) + 1;
}

}  // namespace

void UIElementPerk::Awake() {
    if (btn_ChoosePerk) {
        btn_ChoosePerk->onClick.Clear();
        btn_ChoosePerk->onClick.Subscribe([this] { OnClickBtn(); });
    }
}

void UIElementPerk::Init(int32_t perkId, std::string_view perkIcon, std::string_view perkDesc, int32_t levelPerk,
                         bool canPurchase, std::function<void(int32_t)> onPurchase) {
    PerkId = perkId;
    purchasable = canPurchase;
    onPurchasePerk = std::move(onPurchase);
    const auto& colours = Tarvel::QuorView::colorByLevel;
    const auto& frames = Tarvel::QuorView::frameByLevel;
    const int32_t tier = colours.count(levelPerk) ? levelPerk : 0;
    if (icon) icon->sprite = std::string(perkIcon);
    if (tmp_Description) {
        tmp_Description->text = std::string(perkDesc);
        if (auto c = colours.find(tier); c != colours.end()) tmp_Description->color = c->second;
    }
    if (img_frame)
        if (auto f = frames.find(tier); f != frames.end()) img_frame->sprite = f->second;
    // The badge grows out of its width in real time, so it shows while the battle is paused.
    engine::Transform* t = transform();
    engine::Tween::Kill(this);
    t->SetLocalScale({0, 1, 1});
    engine::Tween::To(
        this, [] { return 0.0f; },
        [t](float v) { t->SetLocalScale({BackOut(v), 1, 1}); }, 1.0f, GrowSeconds)
        ->SetUpdate(true);
}

void UIElementPerk::OnClickBtn() {
    if (!purchasable) return;
    Tarvel::MenuUi::Sound("BtnClick");
    PerkManager::PurchasePerk(PerkId, false, true);
    if (onPurchasePerk) onPurchasePerk(PerkId);
    if (Tarvel::PopupManager* popups = Tarvel::PopupManager::Instance())
        if (Tarvel::Popup* choice = popups->GetPopup(Tarvel::PopupID::PopupChoosePerkGauntlet)) choice->Close();
    GameControl::UnpauseGame();
}

void UIElementPerk::RegisterType() { engine::ComponentRegistry::Register<UIElementPerk>("UIElementPerk"); }

}  // namespace Dravik
