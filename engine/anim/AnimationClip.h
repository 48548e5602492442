#pragma once
// A named animation and how long it plays at normal speed. Headless play needs no poses, only time; a clip
// with no name is "not set".
#include <string>

namespace engine {

class FieldVisitor;

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds
    bool loop = false;

    explicit operator bool() const { return !name.empty(); }
    bool operator==(const AnimationClip&) const = default;
    void Visit(FieldVisitor& v);
};

}  // namespace engine
