#pragma once
// Gauntlet perk tiers.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "game/data/QuorValue.h"

namespace Tarvel {

// One perk tier of the gauntlet. `tierChance` is an in-memory cache, never stored.
struct PerkTierRecord {
    static constexpr std::string_view TypeName = "Tarvel.PerkTierRecord";

    static constexpr int32_t LevelCount = 10;  // gauntlet levels with a weight column

    // `TierChance1` to `TierChance10` in order; built on first use.
    const std::vector<int32_t>& TierChance();

    void Visit(engine::FieldVisitor& v) {
        v.Field("Tier", Tier);
        v.Field("PerkChance", PerkChance);
        v.Field("PerkList", PerkList);
        v.Field("TierChance1", TierChance1);
        v.Field("TierChance2", TierChance2);
        v.Field("TierChance3", TierChance3);
        v.Field("TierChance4", TierChance4);
        v.Field("TierChance5", TierChance5);
        v.Field("TierChance6", TierChance6);
        v.Field("TierChance7", TierChance7);
        v.Field("TierChance8", TierChance8);
        v.Field("TierChance9", TierChance9);
        v.Field("TierChance10", TierChance10);
        v.Field("tierChance", tierChance, engine::FieldFlags::NotStored);
    }

    int32_t              Tier = 0;
    int32_t              PerkChance = 0;
    QuorValue            PerkList;
    int32_t              TierChance1 = 0;
    int32_t              TierChance2 = 0;
    int32_t              TierChance3 = 0;
    int32_t              TierChance4 = 0;
    int32_t              TierChance5 = 0;
    int32_t              TierChance6 = 0;
    int32_t              TierChance7 = 0;
    int32_t              TierChance8 = 0;
    int32_t              TierChance9 = 0;
    int32_t              TierChance10 = 0;
    std::vector<int32_t> tierChance;
};

// The perk tiers. `_perkListByTier` caches the perk ids by tier; empty until first built.
struct PerkTierTable {
    static constexpr std::string_view TypeName = "Tarvel.PerkTierTable";
    using ListElement = PerkTierRecord;

    // Tier -> its perk ids, built on first use. A second row of a tier is left out with an error line.
    const engine::Dictionary<int32_t, std::vector<int32_t>>& perkListByTier();
    // For every row in table order, its weight at gauntlet level `level` (0 to 9); empty, with an error line, for
    // a level outside that range.
    std::vector<int32_t> GetTierChance(int32_t level);
    // `Tier` of the first row listing the perk's template id; none, with an error line, when no row lists it.
    std::optional<int32_t> GetTier(int32_t perkPrefabId) const;
    template <class P>
        requires requires(const P& perk) { perk.prefabID; }
    std::optional<int32_t> GetTier(const P& perk) const {
        return GetTier(int32_t(perk.prefabID));
    }

    void Visit(engine::FieldVisitor& v) {
        v.Field("_perkListByTier", _perkListByTier);
        v.ListBase(items);
    }

    engine::Dictionary<int32_t, std::vector<int32_t>> _perkListByTier;
    std::vector<PerkTierRecord>                       items;
};

}  // namespace Tarvel
