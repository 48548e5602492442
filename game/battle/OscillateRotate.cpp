/*
 * Alternates rest and rotation with two countdowns: `currentCD` must run out before `currentTimer`
 * starts to fall, and the end of a swing refills both and flips the direction.
 */
#include "game/battle/OscillateRotate.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace Tarvel {

void OscillateRotate::Start() {
    sign = engine::Random::value() < 0.5f ? 1.0f : -1.0f;
    // Half a swing first, so that the full swings afterwards carry the object equally far to both
    // sides of its starting pose.
    currentTimer = rotateDuration / 2;
}

void OscillateRotate::Update() {
    float dt = engine::Time::deltaTime();
    currentCD -= dt;
    if (currentCD > 0) return;
    currentTimer -= dt;
    if (currentTimer <= 0) {
        currentCD = cooldown;
        currentTimer = rotateDuration;
        sign = -sign;
    }
    transform()->Rotate(OscillateMove::AxisVector(axis), speed * sign, true);
}

void OscillateRotate::Visit(engine::FieldVisitor& v) {
    v.Field("axis", axis);
    v.Field("speed", speed);
    v.Field("rotateDuration", rotateDuration);
    v.Field("cooldown", cooldown);
    v.Field("sign", sign);
    v.Field("currentCD", currentCD);
}

}  // namespace Tarvel
