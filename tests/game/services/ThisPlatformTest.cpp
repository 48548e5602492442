/*
 * Tests the tablet and tall-screen checks on a table of screen sizes, each run through both.
 */
#include "game/services/ThisPlatform.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tarvel {
namespace {

TEST(ThisPlatform, ClassifiesScreenShapes) {
    struct Case { int width, height; bool tablet, tall; };
    // A ratio of exactly 2 (1080x2160) is not tall, but 2.1 (1000x2100) is. Turning a tablet to
    // landscape makes it none, and a zero size must give false twice.
    for (auto c : std::vector<Case>{{1536, 2048, true, false}, {2048, 1536, false, false}, {768, 1024, true, false},
                                    {1080, 2340, false, true}, {1080, 1920, false, false}, {1080, 2160, false, false},
                                    {1000, 2100, false, true}, {1366, 768, false, false}, {0, 0, false, false}}) {
        EXPECT_EQ(ThisPlatform::IsTablet(c.width, c.height), c.tablet) << c.width << "x" << c.height;
        EXPECT_EQ(ThisPlatform::IsIphoneX(c.width, c.height), c.tall) << c.width << "x" << c.height;
    }
}

}  // namespace
}  // namespace Tarvel
