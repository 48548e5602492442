/*
 * Plays a skeleton's animations by their place in `animAssets` and listens to the events and
 * completions of its animation state. InitSkeleton has to run first: until then the calls that
 * play or queue do nothing. The state is looked up at each call, because a rebuilt skeleton brings
 * a new one.
 */
#include "game/battle/SpineWrapper.h"

namespace Tarvel {

engine::AnimationState* SpineWrapper::State() const {
    engine::SkeletonRenderer* skeleton = Skeleton();
    return skeleton ? skeleton->state() : nullptr;
}

const SpineAnimationRef* SpineWrapper::Asset(int id) const {
    // An id out of range and an unassigned entry both give null, which the play calls pass over
    // silently.
    if (id < 0 || size_t(id) >= animAssets.size() || !animAssets[size_t(id)]) return nullptr;
    return &animAssets[size_t(id)];
}

void SpineWrapper::Unhear() {
    // Only a state that still exists can be left; a rebuilt or destroyed one took its listeners with it.
    if (heard_ && State() == heard_) {
        heard_->OnEvent.Unsubscribe(eventToken_);
        heard_->OnComplete.Unsubscribe(completeToken_);
    }
    heard_ = nullptr;
}

void SpineWrapper::InitSkeleton() {
    engine::SkeletonRenderer* skeleton = Skeleton();
    if (!skeleton) return;
    // Comes before the subscriptions, as the state they attach to may be created here.
    skeleton->Initialize(false);
    // Leaves the earlier state first, so a repeated call does not hear each event twice.
    Unhear();
    heard_ = skeleton->state();
    eventToken_ = heard_->OnEvent.Subscribe([this](engine::TrackEntry& t, const engine::SkeletonEvent& e) { OnEvent(t, e); });
    completeToken_ = heard_->OnComplete.Subscribe([this](engine::TrackEntry& t) { OnComplete(t); });
    isInitSkeleton_ = true;
}

void SpineWrapper::PlayAnim(int id, int track, bool loop) {
    const SpineAnimationRef* anim = Asset(id);
    if (!isInitSkeleton_ || !anim || !State()) return;
    State()->SetAnimation(track, anim->animationName, loop);
}

void SpineWrapper::PlayAnim(int id, int track, bool loop, float mixDuration) {
    const SpineAnimationRef* anim = Asset(id);
    if (!isInitSkeleton_ || !anim || !State()) return;
    if (engine::TrackEntry* entry = State()->SetAnimation(track, anim->animationName, loop))
        entry->mixDuration = mixDuration;
}

void SpineWrapper::AddAnim(int id, int track, bool loop, float delay) {
    const SpineAnimationRef* anim = Asset(id);
    if (!isInitSkeleton_ || !anim || !State()) return;
    State()->AddAnimation(track, anim->animationName, loop, delay);
}

void SpineWrapper::AddEmptyAnim(int track, float mixDuration, float delay) {
    if (!isInitSkeleton_ || !State()) return;
    State()->AddEmptyAnimation(track, mixDuration, delay);
}

void SpineWrapper::SetEmpty(int track, float mix) {
    // Needs only a state, not InitSkeleton.
    if (State()) State()->SetEmptyAnimation(track, mix);
}

void SpineWrapper::SetEmptys(float mix) {
    if (State()) State()->SetEmptyAnimations(mix);
}

void SpineWrapper::ClearTrack(int track) {
    if (State()) State()->ClearTrack(track);
}

void SpineWrapper::ClearTracks() {
    if (State()) State()->ClearTracks();
}

// Both listeners capture `this`, so they must not outlive the wrapper.
void SpineWrapper::OnDestroy() { Unhear(); }

void SpineWrapper::Visit(engine::FieldVisitor& v) { v.Field("animAssets", animAssets); }

}  // namespace Tarvel
