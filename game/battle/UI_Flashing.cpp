/*
 * Fades a canvas group in a sawtooth: a wrapping counter drives a linear blend, which jumps back
 * at each wrap.
 */
#include "game/battle/UI_Flashing.h"

#include <cmath>

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/time/Time.h"

namespace Tarvel {

void UI_Flashing::Awake() {
    auto* group = GetComponent<engine::CanvasGroup>();
    canvasG = group ? group : gameObject()->AddComponent<engine::CanvasGroup>();
}

void UI_Flashing::Update() {
    // fmod keeps the overshoot, so the rhythm does not drift: at frequency 2, 0.48 + 0.05 wraps to
    // 0.03.
    counter = std::fmod(counter + engine::Time::deltaTime(), 1 / frequency);
    if (!canvasG) return;
    canvasG->alpha = inverse ? engine::Mathf::Lerp(min, max, counter) : engine::Mathf::Lerp(max, min, counter);
}

void UI_Flashing::Visit(engine::FieldVisitor& v) {
    v.Field("inverse", inverse);
    v.Field("min", min);
    v.Field("max", max);
    v.Field("frequency", frequency);
}

}  // namespace Tarvel
