/*
 * Chooses the setup for a level, builds boss rows for both level managers, and clamps setups.
 * Clamping passes a growing label down from owner to setup to wave, so each returned line tells
 * where its value sits.
 */
#include "game/battle/LevelGenSetup.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "game/data/GameConfigTable.h"
#include "game/data/Tables.h"

namespace Tarvel {

const LevelGenSetup* LevelGenSetup::Find(const std::vector<LevelGenSetup>& setups, int32_t level) {
    const LevelGenSetup* found = nullptr;
    // There is no early exit, so the last match wins: with setups from 1, 10 and 20, level 15 gets
    // the one from 10. In an unsorted list a later, lower setup would win.
    for (const LevelGenSetup& setup : setups)
        if (setup.FromLevel <= level) found = &setup;
    return found;
}

LevelGenSetup* LevelGenSetup::Find(std::vector<LevelGenSetup>& setups, int32_t level) {
    // Casting const away is valid because the caller's list is not const.
    return const_cast<LevelGenSetup*>(Find(std::as_const(setups), level));
}

std::optional<WaveRecord> LevelGenSetup::BossRecord(const std::string& bossName, int32_t waveIdx, float delay,
                                                   const LevelPaths& paths, int32_t level) {
    const CreepRecord* creep = Tables::Instance().Creep().GetRecordByUnitName(bossName);
    if (!creep) {
        engine::Log::Error("The boss \"" + bossName + "\" of wave " + std::to_string(waveIdx) +
                           " has no creep row; the wave has no boss");
        return std::nullopt;
    }
    WaveRecord row;
    row.WaveIdx = waveIdx;
    // The lookup goes by unit name, but the row carries the display name.
    row.CreepPrefabId = creep->DisplayName;
    row.Delay = delay;
    row.Count = 1;
    row.PathIdx = paths.Draw(creep->isFlying);
    // With an offset of 2, level 8 and 50 hp, the boss gets (2 + 8) * 50 = 500. A factor below 1
    // leaves 50.
    row.HpOverride = std::max((GameConfigTable::OffetLevelCreepHp() + float(level)) * creep->hp, creep->hp);
    row.PathOffsetRandom = -1;
    return row;
}

std::vector<std::string> LevelGenSetup::ClampToRange(const std::string& where) {
    std::vector<std::string> out;
    for (size_t w = 0; w < waves.size(); ++w) {
        std::vector<std::string> lines = waves[w].ClampToRange(where + ", wave " + std::to_string(w));
        out.insert(out.end(), lines.begin(), lines.end());
    }
    return out;
}

std::vector<std::string> LevelGenSetup::ClampAll(std::vector<LevelGenSetup>& setups, const std::string& owner) {
    std::vector<std::string> out;
    for (LevelGenSetup& setup : setups) {
        std::vector<std::string> lines =
            setup.ClampToRange(owner + " setup from level " + std::to_string(setup.FromLevel));
        out.insert(out.end(), lines.begin(), lines.end());
    }
    return out;
}

}  // namespace Tarvel
