#pragma once
// A skeleton drawn in the world, wrapped for a subclass that plays its animations by index: also its time scale,
// its horizontal flip, its bones and its skins.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/battle/SpineWrapper.h"

namespace Tarvel {

class BaseSpine : public SpineWrapper {
public:
    // Also keeps the skeleton's skins.
    void InitSkeleton() override;

    float TimeScale() const;
    void TimeScale(float value);
    // True while the skeleton's horizontal scale is negative; set, it becomes -1 (flipped) or 1.
    bool Flip() const;
    void Flip(bool value);
    // The bone of that name, or none.
    engine::SkeletonBone* FindBone(std::string_view strBone) const;
    // Clears every track of the skeleton's animation state.
    void Clear();

    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    std::vector<std::string> skins;

protected:
    engine::SkeletonRenderer* Skeleton() const override { return skeletonAnimation.get(); }
};

}  // namespace Tarvel
