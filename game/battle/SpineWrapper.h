#pragma once
// The shared face of the game's two skeleton wrappers: a subclass plays the animations of its list by index on the
// skeleton's tracks and hears the skeleton's events and completions through two overridable hooks. Nothing plays
// before `Init` (or `InitSkeleton`); the empty and clear operations act whenever the skeleton has a state.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Tarvel {

// An animation of the skeleton by name; an empty name is a missing reference.
struct SpineAnimationRef {
    static constexpr std::string_view TypeName = "SpineAnimationRef";
    static constexpr bool IsValueType = true;
    std::string animationName;
    explicit operator bool() const { return !animationName.empty(); }
    void Visit(engine::FieldVisitor& v) { v.Field("animationName", animationName); }
};

class SpineWrapper : public engine::Component {
public:
    virtual void Init() { InitSkeleton(); }
    virtual void OnEvent(engine::TrackEntry& trackEntry, const engine::SkeletonEvent& e) {
        (void)trackEntry;
        (void)e;
    }
    virtual void OnComplete(engine::TrackEntry& trackEntry) { (void)trackEntry; }

    // Initialises the skeleton (keeping a state it has) and hears its state once, however often it is called.
    virtual void InitSkeleton();
    bool isInitSkeleton() const { return isInitSkeleton_; }

    // Each does nothing before initialisation or for an index without an animation.
    void PlayAnim(int id, int track, bool loop);
    void PlayAnim(int id, int track, bool loop, float mixDuration);
    void AddAnim(int id, int track, bool loop, float delay);
    void AddEmptyAnim(int track, float mixDuration, float delay);  // nothing before initialisation
    void SetEmpty(int track, float mix);
    void SetEmptys(float mix);
    void ClearTrack(int track);
    void ClearTracks();

    void OnDestroy() override;
    void Visit(engine::FieldVisitor& v) override;

    std::vector<SpineAnimationRef> animAssets;

protected:
    virtual engine::SkeletonRenderer* Skeleton() const = 0;
    engine::AnimationState* State() const;
    const SpineAnimationRef* Asset(int id) const;

private:
    void Unhear();

    bool isInitSkeleton_ = false;
    engine::AnimationState* heard_ = nullptr;
    engine::EventToken eventToken_, completeToken_;
};

}  // namespace Tarvel
