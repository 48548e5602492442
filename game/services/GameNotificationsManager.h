#pragma once
// The game's local notifications: thirty daily come-back reminders, a notice when the daily gift is ready
// and one when the idle reward is ready, on three channels. Keeps the list of what it scheduled in
// "notifications.bin" (saved on going to the background, read back on returning) and obeys the on/off
// setting "EnableNotification".
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/platform/NotificationClient.h"
#include "engine/platform/NotificationStore.h"
#include "engine/time/DateTime.h"
#include "game/data/Singleton.h"
#include "game/progress/ScheduleID.h"

namespace Tarvel {

enum class OperatingMode : int32_t {
    NoQueue = 0,
    Queue = 1,
    ClearOnForegrounding = 2,
    QueueAndClear = 3,
    RescheduleAfterClearing = 4,
    QueueClearAndReschedule = 7,
};
constexpr bool HasFlag(OperatingMode mode, OperatingMode flag) { return (int32_t(mode) & int32_t(flag)) != 0; }

enum class NotificationID : int32_t {
    MissionReady = 0,
    HurryUp = 1,
    Comeback_3_Days = 2,
    Comeback_7_Days = 3,
    Comeback_14_Days = 4,
    DailyGift = 5,
    IdleReward = 6,
};

struct PendingNotification {
    bool                 Reschedule = false;
    engine::Notification Notification;
};

struct GameNotificationChannel {
    enum class NotificationStyle : int32_t { None = 0, NoSound = 2, Default = 3, Popup = 4 };
    enum class PrivacyMode : int32_t { Secret = -1, Private = 0, Public = 1 };

    GameNotificationChannel(std::string id, std::string name, std::string description)
        : Id(std::move(id)), Name(std::move(name)), Description(std::move(description)) {}

    std::string                     Id;
    std::string                     Name;
    std::string                     Description;
    bool                            ShowsBadge = true;
    bool                            ShowLights = false;
    bool                            Vibrates = true;
    bool                            HighPriority = false;
    NotificationStyle               Style = NotificationStyle::Popup;
    PrivacyMode                     Privacy = PrivacyMode::Public;
    std::optional<std::vector<int>> VibrationPattern;
};

class GameNotificationsManager : public Singleton<GameNotificationsManager> {
public:
    static constexpr std::string_view DefaultFilename = "notifications.bin";
    // The device's own list, kept by the local client apart from the game's list above.
    static constexpr std::string_view DeviceFilename = "device_notifications.bin";
    static constexpr std::string_view ChannelId = "game_channel0";
    static constexpr std::string_view ReminderChannelId = "reminder_channel1";
    static constexpr std::string_view NewsChannelId = "news_channel2";
    static constexpr std::string_view EnableSetting = "EnableNotification";
    static constexpr std::string_view SmallIcon = "notify_icon_small";
    static constexpr std::string_view LargeIcon = "notify_large_icon";
    static constexpr double MinimumNotificationTime = 2.0;  // seconds

    // What the notices read of the schedules.
    struct Sources {
        std::function<engine::DateTime()>  scheduleNow;       // TimeSchedule.GetTime; the device's local time when unset
        std::function<double(ScheduleID)> remainingSeconds;  // the schedule task's time left; unset: no notice
    };

    // Without a client the local one is made by Initialize.
    explicit GameNotificationsManager(std::shared_ptr<engine::NotificationClient> client = nullptr);

    void Update() override;  // the client's deliveries, and in queue mode the expiry of passed entries
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

    void Init();
    void Initialize(const std::vector<GameNotificationChannel>& channels);
    void DailyNotification();
    void RegisterDailyGiftNotification();
    void RegisterIdleRewardNotification();
    void RegisterNotification(NotificationID id, engine::DateTime deliveryTime);
    void SendNotification(int32_t id, std::string_view title, std::string_view body, engine::DateTime deliveryTime,
                          std::optional<int> badgeNumber, bool reschedule, std::string_view channelId,
                          std::string_view smallIcon, std::string_view largeIcon);
    static bool IsEnableNotification();
    void SetEnableNotification(bool enable);

    std::optional<engine::Notification> CreateNotification();
    // The new pending entry (valid until the list next changes), or none. A pending entry with the same id
    // is replaced, as the device replaces the notification.
    PendingNotification* ScheduleNotification(const engine::Notification& record);
    void CancelNotification(int32_t id);
    void CancelAllNotifications();
    void DismissNotification(int32_t id);
    void DismissAllNotifications();

    void OnNotificationReceived(const engine::Notification& record);

    OperatingMode                             mode = OperatingMode::NoQueue;
    bool                                      autoBadging = true;
    engine::Event<const PendingNotification&> LocalNotificationDelivered;
    engine::Event<const PendingNotification&> LocalNotificationExpired;
    std::vector<PendingNotification>          PendingNotifications;
    bool                                      Initialized = false;
    bool                                      inForeground = true;
    std::vector<std::string>                  titles;
    std::vector<std::string>                  messages;
    Sources                                   sources;

    engine::NotificationClient* Platform() const { return platform_.get(); }

private:
    bool RequireInitialized() const;
    PendingNotification* Enqueue(engine::Notification record);  // ScheduleNotification past its guard
    void OnForegrounding();
    void OnBackgrounding();
    engine::DateTime ScheduleNow() const;

    std::shared_ptr<engine::NotificationClient> client_;    // as given; Initialize makes the local one if none
    std::shared_ptr<engine::NotificationClient> platform_;  // set by Initialize, released on destroy
    std::optional<engine::NotificationStore>    serializer_;
    engine::EventToken                          received_;
};

}  // namespace Tarvel
