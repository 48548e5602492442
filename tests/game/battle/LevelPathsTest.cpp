/*
 * Checks that route names are split into walking and flying path indices.
 */
#include "game/battle/LevelPaths.h"

#include <gtest/gtest.h>

#include <string>

namespace Tarvel {
namespace {

TEST(LevelPaths, FlyingRoutesInTheirOwnOrderAndEveryOtherRouteWalks) {
    const std::vector<std::string> paths{"a", "b", "c", "d"};
    struct Case { std::vector<std::string> flying; std::vector<int32_t> ground, fly; };
    // In the first case "d" and "b" give 3 and 1 in the order the flying list names them, the
    // unknown "x" is dropped, and 0 and 2 are left for walking.
    for (auto& [flying, ground, fly] : std::vector<Case>{{{"d", "b", "x"}, {0, 2}, {3, 1}},
                                                          {{}, {0, 1, 2, 3}, {}},
                                                          {{"a", "b", "c", "d"}, {}, {0, 1, 2, 3}}}) {
        LevelPaths out = LevelPaths::From(paths, flying);
        EXPECT_EQ(out.ground, ground);
        EXPECT_EQ(out.flying, fly);
    }
    EXPECT_EQ(LevelPaths{}.Draw(true), 0) << "an empty list gives path 0";
}

}  // namespace
}  // namespace Tarvel
