#pragma once
// The battle interface's static helpers: the pointer-over-interface test, the screen scale factor, copies of
// template widgets, rectangle corners, number and colour-tag texts, and fades of canvas groups that run in
// real time on one host object ("UI_Utility"), so screens fade while the battle is paused.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
}

namespace Dravik {

class UI : public engine::Component {
public:
    // The host of the fades, created on first use in each scene.
    static UI* Init();

    // The interface's reference width over the screen's width in pixels.
    static float GetScaleFactor();
    // Whether the pointer (-1 the mouse, else a finger id) is over an interface element.
    static bool IsCursorOnUI(int inputID);

    // A copy of `src` under the same parent, named `name` (the source's name when empty), at the source's local
    // position plus `offset`, with its local scale.
    static engine::GameObject* Clone(engine::GameObject* src, std::string_view name = {},
                                     engine::Vector3 offset = {});
    // The world position of corner 0..3 (bottom left, top left, top right, bottom right).
    static engine::Vector3 GetCorner(engine::RectTransform* rectT, int corner);

    // Below 1000 the number itself; else thousands, "," and the last three digits.
    static std::string IntToString(int value);
    static std::string GetColor1String() { return "<color=#ff9600ff>"; }
    static std::string GetColor2String() { return "<color=#ffC864ff>"; }
    static std::string GetColor3String() { return "<color=#ffe1afff>"; }
    static std::string GetColor4String() { return "<color=#ff3232ff>"; }
    static std::string TextWColor1(std::string_view text) { return GetColor1String() + std::string(text) + "</color>"; }
    static std::string TextWColor2(std::string_view text) { return GetColor2String() + std::string(text) + "</color>"; }
    static std::string TextWColor3(std::string_view text) { return GetColor3String() + std::string(text) + "</color>"; }
    static std::string TextWColor4(std::string_view text) { return GetColor4String() + std::string(text) + "</color>"; }
    static std::string HighlightText(std::string_view text) { return "<B><I>" + std::string(text) + "</I></B>"; }
    static std::string HighlightTextColor1(std::string_view text) { return HighlightText(TextWColor1(text)); }
    static std::string HighlightTextColor2(std::string_view text) { return HighlightText(TextWColor2(text)); }
    static std::string HighlightTextColor3(std::string_view text) { return HighlightText(TextWColor3(text)); }
    static std::string HighlightTextColor4(std::string_view text) { return HighlightText(TextWColor4(text)); }

    // The index of the first widget wrapping `obj`; 0 when none does.
    template <class Widget>
    static int GetItemIndex(const engine::GameObject* obj, const std::vector<Widget>& list) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].rootObj.get() == obj) return int(i);
        return 0;
    }

    // Ends once `seconds` of real time have passed.
    static engine::Routine WaitForRealSeconds(float seconds);
    // Fades on the host; a fade up activates `obj` first, a fade to 0 deactivates it at the end.
    static engine::RoutineHandle FadeIn(engine::CanvasGroup* group, float duration, engine::GameObject* obj = nullptr);
    static engine::RoutineHandle FadeOut(engine::CanvasGroup* group, float duration, engine::GameObject* obj = nullptr);
    static engine::RoutineHandle Fade(engine::CanvasGroup* group, float duration, float startA, float endA);

    // Makes the framework's components known by name to templates and copies.
    static void RegisterTypes();

    static constexpr float DefaultReferenceWidth = 1366;

    void OnDestroy() override;

private:
    static engine::RoutineHandle StartFade(engine::CanvasGroup* group, float duration, float startA, float endA,
                                           engine::GameObject* obj);
};

}  // namespace Dravik
