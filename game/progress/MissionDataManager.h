#pragma once
// The records "DailyMissionDataManagerPath", "WeeklyMissionDataManagerPath" and "AchievementDataManagerPath".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "game/progress/MissionID.h"
#include "game/progress/MissionState.h"

namespace Tarvel {

class MissionSetting;
// Progress of one mission.
struct MissionData {
    static constexpr std::string_view TypeName = "MissionData";

    void Visit(engine::FieldVisitor& v) {
        v.Field("iD", iD);
        v.Field("achievedCount", achievedCount);
        v.Field("_level", _level);
        v.Field("state", state);
    }

    MissionID    iD{};
    int32_t      achievedCount = 0;
    int32_t      _level = 0;
    MissionState state{};
    // The mission's definition, looked up by the owner; never stored.
    const MissionSetting* setting = nullptr;
};

// A mission list (daily, weekly or achievements) and its active missions.
struct MissionDataManager {
    static constexpr std::string_view TypeName = "MissionDataManager";

    void Visit(engine::FieldVisitor& v) {
        v.Field("allMissionDatas", allMissionDatas);
        v.Field("activeIds", activeIds);
    }

    std::vector<MissionData> allMissionDatas;
    std::vector<MissionID>   activeIds;
};

}  // namespace Tarvel
