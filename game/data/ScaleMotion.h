#pragma once
// Short scale motions of an object, stepped by the object itself: a punch (a swing out by a vector that dies away
// over a few vibrations) and a shake (random swings that fade out). Starting a motion stops the object's running
// one and sets its scale back to 1 first, so quick repeats never grow the object; the motion ends at scale 1.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Tarvel {

class ScaleMotion : public engine::Component {
public:
    // A duration of 0 or less only resets the scale.
    static void Punch(engine::Transform* t, engine::Vector3 punch, float duration, int vibrato, float elasticity,
                      bool unscaledTime = false);
    static void Shake(engine::Transform* t, float strength, float duration, int vibrato, bool unscaledTime = false);
    // Stops the object's motion and sets its scale to 1.
    static void Stop(engine::Transform* t);
    bool IsPlaying() const { return playing_; }

    void Update() override;

private:
    static ScaleMotion* Begin(engine::Transform* t, float duration, int vibrato, bool unscaledTime);
    bool playing_ = false;
    bool shake_ = false;
    bool unscaled_ = false;
    engine::Vector3 punch_{};
    engine::Vector3 swing_{};
    float strength_ = 0;
    float duration_ = 0;
    float elasticity_ = 1;
    int vibrato_ = 1;
    int step_ = -1;
    float elapsed_ = 0;
};

}  // namespace Tarvel
