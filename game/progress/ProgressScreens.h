#pragma once
// The screens the player-progress managers open or refresh, one seam each, so that each screen plugs in on its
// own: the idle reward popup, the events popup's timed events and quest tiers, and the unlock notice of a tower.
#include "game/data/LevelUnlockID.h"

namespace Tarvel {

struct IdleRewardPopup {
    static constexpr const char* SeamName = "IdleRewardPopup";
    virtual ~IdleRewardPopup() = default;
    virtual void OpenIdleRewardPopup() = 0;
};

struct EventsRefresh {
    static constexpr const char* SeamName = "EventsRefresh";
    virtual ~EventsRefresh() = default;
    // Redraws the two timed events, and one quest tier (0, 1, 2).
    virtual void RefreshEvents() = 0;
    virtual void RefreshQuest(int tier) = 0;
};

struct UnlockNotice {
    static constexpr const char* SeamName = "UnlockNotice";
    virtual ~UnlockNotice() = default;
    virtual void ShowUnlock(LevelUnlockID lockID) = 0;
};

}  // namespace Tarvel
