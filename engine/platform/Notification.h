#pragma once
// A local notification as the device keeps it, and a notification channel.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"

namespace engine {

struct Notification {
    friend bool operator==(const Notification&, const Notification&) = default;

    std::optional<int32_t>  Id;
    std::string             Title;
    std::string             Body;
    std::string             Subtitle;
    std::string             Group;  // the channel id
    std::optional<int>      BadgeNumber;
    std::optional<DateTime> DeliveryTime;  // local time as a rule; any kind is honoured
    bool                    Scheduled = false;  // set by the client when it has scheduled it
    std::string             SmallIcon;
    std::string             LargeIcon;
};

struct NotificationChannel {
    std::string      id;
    std::string      name;
    std::string      description;
    int              importance = 4;
    bool             bypassDoNotDisturb = false;
    bool             showsBadge = true;
    bool             lights = false;
    bool             vibrates = true;
    int              lockScreenVisibility = 1;
    std::vector<int> vibrationPattern;
};

}  // namespace engine
