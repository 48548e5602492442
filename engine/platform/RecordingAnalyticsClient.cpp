/*
 * Appends each analytics call to one list of records, so the order across events, properties and
 * settings is kept. Only the dependency check is answered later, through the queue that Poll()
 * pumps.
 */
#include "engine/platform/RecordingAnalyticsClient.h"

namespace engine {

void RecordingAnalyticsClient::CheckAndFixDependencies(std::function<void(int status)> done) {
    ++dependencyChecks;
    // The status is read when the queue runs, not when the check is asked for, so a test may still
    // change dependencyStatus before Poll(). A check without a callback is counted but posts
    // nothing.
    if (done) queue.Post([this, done = std::move(done)] { done(dependencyStatus); });
}

void RecordingAnalyticsClient::SetAnalyticsCollectionEnabled(bool enabled) {
    records.push_back({"collection", enabled ? "true" : "false", {}, {}});
}

void RecordingAnalyticsClient::SetUserProperty(std::string_view name, std::string_view value) {
    records.push_back({"property", std::string(name), {}, std::string(value)});
}

void RecordingAnalyticsClient::SetUserId(std::string_view id) { records.push_back({"user_id", std::string(id), {}, {}}); }

void RecordingAnalyticsClient::SetSessionTimeout(TimeSpan timeout) {
    // Kept in whole seconds: a timeout of 90.5 seconds is recorded as "90".
    records.push_back({"session_timeout", std::to_string(timeout.ticks / TimeSpan::TicksPerSecond), {}, {}});
}

// Goes through LogEvent, so a login also appears in Events().
void RecordingAnalyticsClient::LogLogin() { LogEvent(LoginEvent); }

void RecordingAnalyticsClient::LogEvent(std::string_view name) { records.push_back({"event", std::string(name), {}, {}}); }

void RecordingAnalyticsClient::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    records.push_back({"event", std::string(name), {parameters.begin(), parameters.end()}, {}});
}

void RecordingAnalyticsClient::LogEvent(std::string_view name, std::string_view key, int64_t value) {
    records.push_back({"event", std::string(name), {{std::string(key), value}}, {}});
}

std::vector<RecordingAnalyticsClient::Record> RecordingAnalyticsClient::Events() const {
    std::vector<Record> out;
    for (const auto& r : records)
        if (r.kind == "event") out.push_back(r);
    return out;
}

}  // namespace engine
