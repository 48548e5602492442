#pragma once
// How one generated wave is made: its time cut into evenly spaced segments, each mixing `diversity` creep rows
// drawn by weight from `zombies`, with counts, gold and experience shaped over the wave's time by three curves;
// plus fixed rows placed by their own delays.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "game/battle/LevelCurve.h"
#include "game/battle/ZombieGenSetup.h"
#include "game/data/SpawnerTable.h"

namespace Tarvel {

struct WaveGenSetup {
    static constexpr std::string_view TypeName = "Tarvel.WaveGenSetup";
    static constexpr bool IsValueType = true;

    // The rows of one wave: the fixed rows, then the segment rows in the order they were first made. `level`
    // scales hit points; every row gets `waveIdx`; a creep walks a path index drawn from `groundPath`, or from
    // `flyingPath` when it flies ([0] for an empty list). Draws the names of `zombies` anew, in place. A missing
    // curve reads as 1 (logged); a creep name without a creep row makes no row (logged).
    // A setup outside the ranges below is first clamped (logged); a curve value that would carry a count, gold or
    // experience past int saturates.
    std::vector<WaveRecord> Generate(int32_t level, int32_t waveIdx, std::vector<int32_t> groundPath,
                                     std::vector<int32_t> flyingPath, const LevelCurve* spawnCurve,
                                     const LevelCurve* rscCurve, const LevelCurve* expCurve);

    // What a wave may ask for. The shipped waves stay far inside (at most 120 creeps, 20 gold, 2 segments, 4 draws
    // a segment); the bounds keep a wave to at most (MaxWaveSegments + 1) * MaxDiversity draws over a pool of at
    // most MaxCountRatio names an entry, and every count and gain well inside int.
    static constexpr int32_t MaxLimitZombieCount = 1000;
    static constexpr int32_t MaxLimitRsc = 10000;
    static constexpr int32_t MaxLimitExp = 10000;
    static constexpr int32_t MaxWaveSegments = 100;  // a negative count (no segments) is kept
    static constexpr int32_t MaxDiversity = 16;
    static constexpr int32_t MaxCountRatio = 100;

    // Brings every field outside its range (the limits, segments and draws from 0, and each entry's `countRatio`)
    // to the nearest end of it. Returns one line per value changed, naming `where`, the field, the value and the
    // value used; each line is also logged as an error. Empty when the setup is in range.
    std::vector<std::string> ClampToRange(const std::string& where);

    void Visit(engine::FieldVisitor& v) {
        v.Field("spawnDuration", spawnDuration);
        v.Field("limitZombieCount", limitZombieCount);
        v.Field("limitRsc", limitRsc);
        v.Field("limitExp", limitExp);
        v.Field("waveSegments", waveSegments);
        v.Field("diversity", diversity);
        v.Field("zombiePresents", zombiePresents);
        v.Field("zombies", zombies);
    }

    float                       spawnDuration = 0;
    int32_t                     limitZombieCount = 0;
    int32_t                     limitRsc = 0;
    int32_t                     limitExp = 0;
    int32_t                     waveSegments = 0;  // segments 0 .. waveSegments; none when negative
    int32_t                     diversity = 0;
    std::vector<ZombieGenSetup> zombiePresents;
    std::vector<ZombieGenSetup> zombies;
};

}  // namespace Tarvel
