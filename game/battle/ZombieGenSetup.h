#pragma once
// One creep entry of a generated wave: the names one of which it sends, its weight in the wave's draws, the cap of
// one row's count and the extra delays one of which each row gets.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "game/data/CreepName.h"

namespace Tarvel {

struct ZombieGenSetup {
    static constexpr std::string_view TypeName = "Tarvel.ZombieGenSetup";
    static constexpr bool IsValueType = true;

    // The text of a creep name ("LinhCoBan"); empty for a value that names no member.
    static std::string NameText(CreepName name);

    // Each changes this entry and returns the changed copy.
    ZombieGenSetup SetName(CreepName name);
    ZombieGenSetup SetName(std::vector<CreepName> list);
    ZombieGenSetup SetDelay(const std::vector<float>& list);

    void Visit(engine::FieldVisitor& v) {
        v.Field("zombieName", zombieName);
        v.Field("zombieNameEnumRandom", zombieNameEnumRandom);
        v.Field("countRatio", countRatio);
        v.Field("ignoreMaxCount", ignoreMaxCount);
        v.Field("maxCount", maxCount);
        v.Field("delayRandom", delayRandom);
    }

    std::string            zombieName;            // the name drawn by the last generation
    std::vector<CreepName> zombieNameEnumRandom;
    int32_t                countRatio = 0;
    bool                   ignoreMaxCount = false;
    int32_t                maxCount = 0;
    std::vector<float>     delayRandom;
};

}  // namespace Tarvel
