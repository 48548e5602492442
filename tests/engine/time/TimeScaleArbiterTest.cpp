/*
 * Checks how competing time scale requests combine: the scale in force is the lower of the base
 * scale and the lowest scale held, and Time must report the same value as the arbiter. Requests
 * are objects that hold a scale until they release it or are destroyed. The arbiter's state is
 * static, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "engine/time/TimeScaleArbiter.h"

using namespace engine;

namespace {
class TimeScaleArbitration : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        TimeScaleArbiter::Reset();
    }
    void TearDown() override { TimeScaleArbiter::Reset(); }
};
}  // namespace

TEST_F(TimeScaleArbitration, OverlappingRequestsKeepTheLowestUntilTheLastGoes) {
    TimeScaleRequest popup, revive, tutorial;
    // Each step: who acts, and the scale in force afterwards.
    struct Step {
        std::string what;
        TimeScaleRequest* request;
        float hold;  // < 0: release
        float base;  // < 0: unchanged
        float expected;
    };
    // One running story, so each row depends on those before it. Popup and revive both hold 0, and
    // closing the popup leaves 0 in force; when revive closes, the tutorial's 0.001 returns. A
    // base of 0.1 shows through only once the tutorial lets go.
    const std::vector<Step> steps{
        {"fast-forward", nullptr, 0, 2, 2},
        {"tutorial slows to a crawl", &tutorial, 0.001f, -1, 0.001f},
        {"a popup pauses", &popup, 0, -1, 0},
        {"a revive offer pauses while paused", &revive, 0, -1, 0},
        {"the popup closes", &popup, -1, -1, 0},
        {"the popup closes twice", &popup, -1, -1, 0},
        {"the revive offer closes", &revive, -1, -1, 0.001f},
        {"slow motion under the tutorial", nullptr, 0, 0.1f, 0.001f},
        {"the tutorial step ends", &tutorial, -1, -1, 0.1f},
        {"a request above the base changes nothing", &popup, 1, -1, 0.1f},
        {"slow motion ends", nullptr, 0, 1, 1},
        {"the same owner pauses again", &popup, 0, -1, 0},
        {"and changes its mind", &popup, 0.5f, -1, 0.5f},
        {"closed", &popup, -1, -1, 1},
    };
    for (const Step& s : steps) {
        // Rows without a request change just the base, so their hold value is ignored.
        if (s.base >= 0) TimeScaleArbiter::SetBaseScale(s.base);
        if (s.request && s.hold >= 0) s.request->Hold(s.hold);
        if (s.request && s.hold < 0) s.request->Release();
        EXPECT_FLOAT_EQ(TimeScaleArbiter::effectiveScale(), s.expected) << s.what;
        EXPECT_FLOAT_EQ(Time::timeScale(), s.expected) << s.what;
    }
    // The popup held 1, 0 and 0.5 in turn but released once; a count of 0 shows that holding again
    // replaces a request instead of adding another.
    EXPECT_EQ(TimeScaleArbiter::requestCount(), 0);
}

TEST_F(TimeScaleArbitration, ARequestEndsWithItsOwner) {
    // On the heap so that it can be destroyed in mid-test without a call to Release.
    auto owner = std::make_unique<TimeScaleRequest>();
    TimeScaleRequest other;
    owner->Hold(0);
    other.Hold(0.25f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    owner.reset();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.25f);
    EXPECT_EQ(TimeScaleArbiter::requestCount(), 1);
}

TEST_F(TimeScaleArbitration, BadScalesPauseAndResetDropsEveryRequest) {
    TimeScaleRequest r;
    // NaN compares false with every number, so an ordinary search for the minimum could miss it or
    // keep it; both bad values must count as 0.
    for (float bad : {-1.0f, std::nanf("")}) {
        r.Hold(bad);
        EXPECT_FLOAT_EQ(Time::timeScale(), 0) << bad;
    }
    TimeScaleArbiter::SetBaseScale(2);
    TimeScaleArbiter::Reset();
    // The request object outlives the reset but no longer holds anything, and the base goes from 2
    // back to 1.
    EXPECT_FALSE(r.held());
    EXPECT_FLOAT_EQ(TimeScaleArbiter::baseScale(), 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    r.Release();  // already dropped: nothing happens
    EXPECT_EQ(TimeScaleArbiter::requestCount(), 0);
}
