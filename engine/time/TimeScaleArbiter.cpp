/*
 * Keeps the held requests in one list and, after a change, hands Time the minimum of the base and
 * their scales. A request joins the list on its first Hold and leaves it on Release or Reset.
 */
#include "engine/time/TimeScaleArbiter.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"

namespace engine {
namespace {
// Negative, NaN and infinite scales become 0, so they pause.
float Sane(float scale) { return std::isfinite(scale) && scale > 0 ? scale : 0.0f; }
}  // namespace

std::vector<TimeScaleRequest*>& TimeScaleArbiter::Held() {
    static auto* held = new std::vector<TimeScaleRequest*>();
    return *held;
}

void TimeScaleArbiter::SetBaseScale(float scale) {
    base_ = Sane(scale);
    Apply();
}

float TimeScaleArbiter::effectiveScale() {
    float s = base_;
    for (const TimeScaleRequest* r : Held()) s = std::min(s, r->scale_);
    return s;
}

void TimeScaleArbiter::Reset() {
    // With the flag cleared, a holder's later Release returns early and its next Hold lists it
    // again.
    for (TimeScaleRequest* r : Held()) r->held_ = false;
    Held().clear();
    base_ = 1.0f;
    Apply();
}

void TimeScaleArbiter::Apply() { Time::SetTimeScale(effectiveScale()); }

void TimeScaleArbiter::Drop(const TimeScaleRequest* r) {
    auto& held = Held();
    held.erase(std::remove(held.begin(), held.end(), r), held.end());
}

void TimeScaleRequest::Hold(float scale) {
    scale_ = Sane(scale);
    if (!held_) {
        held_ = true;
        TimeScaleArbiter::Held().push_back(this);
    }
    TimeScaleArbiter::Apply();
}

void TimeScaleRequest::Release() {
    if (!held_) return;
    held_ = false;
    TimeScaleArbiter::Drop(this);
    TimeScaleArbiter::Apply();
}

}  // namespace engine
