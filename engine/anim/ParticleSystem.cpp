/*
 * Tracks particles as batches that share one age, not one by one. Update feeds frame time to
 * Simulate, which ages the batches, drops the dead ones and then emits by rate and by burst
 * through Add, the gate that holds the total under maxParticles. Play, Stop and Clear act on this
 * system alone or on its active subtree. playing_ outlasts emitting_ when a run ends by itself,
 * until the last batch has died.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace engine {

void ParticleSystem::Burst::Visit(FieldVisitor& v) {
    v.Field("time", time);
    v.Field("count", count);
}

namespace {
// Every particle system of an active subtree, depth first, without a list.
template <class Fn>
void ForSubtree(Transform* t, Fn& fn) {
    GameObject* go = t->gameObject();
    // An inactive object ends the walk for everything below it as well.
    if (!go->activeInHierarchy()) return;
    for (const auto& c : go->components())
        if (auto* ps = dynamic_cast<ParticleSystem*>(c.get())) fn(*ps);
    for (Transform* child : t->children()) ForSubtree(child, fn);
}
}  // namespace

template <class Fn>
void ParticleSystem::ForSystems(bool withChildren, Fn fn) {
    if (!withChildren) fn(*this);
    else ForSubtree(transform(), fn);
}

void ParticleSystem::Play(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& ps) {
        // A system that is already playing keeps its clock and the fraction it owes; only a
        // stopped one starts again from 0.
        if (!ps.playing_) {
            ps.time_ = 0;
            ps.pendingEmission_ = 0;
            ps.fresh_ = true;
        }
        ps.playing_ = true;
        ps.emitting_ = true;
    });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForSystems(withChildren, [behavior](ParticleSystem& ps) {
        ps.playing_ = false;
        ps.emitting_ = false;
        if (behavior == StopBehavior::StopEmittingAndClear) ps.batches_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& ps) { ps.batches_.clear(); });
}

void ParticleSystem::Emit(int count) { Add(count, 0); }

int ParticleSystem::particleCount() const {
    int n = 0;
    for (const Batch& b : batches_) n += b.count;
    return n;
}

void ParticleSystem::Add(int count, float age) {
    // Clips to the room left: with maxParticles 1000 and 990 alive, a burst of 30 adds 10. A batch
    // already as old as startLifetime is not stored at all.
    count = std::min(count, std::max(0, maxParticles - particleCount()));
    if (count > 0 && age < startLifetime) batches_.push_back({age, count});
}

void ParticleSystem::SetCollisionPlane(int index, Transform* plane) {
    if (index >= 0 && index < kMaxCollisionPlanes) planes_[size_t(index)] = plane;
}

Transform* ParticleSystem::GetCollisionPlane(int index) const {
    return index >= 0 && index < kMaxCollisionPlanes ? planes_[size_t(index)].get() : nullptr;
}

void ParticleSystem::Simulate(float seconds) {
    float dt = seconds * simulationSpeed;
    // Written as a negated test so that NaN returns here too, along with zero and negative steps.
    if (!(dt > 0)) return;
    // Particles age and die.
    for (Batch& b : batches_) b.age += dt;
    batches_.erase(std::remove_if(batches_.begin(), batches_.end(), [this](const Batch& b) { return b.age >= startLifetime; }),
                   batches_.end());
    if (emitting_) {
        double from = time_, to = time_ + dt;
        double len = std::max(1e-6, double(duration));
        // A single run emits just for the time it has left: at 0.9 of a 1 second duration, a step
        // of 0.3 counts as 0.1.
        if (!loop && to >= len) to = len;
        if (emissionEnabled) {
            // The fraction carries over between steps: a rate of 10 with steps of 0.016 owes 0.16
            // each time, so the seventh step reaches 1.12, emits one and keeps 0.12.
            pendingEmission_ += rateOverTime * float(to - from);
            int whole = int(std::floor(pendingEmission_));
            pendingEmission_ -= float(whole);
            Add(whole, 0);
            // Bursts due in (from, to], each run of a looping system again; they have aged since.
            for (const Burst& b : bursts) {
                // With len 1, a step from 0.9 to 1.2 and a burst at 0.1, run 0 gives 0.1, which is
                // past, and run 1 gives 1.1, which is added with age 0.1.
                for (double run = std::floor(from / len); run * len <= to; run += 1) {
                    double at = run * len + b.time;
                    // A burst exactly at `from` was emitted by the step before, except on the
                    // first step after a restart, which fresh_ marks.
                    if ((at > from || (fresh_ && at == from)) && at <= to) Add(b.count, float(to - at));
                    if (!loop) break;
                }
            }
        }
        time_ = to;
        fresh_ = false;
        if (!loop && time_ >= len) emitting_ = false;
        // Wrapped only after the bursts, which need the unwrapped end of the step to see into the
        // next run.
        if (loop && time_ >= len) time_ = std::fmod(time_, len);
    }
    if (playing_ && !emitting_ && batches_.empty()) playing_ = false;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() { Stop(false, StopBehavior::StopEmittingAndClear); }

void ParticleSystem::Update() {
    // Living particles keep the steps coming after Stop, and after Emit on a system that is not
    // playing, so that they age and die.
    if (playing_ || !batches_.empty()) Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::Visit(FieldVisitor& v) {
    v.Field("duration", duration);
    v.Field("loop", loop);
    v.Field("playOnAwake", playOnAwake);
    v.Field("startLifetime", startLifetime);
    v.Field("startSize", startSize);
    v.Field("startRotation", startRotation);
    v.Field("simulationSpeed", simulationSpeed);
    v.Field("useUnscaledTime", useUnscaledTime);
    v.Field("maxParticles", maxParticles);
    v.Field("emissionEnabled", emissionEnabled);
    v.Field("rateOverTime", rateOverTime);
    v.Field("bursts", bursts);
    v.Field("collisionEnabled", collisionEnabled);
}

}  // namespace engine
