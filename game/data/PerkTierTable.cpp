/*
 * Walks the tier rows to tell which perks a tier holds, how much the tiers weigh at a level, and
 * which tier a perk is in. The weight lists and the tier dictionary are built on first use and
 * then kept, so later edits to the rows do not show in them.
 */
#include "game/data/PerkTierTable.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Tarvel {

const std::vector<int32_t>& PerkTierRecord::TierChance() {
    if (tierChance.empty())
        tierChance = {TierChance1, TierChance2, TierChance3, TierChance4, TierChance5,
                      TierChance6, TierChance7, TierChance8, TierChance9, TierChance10};
    return tierChance;
}

const engine::Dictionary<int32_t, std::vector<int32_t>>& PerkTierTable::perkListByTier() {
    if (_perkListByTier.Empty()) {
        for (auto& row : items) {
            if (_perkListByTier.ContainsKey(row.Tier)) {
                engine::Log::Error("Perk tier " + std::to_string(row.Tier) + " has a second row; it is left out");
                continue;
            }
            _perkListByTier.Set(row.Tier, row.PerkList.ToListInt());
        }
    }
    return _perkListByTier;
}

std::vector<int32_t> PerkTierTable::GetTierChance(int32_t level) {
    std::vector<int32_t> chances;
    if (level < 0 || level >= PerkTierRecord::LevelCount) {
        engine::Log::Error("No perk tier weights for gauntlet level " + std::to_string(level));
        return chances;
    }
    // Levels count from 0, so level 3 reads TierChance4; the result has one weight per row, in row
    // order.
    for (auto& row : items) chances.push_back(row.TierChance()[size_t(level)]);
    return chances;
}

// The first row that lists the perk wins; the lists are converted anew on each call.
std::optional<int32_t> PerkTierTable::GetTier(int32_t perkPrefabId) const {
    for (auto& row : items) {
        auto perks = row.PerkList.ToListInt();
        if (std::find(perks.begin(), perks.end(), perkPrefabId) != perks.end()) return row.Tier;
    }
    engine::Log::Error("The perk " + std::to_string(perkPrefabId) + " is in no perk tier");
    return std::nullopt;
}

}  // namespace Tarvel
