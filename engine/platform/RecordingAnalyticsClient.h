#pragma once
// A fake analytics client for tests: keeps every call in order, and answers the dependency check with
// `dependencyStatus` on the next Poll().
#include <vector>

#include "engine/platform/AnalyticsClient.h"
#include "engine/platform/MainThreadQueue.h"

namespace engine {

class RecordingAnalyticsClient : public AnalyticsClient {
public:
    struct Record {
        std::string                     kind;  // "event", "property", "user_id", "session_timeout", "collection"
        std::string                     name;  // event or property name; the id or value for the others
        std::vector<AnalyticsParameter> parameters;
        std::string                     value;  // a property's value
    };

    void CheckAndFixDependencies(std::function<void(int status)> done) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;
    void SetUserId(std::string_view id) override;
    void SetSessionTimeout(TimeSpan timeout) override;
    void LogLogin() override;
    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;
    void LogEvent(std::string_view name, std::string_view key, int64_t value) override;
    void Poll() override { queue.Pump(); }

    std::vector<Record> Events() const;  // the "event" records only

    int                 dependencyStatus = DependencyAvailable;
    int                 dependencyChecks = 0;
    std::vector<Record> records;
    MainThreadQueue     queue;
};

}  // namespace engine
