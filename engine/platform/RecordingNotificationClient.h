#pragma once
// A fake notification service for tests: keeps what was scheduled and every call; Deliver() raises the
// delivery event for a notification the test chooses.
#include <vector>

#include "engine/platform/NotificationClient.h"

namespace engine {

class RecordingNotificationClient : public NotificationClient {
public:
    void RegisterChannels(const std::vector<NotificationChannel>& c) override { channels = c; }
    Notification CreateNotification() override { return {}; }
    void Schedule(Notification& notification) override;
    void Cancel(int32_t id) override;
    void CancelAll() override;
    void Dismiss(int32_t id) override { calls.push_back("dismiss " + std::to_string(id)); }
    void DismissAll() override { calls.push_back("dismiss all"); }
    void OnForeground() override { calls.push_back("foreground"); }
    void OnBackground() override { calls.push_back("background"); }
    void Poll() override {}
    void BeginChanges() override { ++batchDepth; }
    void EndChanges() override {
        if (batchDepth > 0 && --batchDepth == 0) ++batches;
    }

    void Deliver(const Notification& n) { NotificationReceived(n); }

    std::vector<NotificationChannel> channels;
    std::vector<Notification>        scheduled;
    std::vector<std::string>         calls;
    int                              batchDepth = 0;
    int                              batches = 0;                // outermost batches ended
    int                              changesOutsideBatches = 0;  // schedules and cancels, each a write of its own
};

}  // namespace engine
