/*
 * Keeps the achievement list going without a schedule or reward track: Load reads the mission
 * record alone, so OnClaim has no track to add points to.
 */
#include "game/progress/AchievementManager.h"

#include "game/progress/DataPersistent.h"

namespace Tarvel {

void AchievementManager::Load() {
    MissionDataManagerPath = "AchievementDataManagerPath";
    MissionRewardPath = AchievementRewardPath;
    missionCount = 6;
    missionDataManager = DataPersistent::ReadDataExist<MissionDataManager>(MissionDataManagerPath);
    Init();
}

void AchievementManager::Reset() {
    // A list with ids keeps its unclaimed missions and their progress; an empty one is drawn anew.
    // Init also comes here when the list is not 6 long.
    if (missionDataManager && !missionDataManager->activeIds.empty()) ReplaceClaimedMissionIDs();
    else GenerateNewActiveMissionIDs();
    Save();
    OnResetEvent();
}

bool AchievementManager::Clear() { return DataPersistent::ClearData(MissionDataManagerPath); }

bool AchievementManager::Save() {
    return DataPersistent::SaveData<MissionDataManager>(MissionDataManagerPath, missionDataManager ? &*missionDataManager : nullptr);
}

}  // namespace Tarvel
