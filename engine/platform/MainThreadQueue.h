#pragma once
// Continuations handed from any thread to the main thread. A client posts what it must call back; the
// game's frame pumps the queue, so callbacks run there and in the order they were posted.
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    void Post(std::function<void()> fn);  // safe from any thread
    // Runs what was posted before this call; work posted while pumping waits for the next pump.
    // Returns how many ran.
    int  Pump();
    bool Empty() const;

private:
    mutable std::mutex                 mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace engine
