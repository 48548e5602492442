#pragma once
// The look of a renderer's surface: a shader by name, the colour "_Color" that tints it, the texture
// "_MainTex" (a sprite or image name) it shows, and named float values its shader reads.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class FieldVisitor;

struct Material {
    static constexpr std::string_view defaultShader = "Sprites/Default";

    bool HasProperty(std::string_view property) const { return property == "_Color" || property == "_MainTex"; }
    Color GetColor(std::string_view property) const { return property == "_Color" ? color : Color::white(); }
    void SetColor(std::string_view property, Color c) { if (property == "_Color") color = c; }
    const std::string& GetTexture(std::string_view property) const;
    void SetTexture(std::string_view property, std::string texture) { if (property == "_MainTex") mainTexture = std::move(texture); }
    // A named float (0 until set).
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value) { floats[std::string(property)] = value; }

    void Visit(FieldVisitor& v);
    bool operator==(const Material&) const = default;
    // The same bit for bit, the colour's and the floats' bits included: copying `o` over this changes nothing.
    bool SameBits(const Material& o) const {
        auto sameFloat = [](const auto& a, const auto& b) {
            return a.first == b.first && std::memcmp(&a.second, &b.second, sizeof a.second) == 0;
        };
        return name == o.name && shader == o.shader && std::memcmp(&color, &o.color, sizeof color) == 0 &&
               mainTexture == o.mainTexture && floats.size() == o.floats.size() &&
               std::equal(floats.begin(), floats.end(), o.floats.begin(), sameFloat);
    }

    std::string name;
    std::string shader = std::string(defaultShader);
    Color color;               // "_Color"
    std::string mainTexture;   // "_MainTex"
    std::map<std::string, float, std::less<>> floats;
};

}  // namespace engine
