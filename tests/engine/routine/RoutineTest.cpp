#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {
// Drives the scheduler the way the frame loop does, without scenes.
void Frame(float dt) {
    int steps = Time::BeginFrame(dt);
    for (int i = 0; i < steps; ++i) {
        Time::BeginFixedStep();
        RoutineScheduler::Get().StepFixed();
        Time::EndFixedStep();
    }
    RoutineScheduler::Get().StepFrame();
    RoutineScheduler::Get().StepEndOfFrame();
}

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); RoutineScheduler::Get().Clear(); }
    void TearDown() override { RoutineScheduler::Get().Clear(); Time::Reset(); }
    int host = 0;
};

Routine Count(std::vector<std::string>& log, std::string name, int n) {
    for (int i = 0; i < n; ++i) {
        log.push_back(name + std::to_string(i));
        co_await WaitNextFrame{};
    }
    log.push_back(name + "-end");
}
}  // namespace

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenOncePerFrame) {
    std::vector<std::string> log;
    RoutineHandle h = RoutineScheduler::Get().Start(&host, Count(log, "a", 2));
    EXPECT_EQ(log, (std::vector<std::string>{"a0"}));
    EXPECT_TRUE(h.IsRunning());
    Frame(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "a1"}));
    Frame(0.016f);
    EXPECT_EQ(log.back(), "a-end");
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, GameTimeWaitsStopAtTimeScaleZeroRealTimeWaitsDoNot) {
    bool game = false, real = false;
    auto gameWait = [&]() -> Routine { co_await WaitSeconds{1.0f}; game = true; };
    auto realWait = [&]() -> Routine { co_await WaitRealSeconds{1.0f}; real = true; };
    RoutineScheduler::Get().Start(&host, gameWait());
    RoutineScheduler::Get().Start(&host, realWait());
    Time::SetTimeScale(0);
    for (int i = 0; i < 20; ++i) Frame(0.1f);
    EXPECT_TRUE(real);
    EXPECT_FALSE(game);
    Time::SetTimeScale(2);
    for (int i = 0; i < 4; ++i) Frame(0.1f);
    EXPECT_FALSE(game);
    Frame(0.1f);
    EXPECT_TRUE(game) << "scaled seconds run twice as fast at scale 2";
}

TEST_F(RoutineTest, WaitKindsResumeInTheirPhase) {
    std::vector<std::string> log;
    auto r = [&]() -> Routine {
        co_await WaitEndOfFrame{};
        log.push_back("end");
        co_await WaitFixedStep{};
        log.push_back("fixed");
        auto n = std::make_shared<int>(0);  // a capture that owns memory, as game code's do
        WaitUntil third{[n] { return ++*n == 3; }};
        co_await third;
        log.push_back("until");
    };
    RoutineScheduler::Get().Start(&host, r());
    Frame(0.01f);  // no fixed step yet, end of frame
    EXPECT_EQ(log, (std::vector<std::string>{"end"}));
    Frame(0.01f);  // first fixed step; the condition is first asked in the next frame
    EXPECT_EQ(log, (std::vector<std::string>{"end", "fixed"}));
    Frame(0.01f);
    Frame(0.01f);
    EXPECT_EQ(log.size(), 2u);
    Frame(0.01f);
    EXPECT_EQ(log.back(), "until");
}

TEST_F(RoutineTest, NestedRoutineResumesItsParentAndStopsWithIt) {
    std::vector<std::string> log;
    auto parent = [&]() -> Routine {
        log.push_back("p-start");
        co_await Count(log, "c", 2);
        log.push_back("p-end");
    };
    RoutineHandle h = RoutineScheduler::Get().Start(&host, parent());
    EXPECT_EQ(log, (std::vector<std::string>{"p-start", "c0"}));
    Frame(0.01f);
    Frame(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"p-start", "c0", "c1", "c-end", "p-end"}));
    EXPECT_FALSE(h.IsRunning());

    log.clear();
    h = RoutineScheduler::Get().Start(&host, parent());
    RoutineScheduler::Get().Stop(h);
    for (int i = 0; i < 5; ++i) Frame(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"p-start", "c0"}));
    EXPECT_EQ(RoutineScheduler::Get().RunningCount(), 0u);
}

TEST_F(RoutineTest, StoppingAHostStopsOnlyItsRoutinesEvenFromInside) {
    std::vector<std::string> log;
    int other = 0;
    auto selfStop = [&]() -> Routine {
        log.push_back("s");
        RoutineScheduler::Get().StopAll(&host);
        co_await WaitNextFrame{};
        log.push_back("never");
    };
    RoutineScheduler::Get().Start(&other, Count(log, "o", 3));
    RoutineScheduler::Get().Start(&host, selfStop());
    for (int i = 0; i < 4; ++i) Frame(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"o0", "s", "o1", "o2", "o-end"}));
}

TEST_F(RoutineTest, ParentStoppedByItsNestedRoutineDoesNotGoOn) {
    // The nested routine stops its parent before its first wait, or ends at once after stopping it.
    struct Case { const char* name; bool childWaits; };
    for (auto c : std::vector<Case>{{"child ends at once", false}, {"child waits", true}}) {
        RoutineScheduler::Get().Clear();
        std::vector<std::string> log;
        auto child = [&](bool waits) -> Routine {
            RoutineScheduler::Get().StopAll(&host);
            if (waits) co_await WaitNextFrame{};
            log.push_back("child-end");
        };
        auto parent = [&](bool waits) -> Routine {
            co_await child(waits);
            log.push_back("parent-after");
        };
        RoutineScheduler::Get().Start(&host, parent(c.childWaits));
        for (int i = 0; i < 3; ++i) Frame(0.01f);
        std::vector<std::string> expected;
        if (!c.childWaits) expected.push_back("child-end");
        EXPECT_EQ(log, expected) << c.name;
        EXPECT_EQ(RoutineScheduler::Get().RunningCount(), 0u) << c.name;
    }
}

TEST(TimeTest, FixedStepsFollowScaledTime) {
    Time::Reset();
    struct Case { float scale; float dt; int steps; };
    // The last cases: a frame's steps stop at what fits in the maximum frame time (16 of 0.02 s).
    for (auto c : std::vector<Case>{{1, 0.02f, 1}, {1, 0.05f, 2}, {0, 0.5f, 0}, {2, 0.02f, 2}, {1, 10.0f, 16},
                                    {100, 0.1f, 16}}) {
        Time::Reset();
        Time::SetTimeScale(c.scale);
        EXPECT_EQ(Time::BeginFrame(c.dt), c.steps) << "scale " << c.scale << " dt " << c.dt;
    }
    // A dropped backlog is not caught up later: the next frame runs its own steps only.
    Time::Reset();
    Time::SetTimeScale(100);
    EXPECT_EQ(Time::BeginFrame(0.1f), 16);
    for (int i = 0; i < 16; ++i) Time::BeginFixedStep(), Time::EndFixedStep();
    Time::SetTimeScale(1);
    EXPECT_EQ(Time::BeginFrame(0.02f), 1);
    Time::Reset();
    Time::SetTimeScale(0);
    Time::BeginFrame(0.5f);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.5f);
    Time::Reset();
}
