#pragma once
// A 2D skeleton on an object, headless: its data (bones, skins, animations) is authored on the component; once
// initialised it has a skeleton (bone positions, horizontal and vertical scale, skins) and an animation state that
// runs every frame by the frame's game time (or real time) times the component's time scale.
// `SkeletonAnimation` is drawn in the world, `SkeletonGraphic` inside the UI; they play alike.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Component.h"

namespace engine {

// The posed skeleton: its bones and skins, and its scale (a negative horizontal scale mirrors it).
class Skeleton {
public:
    explicit Skeleton(const SkeletonData& data) : bones(data.bones), skins(data.skins) {}
    // The bone of that name, or none.
    SkeletonBone* FindBone(std::string_view name);

    float scaleX = 1;
    float scaleY = 1;
    std::vector<SkeletonBone> bones;
    std::vector<std::string> skins;
};

class SkeletonRenderer : public Component {
public:
    // Builds the skeleton and the animation state from the data; an initialised component keeps its state unless
    // `overwrite` is set.
    void Initialize(bool overwrite);
    bool valid() const { return state_ != nullptr; }
    // None until initialised.
    AnimationState* state() const { return state_.get(); }
    Skeleton* skeleton() const { return skeleton_.get(); }

    void Awake() override;
    void Update() override;
    void Visit(FieldVisitor& v) override;

    SkeletonData skeletonData;
    float timeScale = 1;
    bool unscaledTime = false;

private:
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
};

class SkeletonAnimation : public SkeletonRenderer {};
class SkeletonGraphic : public SkeletonRenderer {};

}  // namespace engine
