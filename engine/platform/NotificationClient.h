#pragma once
// The device's local notification service as the game uses it: channels (the first is the default),
// scheduling (a notification with the id of a scheduled one replaces it), cancelling and dismissing, the
// foreground and background signals, and the delivery event, raised on the main thread from Poll().
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/platform/Notification.h"

namespace engine {

class NotificationClient {
public:
    virtual ~NotificationClient() = default;

    virtual void RegisterChannels(const std::vector<NotificationChannel>& channels) = 0;
    virtual Notification CreateNotification() = 0;
    // Sets notification.Scheduled when it is scheduled.
    virtual void Schedule(Notification& notification) = 0;
    virtual void Cancel(int32_t id) = 0;
    virtual void CancelAll() = 0;
    virtual void Dismiss(int32_t id) = 0;  // removes a delivered one from the tray
    virtual void DismissAll() = 0;
    virtual void OnForeground() = 0;
    virtual void OnBackground() = 0;
    virtual void Poll() = 0;
    // Changes between these two calls (they nest) are stored once, at the end, not one by one.
    virtual void BeginChanges() {}
    virtual void EndChanges() {}

    Event<const Notification&> NotificationReceived;
};

}  // namespace engine
