#pragma once
// The base of the battle's panels: a canvas group on the screen's own object that fades the panel in and out in
// real time. A screen is hidden (alpha 0) from its creation until shown, and stands at its parent's centre.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Dravik {

class UIScreen : public engine::Component {
public:
    // The creation step runs once, when the object first wakes or when it is first shown or hidden, whichever
    // comes first; subclasses add theirs in OnCreate.
    void Awake() override;
    void Start() override {}

    virtual void ShowScreen(float duration) { ShowScreen(duration, false); }
    // Interactable and blocking pointers; instant: alpha 1 and active at once, else a fade in.
    virtual void ShowScreen(float duration, bool instant);
    virtual void HideScreen(float duration) { HideScreen(duration, false); }
    // Instant: alpha 0 and inactive at once, else a fade out. The interactable and blocking flags stay.
    virtual void HideScreen(float duration, bool instant);

    engine::Ref<engine::GameObject> thisObj;
    engine::Ref<engine::RectTransform> rectT;
    engine::Ref<engine::CanvasGroup> canvasGroup;

protected:
    void EnsureCreated();
    virtual void OnCreate() {}

private:
    bool created_ = false;
};

}  // namespace Dravik
