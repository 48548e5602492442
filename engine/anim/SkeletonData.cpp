/*
 * Names the fields of skeleton data to visitors, nested records included, and finds an animation
 * by name with a linear scan.
 */
#include "engine/anim/SkeletonData.h"

namespace engine {

void SkeletonEvent::Visit(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("time", time);
    v.Field("intValue", intValue);
    v.Field("floatValue", floatValue);
    v.Field("stringValue", stringValue);
}

void SkeletonAnimationData::Visit(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("duration", duration);
    v.Field("events", events);
}

void SkeletonBone::Visit(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("parent", parent);
    v.Field("x", x);
    v.Field("y", y);
}

// The first match wins when names repeat. The result points into `animations`, so adding or
// removing entries there can leave it dangling.
const SkeletonAnimationData* SkeletonData::FindAnimation(std::string_view name) const {
    for (const SkeletonAnimationData& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

void SkeletonData::Visit(FieldVisitor& v) {
    v.Field("bones", bones);
    v.Field("skins", skins);
    v.Field("animations", animations);
}

}  // namespace engine
