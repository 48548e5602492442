#pragma once
// What the player-progress managers ask of the services above them: the claim sound, the reminders of the daily
// gift and of the idle reward, and the cloud copy of one record file.
#include <functional>
#include <string_view>

namespace Tarvel {

struct ProgressServices {
    static constexpr const char* SeamName = "ProgressServices";
    virtual ~ProgressServices() = default;
    virtual void PlaySound(std::string_view name) = 0;
    virtual void RegisterDailyGiftNotification() = 0;
    virtual void RegisterIdleRewardNotification() = 0;
    // Each calls back once with its success.
    virtual void BackupToCloud(std::string_view key, std::function<void(bool)> onComplete) = 0;
    virtual void RestoreFromCloud(std::string_view key, std::function<void(bool)> onComplete) = 0;
};

}  // namespace Tarvel
