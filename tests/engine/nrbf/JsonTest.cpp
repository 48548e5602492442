/*
 * Runs streams through ToJson and checks the text that comes out. Fixtures, shared objects and
 * ill-formed strings are compared after parsing, so spacing and key order do not matter; the float
 * test searches the raw text, because the digits themselves are what it checks. The streams come
 * from fixture files, from builders that lay out records by hand, and from WriteObject.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/nrbf/Nrbf.h"
#include "tests/engine/nrbf/FixtureFiles.h"
#include "tests/engine/nrbf/SharedObjectStreams.h"
#include "tests/engine/nrbf/TestRecords.h"

using namespace engine::nrbf;

TEST(Json, EveryFixtureDecodesToItsExpectation) {
    nrbf_test::RegisterTypes();
    for (const auto& name : nrbf_test::FixtureNames()) {
        std::string json, error;
        // A stream that does not decode ends the test here, while a mismatch below lets the loop
        // go on to the next fixture.
        ASSERT_TRUE(ToJson(nrbf_test::Fixture(name), json, error)) << name << ": " << error;
        auto mine = nlohmann::json::parse(json);
        // An absent expectation file reads as no bytes, on which parse throws, so it fails the
        // test.
        auto want = nlohmann::json::parse(nrbf_test::ReadBytes(nrbf_test::FixturePath(name + ".json")));
        // The diff is a JSON patch from want to mine, so a failure shows just the places that
        // differ.
        EXPECT_EQ(mine, want) << name << "\n" << nlohmann::json::diff(want, mine).dump(1);
    }
}

TEST(Json, FloatsUseRoundTripText) {
    // -1/3 needs nine digits, 0.65 two; negative zero keeps its sign.
    std::string json, error;
    ASSERT_TRUE(ToJson(nrbf_test::Fixture("tables/Effect"), json, error)) << error;
    EXPECT_NE(json.find("-0.333333343"), std::string::npos);
    // The float nearest to 0.65 is 0.649999976 at nine digits, so a fixed digit count would not
    // print this text.
    EXPECT_NE(json.find("0.65"), std::string::npos);
}

TEST(Json, SharedComparerAndSharedEmptyStorePrint) {
    struct Case { const char* what; std::vector<uint8_t> bytes; const char* pointer; nlohmann::json expected; };
    // In the pointers, $pairs/0/1 is the value of the first pair. The store behind "Tank" has four
    // slots and a list size of 1, so $items must show one name and no nulls. The braces around
    // "Tank" make a one-element array, not a string.
    const std::vector<Case> cases{
        {"comparer of the inner dictionary", nrbf_test::SharedComparerLevelDatas(),
         "/root/quests/$pairs/0/1/enemiesByTier/$comparer",
         "System.Collections.Generic.GenericEqualityComparer`1[[System.Int32, " + std::string(nrbf_test::kCoreLib) + "]]"},
        {"names of the inner dictionary", nrbf_test::SharedComparerLevelDatas(),
         "/root/quests/$pairs/0/1/enemiesByTier/$pairs/0/1/$items", {"Tank"}},
        {"second empty list", nrbf_test::SharedEmptyStoreRewards(), "/root/rewardDatas/$items/1/itemValues/$items",
         nlohmann::json::array()},
        {"second step", nrbf_test::SharedEmptyStoreRewards(), "/root/rewardDatas/$items/1/requiredPoint", 40},
    };
    for (const auto& c : cases) {
        std::string json, error;
        ASSERT_TRUE(ToJson(c.bytes, json, error)) << c.what << ": " << error;
        // at() throws when the path does not exist, so a member that was not printed fails the
        // test.
        EXPECT_EQ(nlohmann::json::parse(json).at(nlohmann::json::json_pointer(c.pointer)), c.expected) << c.what;
    }
}

TEST(Json, TextThatIsNotUtf8PrintsAsReplacementCharacters) {
    // Each maximal ill-formed run becomes one U+FFFD; well-formed text, up to four bytes, stays as it is.
    struct Case { std::string text; std::string expected; };
    const std::string r = "\xEF\xBF\xBD";
    // A run ends at the first byte that cannot continue it. After F4 only 80 to 8F may follow, so
    // F4 90 80 80 breaks at once: F4 is one run and the other three bytes are strays, four
    // replacements in all. The literal "a\xFF" "b" is split because the escape would otherwise
    // take b as a hex digit.
    const std::vector<Case> cases{
        {"plain", "plain"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"a\xFF" "b", "a" + r + "b"},
        {"\xC3", r},                                  // cut at the end
        {"\xE2\x82x", r + "x"},                      // cut before a letter: one replacement for the run
        {"\xC0\xAF", r + r},                         // overlong lead: each byte on its own
        {"\xED\xA0\x80", r + r + r},                // a surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},       // above U+10FFFF
        {"\x80\x80", r + r},                         // stray continuation bytes
        {"\xF0\x9F\x98", r},                         // four-byte form cut short
    };
    for (const auto& c : cases) {
        nrbf_test::UserProfile p;
        p.playerName = c.text;
        std::string json, error;
        ASSERT_TRUE(ToJson(WriteObject(p), json, error)) << error;
        auto parsed = nlohmann::json::parse(json);  // throws on text that is not UTF-8
        EXPECT_EQ(parsed["root"]["playerName"].get<std::string>(), c.expected) << c.text;
    }
}
