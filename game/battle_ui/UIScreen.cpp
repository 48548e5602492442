/*
 * Gives a panel its one-time setup and switches it between shown and hidden through the alpha of
 * its canvas group. Awake, ShowScreen and HideScreen all go through EnsureCreated first, so a
 * screen can be shown before it has woken.
 */
#include "game/battle_ui/UIScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/battle_ui/UI.h"

namespace Dravik {

void UIScreen::Awake() { EnsureCreated(); }

void UIScreen::EnsureCreated() {
    if (created_) return;
    // Set before OnCreate runs, so a subclass step that shows or hides the screen does not start
    // the creation again.
    created_ = true;
    engine::GameObject* go = gameObject();
    thisObj = go;
    rectT = go->GetComponent<engine::RectTransform>();
    engine::CanvasGroup* group = go->GetComponent<engine::CanvasGroup>();
    if (!group) group = go->AddComponent<engine::CanvasGroup>();
    canvasGroup = group;
    group->alpha = 0;
    // Anchored at the centre of the parent's rectangle.
    engine::Vector3 centre{};
    // The centre is measured from the parent's pivot: pivot (0, 0) and size 800 x 600 give (400,
    // 300), pivot (0.5, 0.5) gives (0, 0).
    if (engine::Transform* parent = transform()->parent())
        if (auto* pr = parent->gameObject()->GetComponent<engine::RectTransform>())
            centre = {(0.5f - pr->pivot.x) * pr->size.x, (0.5f - pr->pivot.y) * pr->size.y, 0};
    transform()->SetLocalPosition(centre);
    OnCreate();
}

void UIScreen::ShowScreen(float duration, bool instant) {
    EnsureCreated();
    engine::CanvasGroup* group = canvasGroup.get();
    if (!group) return;
    group->interactable = true;
    group->blocksRaycasts = true;
    if (instant) {
        group->alpha = 1;
        gameObject()->SetActive(true);
    } else {
        UI::FadeIn(group, duration, gameObject());
    }
}

void UIScreen::HideScreen(float duration, bool instant) {
    EnsureCreated();
    engine::CanvasGroup* group = canvasGroup.get();
    if (!group) return;
    if (instant) {
        group->alpha = 0;
        gameObject()->SetActive(false);
    } else {
        UI::FadeOut(group, duration, gameObject());
    }
}

}  // namespace Dravik
