#pragma once
// The record "UserProfileManagerDataPath".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"

namespace Tarvel {

// The player's name and play-day count.
struct UserProfile {
    static constexpr std::string_view TypeName = "UserProfile";

    void Visit(engine::FieldVisitor& v) {
        v.Field("playerName", playerName);
        v.Field("day", day);
    }

    std::string playerName = "NoName";
    int32_t     day = 1;
};

}  // namespace Tarvel
