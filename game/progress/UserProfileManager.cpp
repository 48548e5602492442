/*
 * Brings the stored profile into `userProfile` and then raises its day count by at most one per
 * `Init`, whose two schedule callbacks must both be set before it runs.
 */
#include "game/progress/UserProfileManager.h"

#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "game/progress/DataPersistent.h"

namespace Tarvel {

UserProfile UserProfileManager::DefaultUserProfile() {
    UserProfile profile;
    profile.playerName = "NoName";
    profile.day = 1;
    return profile;
}

void UserProfileManager::Init() {
    if (auto stored = DataPersistent::ReadDataExist<UserProfile>(UserProfileManagerDataPath)) {
        userProfile = *stored;
    } else {
        userProfile = DefaultUserProfile();
        Save();
    }

    if (!isPlayDayFinished || !restartPlayDay) {
        engine::Log::Warning("UserProfileManager: no play-day timer, the day count stays " +
                             std::to_string(userProfile.day));
        return;
    }
    // One more day per start on which the timer has run out, however many periods passed since.
    if (isPlayDayFinished()) {
        // At the int32_t maximum the count stays put, since a signed increment beyond it is
        // undefined; the timer is still restarted, or the next start would find it run out again.
        if (userProfile.day < std::numeric_limits<int32_t>::max()) ++userProfile.day;
        restartPlayDay();
        Save();
    }
}

bool UserProfileManager::Save() { return DataPersistent::SaveData(UserProfileManagerDataPath, userProfile); }

bool UserProfileManager::Clear() { return DataPersistent::ClearData(UserProfileManagerDataPath); }

}  // namespace Tarvel
