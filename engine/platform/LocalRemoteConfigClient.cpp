/*
 * Answers remote configuration calls by queueing jobs that Poll() later carries out in call order.
 * Values pass through three maps: SetDefaults() fills defaults_, a good fetch replaces fetched_,
 * and Activate() copies fetched_ to active_, which GetValue() searches before defaults_. Fetched
 * values therefore stay invisible until they are activated. mutex_ guards the maps, the queue and
 * info_, and is released before a task finishes.
 */
#include "engine/platform/LocalRemoteConfigClient.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"
#include "engine/store/FileIO.h"
#include "engine/store/JsonText.h"
#include "engine/time/DeviceClock.h"

namespace engine {
namespace {

std::string DefaultText(const RemoteDefault& value) {
    if (auto* n = std::get_if<int64_t>(&value)) return std::to_string(*n);
    return std::get<std::string>(value);
}

// The service sends every value as text: numbers in their JSON spelling, booleans as "true"/"false".
std::optional<std::string> ValueText(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    // dump() writes 5 as "5" and 1.50 as "1.5". On a string it would add quotes, which is why
    // strings are taken with get() above.
    if (v.is_number()) return v.dump();
    // Null, arrays and objects have no text form. RunFetch() leaves such a key out, so after
    // activation GetValue() falls back to its default.
    return std::nullopt;
}

}  // namespace

TaskHandle LocalRemoteConfigClient::SetDefaults(const std::map<std::string, RemoteDefault>& defaults) {
    auto task = std::make_shared<PlatformTask>();
    Pending p{Job::Defaults, task, {}};
    for (const auto& [key, value] : defaults) p.defaults[key] = DefaultText(value);
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(p));
    return task;
}

TaskHandle LocalRemoteConfigClient::Fetch(TimeSpan) {
    auto task = std::make_shared<PlatformTask>();
    std::lock_guard lock(mutex_);
    // Info() reports Pending from this call until Poll() runs the job, not just while the file is
    // being read.
    info_.lastFetchStatus = FetchStatus::Pending;
    pending_.push_back({Job::Fetch, task, {}});
    return task;
}

FetchInfo LocalRemoteConfigClient::Info() const {
    std::lock_guard lock(mutex_);
    return info_;
}

TaskHandle LocalRemoteConfigClient::Activate() {
    auto task = std::make_shared<PlatformTask>();
    std::lock_guard lock(mutex_);
    pending_.push_back({Job::Activate, task, {}});
    return task;
}

RemoteConfigValue LocalRemoteConfigClient::GetValue(std::string_view key) const {
    std::lock_guard lock(mutex_);
    if (auto it = active_.find(key); it != active_.end()) return RemoteConfigValue(it->second);
    if (auto it = defaults_.find(key); it != defaults_.end()) return RemoteConfigValue(it->second);
    return {};
}

void LocalRemoteConfigClient::Poll() {
    std::vector<Pending> run;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole queue at once lets a continuation call Fetch() or Activate() again: the
        // new job lands in the emptied pending_ and waits for the next Poll().
        run.swap(pending_);
    }
    // Tasks end outside the lock: their continuations read this client.
    for (auto& p : run) {
        switch (p.job) {
        case Job::Defaults: {
            {
                std::lock_guard lock(mutex_);
                // Merged key by key: a later call overwrites the keys it names and leaves the
                // others.
                for (auto& [key, text] : p.defaults) defaults_[key] = std::move(text);
            }
            p.task->Finish(TaskState::Completed);
            break;
        }
        case Job::Fetch: RunFetch(p.task); break;
        case Job::Activate: {
            {
                std::lock_guard lock(mutex_);
                // Before the first good fetch active_ stays as it is, yet the task still
                // completes. Afterwards active_ is replaced as a whole, so a key dropped from the
                // file returns to its default.
                if (hasFetched_) active_ = fetched_;
            }
            p.task->Finish(TaskState::Completed);
            break;
        }
        }
    }
}

void LocalRemoteConfigClient::RunFetch(const TaskHandle& task) {
    // A failure changes only info_. fetched_ and hasFetched_ keep the last good result, which
    // Activate() can still apply.
    auto fail = [&](const std::string& why) {
        {
            std::lock_guard lock(mutex_);
            info_.lastFetchStatus = FetchStatus::Failure;
            info_.lastFetchFailureReason = FetchFailureReason::Error;
        }
        task->Finish(TaskState::Faulted, why);
    };

    std::filesystem::path path = DataFolder::PathFor(FileName);
    std::string error;
    auto bytes = ReadFileBytes(path, &error);
    if (!bytes) return fail("remote configuration unreachable: " + error);

    auto doc = ParseWholeJson(*bytes);
    if (!doc.is_object()) {
        Log::Error("Remote config: " + path.string() + " is not a JSON object; keeping the defaults");
        return fail("remote configuration unreadable");
    }
    std::map<std::string, std::string, std::less<>> values;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (auto text = ValueText(it.value()))
            values[it.key()] = *text;
        else
            Log::Warning("Remote config: value of \"" + it.key() + "\" is neither a number, a text nor a boolean");
    }
    {
        std::lock_guard lock(mutex_);
        fetched_ = std::move(values);
        hasFetched_ = true;
        info_.lastFetchStatus = FetchStatus::Success;
        info_.lastFetchFailureReason = FetchFailureReason::None;
        info_.fetchTime = DeviceClock::UtcNow();
    }
    task->Finish(TaskState::Completed);
}

}  // namespace engine
