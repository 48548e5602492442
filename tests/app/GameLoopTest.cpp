#include "app/GameLoop.h"

#include <gtest/gtest.h>

#include <vector>

// Real-time frames wait out the display's refresh; a display that does not say runs at 60 a second, and a rate
// out of all reason is held to 24..480.
TEST(GameLoopPacing, RealTimeFramesFollowTheDisplaysRate) {
    struct Case { int rate; long micros; };
    for (auto c : std::vector<Case>{{0, 16666}, {-5, 16666}, {60, 16666}, {75, 13333}, {144, 6944}, {10, 41666}, {100000, 2083}})
        EXPECT_EQ(Tarvel::GameLoop::FramePeriod(c.rate).count(), c.micros) << "rate " << c.rate;
}
