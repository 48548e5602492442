/*
 * Serves reads from activated values first and defaults second. Defaults apply at once, while
 * activation takes effect in Poll(), which also ends the waiting tasks.
 */
#include "engine/platform/RecordingRemoteConfigClient.h"

namespace engine {

TaskHandle RecordingRemoteConfigClient::SetDefaults(const std::map<std::string, RemoteDefault>& d) {
    defaults = d;
    auto task = std::make_shared<PlatformTask>();
    pending_.emplace_back(task, TaskState::Completed);
    return task;
}

TaskHandle RecordingRemoteConfigClient::Fetch(TimeSpan cacheExpiration) {
    fetches.push_back(cacheExpiration);
    auto task = std::make_shared<PlatformTask>();
    // The outcome is fixed here, so changing fetchOutcome later affects only later fetches.
    pending_.emplace_back(task, fetchOutcome);
    return task;
}

TaskHandle RecordingRemoteConfigClient::Activate() {
    ++activations;
    activatePending_ = true;
    auto task = std::make_shared<PlatformTask>();
    pending_.emplace_back(task, TaskState::Completed);
    return task;
}

RemoteConfigValue RecordingRemoteConfigClient::GetValue(std::string_view key) const {
    if (auto it = active_.find(std::string(key)); it != active_.end()) return RemoteConfigValue(it->second);
    if (auto it = defaults.find(std::string(key)); it != defaults.end()) {
        // Numbers become text like fetched values: a default of 5 reads as "5".
        if (auto* n = std::get_if<int64_t>(&it->second)) return RemoteConfigValue(std::to_string(*n));
        return RemoteConfigValue(std::get<std::string>(it->second));
    }
    return {};
}

void RecordingRemoteConfigClient::Poll() {
    // Done before any task ends, so a continuation of Activate() already reads the new values.
    // They are copied from `values` as it stands now, whether or not a fetch came first.
    if (activatePending_) {
        active_ = values;
        activatePending_ = false;
    }
    // Tasks started by a continuation go into the emptied list and end on the next Poll().
    auto run = std::move(pending_);
    pending_.clear();
    for (auto& [task, state] : run) task->Finish(state, state == TaskState::Completed ? "" : "scripted");
}

}  // namespace engine
