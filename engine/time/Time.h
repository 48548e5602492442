#pragma once
// Game time as the frame loop advances it: scaled and unscaled frame deltas, the fixed step and the time scale.
// Only the engine's frame loop moves it; tests drive frames with chosen deltas.
#include <cstdint>

namespace engine {

class Time {
public:
    // Scaled seconds of this frame (the fixed step length while a fixed step runs); 0 at time scale 0.
    static float deltaTime() { return inFixed_ ? fixedDelta_ : delta_; }
    static float unscaledDeltaTime() { return unscaledDelta_; }
    static float fixedDeltaTime() { return fixedDelta_; }
    static void SetFixedDeltaTime(float seconds);
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale);
    // Scaled seconds since start (the fixed clock while a fixed step runs).
    static double time() { return inFixed_ ? fixedTime_ : time_; }
    static double fixedTime() { return fixedTime_; }
    static double unscaledTime() { return unscaledTime_; }
    static double realtimeSinceStartup() { return unscaledTime_; }
    static int64_t frameCount() { return frameCount_; }
    static bool inFixedTimeStep() { return inFixed_; }
    // The most scaled time one frame may advance; bounds the fixed-step catch-up.
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    // Frame loop side.
    static void Reset();
    // Starts a frame of realDt seconds; returns how many fixed steps it runs.
    static int BeginFrame(float realDt);
    static void BeginFixedStep();
    static void EndFixedStep();

private:
    static inline float fixedDelta_ = 0.02f;
    static inline float timeScale_ = 1.0f;
    static inline float delta_ = 0.0f;
    static inline float unscaledDelta_ = 0.0f;
    static inline double time_ = 0.0;
    static inline double fixedTime_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline int64_t frameCount_ = 0;
    static inline bool inFixed_ = false;
};

}  // namespace engine
