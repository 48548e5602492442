/*
 * Collects callbacks under a mutex and runs each batch after releasing it, so a callback may call
 * Post() or Empty() on the same queue without deadlock.
 */
#include "engine/platform/MainThreadQueue.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(fn));
}

int MainThreadQueue::Pump() {
    std::vector<std::function<void()>> run;
    {
        std::lock_guard lock(mutex_);
        run.swap(queue_);
    }
    for (auto& fn : run) fn();
    return int(run.size());
}

bool MainThreadQueue::Empty() const {
    std::lock_guard lock(mutex_);
    return queue_.empty();
}

}  // namespace engine
