#include "engine/platform/TextHash.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Published FNV-1a 32-bit values: if any of these changes, reminders already on players' devices get
// duplicated, so this table must never be edited.
TEST(StableTextHash, MatchesTheFixedFnv1aValues) {
    struct Case { const char* text; uint32_t hash; };
    for (auto [text, hash] : std::vector<Case>{{"", 0x811c9dc5u},
                                               {"a", 0xe40c292cu},
                                               {"foobar", 0xbf9cf968u},
                                               {"DailyNotification0", 0x90b0851fu}})
        EXPECT_EQ(StableTextHash(text), hash) << text;
    static_assert(StableTextHash("a") == 0xe40c292cu);
}

TEST(StableTextHash, GivesASignedIdFromTheSameBitsAndTellsTextsApart) {
    EXPECT_EQ(uint32_t(StableTextId("foobar")), 0xbf9cf968u);
    EXPECT_LT(StableTextId("foobar"), 0);
    EXPECT_NE(StableTextHash("DailyNotification1"), StableTextHash("DailyNotification2"));
    // Bytes of UTF-8 text are hashed as they are.
    EXPECT_NE(StableTextHash("\xc3\xa9"), StableTextHash("e"));
}

}  // namespace
}  // namespace engine
