#include "game/menus/PopupZombie.h"

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/CreepTable.h"
#include "game/data/SceneName.h"
#include "game/menus/BaseScene.h"
#include "game/menus/MenuUi.h"
#include "game/menus/PopupMessage.h"

namespace Tarvel {

void PopupZombie::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("tr_zombiePivot", tr_zombiePivot);
    v.Field("img_zIcon", img_zIcon);
    v.Field("tmp_zbName", tmp_zbName);
    v.Field("tmp_detail", tmp_detail);
    v.Field("btn_anim", btn_anim);
    v.Field("btn_close", btn_close);
    v.Field("txtAnimation", txtAnimation);
}

const char* PopupZombie::AnimationOf(int32_t state) {
    switch (((state % 4) + 4) % 4) {
        case 0: return "Hit";
        case 1: return "Destroyed";
        case 2: return "Attack";
        default: return "StartFullCast";
    }
}

void PopupZombie::LoadZombie(const CreepRecord& record) {
    animState = 0;
    if (img_zIcon) img_zIcon->sprite = record.IconName;
    if (tmp_zbName) tmp_zbName->text = record.CallName;
    if (tmp_detail) tmp_detail->text = record.Description;
    if (txtAnimation) txtAnimation->text = "Move";
}

void PopupZombie::NextAnimation() {
    animState += 1;
    if (txtAnimation) txtAnimation->text = AnimationOf(animState);
}

void PopupZombie::OnShow() {
    Popup::OnShow();
    if (!inited) {
        inited = true;
        if (btn_anim) btn_anim->onClick.Subscribe([this] { NextAnimation(); });
        if (btn_close) btn_close->onClick.Subscribe([this] { Close(); });
    }
    if (BaseScene* menu = BaseScene::Of(SceneName::MenuScene)) menu->HideTopMenuInPopup();
}

void PopupZombie::Close() {
    bool wasOpen = !isClosing();
    Popup::Close();
    if (wasOpen && isClosing())
        if (BaseScene* menu = BaseScene::Of(SceneName::MenuScene)) menu->ShowTopMenuInPopup();
}

engine::GameObject* PopupZombie::BuildTemplate(engine::Scene& scene) {
    engine::Transform* box = nullptr;
    auto* p = MenuPopupTemplates::Frame<PopupZombie>(scene, PopupID::PopupZombie, {700, 460}, &box);
    p->btn_close = MenuUi::MakeButton(box, "BtnClose", {320, 200}, {60, 60}, "X", nullptr, {0.7f, 0.2f, 0.2f, 1});
    engine::GameObject* pivot = MenuUi::Node(box, "ZombiePivot", {-170, 20}, {260, 260});
    p->tr_zombiePivot = pivot->transform();
    p->img_zIcon = MenuUi::Panel(pivot->transform(), "Icon", {0, 0}, {200, 200}, "", engine::Color::white());
    p->btn_anim = pivot->AddComponent<engine::Button>();
    p->txtAnimation = MenuUi::Label(pivot->transform(), "Animation", {0, -150}, {260, 34}, "Move");
    p->tmp_zbName = MenuUi::Label(box, "Name", {150, 150}, {360, 50}, "");
    p->tmp_detail = MenuUi::Label(box, "Detail", {150, 0}, {360, 220}, "");
    p->tmp_detail->fontSize = 18;
    return p->gameObject();
}

}  // namespace Tarvel
