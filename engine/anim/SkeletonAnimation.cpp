/*
 * Builds a skeleton and an animation state from the component's authored data, then advances the
 * state each frame by scaled game or real time.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/core/Field.h"
#include "engine/time/Time.h"

namespace engine {

SkeletonBone* Skeleton::FindBone(std::string_view name) {
    for (SkeletonBone& b : bones)
        if (b.name == name) return &b;
    return nullptr;
}

void SkeletonRenderer::Initialize(bool overwrite) {
    if (valid() && !overwrite) return;
    // The skeleton copies the bones and skins, so posing it leaves skeletonData alone, while the
    // state is given that member's address.
    skeleton_ = std::make_unique<Skeleton>(skeletonData);
    state_ = std::make_unique<AnimationState>(&skeletonData);
}

void SkeletonRenderer::Awake() { Initialize(false); }

void SkeletonRenderer::Update() {
    if (!state_) return;
    state_->Update((unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * timeScale);
}

void SkeletonRenderer::Visit(FieldVisitor& v) {
    v.Field("skeletonData", skeletonData);
    v.Field("timeScale", timeScale);
    v.Field("unscaledTime", unscaledTime);
}

}  // namespace engine
