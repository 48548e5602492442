/*
 * Holds one generated quest as plain values and hands them to a field visitor under fixed names,
 * so the quest can be stored and read back as it was generated.
 */
#pragma once
// A saved daily quest.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "game/data/ItemID.h"
#include "game/data/ItemValue.h"
#include "game/data/LevelRecord.h"

namespace Tarvel {

// A generated daily quest: its level, towers, rewards and enemies.
struct QuestSaveData {
    static constexpr std::string_view TypeName = "Tarvel.QuestSaveData";

    // A new member must be added here as well, or the visitor never sees it and it keeps its
    // default.
    void Visit(engine::FieldVisitor& v) {
        v.Field("lvl", lvl);
        v.Field("towers", towers);
        v.Field("rewards", rewards);
        v.Field("enemiesByTier", enemiesByTier);
        v.Field("enemies", enemies);
        v.Field("prefabMp", prefabMp);
        v.Field("bossName", bossName);
    }

    LevelRecord                                           lvl{};
    std::vector<ItemID>                                   towers;
    std::vector<ItemValue>                                rewards;
    // Enemy names grouped under an integer tier; the flat enemies list is a separate field, and
    // nothing here keeps the two in step.
    engine::Dictionary<int32_t, std::vector<std::string>> enemiesByTier;
    std::vector<std::string>                              enemies;
    std::string                                           prefabMp;
    std::string                                           bossName;
};

}  // namespace Tarvel
