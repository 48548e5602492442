/*
 * Shows one enemy record with a live model borrowed from the object pool and plays the model's
 * clips on demand. LoadZombie returns the previous model, places the new one and fills the texts.
 * NextAnimation plays one step per tap and sets waitMove to the clip's length; Update counts it
 * down and, below zero, puts the model back to walking. Close gives the model back to the pool.
 */
#include "game/menus/PopupZombie.h"

#include "engine/anim/Animator.h"
#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/SkinAssetManager.h"
#include "game/combat/TowerSkinGameObject.h"
#include "game/data/CreepTable.h"
#include "game/data/ObjectPoolManager.h"
#include "game/data/QuorValue.h"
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

// The double remainder also brings negative steps into 0 to 3: -1 % 4 is -1, plus 4 is 3, so -1
// gives "StartFullCast". The order must match the switch in NextAnimation, or the label names
// another animation than the one played.
const char* PopupZombie::AnimationOf(int32_t state) {
    switch (((state % 4) + 4) % 4) {
        case 0: return "Hit";
        case 1: return "Destroyed";
        case 2: return "Attack";
        default: return "StartFullCast";
    }
}

void PopupZombie::ReturnModel() {
    if (skin) ObjectPoolManager::Unspawn(skin->gameObject());
    // The pooled object lives on and may be handed out again; with both references null, ApplyMove
    // no longer touches it.
    skin = nullptr;
    skinAnim = nullptr;
}

void PopupZombie::LoadZombie(const CreepRecord& record) {
    animState = 0;
    waitMove = 0;
    ReturnModel();
    std::vector<std::string> skins = record.SkinList.ToListString();
    Dravik::SkinAssetManager* skinAssets = Dravik::SkinAssetManager::Instance();
    Dravik::TowerSkinGameObject* tpl = skinAssets && !skins.empty() ? skinAssets->GetTowerSkin(skins[0]) : nullptr;
    // Without a skin name, a template or a pivot no model is spawned, but the texts below are
    // still filled.
    engine::GameObject* model = tpl && tr_zombiePivot ? ObjectPoolManager::Spawn(tpl->gameObject()) : nullptr;
    if (model) {
        std::vector<std::string> place = record.PopupTransform.ToListString();
        // PopupTransform lists the height, then the scale. A list with one entry lifts the model
        // by it and keeps scale 1.
        float up = place.size() > 0 ? QuorValue(place[0]).ToFloat() : 0;
        float scale = place.size() > 1 ? QuorValue(place[1]).ToFloat() : 1;
        model->transform()->SetParent(tr_zombiePivot.get(), false);
        model->transform()->SetLocalEulerAngles({0, 0, 0});
        model->transform()->SetLocalScale({scale, scale, scale});
        model->transform()->SetLocalPosition({0, up, 0});
        skin = model->GetComponent<Dravik::TowerSkinGameObject>();
        engine::GameObject* animated = skin && skin->AnimatorObject ? skin->AnimatorObject.get() : model;
        skinAnim = animated->GetComponent<engine::Animator>();
    }
    if (engine::Animator* a = skinAnim.get(); a && skin) {
        // The model's own clips in place of the controller's placeholders, each only where the model has one.
        a->ClearClipOverrides();
        const std::pair<const char*, const engine::AnimationClip*> slots[] = {
            {"DummyIdle", &skin->ClipIdle},           {"DummyMove", &skin->ClipMove},
            {"DummyHit", &skin->ClipHit},             {"DummyAttack", &skin->ClipAttack},
            {"DummyDestroyed", &skin->ClipDestroyed}, {"DummyDestination", &skin->ClipDestination},
            {"DummySkillFull", &skin->ClipFullCast}};
        for (auto [slot, clip] : slots)
            if (*clip) a->SetClipOverride(slot, *clip);
    }
    ApplyMove();
    if (img_zIcon) img_zIcon->sprite = record.IconName;
    if (tmp_zbName) tmp_zbName->text = record.CallName;
    if (tmp_detail) tmp_detail->text = record.Description;
    if (txtAnimation) txtAnimation->text = "Move";
}

void PopupZombie::ApplyMove() {
    engine::Animator* a = skinAnim.get();
    if (!a || !skin || !skin->ClipMove) return;
    // "Destroyed" is a bool and stays set until it is cleared, unlike a trigger such as "Hit".
    a->SetBool("Destroyed", false);
    a->SetFloat("Speed", 1);
    a->SetFloat("MovementSpeedClip", skin->ClipMoveSpeed);
}

// The step is raised before it is used and LoadZombie starts it at 0, so the taps after a load
// give Destroyed, Attack, StartFullCast and then Hit.
void PopupZombie::NextAnimation() {
    animState += 1;
    if (txtAnimation) txtAnimation->text = AnimationOf(animState);
    engine::Animator* a = skinAnim.get();
    const engine::AnimationClip* played = nullptr;
    switch (animState % 4) {
        case 0:
            if (a) a->SetTrigger("Hit");
            played = skin ? &skin->ClipHit : nullptr;
            break;
        case 1:
            // The comma keeps both calls under the one null check.
            if (a) a->SetBool("Destroyed", true), a->SetFloat("RandomDestroyed", 0);
            played = skin ? &skin->ClipDestroyed : nullptr;
            break;
        case 2:
            if (a) a->SetFloat("AttackSpeedClip", 1), a->CrossFade("Attack", 0.15f);
            played = skin ? &skin->ClipAttack : nullptr;
            break;
        default:
            if (a) a->Play("Empty State"), a->SetTrigger("StartFullCast");
            played = skin ? &skin->ClipFullCast : nullptr;
            break;
    }
    // A missing clip gives 0, so walking resumes at the next frame. With a length of 0.5 and
    // frames of 0.2 s the wait runs 0.3, 0.1, -0.1, and the third Update resumes it.
    waitMove = played && *played ? played->length : 0;
}

void PopupZombie::Update() {
    waitMove -= engine::Time::deltaTime();
    if (waitMove < 0) ApplyMove();
}

void PopupZombie::OnShow() {
    Popup::OnShow();
    // The listeners are added once per popup object; subscribing again on a second show would make
    // one tap advance two steps.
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
    // The top menu and the model are handled only by the call that starts the closing, so a
    // repeated Close does not do it twice.
    if (wasOpen && isClosing()) {
        if (BaseScene* menu = BaseScene::Of(SceneName::MenuScene)) menu->ShowTopMenuInPopup();
        ReturnModel();
    }
}

engine::GameObject* PopupZombie::BuildTemplate(engine::Scene& scene) {
    engine::Transform* box = nullptr;
    auto* p = MenuPopupTemplates::Frame<PopupZombie>(scene, PopupID::PopupZombie, {700, 460}, &box);
    // Made without a listener; OnShow subscribes the close and animation buttons.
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
