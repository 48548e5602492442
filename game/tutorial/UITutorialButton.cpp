/*
 * Turns a button click, a pointer release or a disable during a press into one tutorial event,
 * since all three end in Catch and spent_ lets only the first through.
 */
#include "game/tutorial/UITutorialButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialUi.h"

namespace Tarvel {

using namespace TutorialUi;

void UITutorialButton::Awake() {
    // Awake resets the event, so SetEvent has to come after it to take effect.
    clickEv = TutorialEventType::OnClickButton;
    button_ = gameObject()->GetComponent<engine::Button>();
    if (!button_) return;
    if (token_) button_->onClick.Unsubscribe(token_);
    token_ = button_->onClick.Subscribe([this] { Catch(); });
}

void UITutorialButton::OnPointerUp(engine::PointerEventData&) {
    if (pressed_) Catch();
    pressed_ = false;
}

void UITutorialButton::OnDisable() {
    if (pressed_) Catch();
}

void UITutorialButton::OnDestroy() {
    if (button_ && token_) button_->onClick.Unsubscribe(token_);
}

void UITutorialButton::Retire() {
    if (spent_) return;
    spent_ = true;
    if (button_ && token_) button_->onClick.Unsubscribe(token_);
    token_ = {};
    engine::Object::Destroy(this);
}

void UITutorialButton::Catch() {
    if (spent_) return;
    const TutorialEventType e = clickEv;
    // Retiring first sets spent_, so a tap that arrives while the listeners run is ignored.
    Retire();
    if (TutorialManager* m = TutorialManager::GetInstance()) m->OnTutorialEvent.Invoke(e);
}

}  // namespace Tarvel
