/*
 * Turns changes of a component's enabled flag into hook calls: RunEnable and RunDisable join or
 * leave the frame loop before calling the hook. SetEnabled checks enableHooked_ so as not to
 * repeat a switch already made. Routines go to the shared scheduler with the component as their
 * host.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

Component::Component() = default;

Component::~Component() {
    MarkDead();
    // Leaves holes in the hook lists, so no later pass calls through the freed address.
    if (registered_) Engine::Unregister(this);
    RoutineScheduler::Get().StopAll(this);
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    // Kept even when the checks below stop any hook from running.
    enabled_ = on;
    if (!gameObject_ || !gameObject_->HooksLive() || !gameObject_->activeInHierarchy() || !awoken_) return;
    if (on && !enableHooked_) RunEnable();
    else if (!on && enableHooked_) RunDisable();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->HooksLive() && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // An inactive host, or a template, runs nothing.
    if (!gameObject_ || !gameObject_->HooksLive() || !gameObject_->activeInHierarchy()) return {};
    hostedRoutines_ = true;
    return RoutineScheduler::Get().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { RoutineScheduler::Get().Stop(handle); }
void Component::StopAllRoutines() { RoutineScheduler::Get().StopAll(this); }

void Component::RunAwake() {
    awoken_ = true;
    if (lifeHooks_ & kAwake) Awake();
}

void Component::RunEnable() {
    // Sets enableHooked_ first, so SetEnabled(false) inside OnEnable can still reach RunDisable.
    EnablePlain();
    if (lifeHooks_ & kOnEnable) OnEnable();
}

void Component::RunDisable() {
    LeaveFrameLoop();
    if (lifeHooks_ & kOnDisable) OnDisable();
}

}  // namespace engine
