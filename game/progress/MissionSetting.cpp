/*
 * Names the fields of the mission design data for a visitor; a pool passes its settings as one
 * field, missionSettings, after its type and schedule.
 */
#include "game/progress/MissionSetting.h"

namespace Tarvel {

void MissionSetting::Visit(engine::FieldVisitor& v) {
    v.Field("iD", iD);
    v.Field("point", point);
    v.Field("description", description);
    v.Field("requiredCount", requiredCount);
    v.Field("gemReward", gemReward);
}

void MissionSettingObject::Visit(engine::FieldVisitor& v) {
    v.Field("missionType", missionType);
    v.Field("scheduleID", scheduleID);
    v.Field("missionSettings", missionSettings);
}

}  // namespace Tarvel
