#pragma once
// The waves of every level from `FromLevel` on, and the boss of a boss level. A level uses the last setup, in list
// order, whose `FromLevel` is not above its number.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "game/battle/LevelPaths.h"
#include "game/battle/WaveGenSetup.h"
#include "game/battle/ZombieGenSetup.h"

namespace Tarvel {

struct LevelGenSetup {
    static constexpr std::string_view TypeName = "Tarvel.LevelGenSetup";
    static constexpr bool IsValueType = true;

    // The last setup of `setups` whose `FromLevel` is at most `level`; null when there is none.
    static const LevelGenSetup* Find(const std::vector<LevelGenSetup>& setups, int32_t level);
    static LevelGenSetup* Find(std::vector<LevelGenSetup>& setups, int32_t level);
    // The one-creep row of a boss of wave `waveIdx` at `delay`, on a path index drawn for it, with the hit points
    // of level `level` plus the configured boss offset (never below the creep's own). None (logged) when the name
    // has no creep row.
    static std::optional<WaveRecord> BossRecord(const std::string& bossName, int32_t waveIdx, float delay,
                                                const LevelPaths& paths, int32_t level);

    // Clamps every wave into the generator's ranges (see WaveGenSetup::ClampToRange), naming `where` and the wave
    // index in each line; returns the lines, empty when every wave is in range.
    std::vector<std::string> ClampToRange(const std::string& where);
    // ClampToRange over `setups`, each named "<owner> setup from level N".
    static std::vector<std::string> ClampAll(std::vector<LevelGenSetup>& setups, const std::string& owner);

    void Visit(engine::FieldVisitor& v) {
        v.Field("FromLevel", FromLevel);
        v.Field("IsBossLevel", IsBossLevel);
        v.Field("BossWaveIdx", BossWaveIdx);
        v.Field("BossSet", BossSet);
        v.Field("waves", waves);
    }

    int32_t                   FromLevel = 0;
    bool                      IsBossLevel = false;
    int32_t                   BossWaveIdx = 0;
    ZombieGenSetup            BossSet;  // its names and delays are used
    std::vector<WaveGenSetup> waves;
};

}  // namespace Tarvel
