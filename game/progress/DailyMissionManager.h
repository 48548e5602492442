#pragma once
// The daily missions: 12 active, saved as "DailyMissionDataManagerPath" with the track "DailyMissionRewardPath".
#include "game/progress/BaseMissionManager.h"
#include "game/progress/MissionSingleton.h"

namespace Tarvel {

class DailyMissionManager : public BaseMissionManager, public MissionSingleton<DailyMissionManager> {
public:
    static constexpr std::string_view AssetPath = "Managers/DailyMissionManager";

    void Load() override;
};

}  // namespace Tarvel
