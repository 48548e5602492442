#pragma once
// The outcome of an asynchronous client operation (a fetch, an upload, a download). The game either polls
// State() once a frame or attaches a continuation; clients finish their tasks from Poll() on the main
// thread, so continuations run there. State() may be read from any thread.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

enum class TaskState { Running, Completed, Faulted, Cancelled };

class PlatformTask {
public:
    using Continuation = std::function<void(const PlatformTask&)>;

    TaskState   State() const { return state_.load(); }
    bool        IsDone() const { return State() != TaskState::Running; }
    std::string Error() const;  // why a faulted or cancelled task ended

    // Runs at once when the task has already ended, else when it ends.
    void ContinueWith(Continuation fn);

    // Ends a running task and runs its continuations; a task that has ended stays as it is (false).
    bool Finish(TaskState state, std::string error = {});

private:
    std::atomic<TaskState>    state_ = TaskState::Running;
    mutable std::mutex        mutex_;
    std::string               error_;
    std::vector<Continuation> continuations_;
};

using TaskHandle = std::shared_ptr<PlatformTask>;

}  // namespace engine
