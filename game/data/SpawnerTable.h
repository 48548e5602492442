#pragma once
// The packaged waves of one level.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "game/data/ListTable.h"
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

// The waves of one level. A wave index is a `WaveIdx` value; the distinct indexes are taken in the order of their
// first appearance. `_waveTime` caches the waves' durations; empty until first built.
struct SpawnerTable : ListTable<WaveRecord, "Tarvel.SpawnerTable"> {
    // No wave waits less than this after it is cleared.
    static constexpr float MinTimeToNextWave = 4.0f;

    std::vector<WaveRecord> GetWave(int32_t waveIdx) const;  // its rows, table order
    int32_t                 GetTotalWave() const;            // number of distinct indexes
    std::vector<int32_t>    GetWaveIdx() const;              // the distinct indexes
    // The distinct indexes of the rows whose creep is a boss in the registry's creep table. A row naming no creep
    // row is logged and counts as no boss.
    std::vector<int32_t>    GetBossIdx() const;
    int32_t                 GetWaveCount(int32_t idx) const;  // sum of `Count` over the rows of index `idx`
    int32_t                 GetTotalCount() const;            // sum of `Count` over all rows
    // The wait after wave `waveIdx` is cleared: its last row's `TimeToNextWave`, at least MinTimeToNextWave.
    float                   GetTimeToNextWave(int32_t waveIdx) const;
    // Per distinct index, in order, the moment the wave's last creep spawns; built on first use, then kept.
    const std::vector<float>& waveTime();
    // Entry `idx` of waveTime: a position among the waves. A position out of range is logged and reads 0.
    float                   GetWaveDuration(int32_t idx);
    float                   GetDuration();                    // the sum of waveTime

    void Visit(engine::FieldVisitor& v) {
        v.Field("_waveTime", _waveTime);
        ListTable::Visit(v);
    }

    std::vector<float>      _waveTime;
};

}  // namespace Tarvel
