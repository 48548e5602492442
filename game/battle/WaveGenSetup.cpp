#include "game/battle/WaveGenSetup.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/data/CreepTable.h"
#include "game/data/QuorCollections.h"
#include "game/data/Tables.h"

namespace Tarvel {

namespace {

float CurveAt(const LevelCurve* curve, float t) { return curve ? curve->Evaluate(t) : 1.0f; }

// The creep values every generated row takes from its creep row; the path and the spacing are drawn, in that order.
void FillCreepValues(WaveRecord& row, const CreepRecord& creep, int32_t level, int32_t waveIdx,
                     const std::vector<int32_t>& groundPath, const std::vector<int32_t>& flyingPath) {
    row.CreepPrefabId = creep.DisplayName;
    row.PathIdx = QuorCollections::GetRandom(creep.isFlying ? flyingPath : groundPath);
    row.Spacing = QuorCollections::GetRandom(creep.SpacingRandom.ToListFloat());
    row.PathOffsetRandom = -1;
    row.HpOverride = std::max(creep.hp * float(level), creep.hp);
    row.TimeToNextWave = 4;
    row.WaveIdx = waveIdx;
}

const CreepRecord* CreepRow(const std::string& name, int32_t waveIdx) {
    const CreepRecord* creep = Tables::Instance().Creep().GetRecordByUnitName(name);
    if (!creep)
        engine::Log::Error("Wave " + std::to_string(waveIdx) + ": the creep \"" + name +
                           "\" has no creep row; no row made for it");
    return creep;
}

}  // namespace

std::vector<WaveRecord> WaveGenSetup::Generate(int32_t level, int32_t waveIdx, std::vector<int32_t> groundPath,
                                               std::vector<int32_t> flyingPath, const LevelCurve* spawnCurve,
                                               const LevelCurve* rscCurve, const LevelCurve* expCurve) {
    if (flyingPath.empty()) flyingPath = {0};
    if (groundPath.empty()) groundPath = {0};
    if (!spawnCurve || !rscCurve || !expCurve)
        engine::Log::Error("Wave " + std::to_string(waveIdx) + " has no curve for its creeps, gold or experience; "
                           "a missing curve reads as 1");

    std::vector<WaveRecord> rows;
    // A wave of no length puts its fixed rows at the start of its curves.
    auto timeOf = [this](float delay) { return spawnDuration > 0 ? delay / spawnDuration : 0.0f; };
    for (const ZombieGenSetup& present : zombiePresents) {
        if (present.zombieNameEnumRandom.empty()) continue;
        std::string name = ZombieGenSetup::NameText(QuorCollections::GetRandom(present.zombieNameEnumRandom));
        const CreepRecord* creep = CreepRow(name, waveIdx);
        if (!creep) continue;
        WaveRecord row;
        FillCreepValues(row, *creep, level, waveIdx, groundPath, flyingPath);
        row.Count = present.maxCount;
        row.Delay = QuorCollections::GetRandom(present.delayRandom);
        row.RscGain = QuorValue(std::vector<int32_t>{int32_t(CurveAt(rscCurve, timeOf(row.Delay)) * float(limitRsc))});
        row.ExpGain = int32_t(CurveAt(expCurve, timeOf(row.Delay)) * float(limitExp));
        rows.push_back(std::move(row));
    }

    for (ZombieGenSetup& entry : zombies)
        entry.zombieName = ZombieGenSetup::NameText(QuorCollections::GetRandom(entry.zombieNameEnumRandom));

    std::vector<std::string> pool;
    for (const ZombieGenSetup& entry : zombies)
        for (int32_t i = 0; i < entry.countRatio; ++i) pool.push_back(entry.zombieName);

    if (waveSegments < 0) return rows;
    if (pool.empty() && diversity > 0) {
        engine::Log::Error("Wave " + std::to_string(waveIdx) + " has no creep entry to draw from; only its fixed rows");
        return rows;
    }
    for (int32_t i = 0; i <= waveSegments; ++i) {
        float t = waveSegments == 0 ? 0.0f : float(i) / float(waveSegments);
        int32_t z = int32_t(CurveAt(spawnCurve, t) * float(limitZombieCount));
        int32_t g = int32_t(CurveAt(rscCurve, t) * float(limitRsc));
        int32_t x = int32_t(CurveAt(expCurve, t) * float(limitExp));
        for (int32_t d = 0; d < diversity; ++d) {
            std::string name = QuorCollections::GetRandom(pool);
            auto entry = std::find_if(zombies.begin(), zombies.end(),
                                      [&](const ZombieGenSetup& e) { return e.zombieName == name; });
            float delay = spawnDuration * t + QuorCollections::GetRandom(entry->delayRandom);
            const CreepRecord* creep = CreepRow(name, waveIdx);
            if (!creep) continue;
            auto found = std::find_if(rows.begin(), rows.end(), [&](const WaveRecord& r) {
                return r.CreepPrefabId == name && r.Delay == delay;
            });
            bool isNew = found == rows.end();
            WaveRecord fresh;
            WaveRecord& row = isNew ? fresh : *found;
            FillCreepValues(row, *creep, level, waveIdx, groundPath, flyingPath);
            row.Count += int32_t(double(entry->countRatio) * double(z) / double(pool.size()));
            if (!entry->ignoreMaxCount) row.Count = std::min(row.Count, entry->maxCount);
            row.Delay = delay;
            row.RscGain = QuorValue(std::vector<int32_t>{g});
            row.ExpGain = x;
            if (isNew) rows.push_back(std::move(fresh));
        }
    }
    return rows;
}

}  // namespace Tarvel
