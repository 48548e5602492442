/*
 * Checks that work posted to the queue runs only inside Pump, in the order it was posted, and that
 * a task takes one end state for good and calls each continuation once.
 */
#include "engine/platform/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/platform/PlatformTask.h"

namespace engine {
namespace {

TEST(MainThreadQueue, RunsWorkFromOtherThreadsOnlyWhenPumpedAndInOrder) {
    MainThreadQueue queue;
    std::vector<int> ran;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) queue.Post([&ran, i] { ran.push_back(i); });
    });
    // Joining first fixes the order: the worker's 100 items are queued before anything this thread
    // posts.
    worker.join();
    EXPECT_TRUE(ran.empty());
    // Work posted while pumping waits for the next pump.
    queue.Post([&] { queue.Post([&] { ran.push_back(-1); }); });
    // 100 items plus the outer one posted above; the inner one is left for the next pump.
    EXPECT_EQ(queue.Pump(), 101);
    ASSERT_EQ(ran.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[size_t(i)], i);
    EXPECT_EQ(queue.Pump(), 1);
    EXPECT_EQ(ran.back(), -1);
    EXPECT_TRUE(queue.Empty());
}

TEST(PlatformTask, EndsOnceAndRunsEachContinuationOnce) {
    PlatformTask task;
    int early = 0, late = 0;
    task.ContinueWith([&](const PlatformTask& t) {
        EXPECT_EQ(t.State(), TaskState::Faulted);
        ++early;
    });
    // Running is no end state, so this call must leave the task open for the next one.
    EXPECT_FALSE(task.Finish(TaskState::Running));
    EXPECT_TRUE(task.Finish(TaskState::Faulted, "unreachable"));
    EXPECT_FALSE(task.Finish(TaskState::Completed));
    task.ContinueWith([&](const PlatformTask&) { ++late; });
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 1);
    EXPECT_EQ(task.State(), TaskState::Faulted);
    EXPECT_EQ(task.Error(), "unreachable");
}

}  // namespace
}  // namespace engine
