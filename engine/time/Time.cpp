#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Time::deltaTime() { return inFixed_ ? fixedDelta_ : delta_; }
float Time::unscaledDeltaTime() { return unscaledDelta_; }
double Time::time() { return inFixed_ ? fixedTime_ : time_; }

void Time::SetFixedDeltaTime(float seconds) {
    if (seconds > 0 && std::isfinite(seconds)) fixedDelta_ = seconds;
}

void Time::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0) scale = 0;
    timeScale_ = std::min(scale, 100.0f);
}

void Time::Reset() {
    fixedDelta_ = 0.02f;
    timeScale_ = 1.0f;
    delta_ = unscaledDelta_ = 0.0f;
    time_ = fixedTime_ = unscaledTime_ = 0.0;
    frameCount_ = 0;
    inFixed_ = false;
}

int Time::BeginFrame(float realDt) {
    if (!std::isfinite(realDt) || realDt < 0) realDt = 0;
    ++frameCount_;
    unscaledDelta_ = realDt;
    unscaledTime_ += realDt;
    delta_ = std::min(realDt, maximumDeltaTime) * timeScale_;
    time_ += delta_;
    // Fixed steps follow scaled time: none while the scale is 0. A tiny tolerance keeps 0.02 steps from
    // being lost to rounding when frames are exact multiples of the step.
    int steps = 0;
    for (double t = fixedTime_; t + fixedDelta_ <= time_ + 1e-9; t += fixedDelta_) ++steps;
    return steps;
}

void Time::BeginFixedStep() {
    fixedTime_ += fixedDelta_;
    inFixed_ = true;
}
void Time::EndFixedStep() { inFixed_ = false; }

}  // namespace engine
