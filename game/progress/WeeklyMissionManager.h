#pragma once
// The weekly missions: 12 active, saved as "WeeklyMissionDataManagerPath" with the track
// "WeeklyMissionRewardPath"; the list is drawn anew at a start after each period of Weekly_Mission_Daily.
#include "game/progress/BaseMissionManager.h"
#include "game/progress/MissionSingleton.h"

namespace Tarvel {

class WeeklyMissionManager : public BaseMissionManager, public MissionSingleton<WeeklyMissionManager> {
public:
    static constexpr std::string_view AssetPath = "Managers/WeeklyMissionManager";

    void Load() override;
};

}  // namespace Tarvel
