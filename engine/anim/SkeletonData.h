#pragma once
// What a 2D skeleton is made of, as far as headless play needs it: its bones, its skins and its named animations,
// each with a length and the events keyed on its timeline. Authored with the object that shows the skeleton.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"

namespace engine {

// An event keyed on an animation's timeline.
struct SkeletonEvent {
    static constexpr std::string_view TypeName = "SkeletonEvent";
    std::string name;
    float time = 0;  // seconds into the animation
    int32_t intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    void Visit(FieldVisitor& v);
};

struct SkeletonAnimationData {
    static constexpr std::string_view TypeName = "SkeletonAnimationData";
    std::string name;
    float duration = 0;  // seconds
    std::vector<SkeletonEvent> events;  // in time order
    void Visit(FieldVisitor& v);
};

struct SkeletonBone {
    static constexpr std::string_view TypeName = "SkeletonBone";
    std::string name;
    std::string parent;  // empty for the root
    float x = 0, y = 0;  // position relative to the parent
    void Visit(FieldVisitor& v);
};

struct SkeletonData {
    static constexpr std::string_view TypeName = "SkeletonData";
    // The animation of that name, or none.
    const SkeletonAnimationData* FindAnimation(std::string_view name) const;

    std::vector<SkeletonBone> bones;
    std::vector<std::string> skins;
    std::vector<SkeletonAnimationData> animations;
    void Visit(FieldVisitor& v);
};

}  // namespace engine
