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

    MissionData() = default;
    // A new mission of that setting: count 0, step 0, not achieved.
    explicit MissionData(const MissionSetting& s);

    int32_t level() const { return _level; }
    // Capped at the last step (0 without steps).
    void level(int32_t value);
    // The requirement of the current step, or of the step just claimed (0 without a setting or steps).
    int32_t requiredCount() const;
    std::string GetDescription() const;  // the description with "{n}" replaced by requiredCount
    int32_t GemReward() const;           // the gems of the current step, 0 where none is listed
    void Reset();                        // count 0, not achieved; the step is kept
    void Init();                         // count 0, not achieved, step 0
    // After a claim: the claimed step's requirement comes off the count, and the mission is achieved again
    // at once when what is left reaches the new step.
    void ClearClaimed();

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
    // The claim was on the last step, which the level cannot pass: the step just claimed is the level itself.
    // Not stored; it lasts until the claim is cleared or the mission reset.
    bool claimedAtLastStep = false;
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
