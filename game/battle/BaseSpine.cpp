/*
 * Forwards to the wrapped skeleton animation and checks for it on each access, so before it or its
 * skeleton exists the reads give 0, false or null and the writes are dropped.
 */
#include "game/battle/BaseSpine.h"

namespace Tarvel {

void BaseSpine::InitSkeleton() {
    SpineWrapper::InitSkeleton();
    // Runs after the base's own set-up and copies the names from the live skeleton; without a
    // skeleton, skins keeps what it held before.
    if (skeletonAnimation && skeletonAnimation->skeleton()) skins = skeletonAnimation->skeleton()->skins;
}

float BaseSpine::TimeScale() const { return skeletonAnimation ? skeletonAnimation->timeScale : 0.0f; }

void BaseSpine::TimeScale(float value) {
    if (skeletonAnimation) skeletonAnimation->timeScale = value;
}

bool BaseSpine::Flip() const {
    engine::Skeleton* skeleton = skeletonAnimation ? skeletonAnimation->skeleton() : nullptr;
    return skeleton && skeleton->scaleX < 0;
}

void BaseSpine::Flip(bool value) {
    if (engine::Skeleton* skeleton = skeletonAnimation ? skeletonAnimation->skeleton() : nullptr)
        skeleton->scaleX = value ? -1.0f : 1.0f;
}

engine::SkeletonBone* BaseSpine::FindBone(std::string_view strBone) const {
    engine::Skeleton* skeleton = skeletonAnimation ? skeletonAnimation->skeleton() : nullptr;
    return skeleton ? skeleton->FindBone(strBone) : nullptr;
}

void BaseSpine::Clear() {
    if (State()) State()->ClearTracks();
}

void BaseSpine::Visit(engine::FieldVisitor& v) {
    v.Field("skeletonAnimation", skeletonAnimation);
    SpineWrapper::Visit(v);
}

}  // namespace Tarvel
