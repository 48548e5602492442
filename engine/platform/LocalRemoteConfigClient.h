#pragma once
// Remote configuration from a file: a fetch reads "remote_config.json" in the data folder, a JSON object of
// key to number, text or boolean, read afresh at every fetch whatever the cache lifetime. With no such file the fetch fails as an unreachable service does (task
// faulted, last status failure, reason error); a file that is not such an object fails the same way, with
// a log line. Tasks end on the next Poll(), on the main thread. All state is locked, so a continuation
// that the game moves to another thread may still read Info() and values safely.
#include <filesystem>
#include <mutex>
#include <vector>

#include "engine/platform/RemoteConfigClient.h"

namespace engine {

class LocalRemoteConfigClient : public RemoteConfigClient {
public:
    static constexpr std::string_view FileName = "remote_config.json";

    TaskHandle        SetDefaults(const std::map<std::string, RemoteDefault>& defaults) override;
    TaskHandle        Fetch(TimeSpan cacheExpiration) override;
    FetchInfo         Info() const override;
    TaskHandle        Activate() override;
    RemoteConfigValue GetValue(std::string_view key) const override;
    void              Poll() override;

private:
    enum class Job { Defaults, Fetch, Activate };
    struct Pending {
        Job                                 job;
        TaskHandle                          task;
        std::map<std::string, std::string> defaults;
    };
    void RunFetch(const TaskHandle& task);

    mutable std::mutex                                mutex_;
    std::vector<Pending>                              pending_;
    std::map<std::string, std::string, std::less<>>   defaults_;
    std::map<std::string, std::string, std::less<>>   fetched_;
    std::map<std::string, std::string, std::less<>>   active_;
    bool                                              hasFetched_ = false;
    FetchInfo                                         info_;
};

}  // namespace engine
