#pragma once
// The screens the player-progress managers open or refresh: the idle reward popup, the events popup's timed
// events and quest tiers, and the unlock notice of a tower.
#include "game/data/LevelUnlockID.h"

namespace Tarvel {

struct ProgressScreens {
    static constexpr const char* SeamName = "ProgressScreens";
    virtual ~ProgressScreens() = default;
    virtual void OpenIdleRewardPopup() = 0;
    // Redraws the two timed events, and one quest tier (0, 1, 2).
    virtual void RefreshEvents() = 0;
    virtual void RefreshQuest(int tier) = 0;
    virtual void ShowUnlock(LevelUnlockID lockID) = 0;
};

}  // namespace Tarvel
