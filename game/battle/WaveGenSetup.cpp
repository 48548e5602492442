/*
 * Turns a setup into the spawn rows of one wave. Generate brings the setup into range, makes the
 * fixed rows, then draws one name per entry of `zombies` and fills a pool in which a name appears
 * as often as its weight. Each segment reads the three curves once and draws from that pool; a
 * draw that matches the name and delay of an existing row adds to that row. The setup itself
 * changes on the way: clamped fields and drawn names stay in it.
 */
#include "game/battle/WaveGenSetup.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "game/data/CreepTable.h"
#include "game/data/QuorCollections.h"
#include "game/data/Tables.h"

namespace Tarvel {

namespace {

float CurveAt(const LevelCurve* curve, float t) { return curve ? curve->Evaluate(t) : 1.0f; }

// A curve value times a limit, truncated as a count; saturates at the ends of int, and NaN reads as 0.
int32_t Scaled(float curve, int32_t limit) {
    const float v = curve * float(limit);  // in float, as the counts have always been figured
    if (std::isnan(v)) return 0;
    // 2147483648 is one past the largest int and exact as a float, while the largest int itself is
    // not. Casting a value outside the int range is undefined, so both ends are caught before the
    // cast.
    if (v >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return int32_t(v);
}

// Clamps `value` into [lo, hi]; a changed value adds a line to `out` and the log.
void Clamp(int32_t& value, int32_t lo, int32_t hi, const std::string& where, const char* field,
           std::vector<std::string>& out) {
    if (value >= lo && value <= hi) return;
    const int32_t used = std::clamp(value, lo, hi);
    std::string line = where + ": " + field + " " + std::to_string(value) + " is outside " + std::to_string(lo) +
                       ".." + std::to_string(hi) + "; using " + std::to_string(used);
    engine::Log::Error(line);
    out.push_back(std::move(line));
    value = used;
}

// The creep values every generated row takes from its creep row; the path and the spacing are drawn, in that order.
void FillCreepValues(WaveRecord& row, const CreepRecord& creep, int32_t level, int32_t waveIdx,
                     const std::vector<int32_t>& groundPath, const std::vector<int32_t>& flyingPath) {
    // Generate compares this text with a drawn name to find a row to join, so draws are joined
    // where DisplayName equals the name looked up.
    row.CreepPrefabId = creep.DisplayName;
    row.PathIdx = QuorCollections::GetRandom(creep.isFlying ? flyingPath : groundPath);
    row.Spacing = QuorCollections::GetRandom(creep.SpacingRandom.ToListFloat());
    row.PathOffsetRandom = -1;
    // The max keeps the base hit points for levels below 1: 50 at level 3 gives 150, at level 0
    // still 50.
    row.HpOverride = std::max(creep.hp * float(level), creep.hp);
    row.TimeToNextWave = 4;
    row.WaveIdx = waveIdx;
}

// Gives null after logging; callers must skip the row then.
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
    // The path lists are taken by value, so this fallback leaves the caller's lists alone.
    if (flyingPath.empty()) flyingPath = {0};
    if (groundPath.empty()) groundPath = {0};
    if (!spawnCurve || !rscCurve || !expCurve)
        engine::Log::Error("Wave " + std::to_string(waveIdx) + " has no curve for its creeps, gold or experience; "
                           "a missing curve reads as 1");

    // Must come before the fields are used, because the pool size and the loop counts below rely
    // on the bounds. The returned lines can be dropped here, as they are already logged.
    ClampToRange("Wave " + std::to_string(waveIdx));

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
        // A fixed row sends maxCount creeps outright; here it is the count, not a cap, and
        // countRatio plays no part.
        row.Count = present.maxCount;
        row.Delay = QuorCollections::GetRandom(present.delayRandom);
        // Gains are read from the curves at the row's own time: a delay of 5 in a wave of 20 reads
        // them at 0.25.
        row.RscGain = QuorValue(std::vector<int32_t>{Scaled(CurveAt(rscCurve, timeOf(row.Delay)), limitRsc)});
        row.ExpGain = Scaled(CurveAt(expCurve, timeOf(row.Delay)), limitExp);
        rows.push_back(std::move(row));
    }

    for (ZombieGenSetup& entry : zombies)
        entry.zombieName = ZombieGenSetup::NameText(QuorCollections::GetRandom(entry.zombieNameEnumRandom));

    std::vector<std::string> pool;
    // Ratios 3 and 1 give a pool of four names, so the first entry is drawn three times in four on
    // average.
    for (const ZombieGenSetup& entry : zombies)
        for (int32_t i = 0; i < entry.countRatio; ++i) pool.push_back(entry.zombieName);

    if (waveSegments < 0) return rows;
    // With a diversity of 0 nothing is drawn, so an empty pool is no error then.
    if (pool.empty() && diversity > 0) {
        engine::Log::Error("Wave " + std::to_string(waveIdx) + " has no creep entry to draw from; only its fixed rows");
        return rows;
    }
    // Both ends are included: 4 segments give five passes, at t = 0, 0.25, 0.5, 0.75 and 1. The
    // check for 0 segments avoids dividing 0 by 0.
    for (int32_t i = 0; i <= waveSegments; ++i) {
        float t = waveSegments == 0 ? 0.0f : float(i) / float(waveSegments);
        int32_t z = Scaled(CurveAt(spawnCurve, t), limitZombieCount);
        int32_t g = Scaled(CurveAt(rscCurve, t), limitRsc);
        int32_t x = Scaled(CurveAt(expCurve, t), limitExp);
        for (int32_t d = 0; d < diversity; ++d) {
            std::string name = QuorCollections::GetRandom(pool);
            // The search always finds an entry, since the pool holds names of `zombies` alone.
            // When two entries drew the same name, the first supplies delay, ratio and cap.
            auto entry = std::find_if(zombies.begin(), zombies.end(),
                                      [&](const ZombieGenSetup& e) { return e.zombieName == name; });
            float delay = spawnDuration * t + QuorCollections::GetRandom(entry->delayRandom);
            const CreepRecord* creep = CreepRow(name, waveIdx);
            if (!creep) continue;
            // The search covers the fixed rows too, and delays must match exactly.
            auto found = std::find_if(rows.begin(), rows.end(), [&](const WaveRecord& r) {
                return r.CreepPrefabId == name && r.Delay == delay;
            });
            bool isNew = found == rows.end();
            WaveRecord fresh;
            WaveRecord& row = isNew ? fresh : *found;
            // On a joined row the path and spacing are drawn again, so the last draw counts.
            FillCreepValues(row, *creep, level, waveIdx, groundPath, flyingPath);
            // An entry's share is its ratio over the pool size: ratio 3 in a pool of 4 with 10
            // creeps gives 7.5, cut to 7. Doubles keep the product and the sum below from
            // overflowing an int.
            const double add = std::trunc(double(entry->countRatio) * double(z) / double(pool.size()));
            row.Count = int32_t(std::clamp(double(row.Count) + add, double(std::numeric_limits<int32_t>::min()),
                                           double(std::numeric_limits<int32_t>::max())));
            // The cap holds for the joined total: 7 and 7 with a cap of 10 leave 10.
            if (!entry->ignoreMaxCount) row.Count = std::min(row.Count, entry->maxCount);
            row.Delay = delay;
            // Gold and experience are set, not added, so joining draws does not raise them.
            row.RscGain = QuorValue(std::vector<int32_t>{g});
            row.ExpGain = x;
            if (isNew) rows.push_back(std::move(fresh));
        }
    }
    return rows;
}

std::vector<std::string> WaveGenSetup::ClampToRange(const std::string& where) {
    std::vector<std::string> out;
    Clamp(limitZombieCount, 0, MaxLimitZombieCount, where, "limitZombieCount", out);
    Clamp(limitRsc, 0, MaxLimitRsc, where, "limitRsc", out);
    Clamp(limitExp, 0, MaxLimitExp, where, "limitExp", out);
    // The low end is the smallest int, so a negative count passes unchanged and still means no
    // segments.
    Clamp(waveSegments, std::numeric_limits<int32_t>::min(), MaxWaveSegments, where, "waveSegments", out);
    Clamp(diversity, 0, MaxDiversity, where, "diversity", out);
    // The pairs hold pointers, so the clamping reaches the setup's own lists.
    for (auto [list, name] : {std::pair{&zombiePresents, "zombiePresents"}, std::pair{&zombies, "zombies"}})
        for (size_t i = 0; i < list->size(); ++i)
            Clamp((*list)[i].countRatio, 0, MaxCountRatio, where + ", " + name + " " + std::to_string(i), "countRatio",
                  out);
    return out;
}

}  // namespace Tarvel
