/*
 * Shows short messages from a growing pool of cloned text items. Messages arrive through the
 * onPopupMessageE subscription or the static DisplayMessage, and both end in DisplayMessageImpl,
 * which picks an inactive item, starts ShowItem on it and lays out the rows. An item's active flag
 * is its only busy mark, so the fade-out that ends ShowItem is what returns it to the pool.
 */
#include "game/battle_ui/UIMessage.h"

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle_ui/UI.h"
#include "game/combat/Dravik.h"
#include "game/data/GameRoot.h"

namespace Dravik {

UIMessage::State& UIMessage::S() { return Tarvel::BattleScope().State<State>(); }

namespace {
// One message's life on real time: fade in and zoom for 0.1 s, settle back over 0.25 s, hold, then a 1 s fade
// out that frees the item.
engine::Routine ShowItem(UIMsgItem item, engine::Vector3 scale, float zoomed) {
    engine::GameObject* go = item.rootObj.get();
    if (!go) co_return;
    // LayOut reads rows from the sibling order, so becoming first sibling puts the newest message
    // in row 0 and moves older ones down.
    go->transform()->SetAsFirstSibling();
    UI::FadeIn(item.canvasG.get(), UIMessage::PopDuration, go);
    const engine::Vector3 big = scale * zoomed;
    const float settleEnd = UIMessage::PopDuration + UIMessage::SettleDuration;
    float t = 0;
    while (t < settleEnd) {
        // Fetched again after each wait, because the item can be destroyed while the routine is
        // suspended.
        go = item.rootObj.get();
        if (!go) co_return;
        // With scale 1 and zoomed 1.15, the size is 1.075 at t = 0.05, peaks at 1.15 at t = 0.1,
        // and is back to 1.075 at t = 0.225.
        const engine::Vector3 s = t < UIMessage::PopDuration
                                      ? scale + (big - scale) * (t / UIMessage::PopDuration)
                                      : big + (scale - big) * ((t - UIMessage::PopDuration) / UIMessage::SettleDuration);
        go->transform()->SetLocalScale(s);
        co_await engine::WaitNextFrame{};
        t += engine::Time::unscaledDeltaTime();
    }
    // The last frame stops short of settleEnd, so the exact resting scale is set here.
    if (go = item.rootObj.get(); go) go->transform()->SetLocalScale(scale);
    // The hold counts from the end of the pop and includes the settle. Subtracting t absorbs frame
    // overshoot: at t = 0.36 the wait is 1.99 s, so the fade still starts 2.35 s in.
    co_await engine::WaitRealSeconds{UIMessage::PopDuration + UIMessage::HoldDuration - t};
    UI::FadeOut(item.canvasG.get(), UIMessage::FadeOutDuration, item.rootObj.get());
}
}  // namespace

void UIMessage::OnCreate() {
    S().instance = this;
    if (engine::CanvasGroup* g = canvasGroup.get()) {
        g->interactable = false;
        g->blocksRaycasts = false;
        g->alpha = 1;
    }
    gameObject()->SetActive(true);
}

void UIMessage::OnDestroy() {
    // Cleared only while it still points here, so a late destroy cannot drop a newer instance.
    if (S().instance.get() == this) S().instance.Reset();
}

void UIMessage::Start() { Prepare(); }

// Runs once, from Start or from the first message, whichever comes first. The template itself
// becomes the first item, and its position is saved before LayOut can move it.
void UIMessage::Prepare() {
    if (prepared_) return;
    prepared_ = true;
    engine::GameObject* tmpl = messageObj.get();
    if (!tmpl) return;
    firstPos_ = tmpl->transform()->localPosition();
    msgList.push_back(MakeItem(tmpl));
    while (int(msgList.size()) < StartItems) AddClone();
    for (UIMsgItem& item : msgList) item.rootObj->SetActive(false);
}

UIMsgItem UIMessage::MakeItem(engine::GameObject* go) {
    UIMsgItem item;
    item.rootObj = go;
    item.rectT = go->GetComponent<engine::RectTransform>();
    engine::CanvasGroup* g = go->GetComponent<engine::CanvasGroup>();
    if (!g) g = go->AddComponent<engine::CanvasGroup>();
    item.canvasG = g;
    item.label = go->GetComponentInChildren<engine::Text>(true);
    return item;
}

UIMsgItem& UIMessage::AddClone() {
    // With the template alone in the list, the first clone is "TextMessage2".
    const std::string name = "TextMessage" + std::to_string(msgList.size() + 1);
    msgList.push_back(MakeItem(UI::Clone(messageObj.get(), name)));
    return msgList.back();
}

void UIMessage::OnEnable() {
    messageToken_ = Dravik::onPopupMessageE.Subscribe([this](const std::string& msg) { DisplayMessageImpl(msg); });
}

void UIMessage::OnDisable() { Dravik::onPopupMessageE.Unsubscribe(messageToken_); }

void UIMessage::DisplayMessage(const std::string& msg) {
    if (UIMessage* m = S().instance.get()) m->DisplayMessageImpl(msg);
}

void UIMessage::DisplayMessageImpl(const std::string& msg) {
    Prepare();
    if (!messageObj) return;
    UIMsgItem* free = nullptr;
    for (UIMsgItem& item : msgList)
        if (item.rootObj && !item.rootObj->activeSelf()) {
            free = &item;
            break;
        }
    if (!free) free = &AddClone();
    if (!free->rootObj) return;
    if (engine::Text* label = free->label.get()) label->text = msg;
    // ShowItem takes the item by value, since msgList may reallocate while the routine waits.
    StartRoutine(ShowItem(*free, scale, scaleZoomed));
    LayOut();
}

void UIMessage::LayOut() {
    if (lineHeight <= 0) return;
    for (const UIMsgItem& item : msgList)
        if (engine::GameObject* go = item.rootObj.get()) {
            // With lineHeight 40, sibling index 2 stands 80 below the template's place.
            const float row = float(go->transform()->GetSiblingIndex());
            go->transform()->SetLocalPosition(firstPos_ + engine::Vector3{0, -row * lineHeight, 0});
        }
}

void UIMessage::Visit(engine::FieldVisitor& v) {
    v.Field("scale", scale);
    v.Field("scaleZoomed", scaleZoomed);
    v.Field("messageObj", messageObj);
    v.Field("lineHeight", lineHeight);
}

}  // namespace Dravik
