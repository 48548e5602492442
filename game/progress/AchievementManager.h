#pragma once
// The achievements: 6 active, saved as "AchievementDataManagerPath" with no reward track; each claimed
// achievement is replaced (Reset, called by the achievement cell after a claim).
#include "game/progress/BaseMissionManager.h"
#include "game/progress/MissionSingleton.h"

namespace Tarvel {

class AchievementManager : public BaseMissionManager, public MissionSingleton<AchievementManager> {
public:
    static constexpr std::string_view AssetPath = "Managers/AchievementManager";
    // Declared for a reward track that the achievements never keep.
    static constexpr std::string_view AchievementRewardPath = "AchievementRewardPath";

    AchievementManager() { keepsRewardTrack = false; }

    void Load() override;
    void Reset() override;
    bool Clear() override;
    bool Save() override;
};

}  // namespace Tarvel
