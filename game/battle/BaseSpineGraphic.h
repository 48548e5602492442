#pragma once
// A skeleton drawn inside the UI, wrapped for a subclass that plays its animations by index.
#include "engine/core/Ref.h"
#include "game/battle/SpineWrapper.h"

namespace Tarvel {

class BaseSpineGraphic : public SpineWrapper {
public:
    void Visit(engine::FieldVisitor& v) override {
        v.Field("skeletonAnimation", skeletonAnimation);
        SpineWrapper::Visit(v);
    }

    engine::Ref<engine::SkeletonGraphic> skeletonAnimation;

protected:
    engine::SkeletonRenderer* Skeleton() const override { return skeletonAnimation.get(); }
};

}  // namespace Tarvel
