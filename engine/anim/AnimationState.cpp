/*
 * Plays animations on numbered tracks and tells listeners when entries start, end, complete or
 * reach an event. A track slot owns its current entry, which owns the one queued after it, so
 * setting or clearing a track drops its queue too. Update drives it all: it moves each track's
 * time, fires events, then completions, and starts the queued entry once its delay is reached.
 * Replaced entries wait in retired_ until the next Update frees them.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

std::string_view TrackEntry::animationName() const { return animation_ ? std::string_view(animation_->name) : "<empty>"; }

// A missing name, or no data_ at all, logs an error and gives null; the callers then return null
// and leave the track as it was.
const SkeletonAnimationData* AnimationState::Find(std::string_view name) const {
    const SkeletonAnimationData* found = data_ ? data_->FindAnimation(name) : nullptr;
    if (!found) Log::Error("Skeleton animation not found: " + std::string(name));
    return found;
}

std::unique_ptr<TrackEntry> AnimationState::NewEntry(int track, const SkeletonAnimationData* animation,
                                                     bool loop) const {
    auto entry = std::make_unique<TrackEntry>();
    entry->animation_ = animation;
    entry->trackIndex_ = track;
    entry->loop = loop;
    return entry;
}

void AnimationState::Retire(std::unique_ptr<TrackEntry> entry) {
    if (entry) retired_.push_back(std::move(entry));
}

// The old entry is out of its slot and in retired_ before OnEnd runs, so a listener may start yet
// another animation without destroying the entry it was handed. In that case the returned entry is
// no longer the current one.
TrackEntry* AnimationState::Start(int track, std::unique_ptr<TrackEntry> entry) {
    if (track < 0) return nullptr;
    if (size_t(track) >= tracks_.size()) tracks_.resize(size_t(track) + 1);
    std::unique_ptr<TrackEntry> old = std::move(tracks_[size_t(track)]);
    TrackEntry* started = entry.get();
    tracks_[size_t(track)] = std::move(entry);
    if (old) {
        TrackEntry& ended = *old;
        Retire(std::move(old));
        OnEnd.Invoke(ended);
    }
    OnStart.Invoke(*started);
    return started;
}

TrackEntry* AnimationState::SetAnimation(int track, const SkeletonAnimationData* animation, bool loop) {
    if (!animation) return nullptr;
    return Start(track, NewEntry(track, animation, loop));
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    return SetAnimation(track, Find(name), loop);
}

TrackEntry* AnimationState::Queue(int track, std::unique_ptr<TrackEntry> entry, float delay) {
    TrackEntry* last = GetCurrent(track);
    if (!last) {
        // Nothing to follow: it starts on its own after the delay.
        entry->trackTime_ = -std::max(delay, 0.0f);
        return Start(track, std::move(entry));
    }
    while (last->next_) last = last->next_.get();
    // The delay counts on the previous entry's track time, and zero or less counts from its end:
    // with an end of 2 and a delay of -0.5 the entry starts at 1.5.
    if (delay <= 0) delay = std::max(0.0f, last->animationEnd() + delay);
    entry->delay = delay;
    last->next_ = std::move(entry);
    return last->next_.get();
}

TrackEntry* AnimationState::AddAnimation(int track, const SkeletonAnimationData* animation, bool loop, float delay) {
    if (!animation || track < 0) return nullptr;
    return Queue(track, NewEntry(track, animation, loop), delay);
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    return AddAnimation(track, Find(name), loop, delay);
}

TrackEntry* AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    auto entry = NewEntry(track, nullptr, false);
    entry->mixDuration = mixDuration;
    return Start(track, std::move(entry));
}

// With an animation end of 1, a mixDuration of 0.2 and a delay of 0, Queue gets -0.2 and starts
// the fade at 0.8.
TrackEntry* AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
    if (track < 0) return nullptr;
    auto entry = NewEntry(track, nullptr, false);
    entry->mixDuration = mixDuration;
    // Queued at the end, the fade ends with the animation before it.
    return Queue(track, std::move(entry), delay <= 0 ? delay - mixDuration : delay);
}

void AnimationState::SetEmptyAnimations(float mixDuration) {
    for (size_t i = 0; i < tracks_.size(); ++i)
        if (tracks_[i]) SetEmptyAnimation(int(i), mixDuration);
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || size_t(track) >= tracks_.size() || !tracks_[size_t(track)]) return;
    std::unique_ptr<TrackEntry> old = std::move(tracks_[size_t(track)]);
    TrackEntry& ended = *old;
    Retire(std::move(old));
    OnEnd.Invoke(ended);
}

void AnimationState::ClearTracks() {
    for (size_t i = 0; i < tracks_.size(); ++i) ClearTrack(int(i));
    // Entries that listeners set while the tracks were cleared go too, but live until the next update.
    for (auto& entry : tracks_) Retire(std::move(entry));
    tracks_.clear();
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || size_t(track) >= tracks_.size()) return nullptr;
    return tracks_[size_t(track)].get();
}

void AnimationState::Update(float seconds) {
    retired_.clear();
    float scaled = seconds * timeScale;
    // The size is read anew each turn because listeners may add tracks.
    for (size_t i = 0; i < tracks_.size(); ++i) Advance(int(i), scaled);
}

void AnimationState::Advance(int track, float seconds) {
    TrackEntry* e = GetCurrent(track);
    if (!e) return;
    // Listeners may change the track, so this is asked after each call to them. The old entry
    // stays allocated in retired_, so a new one cannot share its address.
    auto replaced = [&] { return GetCurrent(track) != e; };
    float prev = e->trackTime_;
    float now = prev + seconds * e->timeScale;
    e->trackTime_ = now;
    // An event at the very start fires at the first update that reaches it.
    bool fresh = prev == 0 && e->loops_ == 0 && !e->completed_;
    // Excludes prev and includes now: an event on the border of two updates belongs to the earlier
    // one.
    auto passes = [&](float t) { return (t > prev || (fresh && t == prev)) && t <= now; };

    float end = e->animationEnd();
    if (e->animation_ && now >= 0) {
        // One update may span several loops. With an end of 1, prev 0.9 and now 2.1, loops 0 to 2
        // are tried, and an event at 0.5 fires only for 1.5. A delayed start has a negative prev,
        // hence the clamp to 0.
        int firstLoop = e->loop && end > 0 ? std::max(0, int(std::floor(prev / end))) : 0;
        int lastLoop = e->loop && end > 0 ? int(std::floor(now / end)) : 0;
        for (int k = firstLoop; k <= lastLoop; ++k)
            for (const SkeletonEvent& ev : e->animation_->events) {
                if (ev.time > end) continue;
                if (!passes(float(k) * end + ev.time)) continue;
                OnEvent.Invoke(*e, ev);
                if (replaced()) return;
            }
    }

    if (e->loop && end > 0) {
        // Catches up one completion per loop passed, after all of this update's events.
        int loopsNow = now < 0 ? 0 : int(now / end);
        while (e->loops_ < loopsNow) {
            ++e->loops_;
            OnComplete.Invoke(*e);
            if (replaced()) return;
        }
    } else if (!e->completed_ && now >= end) {
        // A finished entry stays current, its time running on, until it is replaced, cleared or
        // followed.
        e->completed_ = true;
        ++e->loops_;
        OnComplete.Invoke(*e);
        if (replaced()) return;
    }

    if (e->next_ && now >= e->next_->delay) {
        // The time past the delay goes to the new entry: with a delay of 1.5 and now at 1.6 it
        // begins 0.1 in. The recursion lets several short entries pass in one update.
        float over = now - e->next_->delay;
        std::unique_ptr<TrackEntry> next = std::move(e->next_);
        Start(track, std::move(next));
        Advance(track, over);
    }
}

}  // namespace engine
