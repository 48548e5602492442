/*
 * Sets the daily keys and count first, because the base Load uses them.
 */
#include "game/progress/DailyMissionManager.h"

namespace Tarvel {

void DailyMissionManager::Load() {
    MissionDataManagerPath = "DailyMissionDataManagerPath";
    MissionRewardPath = "DailyMissionRewardPath";
    missionCount = 12;
    BaseMissionManager::Load();
}

}  // namespace Tarvel
