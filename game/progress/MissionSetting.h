#pragma once
// Design data of the mission lists: one setting per mission of a pool, and the pool of one list.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Field.h"
#include "game/progress/MissionID.h"
#include "game/progress/ScheduleID.h"

namespace Tarvel {

enum class MissionType : int32_t { Daily = 0, Weekly = 1, Achievement = 2 };

// One mission: its points toward the reward track, its text ("{n}" stands for the required count) and, per step,
// the required count and the gems an achievement pays.
class MissionSetting {
public:
    void Visit(engine::FieldVisitor& v);

    MissionID            iD = MissionID::None;
    int32_t              point = 0;
    std::string          description;
    std::vector<int32_t> requiredCount;
    std::vector<int32_t> gemReward;
};

// The pool of one list and the schedule after which the list is reset.
class MissionSettingObject {
public:
    void Visit(engine::FieldVisitor& v);

    MissionType                 missionType = MissionType::Daily;
    ScheduleID                  scheduleID = ScheduleID::None;
    std::vector<MissionSetting> missionSettings;
};

}  // namespace Tarvel

ENGINE_ENUM_NAMES(Tarvel::MissionType, "MissionType", Daily, Weekly, Achievement);
