#pragma once
// What the events screen asks of the quest level maker (the battle's): a new quest level on another gauntlet map,
// the player's towers per group, a tier's rewards and the bosses a quest draws from.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/data/ItemID.h"
#include "game/data/ItemValue.h"
#include "game/data/LevelRecord.h"
#include "game/data/TowerGroupId.h"

namespace Tarvel {

struct QuestLevels {
    static constexpr const char* SeamName = "QuestLevels";
    virtual ~QuestLevels() = default;
    virtual LevelRecord GenerateLevelRecord(int32_t questLevel, int32_t exceptMapId) = 0;
    virtual std::map<TowerGroupId, ItemID> GetTowersUsing() = 0;
    virtual std::vector<ItemValue> GenerateRewards(int32_t questLevel) = 0;
    virtual std::vector<std::string> bossName() = 0;
};

}  // namespace Tarvel
