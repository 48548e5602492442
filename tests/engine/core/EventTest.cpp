/*
 * Pins down how an event calls its listeners while they change the list, and how the seeded random
 * source behaves. Listeners append to a local vector, so the order and number of calls can be
 * compared as a whole. A token from Subscribe is what Unsubscribe takes to remove one listener.
 * Event needs no engine set-up, and the random test sets its own seed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Random.h"

using namespace engine;

TEST(EventTest, ListenersMayChangeTheListDuringDispatch) {
    Event<int> ev;
    std::vector<std::string> seen;
    // Declared before the listeners because they capture the tokens by reference and use them
    // during the dispatch.
    EventToken second, late;
    ev.Subscribe([&](int v) {
        seen.push_back("first" + std::to_string(v));
        ev.Unsubscribe(second);  // not yet called: skipped in this dispatch
        if (!late) late = ev.Subscribe([&](int) { seen.push_back("late"); });  // waits for the next dispatch
    });
    second = ev.Subscribe([&](int) { seen.push_back("second"); });
    EventToken third = ev.Subscribe([&](int v) {
        seen.push_back("third");
        if (v == 1) ev.Invoke(2);  // re-entrant dispatch
    });
    // Dispatch 1 calls first, skips second and reaches third, which starts dispatch 2 inside it.
    // By then "late" is on the list, so the inner dispatch calls it; the outer one began without
    // it and ends after third. Hence "late" appears once, at the end.
    ev.Invoke(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"first1", "third", "first2", "third", "late"}));
    seen.clear();
    ev.Unsubscribe(third);
    // Unsubscribe also empties the token it is given.
    EXPECT_FALSE(third);
    ev.Invoke(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"first3", "late"}));
}

TEST(RandomTest, SeededDrawsRepeatAndRespectRanges) {
    Random::InitState(42);
    std::vector<int> a;
    for (int i = 0; i < 50; ++i) a.push_back(Random::Range(0, 10));
    // Setting the same seed again must replay the same 50 draws.
    Random::InitState(42);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(0, 10), a[size_t(i)]);
    bool sawMax = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(3, 6);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 6) << "integer ranges exclude the maximum";
        float f = Random::Range(2.0f, 1.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f) << "float ranges accept inverted bounds";
        float u = Random::value();
        EXPECT_GE(u, 0.0f);
        EXPECT_LE(u, 1.0f);
        // The largest value the range allows is 5; seeing it at least once shows that the range is
        // not cut one short.
        sawMax |= v == 5;
    }
    EXPECT_TRUE(sawMax);
    // An empty range gives its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(EventTest, ARunningListenerMayRemoveItselfOrClearEveryListener) {
    struct Case { const char* name; bool clear; std::vector<std::string> first, second; };
    for (auto& c : std::vector<Case>{{"removes itself", false, {"a", "b", "c"}, {"b", "c"}},
                                     {"clears all", true, {"a"}, {}}}) {
        Event<> ev;
        std::vector<std::string> seen;
        EventToken a;
        // The listener's own captures must stay usable after it unsubscribes (it is still running).
        auto name = std::make_shared<std::string>("a");
        // The token is captured by reference, as it is assigned only after Subscribe has returned.
        a = ev.Subscribe([&, name, clear = c.clear] {
            // Clearing also drops b and c from the dispatch under way, so that case sees "a"
            // alone.
            if (clear) ev.Clear();
            else ev.Unsubscribe(a);
            seen.push_back(*name);
        });
        ev.Subscribe([&] { seen.push_back("b"); });
        ev.Subscribe([&] { seen.push_back("c"); });
        ev.Invoke();
        EXPECT_EQ(seen, c.first) << c.name;
        seen.clear();
        ev.Invoke();
        EXPECT_EQ(seen, c.second) << c.name;
        EXPECT_EQ(ev.Count(), c.second.size()) << c.name;
    }
}

TEST(EventTest, ManyListenersKeepTheirOrderAcrossRemovalsAndCopies) {
    Event<int> ev;
    std::vector<int> seen;
    std::vector<EventToken> tokens;
    for (int i = 0; i < 50; ++i) tokens.push_back(ev.Subscribe([&seen, i](int) { seen.push_back(i); }));
    // Removes the 25 even-numbered listeners and leaves 1, 3, up to 49.
    for (int i = 0; i < 50; i += 2) ev.Unsubscribe(tokens[size_t(i)]);
    Event<int> copy = ev;
    // Removed from the original after copying: the original now starts at 3 with 24 listeners,
    // while the copy still has 25 and starts at 1.
    ev.Unsubscribe(tokens[1]);
    ev.Invoke(0);
    std::vector<int> odd;
    for (int i = 3; i < 50; i += 2) odd.push_back(i);
    EXPECT_EQ(seen, odd);
    seen.clear();
    copy.Invoke(0);
    EXPECT_EQ(seen.size(), 25u) << "a copy has its own listeners";
    EXPECT_EQ(seen.front(), 1);
    Event<int> moved = std::move(copy);
    seen.clear();
    copy.Invoke(0);
    EXPECT_TRUE(seen.empty()) << "moved from: no listeners";
    moved.Invoke(0);
    EXPECT_EQ(seen.size(), 25u);
    // A moved-from event is empty but usable, and takes new listeners.
    copy.Subscribe([&seen](int) { seen.push_back(-1); });
    EXPECT_EQ(copy.Count(), 1u);
}
