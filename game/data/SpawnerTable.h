#pragma once
// The packaged waves of one level.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "game/data/QuorValue.h"

namespace Tarvel {

// One sub-wave of a level.
struct WaveRecord {
    static constexpr std::string_view TypeName = "Tarvel.WaveRecord";

    void Visit(engine::FieldVisitor& v) {
        v.Field("WaveIdx", WaveIdx);
        v.Field("CreepPrefabId", CreepPrefabId);
        v.Field("Delay", Delay);
        v.Field("Count", Count);
        v.Field("Spacing", Spacing);
        v.Field("PathIdx", PathIdx);
        v.Field("PathOffsetRandom", PathOffsetRandom);
        v.Field("HpOverride", HpOverride);
        v.Field("RscGain", RscGain);
        v.Field("ExpGain", ExpGain);
        v.Field("TimeToNextWave", TimeToNextWave);
    }

    int32_t     WaveIdx = 0;
    std::string CreepPrefabId;
    float       Delay = 0.0f;
    int32_t     Count = 0;
    float       Spacing = 0.0f;
    int32_t     PathIdx = 0;
    float       PathOffsetRandom = 0.0f;
    float       HpOverride = 0.0f;
    QuorValue   RscGain;
    int32_t     ExpGain = 0;
    float       TimeToNextWave = 0.0f;
};

// The waves of one level. `_waveTime` caches the waves' durations; empty until first built.
struct SpawnerTable {
    static constexpr std::string_view TypeName = "Tarvel.SpawnerTable";
    using ListElement = WaveRecord;

    void Visit(engine::FieldVisitor& v) {
        v.Field("_waveTime", _waveTime);
        v.ListBase(items);
    }

    std::vector<float>      _waveTime;
    std::vector<WaveRecord> items;
};

}  // namespace Tarvel
