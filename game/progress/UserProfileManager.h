#pragma once
// The player's profile (a name and the count of days on which the game was started), saved as
// "UserProfileManagerDataPath". Not part of the cloud backup.
#include <functional>
#include <string_view>

#include "game/data/Singleton.h"
#include "game/progress/UserProfile.h"

namespace Tarvel {

class UserProfileManager : public Singleton<UserProfileManager> {
public:
    static constexpr std::string_view UserProfileManagerDataPath = "UserProfileManagerDataPath";

    // "NoName", day 1.
    static UserProfile DefaultUserProfile();

    // Reads the file (a missing or unreadable one gives the default profile, saved at once); then, when the
    // play-day timer has run out, counts one more day, restarts the timer and saves.
    void Init();
    bool Save();
    bool Clear();

    UserProfile userProfile = DefaultUserProfile();

    // The schedule task `UserPlayDay`, set by the schedules: whether it has run out, and restarting it from now
    // (which saves the schedules). Unset, no day is counted.
    std::function<bool()> isPlayDayFinished;
    std::function<void()> restartPlayDay;
};

}  // namespace Tarvel
