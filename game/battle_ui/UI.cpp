/*
 * Offers interface helpers to the battle: fades of canvas groups, object cloning, corner and scale
 * queries and number formatting. FadeIn, FadeOut and Fade all lead to StartFade, which either
 * applies the end state at once or starts FadeRoutine on the UI object that Init creates on first
 * use. That object is kept in the battle scope's state.
 */
#include "game/battle_ui/UI.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/battle_ui/UIGameOverScreen.h"
#include "game/battle_ui/UIItemCallback.h"
#include "game/battle_ui/UIMessage.h"
#include "game/battle_ui/UIPauseScreen.h"
#include "game/battle_ui/UIScreen.h"
#include "game/battle_ui/UIControl.h"
#include "game/data/GameRoot.h"

namespace Dravik {

namespace {
// The battle's host of the interface's fades.
struct UIState {
    engine::Ref<UI> instance;
};
UIState& S() { return Tarvel::BattleScope().State<UIState>(); }

// Takes its arguments by value, because the routine goes on over many frames after the caller has
// returned. The Refs let it notice a group or object destroyed in the meantime.
engine::Routine FadeRoutine(engine::Ref<engine::CanvasGroup> group, float duration, float startA, float endA,
                            engine::Ref<engine::GameObject> obj, bool hasObj) {
    // The caller must rule out a zero duration. A duration of 0.5 gives 2, so a frame of 0.1
    // seconds moves t by 0.2 and the fade takes five such frames.
    const float timeMul = 1.0f / duration;
    float t = 0;
    while (t < 1) {
        engine::CanvasGroup* g = group.get();
        if (!g) co_return;
        g->alpha = startA + (endA - startA) * t;
        co_await engine::WaitNextFrame{};
        // Unscaled time keeps the fade moving while the battle is paused at time scale 0.
        t += engine::Time::unscaledDeltaTime() * timeMul;
    }
    // The loop ends before alpha is set for t of 1 or more, so the exact end value is written
    // here.
    if (engine::CanvasGroup* g = group.get()) g->alpha = endA;
    if (endA <= 0 && hasObj)
        if (engine::GameObject* o = obj.get()) o->SetActive(false);
}
}  // namespace

UI* UI::Init() {
    engine::Ref<UI>& instance = S().instance;
    if (UI* ui = instance.get()) return ui;
    RegisterTypes();
    instance = engine::GameObject::Create("UI_Utility")->AddComponent<UI>();
    return instance.get();
}

void UI::OnDestroy() {
    // Only the registered instance clears the reference, so destroying another UI component leaves
    // it valid.
    if (S().instance.get() == this) S().instance.Reset();
}

float UI::GetScaleFactor() {
    // The battle input's reference width (the default without a battle input).
    const float reference = Tarvel::UIControl::GetScaleReferenceWidth();
    const int width = engine::Screen::width();
    // For example, a reference of 1920 on a screen 960 wide gives 2. A width of 0 gives 1 instead
    // of a division by zero.
    return width > 0 ? reference / float(width) : 1.0f;
}

bool UI::IsCursorOnUI(int inputID) { return engine::EventSystem::IsPointerOverGameObject(inputID); }

engine::GameObject* UI::Clone(engine::GameObject* src, std::string_view name, engine::Vector3 offset) {
    if (!src) return nullptr;
    RegisterTypes();
    engine::Transform* parent = src->transform()->parent();
    engine::GameObject* copy = engine::Instantiate(src, parent, false);
    if (!copy) return nullptr;
    copy->SetName(name.empty() ? src->name() : std::string(name));
    // The offset is in the parent's local space, which the copy shares with its source.
    copy->transform()->SetLocalPosition(src->transform()->localPosition() + offset);
    copy->transform()->SetLocalScale(src->transform()->localScale());
    return copy;
}

engine::Vector3 UI::GetCorner(engine::RectTransform* rectT, int corner) {
    if (!rectT || corner < 0 || corner > 3) return {};
    engine::Vector3 corners[4];
    rectT->GetWorldCorners(corners);
    return corners[corner];
}

std::string UI::IntToString(int value) {
    if (value < 1000) return std::to_string(value);
    char rest[8];
    // Padding keeps the zeros of the last group: 1005 becomes 1,005 rather than 1,5.
    std::snprintf(rest, sizeof rest, "%03d", value % 1000);
    return std::to_string(value / 1000) + "," + rest;
}

engine::Routine UI::WaitForRealSeconds(float seconds) { co_await engine::WaitRealSeconds{seconds}; }

// Starts from alpha 0 whatever the group shows now, and activates obj before the first frame.
// FadeOut mirrors this from 1 and deactivates obj at the end.
engine::RoutineHandle UI::FadeIn(engine::CanvasGroup* group, float duration, engine::GameObject* obj) {
    return StartFade(group, duration, 0, 1, obj);
}

engine::RoutineHandle UI::FadeOut(engine::CanvasGroup* group, float duration, engine::GameObject* obj) {
    return StartFade(group, duration, 1, 0, obj);
}

engine::RoutineHandle UI::Fade(engine::CanvasGroup* group, float duration, float startA, float endA) {
    return StartFade(group, duration, startA, endA, nullptr);
}

engine::RoutineHandle UI::StartFade(engine::CanvasGroup* group, float duration, float startA, float endA,
                                    engine::GameObject* obj) {
    if (endA > 0 && obj) obj->SetActive(true);
    // No time to fade over: the end state at once.
    if (!(duration > 0)) {
        if (group) group->alpha = endA;
        if (endA <= 0 && obj) obj->SetActive(false);
        return {};
    }
    if (!group) return {};
    return Init()->StartRoutine(FadeRoutine(group, duration, startA, endA, obj, obj != nullptr));
}

// Called before components are added or objects cloned, so that these types are known to the
// registry by then.
void UI::RegisterTypes() {
    engine::ComponentRegistry::Register<UI>("UI");
    engine::ComponentRegistry::Register<UIItemCallback>("UIItemCallback");
    engine::ComponentRegistry::Register<UIScreen>("UIScreen");
    engine::ComponentRegistry::Register<UIMessage>("UIMessage");
    engine::ComponentRegistry::Register<UIPauseScreen>("UIPauseScreen");
    engine::ComponentRegistry::Register<UIGameOverScreen>("UIGameOverScreen");
}

}  // namespace Dravik
