/*
 * Draws two kinds of statistic row and runs their animations as coroutines. SetData puts a row in
 * its resting state, and the animation methods stop the running routine before they start another,
 * so two never write the same scale. Each animation step waits a frame, adds the unscaled frame
 * time and clamps its progress at 1, so it lands exactly on its end value.
 */
#include "game/menus/StatCells.h"

#include <algorithm>

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Formula.h"
#include "game/menus/MenuUi.h"
#include "game/menus/PopupMessage.h"
#include "game/menus/UiCanvas.h"

namespace Tarvel {

namespace {
// A maximum of 0 gives an empty bar instead of a division by zero; 30 of 120 gives 0.25.
float Ratio(int32_t v, int32_t max) { return max != 0 ? float(v) / float(max) : 0.0f; }
}  // namespace

void StatCellView::Visit(engine::FieldVisitor& v) {
    v.Field("curProgress", curProgress);
    v.Field("nextProgress", nextProgress);
    v.Field("txtCurValue", txtCurValue);
    v.Field("txtPlusValue", txtPlusValue);
}

void StatCellView::SetData(int32_t cur, int32_t next, int32_t max, bool canUpGrade) {
    if (curProgress) curProgress->SetFillAmount(Ratio(cur, max));
    if (txtCurValue) txtCurValue->text = Formula::ShortNumber(cur);
    if (nextProgress) {
        nextProgress->SetFillAmount(Ratio(next, max));
        // The next bar and the "+" text are hidden when no upgrade is possible, but their values
        // are still written.
        nextProgress->gameObject()->SetActive(canUpGrade);
    }
    if (txtPlusValue) {
        txtPlusValue->text = "+" + Formula::ShortNumber(next - cur);
        txtPlusValue->gameObject()->SetActive(canUpGrade);
    }
}

engine::Routine StatCellView::ScaleTo(float to, float seconds) {
    engine::Transform* t = transform();
    // Starts from the present scale, so an animation that was cut short continues without a jump.
    float from = t->localScale().x;
    for (float e = 0; e < seconds;) {
        co_await engine::WaitNextFrame{};
        e += engine::Time::unscaledDeltaTime();
        float s = from + (to - from) * std::min(1.0f, e / seconds);
        t->SetLocalScale({s, s, 1});
    }
}

engine::Routine StatCellView::UpgradedRoutine(int32_t cur, int32_t next, int32_t max) {
    co_await ScaleTo(1.2f, 0.3f);
    // Puts the bars back to the old values first, in case SetData has already drawn the new ones.
    if (curProgress) curProgress->SetFillAmount(Ratio(cur, max));
    if (nextProgress) nextProgress->SetFillAmount(Ratio(next, max));
    if (txtPlusValue) txtPlusValue->gameObject()->SetActive(false);
    for (float e = 0; e < 0.5f;) {
        co_await engine::WaitNextFrame{};
        e += engine::Time::unscaledDeltaTime();
        float k = std::min(1.0f, e / 0.5f);
        if (curProgress) curProgress->SetFillAmount(Ratio(cur, max) + (Ratio(next, max) - Ratio(cur, max)) * k);
        // The number counts up along with the bar: from 100 to 140, halfway through, it reads 120.
        if (txtCurValue) txtCurValue->text = Formula::ShortNumber(int32_t(float(cur) + float(next - cur) * k));
    }
    co_await ScaleTo(1.0f, 0.2f);
}

void StatCellView::ShowUpgradedAnim(int32_t cur, int32_t next, int32_t max) {
    StopAllRoutines();
    StartRoutine(UpgradedRoutine(cur, next, max));
}

engine::Routine StatCellView::ZoomRoutine() {
    co_await ScaleTo(1.2f, 0.3f);
    co_await ScaleTo(1.0f, 0.2f);
}

void StatCellView::ZoomAnim() {
    StopAllRoutines();
    StartRoutine(ZoomRoutine());
}

void StarEffectCellView::Visit(engine::FieldVisitor& v) {
    v.Field("objTick", objTick);
    v.Field("objLock", objLock);
    v.Field("txtDescription", txtDescription);
    v.Field("txtUnlockLevel", txtUnlockLevel);
}

void StarEffectCellView::SetData(int32_t levelRequired, const std::string& description, bool isUnlocked) {
    if (txtDescription) txtDescription->text = description;
    if (txtUnlockLevel) txtUnlockLevel->text = "Lv." + std::to_string(levelRequired);
    lockReason = "Reach Lv." + std::to_string(levelRequired) + " to unlock.";
    if (objTick) objTick->SetActive(isUnlocked);
    if (objLock) objLock->SetActive(!isUnlocked);
    UiCanvas::SetGroupAlpha(gameObject(), isUnlocked ? 1.0f : 0.5f, true);
    // preUnlocked begins as true, so a row first bound as unlocked does not grow. Only a change
    // from locked to unlocked between two SetData calls does.
    if (isUnlocked && !preUnlocked) {
        ++growCount;
        StopAllRoutines();
        StartRoutine(GrowRoutine());
    }
    preUnlocked = isUnlocked;
}

void StarEffectCellView::Awake() {
    if (auto* button = gameObject()->GetComponent<engine::Button>()) MenuUi::Rewire(button, [this] { OnTap(); });
}

void StarEffectCellView::OnTap() {
    // The lock object's active state, set by SetData, decides whether the row counts as locked.
    if (!objLock || !objLock->activeSelf()) return;
    MenuUi::Sound("BtnClick");
    PopupMessage::Show("Locked", lockReason);
}

// Swells from 1.0 to 1.2 over one second and returns in 0.2 seconds. The scale is computed from
// fixed ends, not from the present scale.
engine::Routine StarEffectCellView::GrowRoutine() {
    engine::Transform* t = transform();
    for (float e = 0; e < 1.0f;) {
        co_await engine::WaitNextFrame{};
        e += engine::Time::unscaledDeltaTime();
        float s = 1.0f + 0.2f * std::min(1.0f, e);
        t->SetLocalScale({s, s, 1});
    }
    for (float e = 0; e < 0.2f;) {
        co_await engine::WaitNextFrame{};
        e += engine::Time::unscaledDeltaTime();
        float s = 1.2f - 0.2f * std::min(1.0f, e / 0.2f);
        t->SetLocalScale({s, s, 1});
    }
}

}  // namespace Tarvel
