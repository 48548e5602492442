#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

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
    // A frame runs at most the steps that fit in the maximum frame time; a longer backlog (a fast time scale,
    // a stall) is dropped rather than caught up, so one frame never runs unbounded steps.
    const int maxSteps = std::max(1, int(maximumDeltaTime / fixedDelta_ + 1e-6));
    int steps = 0;
    for (double t = fixedTime_; t + fixedDelta_ <= time_ + 1e-9 && steps < maxSteps; t += fixedDelta_) ++steps;
    if (steps == maxSteps && fixedTime_ + double(steps + 1) * fixedDelta_ <= time_ + 1e-9)
        fixedTime_ = time_ - double(steps) * fixedDelta_;
    return steps;
}

void Time::BeginFixedStep() {
    fixedTime_ += fixedDelta_;
    inFixed_ = true;
}
void Time::EndFixedStep() { inFixed_ = false; }

}  // namespace engine
