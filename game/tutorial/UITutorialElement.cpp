/*
 * Registers a marked object with the tutorial runner once, either from Mark, which sets the values
 * in code, or from Awake, when they are already filled in.
 */
#include "game/tutorial/UITutorialElement.h"

#include "engine/core/GameObject.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialUi.h"

namespace Tarvel {

using namespace TutorialUi;

UITutorialElement* UITutorialElement::Mark(engine::GameObject* go, TutorialElementType element,
                                           TutorialGameCanvas canvas) {
    if (!go) return nullptr;
    auto* marker = go->AddComponent<UITutorialElement>();
    marker->ElementType = element;
    marker->CanvasType = canvas;
    // Needed even if Awake has already run, because both values were still None then and Register
    // returned early.
    marker->Register();
    return marker;
}

void UITutorialElement::Awake() { Register(); }

void UITutorialElement::Register() {
    if (registered_) return;
    if (ElementType == TutorialElementType::None && CanvasType == TutorialGameCanvas::None) return;
    TutorialManager* m = TutorialManager::GetInstance();
    // Leaves registered_ false when there is no runner, so a later call can still register.
    if (!m) return;
    registered_ = true;
    if (ElementType != TutorialElementType::None) m->AddUIObject(this);
    if (CanvasType != TutorialGameCanvas::None) m->AddCanvasObject(this);
}

void UITutorialElement::Visit(engine::FieldVisitor& v) {
    v.Field("ElementType", ElementType);
    v.Field("CanvasType", CanvasType);
}

}  // namespace Tarvel
