/*
 * Forwards the engine's pointer events to four optional callbacks, handing over the object and,
 * for presses and releases, the pointer id.
 */
#include "game/battle_ui/UIItemCallback.h"

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace Dravik {

bool UIItemCallback::ButtonTakesPress() const {
    engine::Button* b = button.get();
    return b && b->IsInteractable();
}

void UIItemCallback::OnPointerEnter(engine::PointerEventData&) {
    if (enterCB) enterCB(gameObject());
}

void UIItemCallback::OnPointerExit(engine::PointerEventData&) {
    if (exitCB) exitCB(gameObject());
}

void UIItemCallback::OnPointerDown(engine::PointerEventData& e) {
    if (ButtonTakesPress() && downCB) downCB(gameObject(), e.pointerId);
}

// The button is tested again on release, so one that its own down callback disabled gets no up
// callback.
void UIItemCallback::OnPointerUp(engine::PointerEventData& e) {
    if (ButtonTakesPress() && upCB) upCB(gameObject(), e.pointerId);
}

void UIItemCallback::Visit(engine::FieldVisitor& v) {
    v.Field("useCustomClip", useCustomClip);
    v.Field("enterClip", enterClip);
    v.Field("downClip", downClip);
    v.Field("button", button);
}

}  // namespace Dravik
