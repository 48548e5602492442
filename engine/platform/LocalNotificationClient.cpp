/*
 * Keeps the scheduled notifications in memory and hands them to store_ after an edit, while tray_
 * and channels_ last no longer than the client. Schedule(), Cancel(), CancelAll() and Poll() edit
 * scheduled_ and then go through Changed(), which sets dirty_ and calls Flush() unless a batch is
 * open; the outermost EndChanges() or the destructor writes what is left. Nothing here is locked,
 * so the calls must come from one thread.
 */
#include "engine/platform/LocalNotificationClient.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"
#include "engine/time/DeviceClock.h"

namespace engine {
namespace {

// A notification without an Id matches no id, so replacing, cancelling and dismissing by id leave
// it alone.
bool SameId(const Notification& n, int32_t id) { return n.Id && *n.Id == id; }

}  // namespace

LocalNotificationClient::LocalNotificationClient(std::string_view fileName) : store_(DataFolder::PathFor(fileName)) {
    if (auto list = store_.Load()) scheduled_ = std::move(*list);
}

void LocalNotificationClient::RegisterChannels(const std::vector<NotificationChannel>& channels) {
    for (const auto& c : channels) {
        auto it = std::find_if(channels_.begin(), channels_.end(), [&](auto& e) { return e.id == c.id; });
        if (it != channels_.end())
            *it = c;
        else
            channels_.push_back(c);
    }
}

Notification LocalNotificationClient::CreateNotification() {
    Notification n;
    if (!channels_.empty()) n.Group = channels_.front().id;
    return n;
}

void LocalNotificationClient::Schedule(Notification& notification) {
    if (notification.Id)
        std::erase_if(scheduled_, [&](const Notification& n) { return SameId(n, *notification.Id); });
    notification.Scheduled = true;
    scheduled_.push_back(notification);
    Changed();
}

void LocalNotificationClient::Cancel(int32_t id) {
    if (std::erase_if(scheduled_, [&](const Notification& n) { return SameId(n, id); }) > 0) Changed();
}

void LocalNotificationClient::CancelAll() {
    scheduled_.clear();
    Changed();
}

void LocalNotificationClient::Dismiss(int32_t id) {
    std::erase_if(tray_, [&](const Notification& n) { return SameId(n, id); });
}

void LocalNotificationClient::DismissAll() { tray_.clear(); }

LocalNotificationClient::~LocalNotificationClient() { Flush(); }

void LocalNotificationClient::EndChanges() {
    // A call without an open batch has no effect. With two nested batches the depth goes 2, 1, 0,
    // and only the step to 0 writes.
    if (batchDepth_ > 0 && --batchDepth_ == 0) Flush();
}

void LocalNotificationClient::Flush() {
    if (!dirty_) return;
    dirty_ = false;
    store_.Save(scheduled_);
}

void LocalNotificationClient::Poll() {
    DateTime now = DeviceClock::UtcNow();
    std::vector<Notification> due;
    auto isDue = [&](const Notification& n) { return !n.DeliveryTime || n.DeliveryTime->ToUniversal() <= now; };
    for (const auto& n : scheduled_)
        if (isDue(n)) due.push_back(n);
    if (due.empty()) return;
    std::erase_if(scheduled_, isDue);
    Changed();
    for (const auto& n : due) {
        if (n.Id) Dismiss(*n.Id);
        tray_.push_back(n);
    }
    // due holds copies and the tray is already filled, so a handler may call Schedule(), Cancel()
    // or Dismiss() without disturbing this loop.
    for (const auto& n : due) {
        Log::Info("Notification delivered: " + n.Title);
        NotificationReceived(n);
    }
}

void LocalNotificationClient::Changed() {
    dirty_ = true;
    if (batchDepth_ == 0) Flush();
}

}  // namespace engine
