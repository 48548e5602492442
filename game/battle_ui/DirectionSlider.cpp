/*
 * Maps a pointer's place across a track to an angle from 0 to 360 degrees and keeps the handle at
 * the matching spot. Pointer input passes through the silent setter first and only then reaches
 * the listener.
 */
#include "game/battle_ui/DirectionSlider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/MenuUi.h"

namespace Dravik {

void DirectionSlider::SetValueWithoutNotify(float v) {
    value_ = std::clamp(v, 0.0f, MaxValue);
    if (!track || !handle) return;
    const float w = track->size.x;
    // The handle's x counts from the middle of the track: 90 degrees on a track 200 wide gives
    // -100 + 50 = -50.
    handle->transform()->SetLocalPosition({-w / 2 + w * value_ / MaxValue, 0, 0});
}

void DirectionSlider::SetFromScreen(float x) {
    if (!track) return;
    const engine::Rect r = track->WorldBounds();
    // A track without width would divide by zero.
    if (r.width <= 0) return;
    SetValueWithoutNotify(MaxValue * std::clamp((x - r.x) / r.width, 0.0f, 1.0f));
    if (onValueChanged) onValueChanged(value_);
}

DirectionSlider* DirectionSlider::Build(engine::Transform* parent, engine::Vector2 pos, float width) {
    using Tarvel::MenuUi;
    engine::Image* bar = MenuUi::Panel(parent, "Slider", pos, {width, 14}, "", {0.25f, 0.28f, 0.36f, 1});
    auto* slider = bar->gameObject()->AddComponent<DirectionSlider>();
    slider->track = bar->GetComponent<engine::RectTransform>();
    engine::Image* knob = MenuUi::Panel(bar->transform(), "Handle", {-width / 2, 0}, {22, 30}, "", {0.9f, 0.85f, 0.5f, 1});
    knob->raycastTarget = false;  // the track takes the pointer
    slider->handle = knob->GetComponent<engine::RectTransform>();
    return slider;
}

}  // namespace Dravik
