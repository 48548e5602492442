/*
 * Binds a wrapper to a widget object and routes its callbacks and sound settings to a
 * UIItemCallback on the root. The relay is found or added on first need through
 * EnsureItemCallback, so a wrapper that sets neither adds no component.
 */
#include "game/battle_ui/UIObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle_ui/UI.h"

namespace Dravik {

// During construction a derived Init cannot run, so a derived class has to call its own.
UIObject::UIObject(engine::GameObject* root) : rootObj(root) { UIObject::Init(); }

void UIObject::Init() {
    engine::GameObject* root = rootObj.get();
    if (!root) {
        engine::Log::Warning("Unassgined rootObj");
        return;
    }
    rootT = root->transform();
    rectT = root->GetComponent<engine::RectTransform>();
    engine::Transform* t = root->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        engine::GameObject* child = t->GetChild(i)->gameObject();
        // Matched by exact name among direct children; with duplicates the last one wins, and with
        // none the reference keeps its value.
        if (child->name() == "Image") imgMain = child->GetComponent<engine::Image>();
        else if (child->name() == "Text") lbMain = child->GetComponent<engine::Text>();
    }
}

UIItemCallback* UIObject::EnsureItemCallback() {
    engine::GameObject* root = rootObj.get();
    if (!root) return nullptr;
    UIItemCallback* cb = root->GetComponent<UIItemCallback>();
    if (!cb) {
        // The component types are registered before the relay is added by type.
        UI::RegisterTypes();
        cb = root->AddComponent<UIItemCallback>();
    }
    cb->thisObj = root;
    itemCallback = cb;
    return cb;
}

void UIObject::SetCallback(Callback enter, Callback exit, CallbackInputDependent down, CallbackInputDependent up) {
    UIItemCallback* cb = EnsureItemCallback();
    if (!cb) return;
    // All four callbacks are replaced together, so a null argument removes one set earlier.
    cb->SetEnterCallback(std::move(enter));
    cb->SetExitCallback(std::move(exit));
    cb->SetDownCallback(std::move(down));
    cb->SetUpCallback(std::move(up));
}

void UIObject::SetActive(bool on) {
    if (engine::GameObject* root = rootObj.get()) root->SetActive(on);
}

UIObject UIObject::Clone(std::string_view name, engine::Vector3 offset) const {
    // The new wrapper runs Init on the copied object, so its references point at the clone's
    // children, not at this template's.
    return UIObject(UI::Clone(rootObj.get(), name, offset));
}

void UIObject::SetSound(std::string enterClip, std::string downClip) {
    UIItemCallback* cb = EnsureItemCallback();
    if (!cb) return;
    cb->useCustomClip = true;
    cb->enterClip = std::move(enterClip);
    cb->downClip = std::move(downClip);
}

void UIObject::DisableSound(bool enter, bool down) {
    UIItemCallback* cb = EnsureItemCallback();
    if (!cb) return;
    // Just the clip names are emptied; useCustomClip keeps whatever value it had.
    if (enter) cb->enterClip.clear();
    if (down) cb->downClip.clear();
}

}  // namespace Dravik
