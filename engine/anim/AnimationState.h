#pragma once
// Plays a skeleton's animations on numbered tracks, headless: each track has a current entry whose time runs on,
// looping or not, and a queue of entries that follow it. Events keyed on an animation's timeline are announced as
// the time passes them, and each completed play-through of an entry is announced (every loop of a looping one).
// An empty animation fades a track back to the setup pose: it has no length and completes at the next update.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Event.h"

namespace engine {

class TrackEntry {
public:
    // None for an empty animation.
    const SkeletonAnimationData* animation() const { return animation_; }
    std::string_view animationName() const;
    bool isEmptyAnimation() const { return animation_ == nullptr; }
    float animationEnd() const { return animation_ ? animation_->duration : 0.0f; }
    int trackIndex() const { return trackIndex_; }
    // Seconds played on this entry (its own time scale applied).
    float trackTime() const { return trackTime_; }
    int completedLoops() const { return loops_; }
    // The entry queued after this one, or none.
    TrackEntry* next() const { return next_.get(); }

    bool loop = false;
    float mixDuration = 0;
    float timeScale = 1;
    // Seconds of the entry before it follows the one ahead of it in the queue (resolved when queued).
    float delay = 0;

private:
    friend class AnimationState;
    const SkeletonAnimationData* animation_ = nullptr;
    int trackIndex_ = 0;
    float trackTime_ = 0;
    int loops_ = 0;
    bool completed_ = false;
    std::unique_ptr<TrackEntry> next_;
};

class AnimationState {
public:
    explicit AnimationState(const SkeletonData* data = nullptr) : data_(data) {}

    // Replaces the track's entry and its queue. An animation name the skeleton lacks sets nothing (logged).
    TrackEntry* SetAnimation(int track, const SkeletonAnimationData* animation, bool loop);
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    // Queues an animation after the track's last entry: `delay` seconds after that entry starts, or, for a delay
    // of 0 or less, that much before the end of its first play-through. On an empty track it starts after `delay`.
    TrackEntry* AddAnimation(int track, const SkeletonAnimationData* animation, bool loop, float delay);
    TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay);
    TrackEntry* SetEmptyAnimation(int track, float mixDuration);
    TrackEntry* AddEmptyAnimation(int track, float mixDuration, float delay);
    void SetEmptyAnimations(float mixDuration);  // on every track that has an entry
    void ClearTrack(int track);
    void ClearTracks();

    TrackEntry* GetCurrent(int track) const;
    int trackCount() const { return int(tracks_.size()); }

    // Runs every track by `seconds` (times `timeScale`), announcing events, completions and queued entries.
    void Update(float seconds);

    float timeScale = 1;
    Event<TrackEntry&, const SkeletonEvent&> OnEvent;
    Event<TrackEntry&> OnComplete;
    Event<TrackEntry&> OnStart;
    Event<TrackEntry&> OnEnd;

private:
    const SkeletonAnimationData* Find(std::string_view name) const;
    TrackEntry* Start(int track, std::unique_ptr<TrackEntry> entry);
    std::unique_ptr<TrackEntry> NewEntry(int track, const SkeletonAnimationData* animation, bool loop) const;
    TrackEntry* Queue(int track, std::unique_ptr<TrackEntry> entry, float delay);
    void Retire(std::unique_ptr<TrackEntry> entry);
    void Advance(int track, float seconds);

    const SkeletonData* data_;
    std::vector<std::unique_ptr<TrackEntry>> tracks_;
    // Entries that ended while listeners may still hold them; freed at the next update.
    std::vector<std::unique_ptr<TrackEntry>> retired_;
};

}  // namespace engine
