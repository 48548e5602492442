#pragma once
// Local notifications on this machine. The scheduled list lives in a NotificationStore file in the data
// folder ("notifications.bin" unless another name is given), so a new client, like the device after a
// restart, still has them. Each change is written at once, except inside a batch of changes
// (BeginChanges/EndChanges), which is written once at its end. Poll() delivers every notification whose time
// has come by the DeviceClock: it leaves the scheduled list, goes to the tray, is logged as
// "Notification delivered: <title>" and raises NotificationReceived. A notification without a delivery
// time is delivered at the next Poll(). Delivery goes on in the background as well (as the device's would);
// the game decides what to do with one that arrives while it is in the background.
#include <string_view>

#include "engine/platform/NotificationClient.h"
#include "engine/platform/NotificationStore.h"

namespace engine {

class LocalNotificationClient : public NotificationClient {
public:
    static constexpr std::string_view DefaultFileName = "notifications.bin";

    explicit LocalNotificationClient(std::string_view fileName = DefaultFileName);  // loads the stored list

    void RegisterChannels(const std::vector<NotificationChannel>& channels) override;
    Notification CreateNotification() override;
    void Schedule(Notification& notification) override;
    void Cancel(int32_t id) override;
    void CancelAll() override;
    void Dismiss(int32_t id) override;
    void DismissAll() override;
    void OnForeground() override { inForeground_ = true; }
    void OnBackground() override { inForeground_ = false; }
    void Poll() override;
    void BeginChanges() override { ++batchDepth_; }
    void EndChanges() override;
    ~LocalNotificationClient() override;

    const std::vector<Notification>&        Scheduled() const { return scheduled_; }
    const std::vector<Notification>&        Tray() const { return tray_; }
    const std::vector<NotificationChannel>& Channels() const { return channels_; }
    bool                                    InForeground() const { return inForeground_; }

private:
    void Changed();  // writes the list, or marks it for the end of the batch
    void Flush();

    NotificationStore                store_;
    std::vector<NotificationChannel> channels_;
    std::vector<Notification>        scheduled_;
    std::vector<Notification>        tray_;
    bool                             inForeground_ = true;
    bool                             dirty_ = false;  // the list changed since it was last written
    int                              batchDepth_ = 0;
};

}  // namespace engine
