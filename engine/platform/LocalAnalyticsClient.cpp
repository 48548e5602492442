#include "engine/platform/LocalAnalyticsClient.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"
#include "engine/store/FileIO.h"
#include "engine/time/DeviceClock.h"

namespace engine {
namespace {

// 0001-01-01 to 1970-01-01 in ticks.
constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

nlohmann::json ParameterJson(const AnalyticsParameter& p) {
    nlohmann::json j = {{"key", p.key}};
    if (auto* text = std::get_if<std::string>(&p.value))
        j["text"] = *text;
    else
        j["int"] = std::get<int64_t>(p.value);
    return j;
}

}  // namespace

void LocalAnalyticsClient::CheckAndFixDependencies(std::function<void(int status)> done) {
    // Nothing to repair on this machine: the answer is "available", given on the next pump.
    if (done) queue_.Post([done = std::move(done)] { done(DependencyAvailable); });
}

void LocalAnalyticsClient::SetAnalyticsCollectionEnabled(bool enabled) { collectionEnabled_ = enabled; }

void LocalAnalyticsClient::SetUserProperty(std::string_view name, std::string_view value) {
    nlohmann::json record = {{"property", name}, {"value", value}};
    Append(record);
}

void LocalAnalyticsClient::SetUserId(std::string_view id) { userId_ = id; }

void LocalAnalyticsClient::SetSessionTimeout(TimeSpan timeout) { sessionTimeout_ = timeout; }

void LocalAnalyticsClient::LogLogin() { LogEvent(LoginEvent); }

void LocalAnalyticsClient::LogEvent(std::string_view name) { LogEvent(name, std::span<const AnalyticsParameter>{}); }

void LocalAnalyticsClient::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    nlohmann::json params = nlohmann::json::array();
    for (const auto& p : parameters) params.push_back(ParameterJson(p));
    nlohmann::json record = {{"event", name}, {"params", std::move(params)}};
    Append(record);
}

void LocalAnalyticsClient::LogEvent(std::string_view name, std::string_view key, int64_t value) {
    AnalyticsParameter p{std::string(key), value};
    LogEvent(name, std::span<const AnalyticsParameter>(&p, 1));
}

void LocalAnalyticsClient::Poll() { queue_.Pump(); }

std::filesystem::path LocalAnalyticsClient::FilePath() const { return DataFolder::PathFor(FileName); }

std::filesystem::path LocalAnalyticsClient::RotatedPath() const {
    std::filesystem::path path = FilePath();
    return path.empty() ? path : std::filesystem::path(path.string() + std::string(RotatedSuffix));
}

void LocalAnalyticsClient::Append(nlohmann::json& record) {
    if (!collectionEnabled_) return;
    DateTime now = DeviceClock::UtcNow();
    if (!lastRecord_ || now - *lastRecord_ > sessionTimeout_ || now < *lastRecord_)
        session_ = (now.ticks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    lastRecord_ = now;

    nlohmann::json line = {{"time", now.ToRoundTripString()}, {"user", userId_}, {"session", session_}};
    line.update(record);
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    // One write call per line in append mode, so lines from one run never interleave.
    std::filesystem::path path = FilePath();
    // A folder or any other thing that is not a file where the log belongs would refuse every line: moved aside.
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        Log::Error("Analytics: " + path.string() + " is not a regular file");
        MoveAside(path, DamagedSuffix());
    }
    // Past the size, the file becomes the one older copy. Should that rename fail, the line still goes to the
    // current file: a line is never dropped for the sake of the size.
    if (!ec && std::filesystem::is_regular_file(status)) {
        uint64_t size = std::filesystem::file_size(path, ec);
        if (!ec && size > 0 && size + text.size() > MaxFileBytes) {
            std::filesystem::path rotated = RotatedPath();
            if (std::rename(path.c_str(), rotated.c_str()) != 0)
                Log::Error("Analytics: cannot rotate " + path.string() + " to " + rotated.string() + ": " +
                           std::strerror(errno));
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (out) out.write(text.data(), std::streamsize(text.size()));
    if (out) out.flush();
    if (!out) Log::Error("Analytics: cannot append to " + path.string() + ": " + std::strerror(errno));
}

}  // namespace engine
