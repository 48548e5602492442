#pragma once
// A fake remote configuration for tests: the values to hand out, the outcome of the next fetch and the
// fetch info are set by the test; tasks end on Poll(). Reads see `values` only after Activate().
#include <vector>

#include "engine/platform/RemoteConfigClient.h"

namespace engine {

class RecordingRemoteConfigClient : public RemoteConfigClient {
public:
    TaskHandle        SetDefaults(const std::map<std::string, RemoteDefault>& defaults) override;
    TaskHandle        Fetch(TimeSpan cacheExpiration) override;
    FetchInfo         Info() const override { return info; }
    TaskHandle        Activate() override;
    RemoteConfigValue GetValue(std::string_view key) const override;
    void              Poll() override;

    std::map<std::string, std::string>   values;       // what the "service" holds
    TaskState                            fetchOutcome = TaskState::Completed;
    FetchInfo                            info;          // reported as is after each fetch
    std::map<std::string, RemoteDefault> defaults;
    std::vector<TimeSpan>                fetches;       // the cache lifetime of every fetch
    int                                  activations = 0;

private:
    std::vector<std::pair<TaskHandle, TaskState>> pending_;
    std::map<std::string, std::string>            active_;
    bool                                          activatePending_ = false;
};

}  // namespace engine
