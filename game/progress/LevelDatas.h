/*
 * Holds the campaign progress as plain data: one LevelDatas owns the result records, the event
 * attempts and the quests. Each type's Visit hands its fields by name to a visitor, so a new field
 * must be added there as well to be visited. The types check no ranges themselves;
 * LevelDataManager does that.
 */
#pragma once
// The record "LevelDataPath".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "game/progress/QuestSaveData.h"

namespace Tarvel {

// The player's results on one level.
struct LevelData {
    static constexpr std::string_view TypeName = "LevelData";

    void Visit(engine::FieldVisitor& v) {
        v.Field("level", level);
        v.Field("star", star);
        v.Field("failedCount", failedCount);
        v.Field("continueFailedCount", continueFailedCount);
        v.Field("winCount", winCount);
        v.Field("firstWinCount", firstWinCount);
    }

    int32_t level = 0;
    int32_t star = 0;
    int32_t failedCount = 0;
    // Losses since the last win; a win sets it back to 0, while failedCount keeps growing.
    int32_t continueFailedCount = 0;
    int32_t winCount = 0;
    // The losses that came before the first win. It is 0 both for a level not yet won and for one
    // won at the first try; winCount tells them apart.
    int32_t firstWinCount = 0;
};

// Attempts left in one timed event.
struct LevelDataEvent {
    static constexpr std::string_view TypeName = "LevelDataEvent";

    void Visit(engine::FieldVisitor& v) {
        v.Field("AttemptFreeRemain", AttemptFreeRemain);
        v.Field("AttemptPremiumRemain", AttemptPremiumRemain);
    }

    int32_t AttemptFreeRemain = 0;
    int32_t AttemptPremiumRemain = 0;
};

// The player's campaign progress, level results and saved quests.
struct LevelDatas {
    static constexpr std::string_view TypeName = "LevelDatas";

    void Visit(engine::FieldVisitor& v) {
        v.Field("_playingLevel", _playingLevel);
        v.Field("_highestLevel", _highestLevel);
        v.Field("levelDatas", levelDatas);
        v.Field("levelDatasEvent", levelDatasEvent);
        v.Field("quests", quests);
    }

    int32_t                                    _playingLevel = 0;
    // Can be 90, one past the last campaign level, while _playingLevel ends at 89.
    int32_t                                    _highestLevel = 0;
    // Search by the level field; the index need not equal the level.
    std::vector<LevelData>                     levelDatas;
    std::vector<LevelDataEvent>                levelDatasEvent;
    engine::Dictionary<int32_t, QuestSaveData> quests;
};

}  // namespace Tarvel
