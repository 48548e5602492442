/*
 * Sets the weekly paths and the mission count before the base `Load` runs, then replaces the
 * loaded list if the weekly task has finished.
 */
#include "game/progress/WeeklyMissionManager.h"

#include "game/progress/TimeSchedule.h"

namespace Tarvel {

void WeeklyMissionManager::Load() {
    MissionDataManagerPath = "WeeklyMissionDataManagerPath";
    MissionRewardPath = "WeeklyMissionRewardPath";
    missionCount = 12;
    BaseMissionManager::Load();

    TimeSchedule* schedule = TimeSchedule::Instance();
    ScheduleTask* task = schedule ? schedule->GetScheduleTask(ScheduleID::Weekly_Mission_Daily) : nullptr;
    // With no schedule or no such task, the loaded list stays.
    if (task && task->IsFinished()) {
        task->Start();
        GenerateNewActiveMissionIDs();
        Save();
        OnResetEvent();
    }
}

}  // namespace Tarvel
