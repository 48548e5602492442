/*
 * Ends a task once and hands its continuations over exactly once, with the mutex deciding between
 * a late ContinueWith and Finish.
 */
#include "engine/platform/PlatformTask.h"

namespace engine {

std::string PlatformTask::Error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

void PlatformTask::ContinueWith(Continuation fn) {
    if (!fn) return;
    {
        std::lock_guard lock(mutex_);
        if (!IsDone()) {
            continuations_.push_back(std::move(fn));
            return;
        }
    }
    fn(*this);
}

bool PlatformTask::Finish(TaskState state, std::string error) {
    std::vector<Continuation> run;
    {
        std::lock_guard lock(mutex_);
        if (IsDone() || state == TaskState::Running) return false;
        error_ = std::move(error);
        state_.store(state);
        run.swap(continuations_);
    }
    // Runs with the mutex released, so a continuation can call Error() or ContinueWith() on this
    // task without deadlocking.
    for (auto& fn : run) fn(*this);
    return true;
}

}  // namespace engine
