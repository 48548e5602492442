/*
 * Coroutine routines are run here on a hand-cranked clock, and each test compares what they
 * logged, frame by frame, with the exact order expected. Starting a routine runs its body at once
 * up to its first wait; after that, calls to Frame move time on and let the scheduler resume
 * whatever is due. Time and the scheduler are global, so the fixture resets both around a test,
 * and the host is just an address that groups routines for StopAll. Most expectations therefore
 * depend on three things: what ran inside Start, how many frames followed, and the order in which
 * the routines were started.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {
// Drives the scheduler the way the frame loop does, without scenes.
void Frame(float dt) {
    // BeginFrame advances the clock and returns how many fixed steps this frame owes, which may be
    // none. The fixed steps come first, then the frame pass, then the end-of-frame pass;
    // WaitKindsResumeInTheirPhase depends on that order.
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
    // Both are global, so a time scale or a routine left by an earlier test would otherwise carry
    // over into this one.
    void SetUp() override { Time::Reset(); RoutineScheduler::Get().Clear(); }
    void TearDown() override { RoutineScheduler::Get().Clear(); Time::Reset(); }
    // Its address serves as the host key; the value is never read.
    int host = 0;
};

// The first entry is logged before the first wait, so Count(log, "a", 2) writes a0 inside Start,
// a1 in the first frame and a-end in the second. The name is taken by value because the coroutine
// outlives the call that made it; the log is a reference and must outlive the routine.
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
    // A coroutine lambda reaches its captures through the closure object, so the closure has to
    // outlive the routine. That is why these are named locals and not lambdas called on the spot.
    auto gameWait = [&]() -> Routine { co_await WaitSeconds{1.0f}; game = true; };
    auto realWait = [&]() -> Routine { co_await WaitRealSeconds{1.0f}; real = true; };
    RoutineScheduler::Get().Start(&host, gameWait());
    RoutineScheduler::Get().Start(&host, realWait());
    Time::SetTimeScale(0);
    // Twenty frames of 0.1 s make 2 s of real time, well past the one-second wait, while scaled
    // time stays at 0.
    for (int i = 0; i < 20; ++i) Frame(0.1f);
    EXPECT_TRUE(real);
    EXPECT_FALSE(game);
    Time::SetTimeScale(2);
    // At scale 2 a 0.1 s frame adds 0.2 s of game time: four frames reach 0.8 s, and the fifth
    // reaches the full second.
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
        // The lambda's call operator is const, yet it can count through the pointer, and copies of
        // the lambda would share the one counter.
        auto n = std::make_shared<int>(0);  // a capture that owns memory, as game code's do
        WaitUntil third{[n] { return ++*n == 3; }};
        co_await third;
        log.push_back("until");
    };
    RoutineScheduler::Get().Start(&host, r());
    // A fixed step is 0.02 s, so frames of 0.01 s owe one step every second frame.
    Frame(0.01f);  // no fixed step yet, end of frame
    EXPECT_EQ(log, (std::vector<std::string>{"end"}));
    Frame(0.01f);  // first fixed step; the condition is first asked in the next frame
    EXPECT_EQ(log, (std::vector<std::string>{"end", "fixed"}));
    Frame(0.01f);
    Frame(0.01f);
    EXPECT_EQ(log.size(), 2u);
    // The condition is asked once a frame from the third frame on, so the counter reads 1, 2 and
    // now 3, which lets the routine go on.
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
    // The child's last resume and the parent's continuation share one pass: c-end and p-end both
    // come from this second frame.
    Frame(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"p-start", "c0", "c1", "c-end", "p-end"}));
    EXPECT_FALSE(h.IsRunning());

    log.clear();
    h = RoutineScheduler::Get().Start(&host, parent());
    // Stopped before a frame has run, so the log keeps just what Start itself executed. The handle
    // names the parent, and the count of 0 below shows that the nested routine went with it.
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
        // Stopping its own host does not cut the running body short. It carries on to the next
        // co_await and is not resumed from there.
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
            // The parent is suspended on this child and shares its host, so this call stops both
            // while the child's body is still running. Without a wait the child still reaches its
            // log line; with one it ends at the wait and the log stays empty.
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
    // This test does not use the fixture, so it resets the clock itself, here and at its end.
    Time::Reset();
    struct Case { float scale; float dt; int steps; };
    // The last cases: a frame's steps stop at what fits in the maximum frame time (16 of 0.02 s).
    for (auto c : std::vector<Case>{{1, 0.02f, 1}, {1, 0.05f, 2}, {0, 0.5f, 0}, {2, 0.02f, 2}, {1, 10.0f, 16},
                                    {100, 0.1f, 16}}) {
        // Leftover time would shift the next case: 0.05 s gives two steps of 0.02 s and leaves
        // 0.01 s over.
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
    // The frame above asked for 100 × 0.1 = 10 s of scaled time and ran 16 × 0.02 = 0.32 s of it.
    // Had the remaining 9.68 s been kept, this frame would owe 16 steps again and not 1.
    EXPECT_EQ(Time::BeginFrame(0.02f), 1);
    Time::Reset();
    Time::SetTimeScale(0);
    Time::BeginFrame(0.5f);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.5f);
    Time::Reset();
}

namespace {
// Unlike Count, it logs nothing inside Start; its single entry marks the frame in which the wait
// ended.
Routine Waits(std::vector<std::string>& log, std::string name, float seconds) {
    co_await WaitSeconds{seconds};
    log.push_back(name);
}
}  // namespace

// Timed waits are kept by due time, but those due in one pass resume in the order they were started, at the
// first frame boundary at or after their due time.
TEST_F(RoutineTest, TimedWaitsResumeAtTheFirstFrameAtOrAfterTheirTimeInStartOrder) {
    struct Case { const char* name; float seconds; int frame; };
    // Frames end at 0.1, 0.2 and 0.3 s, so 0.25 and 0.28 both round up to frame 3, while 0.1 and
    // 0.2 fall exactly on a boundary and resume there. A wait of zero still waits for the next
    // frame.
    const std::vector<Case> cases{{"a", 0.25f, 3}, {"b", 0.1f, 1}, {"c", 0.28f, 3}, {"d", 0.0f, 1}, {"e", 0.2f, 2}};
    std::vector<std::string> log;
    for (auto& c : cases) RoutineScheduler::Get().Start(&host, Waits(log, c.name, c.seconds));
    // Indexed by frame number from 1, so slot 0 stays empty.
    std::vector<std::vector<std::string>> byFrame(4);
    for (int f = 1; f <= 3; ++f) {
        Frame(0.1f);
        byFrame[size_t(f)] = log;
        log.clear();
    }
    for (auto& c : cases) {
        auto& seen = byFrame[size_t(c.frame)];
        EXPECT_NE(std::find(seen.begin(), seen.end(), c.name), seen.end()) << c.name << " in frame " << c.frame;
    }
    // Here the two orders differ: d falls due at 0 s, before b at 0.1 s, but b was started first
    // and so resumes first.
    EXPECT_EQ(byFrame[1], (std::vector<std::string>{"b", "d"}));
    EXPECT_EQ(byFrame[3], (std::vector<std::string>{"a", "c"})) << "start order, not due order";
}

TEST_F(RoutineTest, ARoutineStoppedDuringAPassDoesNotResumeInIt) {
    // The stopper runs first (it started first), then stops one that is due in the same pass, one on another
    // host and that host's others; the routines it does not name go on.
    int other = 0;
    std::vector<std::string> log;
    RoutineHandle victim, foreign;
    auto stopper = [&]() -> Routine {
        // The handles are captured by reference and filled in after this routine has started, so
        // it must wait once before using them.
        co_await WaitNextFrame{};
        log.push_back("stopper");
        RoutineScheduler::Get().Stop(victim);
        RoutineScheduler::Get().Stop(foreign);
        co_await WaitNextFrame{};
        RoutineScheduler::Get().StopAll(&other);
        log.push_back("stopper-end");
    };
    RoutineScheduler::Get().Start(&host, stopper());
    victim = RoutineScheduler::Get().Start(&host, Count(log, "v", 3));
    foreign = RoutineScheduler::Get().Start(&other, Count(log, "f", 3));
    RoutineScheduler::Get().Start(&other, Count(log, "g", 3));
    RoutineScheduler::Get().Start(&host, Count(log, "h", 3));
    // Drops the entries written inside Start (v0, f0, g0 and h0), leaving what the passes add.
    log.clear();
    Frame(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"stopper", "g1", "h1"}));
    EXPECT_FALSE(victim.IsRunning());
    EXPECT_FALSE(foreign.IsRunning());
    log.clear();
    Frame(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"stopper-end", "h2"})) << "the other host's last routine stopped too";
    // One more frame lets h log its end; by then nothing else is running.
    Frame(0.01f);
    EXPECT_EQ(RoutineScheduler::Get().RunningCount(), 0u);
}

TEST_F(RoutineTest, StoppingANestedChainByItsTopOrItsHostStopsEveryLevel) {
    for (bool byHost : {false, true}) {
        RoutineScheduler::Get().Clear();
        std::vector<std::string> log;
        auto inner = [&]() -> Routine {
            co_await Count(log, "i", 5);
            log.push_back("inner-after");
        };
        auto outer = [&]() -> Routine {
            co_await inner();
            log.push_back("outer-after");
        };
        RoutineHandle h = RoutineScheduler::Get().Start(&host, outer());
        // Each level of the chain counts as a routine of its own: outer, inner and the Count they
        // wait for.
        EXPECT_EQ(RoutineScheduler::Get().RunningCount(), 3u);
        Frame(0.01f);
        if (byHost) RoutineScheduler::Get().StopAll(&host);
        else RoutineScheduler::Get().Stop(h);
        // More frames than the five-step count needs, so a surviving level would have had time to
        // show itself in the log.
        for (int i = 0; i < 8; ++i) Frame(0.01f);
        EXPECT_EQ(log, (std::vector<std::string>{"i0", "i1"})) << (byHost ? "by host" : "by handle");
        EXPECT_EQ(RoutineScheduler::Get().RunningCount(), 0u);
    }
}

TEST_F(RoutineTest, AWaitOnAnotherRoutineGoesOnWhenItEndsOrNextFrameWhenItIsStopped) {
    for (bool stop : {false, true}) {
        RoutineScheduler::Get().Clear();
        std::vector<std::string> log;
        RoutineHandle target = RoutineScheduler::Get().Start(&host, Count(log, "t", 2));
        auto waiter = [&]() -> Routine {
            co_await WaitRoutine{target};
            log.push_back("waiter");
        };
        RoutineScheduler::Get().Start(&host, waiter());
        log.clear();
        // The stop falls between frames and does not take the waiter along, although both have the
        // same host; the next Frame resumes it.
        if (stop) RoutineScheduler::Get().Stop(target);
        Frame(0.01f);
        Frame(0.01f);
        if (stop) EXPECT_EQ(log, (std::vector<std::string>{"waiter"}));
        else EXPECT_EQ(log, (std::vector<std::string>{"t1", "t-end", "waiter"})) << "in the same pass as the end";
    }
}

TEST_F(RoutineTest, ARoutineEndedByAnExceptionIsLoggedAndTheOthersGoOn) {
    // Capturing has to begin before the first Start, because the routine that does not wait throws
    // inside that call.
    LogCapture capture;
    std::vector<std::string> log;
    auto throwing = [](bool waitFirst) -> Routine {
        if (waitFirst) co_await WaitNextFrame{};
        throw std::runtime_error("wave table missing");
    };
    RoutineHandle atOnce = RoutineScheduler::Get().Start(&host, throwing(false));
    RoutineHandle later = RoutineScheduler::Get().Start(&host, throwing(true));
    RoutineScheduler::Get().Start(&host, Count(log, "c", 2));
    EXPECT_FALSE(atOnce.IsRunning());
    Frame(0.01f);
    Frame(0.01f);
    EXPECT_FALSE(later.IsRunning());
    EXPECT_EQ(log.back(), "c-end");
    size_t errors = 0;
    for (auto& line : capture.Lines())
        errors += line.level == LogLevel::Error && line.text == "routine ended by exception: wave table missing";
    // One line for the exception thrown inside Start and one for the exception thrown during a
    // frame pass.
    EXPECT_EQ(errors, 2u);
}

TEST_F(RoutineTest, StoppedRoutinesWaitingLongAreFreedAndTheirSlotsReused) {
    // Stopping must not leave anything behind that later handles could be mistaken for.
    std::vector<std::string> log;
    std::vector<RoutineHandle> old;
    // A wait of a million seconds cannot come due in this test, so these routines can end only by
    // being stopped.
    for (int i = 0; i < 500; ++i) old.push_back(RoutineScheduler::Get().Start(&host, Waits(log, "x", 1e6f)));
    RoutineScheduler::Get().StopAll(&host);
    Frame(0.01f);
    RoutineHandle fresh = RoutineScheduler::Get().Start(&host, Count(log, "n", 1));
    // If an old handle compared equal to the new one, whoever still held it could stop or wait on
    // a routine that is not theirs.
    for (RoutineHandle h : old) EXPECT_NE(h, fresh);
    for (RoutineHandle h : old) EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(fresh.IsRunning());
    EXPECT_EQ(RoutineScheduler::Get().RunningCount(), 1u);
}

TEST_F(RoutineTest, ManyHostsStartingAndStoppingKeepTheirOwnRoutines) {
    // Hosts come and go in an order unrelated to how they were first seen, as units of a battle do.
    std::vector<int> hosts(300);
    std::vector<std::string> log;
    for (int round = 0; round < 4; ++round) {
        std::vector<std::vector<RoutineHandle>> mine(hosts.size());
        for (size_t i = 0; i < hosts.size(); ++i)
            for (int r = 0; r < 2; ++r) mine[i].push_back(RoutineScheduler::Get().Start(&hosts[i], Waits(log, "w", 5)));
        for (size_t k = 0; k < hosts.size(); ++k) {
            // 7 and 300 have no common factor, so k = 0 to 299 visits each host exactly once; the
            // round shifts the starting point. Round 1 goes 13, 20, 27 and so on.
            size_t i = (k * 7 + size_t(round) * 13) % hosts.size();
            RoutineScheduler::Get().StopAll(&hosts[i]);
            for (RoutineHandle h : mine[i]) ASSERT_FALSE(h.IsRunning()) << "round " << round << " host " << i;
            // The host whose turn comes next must be untouched by the stop just made; the last one
            // in the round has no successor to check.
            if (k + 1 < hosts.size()) {
                size_t next = ((k + 1) * 7 + size_t(round) * 13) % hosts.size();
                ASSERT_TRUE(mine[next][0].IsRunning()) << "round " << round << " host " << next;
            }
            // Together with the frame after the loop this makes seven frames a round, 0.28 s over
            // all four, so no 5 s wait ends by itself.
            if (k % 50 == 0) Frame(0.01f);
        }
        Frame(0.01f);
        EXPECT_EQ(RoutineScheduler::Get().RunningCount(), 0u);
    }
}

TEST_F(RoutineTest, ARoutineStartingManyOthersWhileItRunsGoesOnInItsOwnPlace) {
    // The table of routines grows while the starter runs; the starter's own entry must stay where it was.
    std::vector<std::string> log;
    std::vector<RoutineHandle> started;
    auto starter = [&]() -> Routine {
        for (int round = 0; round < 2; ++round) {
            // Start is called from inside a running routine: round 0 runs within the test's own
            // Start call, round 1 within a frame pass.
            for (int i = 0; i < 700; ++i) started.push_back(RoutineScheduler::Get().Start(&host, Waits(log, "w", 1e6f)));
            log.push_back("round" + std::to_string(round));
            co_await WaitNextFrame{};
        }
        log.push_back("starter-end");
    };
    RoutineHandle h = RoutineScheduler::Get().Start(&host, starter());
    EXPECT_TRUE(h.IsRunning());
    Frame(0.01f);
    Frame(0.01f);
    EXPECT_FALSE(h.IsRunning());
    // Exactly one entry shows that the starter was neither lost nor resumed twice.
    EXPECT_EQ(std::count(log.begin(), log.end(), "starter-end"), 1);
    ASSERT_EQ(started.size(), 1400u);
    for (RoutineHandle s : started) EXPECT_TRUE(s.IsRunning());
    EXPECT_EQ(RoutineScheduler::Get().RunningCount(), 1400u);
}
