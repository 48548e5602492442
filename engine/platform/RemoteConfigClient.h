#pragma once
// The remote configuration service as the game uses it: in-app defaults, a fetch returning a task, the
// information about the last fetch, activation of what was fetched, and values read as the game reads
// them. Every value is held as text, as the service sends it; a read that does not fit the asked type
// gives nullopt, and the caller then uses its own default.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/platform/PlatformTask.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

namespace engine {

enum class FetchStatus { Success = 0, Failure = 1, Pending = 2 };
enum class FetchFailureReason { None = 0, Throttled = 1, Error = 2 };

struct FetchInfo {
    FetchStatus        lastFetchStatus = FetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
    DateTime           throttledEndTime;
    DateTime           fetchTime;  // of the last successful fetch (UTC)
};

// One value, or no value at all for a key that is neither fetched nor a default.
class RemoteConfigValue {
public:
    RemoteConfigValue() = default;
    explicit RemoteConfigValue(std::string text) : text_(std::move(text)) {}

    bool                       HasValue() const { return text_.has_value(); }
    std::optional<int64_t>     LongValue() const;    // a whole decimal number, nothing around it
    std::optional<double>      DoubleValue() const;  // a finite decimal number
    std::optional<std::string> StringValue() const { return text_; }
    std::optional<bool>        BooleanValue() const;  // "true"/"false", "1"/"0" (any letter case)

private:
    std::optional<std::string> text_;
};

using RemoteDefault = std::variant<int64_t, std::string>;

class RemoteConfigClient {
public:
    virtual ~RemoteConfigClient() = default;

    virtual TaskHandle SetDefaults(const std::map<std::string, RemoteDefault>& defaults) = 0;
    // Asks the service for the current values; a cache lifetime of zero always asks afresh.
    virtual TaskHandle Fetch(TimeSpan cacheExpiration) = 0;
    virtual FetchInfo  Info() const = 0;
    // Fetched values take effect; before that the reads give the defaults.
    virtual TaskHandle        Activate() = 0;
    virtual RemoteConfigValue GetValue(std::string_view key) const = 0;
    virtual void              Poll() = 0;  // ends pending tasks; the game calls it once a frame
};

}  // namespace engine
