#pragma once
// The one place that sets the game's time scale. A base scale (normal, fast or slow play) is lowered by pause
// requests, each held by its owner through a TimeScaleRequest; the scale in force is the lowest held request, or
// the base when no request is lower. Releasing a request (its owner closing, or being destroyed) drops that
// request alone, so pausing while already paused never leaves the game frozen once every pauser is gone.
//
//   TimeScaleRequest pause;             // a member of the screen that pauses
//   pause.Hold(0);                      // opened: the game stops
//   pause.Release();                    // closed: back to the base, unless another request still holds
#include <vector>

namespace engine {

class TimeScaleRequest;

class TimeScaleArbiter {
public:
    // The scale when nothing holds a lower request (1 by default).
    static void SetBaseScale(float scale);
    static float baseScale() { return base_; }
    // The scale in force: the lowest held request, or the base.
    static float effectiveScale();
    static int requestCount() { return int(Held().size()); }
    // Base back to 1 and every request dropped (their holders read as released); the time scale follows.
    static void Reset();

private:
    friend class TimeScaleRequest;
    static void Apply();
    static void Drop(const TimeScaleRequest* r);
    // Never destroyed: requests held by static objects may be released during static destruction.
    static std::vector<TimeScaleRequest*>& Held();

    static inline float base_ = 1.0f;
};

// One owner's request for a time scale; it holds from Hold until Release or its destruction.
class TimeScaleRequest {
public:
    TimeScaleRequest() = default;
    ~TimeScaleRequest() { Release(); }
    TimeScaleRequest(const TimeScaleRequest&) = delete;
    TimeScaleRequest& operator=(const TimeScaleRequest&) = delete;

    // Holds a request for `scale` (0 pauses), or changes the one this owner holds.
    void Hold(float scale);
    void Release();
    bool held() const { return held_; }
    float scale() const { return scale_; }

private:
    friend class TimeScaleArbiter;
    float scale_ = 1.0f;
    bool held_ = false;
};

}  // namespace engine
