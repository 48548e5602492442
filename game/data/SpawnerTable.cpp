/*
 * Answers questions about a level's waves by scanning its sub-wave rows, where rows sharing a
 * WaveIdx form one wave. GetWaveIdx fixes the order of the waves, and waveTime follows that order
 * when it fills the duration cache that both duration queries read. Most queries take a WaveIdx
 * value, but GetWaveDuration takes a position in that order.
 */
#include "game/data/SpawnerTable.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/data/Tables.h"

namespace Tarvel {

std::vector<WaveRecord> SpawnerTable::GetWave(int32_t waveIdx) const {
    return Where([&](auto& row) { return row.WaveIdx == waveIdx; });
}

int32_t SpawnerTable::GetTotalWave() const { return int32_t(GetWaveIdx().size()); }

// Rows of one wave need not be adjacent: indexes 3, 5, 3 give the list 3, 5.
std::vector<int32_t> SpawnerTable::GetWaveIdx() const {
    std::vector<int32_t> idx;
    for (auto& row : items)
        if (std::find(idx.begin(), idx.end(), row.WaveIdx) == idx.end()) idx.push_back(row.WaveIdx);
    return idx;
}

// Needs the table registry, since whether a creep is a boss is stored in the creep table. A wave
// with several boss rows is listed once.
std::vector<int32_t> SpawnerTable::GetBossIdx() const {
    const CreepTable& creeps = Tables::Instance().Creep();
    std::vector<int32_t> idx;
    for (auto& row : items) {
        const CreepRecord* creep = creeps.GetRecordByUnitName(row.CreepPrefabId);
        if (!creep) {
            engine::Log::Error("Wave " + std::to_string(row.WaveIdx) + " names the creep \"" + row.CreepPrefabId +
                               "\", which has no creep row; not counted as a boss");
            continue;
        }
        if (creep->isBoss && std::find(idx.begin(), idx.end(), row.WaveIdx) == idx.end()) idx.push_back(row.WaveIdx);
    }
    return idx;
}

// An index without rows gives 0.
int32_t SpawnerTable::GetWaveCount(int32_t idx) const {
    int32_t count = 0;
    for (auto& row : items)
        if (row.WaveIdx == idx) count += row.Count;
    return count;
}

int32_t SpawnerTable::GetTotalCount() const {
    int32_t count = 0;
    for (auto& row : items) count += row.Count;
    return count;
}

float SpawnerTable::GetTimeToNextWave(int32_t waveIdx) const {
    // Also the answer for an index that has no rows.
    float wait = MinTimeToNextWave;
    for (auto& row : items)
        // A wait that is not a number falls to the floor too.
        if (row.WaveIdx == waveIdx)
            wait = row.TimeToNextWave > MinTimeToNextWave ? row.TimeToNextWave : MinTimeToNextWave;
    // Each matching row overwrites the one before, so the last decides: waits of 10 and then 2
    // give 4.
    return wait;
}

const std::vector<float>& SpawnerTable::waveTime() {
    // Once filled, the cache is returned as it is, so later changes to the rows do not show until
    // it is cleared.
    if (!_waveTime.empty()) return _waveTime;
    for (int32_t idx : GetWaveIdx()) {
        float longest = 0.0f;
        bool first = true;
        for (auto& row : items) {
            if (row.WaveIdx != idx) continue;
            // The moment the sub-wave's last creep spawns.
            float end = row.Delay + row.Spacing * float(row.Count - 1);
            // A row with delay 2, spacing 0.5 and count 5 ends at 2 + 0.5 * 4 = 4. The first row's
            // end is taken as it is, without comparing it to the initial 0.
            longest = first ? end : std::max(longest, end);
            first = false;
        }
        _waveTime.push_back(longest);
    }
    return _waveTime;
}

// For a table with indexes 3 and 5, position 1 means the wave with index 5.
float SpawnerTable::GetWaveDuration(int32_t idx) {
    const auto& times = waveTime();
    if (idx < 0 || size_t(idx) >= times.size()) {
        engine::Log::Error("GetWaveDuration: wave position " + std::to_string(idx) + " is outside the " +
                           std::to_string(times.size()) + " waves; reading 0");
        return 0.0f;
    }
    return times[size_t(idx)];
}

// Adds up spawning times only; the waits between waves are not included.
float SpawnerTable::GetDuration() {
    float total = 0.0f;
    for (float t : waveTime()) total += t;
    return total;
}

}  // namespace Tarvel
