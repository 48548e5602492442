#pragma once
// Analytics kept on this machine: every event and user property is one JSON line appended to
// "analytics.jsonl" in the data folder, for example
//   {"time":"2026-12-26T08:15:00.0000000Z","user":"u1","session":1798272900,"event":"buttonPress",
//    "params":[{"key":"location","text":"Menu"},{"key":"level","int":5}]}
//   {"time":"...","user":"u1","session":1798272900,"property":"currentLevel","value":"5"}
// "session" is the UTC second at which the session began; a gap between records longer than the session
// timeout starts a new one. Nothing is written while collection is off. A failed append is logged.
// The file is kept to about MaxFileBytes: a line that would take it past that first renames it to
// "analytics.jsonl.1" (replacing the older copy) and starts a new file with that line.
#include <filesystem>
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "engine/platform/AnalyticsClient.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/time/DateTime.h"

namespace engine {

class LocalAnalyticsClient : public AnalyticsClient {
public:
    static constexpr std::string_view FileName = "analytics.jsonl";
    static constexpr std::string_view RotatedSuffix = ".1";
    static constexpr uint64_t MaxFileBytes = 1u << 20;

    void CheckAndFixDependencies(std::function<void(int status)> done) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;
    void SetUserId(std::string_view id) override;
    void SetSessionTimeout(TimeSpan timeout) override;
    void LogLogin() override;
    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;
    void LogEvent(std::string_view name, std::string_view key, int64_t value) override;
    void Poll() override;

    std::filesystem::path FilePath() const;  // in the data folder of the moment
    std::filesystem::path RotatedPath() const;

private:
    void Append(nlohmann::json& record);

    MainThreadQueue         queue_;
    bool                    collectionEnabled_ = true;
    std::string             userId_;
    TimeSpan                sessionTimeout_ = TimeSpan::FromMinutes(30);
    std::optional<DateTime> lastRecord_;
    int64_t                 session_ = 0;
};

}  // namespace engine
