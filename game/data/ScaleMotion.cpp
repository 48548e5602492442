/*
 * Drives an object's scale from a component that is added on the first motion and reused by later
 * ones. Punch and Shake both go through Begin, which resets the shared timing state, and then set
 * the fields of their own mode. Update advances the time and writes the scale as 1 plus an offset
 * that fades to nothing.
 */
#include "game/data/ScaleMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace Tarvel {

// Returns null when there is nothing to play, and the callers then leave the mode fields alone.
// Turning away durations of 0 or less also keeps Update from dividing by zero.
ScaleMotion* ScaleMotion::Begin(engine::Transform* t, float duration, int vibrato, bool unscaledTime) {
    if (!t) return nullptr;
    t->SetLocalScale({1, 1, 1});
    ScaleMotion* m = t->gameObject()->GetComponent<ScaleMotion>();
    if (duration <= 0) {
        // A running motion has to be halted here, or its next Update would overwrite the scale
        // just reset.
        if (m) m->playing_ = false;
        return nullptr;
    }
    if (!m) m = t->gameObject()->AddComponent<ScaleMotion>();
    m->playing_ = true;
    m->unscaled_ = unscaledTime;
    m->duration_ = duration;
    // At least one vibration, so the last step index in Update is never negative.
    m->vibrato_ = std::max(1, vibrato);
    m->elapsed_ = 0;
    // No real step is -1, so the first Update of a shake draws a fresh swing.
    m->step_ = -1;
    return m;
}

void ScaleMotion::Punch(engine::Transform* t, engine::Vector3 punch, float duration, int vibrato, float elasticity,
                        bool unscaledTime) {
    if (ScaleMotion* m = Begin(t, duration, vibrato, unscaledTime)) {
        m->shake_ = false;
        m->punch_ = punch;
        m->elasticity_ = std::clamp(elasticity, 0.0f, 1.0f);
    }
}

void ScaleMotion::Shake(engine::Transform* t, float strength, float duration, int vibrato, bool unscaledTime) {
    if (ScaleMotion* m = Begin(t, duration, vibrato, unscaledTime)) {
        m->shake_ = true;
        m->strength_ = strength;
    }
}

void ScaleMotion::Stop(engine::Transform* t) {
    if (!t) return;
    if (ScaleMotion* m = t->gameObject()->GetComponent<ScaleMotion>()) m->playing_ = false;
    t->SetLocalScale({1, 1, 1});
}

void ScaleMotion::Update() {
    if (!playing_) return;
    elapsed_ += unscaled_ ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    const float k = std::min(1.0f, elapsed_ / duration_);
    engine::Vector3 offset{};
    if (shake_) {
        // A new random swing at each of the vibrations, smaller as the shake fades.
        const int step = std::min(vibrato_ - 1, int(k * float(vibrato_)));
        // With 4 vibrations, progress 0.6 gives step 2. Progress 1 would give 4 and is held at 3,
        // so no extra swing is drawn at the end.
        if (step != step_) {
            step_ = step;
            swing_ = {engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                      engine::Random::Range(-1.0f, 1.0f)};
        }
        offset = swing_ * (strength_ * (1 - k));
    } else {
        // Out along the punch, back past rest by the elasticity, dying away by the end.
        const float phase = k * float(vibrato_) * 2 * 3.14159265f;
        const float s = std::sin(phase);
        // Elasticity scales only the backward half. With one vibration and elasticity 0.5,
        // progress 0.25 gives 0.75 of the punch and progress 0.75 gives -0.125 of it.
        offset = punch_ * ((s < 0 ? s * elasticity_ : s) * (1 - k));
    }
    // Written from 1 rather than from the current scale, so offsets do not add up over frames.
    transform()->SetLocalScale(engine::Vector3{1, 1, 1} + offset);
    if (k >= 1) {
        playing_ = false;
        transform()->SetLocalScale({1, 1, 1});
    }
}

}  // namespace Tarvel
