#pragma once
// A designer's curve over a wave's time: keys with their slopes, a cubic between each two, the end values outside
// them. The level managers shape a wave's creep counts, gold and experience with these.
#include <string_view>
#include <vector>

#include "engine/core/Field.h"

namespace Tarvel {

struct LevelCurve {
    static constexpr std::string_view TypeName = "Tarvel.LevelCurve";

    struct Key {
        static constexpr std::string_view TypeName = "Tarvel.LevelCurve+Key";
        float time = 0;
        float value = 0;
        float inSlope = 0;
        float outSlope = 0;
        void Visit(engine::FieldVisitor& v) {
            v.Field("time", time);
            v.Field("value", value);
            v.Field("inSlope", inSlope);
            v.Field("outSlope", outSlope);
        }
    };

    // A uniformly drawn curve of the list (one draw of the shared generator); none from an empty list.
    static const LevelCurve* Draw(const std::vector<LevelCurve>& curves);
    // 0 for a curve without keys.
    float Evaluate(float time) const;

    void Visit(engine::FieldVisitor& v) { v.Field("keys", keys); }

    std::vector<Key> keys;
};

}  // namespace Tarvel
