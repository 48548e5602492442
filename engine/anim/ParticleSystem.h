#pragma once
// A particle effect, headless: while it plays it emits `rateOverTime` particles a second and its bursts, for
// `duration` seconds or round and round when it loops; each particle lives `startLifetime` seconds. A system that
// has run its duration plays on until its last particle has died. Nothing is drawn here; the renderer reads it.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class ParticleSystem : public Component {
public:
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };
    struct Burst {
        float time = 0;  // seconds into each run
        int32_t count = 30;
        void Visit(FieldVisitor& v);
    };
    static constexpr int kMaxCollisionPlanes = 6;

    // Starts (or restarts, when stopped) emitting; with children, every active system below this one too.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_ && particleCount() == 0; }
    // Playing or with particles still alive.
    bool IsAlive() const { return playing_ || particleCount() > 0; }
    float time() const { return float(time_); }
    int particleCount() const;

    // The collision module's planes (its world objects the particles bounce on).
    void SetCollisionPlane(int index, Transform* plane);
    Transform* GetCollisionPlane(int index) const;

    // Runs the system by `seconds` of its own time (before simulationSpeed).
    void Simulate(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Visit(FieldVisitor& v) override;

    float duration = 1;
    bool loop = false;
    bool playOnAwake = true;
    float startLifetime = 1;
    float startSize = 1;
    float startRotation = 0;  // radians
    float simulationSpeed = 1;
    bool useUnscaledTime = false;
    int32_t maxParticles = 1000;
    bool emissionEnabled = true;
    float rateOverTime = 10;
    std::vector<Burst> bursts;
    bool collisionEnabled = false;

private:
    // Particles born together, and how long ago.
    struct Batch {
        float age;
        int32_t count;
    };
    void Add(int count, float age);
    template <class Fn> void ForSystems(bool withChildren, Fn fn);

    std::vector<Batch> batches_;
    std::array<Ref<Transform>, kMaxCollisionPlanes> planes_;
    double time_ = 0;
    float pendingEmission_ = 0;  // fractions of a particle owed by the rate
    bool playing_ = false;
    bool emitting_ = false;
    bool fresh_ = false;  // no time has run since Play: bursts at the very start are still due
};

}  // namespace engine
