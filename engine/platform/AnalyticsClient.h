#pragma once
// The analytics service as the game uses it: a start-up dependency check, user properties, the user id,
// the session timeout, and events with no parameters, an ordered list of text or integer parameters, or one
// integer parameter.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/time/TimeSpan.h"

namespace engine {

struct AnalyticsParameter {
    std::string                          key;
    std::variant<std::string, int64_t>   value;
};

class AnalyticsClient {
public:
    static constexpr int              DependencyAvailable = 0;  // the status of a successful check
    static constexpr std::string_view LoginEvent = "login";
    static constexpr std::string_view SignUpMethodProperty = "sign_up_method";

    virtual ~AnalyticsClient() = default;

    // Checks (and where it can, repairs) what the client needs; done(status) runs later on the main thread.
    virtual void CheckAndFixDependencies(std::function<void(int status)> done) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
    virtual void SetUserId(std::string_view id) = 0;
    virtual void SetSessionTimeout(TimeSpan timeout) = 0;
    virtual void LogLogin() = 0;  // the standard LoginEvent, without parameters
    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) = 0;
    virtual void LogEvent(std::string_view name, std::string_view key, int64_t value) = 0;
    // Runs posted continuations; the game calls it once a frame.
    virtual void Poll() = 0;
};

}  // namespace engine
