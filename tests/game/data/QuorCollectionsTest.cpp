/*
 * Checks random picks, shuffles, small array helpers and enum parsing. The random tests use the
 * shared Random state: they seed it, draw the expected numbers by hand, seed it again with the
 * same value and let the tested function draw. That pins down the result and also how many numbers
 * were drawn, which matters because an extra draw would shift the ones that follow. Failures that
 * should be reported are observed through a LogCapture that is alive during the call.
 */
#include "game/data/QuorCollections.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "game/data/GameMode.h"
#include "game/data/ItemID.h"

namespace Tarvel {
namespace {

using engine::Random;

TEST(QuorCollections, GetRandomTakesTheElementAtOneDrawnPosition) {
    std::vector<int> list = {10, 20, 30, 40, 50};
    for (uint32_t seed : {1u, 7u, 42u, 2024u}) {
        Random::InitState(seed);
        // Range excludes its upper bound, so 0 to 5 covers the five positions. The draw after it
        // is kept to show later that GetRandom consumed one number and no more.
        int at = Random::Range(0, 5);
        int next = Random::Range(0, 1000);
        Random::InitState(seed);
        EXPECT_EQ(QuorCollections::GetRandom(list), list[size_t(at)]) << "seed " << seed;
        EXPECT_EQ(Random::Range(0, 1000), next) << "exactly one draw, seed " << seed;
    }
}

TEST(QuorCollections, GetRandomOfNothingGivesTheDefaultAndDrawsNothing) {
    Random::InitState(5);
    Random::NextUInt();
    // The second number of seed 5 is the marker: it comes up at the end only if exactly one draw
    // happened in between.
    uint32_t second = Random::NextUInt();

    engine::LogCapture log;
    Random::InitState(5);
    EXPECT_EQ(QuorCollections::GetRandom(std::vector<ItemID>{}), ItemID::Mg_1);
    // A null list is treated like an empty one: the default value and no draw.
    EXPECT_EQ(QuorCollections::GetRandom(static_cast<const std::vector<int>*>(nullptr)), 0);
    EXPECT_EQ(QuorCollections::GetRandom(std::vector<engine::Vector3>{}), engine::Vector3::zero());
    EXPECT_TRUE(log.Contains("GetRandom"));
    // A list of one still draws, although the choice is fixed, so the sequence advances the same
    // way for lists of other sizes.
    EXPECT_EQ(QuorCollections::GetRandom(std::vector<int>{7}), 7);
    EXPECT_EQ(Random::NextUInt(), second) << "only the one-element pick drew";
}

TEST(QuorCollections, ShuffleSwapsEachPositionWithADrawnLaterOne) {
    for (uint32_t seed : {3u, 99u}) {
        std::vector<int> expected = {1, 2, 3, 4, 5, 6};
        Random::InitState(seed);
        // Position i swaps with one from i to 5, itself included, so an element may stay. Five
        // steps are enough for six elements, as the last position has nothing left to swap with.
        for (int i = 0; i < 5; ++i) std::swap(expected[size_t(i)], expected[size_t(Random::Range(i, 6))]);

        std::vector<int> list = {1, 2, 3, 4, 5, 6};
        Random::InitState(seed);
        auto& same = QuorCollections::Shuffle(list);
        // The list is shuffled in place and returned by reference, not copied.
        EXPECT_EQ(&same, &list);
        EXPECT_EQ(list, expected) << "seed " << seed;
    }
}

TEST(QuorCollections, ShuffleOfOneLeavesItAndOfTwoGivesBothOrders) {
    std::vector<int> one = {9};
    EXPECT_EQ(QuorCollections::Shuffle(one), std::vector<int>{9});

    std::map<std::vector<int>, int> seen;
    // With a fixed seed the count is the same on each run. For 2000 fair shuffles the standard
    // deviation is about 22, so a margin of 120 fails only on a real bias.
    Random::InitState(11);
    for (int i = 0; i < 2000; ++i) {
        std::vector<int> two = {1, 2};
        ++seen[QuorCollections::Shuffle(two)];
    }
    ASSERT_EQ(seen.size(), 2u);
    int inOrder = seen[std::vector<int>{1, 2}];
    EXPECT_NEAR(inOrder, 1000, 120);
}

TEST(QuorCollections, ArrayHelpers) {
    // With duplicates the first position counts; a missing value gives -1.
    EXPECT_EQ(QuorCollections::IndexOf(std::vector<int>{4, 5, 5}, 5), 1);
    EXPECT_EQ(QuorCollections::IndexOf(std::vector<int>{4, 5}, 6), -1);
    EXPECT_EQ(QuorCollections::Insert(std::vector<int>{1, 2}, 9), (std::vector<int>{1, 2, 9}));

    struct Case { std::vector<std::string> value; std::vector<std::string> result; };
    // The target keeps its length of two. One value replaces only the first element, no values
    // change nothing, and the third of three values is dropped.
    for (auto& c : std::vector<Case>{{{"x"}, {"x", "b"}}, {{}, {"a", "b"}}, {{"x", "y", "z"}, {"x", "y"}}}) {
        std::vector<std::string> in = {"a", "b"};
        QuorCollections::FillValue(in, c.value);
        EXPECT_EQ(in, c.result);
    }
    std::vector<std::string> in = {"a", "b"};
    QuorCollections::FillValue(in, static_cast<const std::vector<std::string>*>(nullptr));
    EXPECT_EQ(in, (std::vector<std::string>{"a", "b"}));
}

TEST(QuorCollections, ToEnumReadsNamesAndMemberNumbers) {
    struct Case { const char* text; bool ignoreCase; std::optional<GameMode> mode; };
    // A number is accepted when it names a member, so "2" reads as Event_Tower_Trainee while "7"
    // gives nothing. Names must match whole: a trailing space is not trimmed, and case matters
    // unless ignoreCase is set.
    std::vector<Case> cases = {
        {"Campaign", false, GameMode::Campaign},
        {"DailyQuest", false, GameMode::DailyQuest},
        {"dailyquest", true, GameMode::DailyQuest},
        {"dailyquest", false, std::nullopt},
        {"2", false, GameMode::Event_Tower_Trainee},
        {"7", false, std::nullopt},
        {"", false, std::nullopt},
        {"Campaign ", false, std::nullopt},
    };
    for (auto& c : cases) {
        engine::LogCapture log;
        EXPECT_EQ(QuorCollections::ToEnum<GameMode>(c.text, c.ignoreCase), c.mode) << '"' << c.text << '"';
        EXPECT_EQ(log.Lines().empty(), c.mode.has_value()) << "a failed read is logged: \"" << c.text << '"';
    }
}

}  // namespace
}  // namespace Tarvel
