/*
 * Wraps an engine button's object tree: construction looks up the parts once and keeps references,
 * which the setters and Clone then use. Missing parts leave empty references, so the setters check
 * before touching them.
 */
#include "game/battle_ui/UIButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle_ui/UI.h"

namespace Dravik {

UIButton::UIButton(engine::GameObject* root) {
    rootObj = root;
    // Qualified because a constructor never reaches a further subclass's override.
    UIButton::Init();
}

void UIButton::Init() {
    UIObject::Init();
    engine::GameObject* root = rootObj.get();
    if (!root) return;
    button = root->GetComponent<engine::Button>();
    canvasG = root->GetComponent<engine::CanvasGroup>();
    engine::Transform* t = root->transform();
    // Only direct children are matched, by exact name; a deeper "Hovered" image is not found.
    for (int i = 0; i < t->childCount(); ++i) {
        engine::GameObject* child = t->GetChild(i)->gameObject();
        const std::string& n = child->name();
        if (n == "TextAlt") lbAlt = child->GetComponent<engine::Text>();
        else if (n == "TextAlt2") lbAlt2 = child->GetComponent<engine::Text>();
        else if (n == "ImageAlt") imgAlt = child->GetComponent<engine::Image>();
        else if (n == "Hovered") imgHovered = child->GetComponent<engine::Image>();
        else if (n == "Disabled") imgDisabled = child->GetComponent<engine::Image>();
        else if (n == "Highlight") imgHighlight = child->GetComponent<engine::Image>();
    }
}

void UIButton::SetCallback(Callback enter, Callback exit, CallbackInputDependent down, CallbackInputDependent up) {
    UIObject::SetCallback(std::move(enter), std::move(exit), std::move(down), std::move(up));
    // Must follow the base call, after which the item callback is looked up to receive the button.
    if (UIItemCallback* cb = itemCallback.get()) cb->SetButton(button.get());
}

void UIButton::SetInteractable(bool on) {
    if (engine::Button* b = button.get()) b->interactable = on;
}

UIButton UIButton::Clone(std::string_view name, engine::Vector3 offset) const {
    // Wrapping the copy looks its parts up again, so they are the copy's and not the template's.
    return UIButton(UI::Clone(rootObj.get(), name, offset));
}

}  // namespace Dravik
