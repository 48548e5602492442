/*
 * Keeps the scheduled list as a service would while logging each call, and counts the changes made
 * with no batch open.
 */
#include "engine/platform/RecordingNotificationClient.h"

namespace engine {

void RecordingNotificationClient::Schedule(Notification& notification) {
    if (batchDepth == 0) ++changesOutsideBatches;
    calls.push_back("schedule " + (notification.Id ? std::to_string(*notification.Id) : std::string("-")));
    // An id is scheduled at most once, so a repeat replaces the earlier entry and moves to the
    // end; notifications without an id pile up.
    if (notification.Id)
        std::erase_if(scheduled, [&](const Notification& n) { return n.Id == notification.Id; });
    notification.Scheduled = true;
    scheduled.push_back(notification);
}

void RecordingNotificationClient::Cancel(int32_t id) {
    if (batchDepth == 0) ++changesOutsideBatches;
    calls.push_back("cancel " + std::to_string(id));
    std::erase_if(scheduled, [&](const Notification& n) { return n.Id && *n.Id == id; });
}

void RecordingNotificationClient::CancelAll() {
    if (batchDepth == 0) ++changesOutsideBatches;
    calls.push_back("cancel all");
    scheduled.clear();
}

}  // namespace engine
