/*
 * Checks the lifetime of game and battle state and the wiring of interfaces, called seams, to
 * their implementations. A root holds a game scope and a battle scope, and constructing a root
 * makes it the current one until it is destroyed. Scopes find a seam by its type, report required
 * ones that are absent, and destroy the implementations they own. The tests with a bare RootScope
 * touch no shared root, while the first one changes the current root's state.
 */
#include "game/data/GameRoot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace Tarvel {
namespace {

struct Greeter {
    static constexpr const char* SeamName = "Greeter";
    virtual ~Greeter() = default;
    virtual std::string Greet() = 0;
};
struct Hello : Greeter {
    std::string Greet() override { return "hello"; }
};
struct Counter {
    int n = 0;
};

TEST(GameRoot, StateStartsCleanInEveryNewRootAndBattle) {
    GameRoot::Current().Game().State<Counter>().n = 5;
    GameRoot::Current().Battle().State<Counter>().n = 7;
    {
        // Construction alone makes this root current, and the end of the block brings the earlier
        // one back with its state untouched.
        GameRoot fresh;
        EXPECT_EQ(&GameRoot::Current(), &fresh);
        EXPECT_EQ(fresh.Game().State<Counter>().n, 0);
        EXPECT_FALSE(fresh.HasBattle());
    }
    EXPECT_EQ(GameRoot::Current().Game().State<Counter>().n, 5) << "the earlier root comes back";
    // The value 7 was set in the battle before this one. BeginBattle must not carry it over, while
    // the game state above keeps its 5.
    EXPECT_EQ(GameRoot::Current().BeginBattle().State<Counter>().n, 0) << "a new battle starts clean";
}

TEST(GameRoot, SeamsAreFoundWhenWiredAndNamedWhenMissing) {
    RootScope scope("game");
    const RootSlot* required[] = {&SlotOf<Greeter>()};
    std::vector<std::string> errors;
    auto previous = engine::Log::SetSink([&](engine::LogLevel, std::string_view t) { errors.emplace_back(t); });
    EXPECT_FALSE(scope.Check(required, "TestScene"));
    // The old sink has to be restored before the test ends, because the lambda holds a reference
    // to the local errors list.
    engine::Log::SetSink(previous);
    EXPECT_EQ(errors, std::vector<std::string>{"The seam Greeter is not wired in the game scope of TestScene"});
    EXPECT_EQ(scope.Find<Greeter>(), nullptr);

    Hello hello;
    scope.Wire<Greeter>(hello);
    ASSERT_NE(scope.Find<Greeter>(), nullptr);
    EXPECT_EQ(scope.Find<Greeter>()->Greet(), "hello");
    EXPECT_TRUE(scope.Missing(required).empty());

    Hello other;
    // Unwiring names the implementation to remove. An object that was replaced earlier can thus
    // unwire itself late without removing its successor.
    scope.Unwire<Greeter>(&other);
    EXPECT_EQ(scope.Find<Greeter>(), &hello) << "only the wired implementation unwires itself";
    scope.Unwire<Greeter>(&hello);
    EXPECT_EQ(scope.Find<Greeter>(), nullptr);
}

TEST(GameRoot, StandInsAreListedAndOwnedImplementationsDestroyedWithTheScope) {
    // Must be static, as a member function of a local class cannot use the enclosing function's
    // automatic variables. It is set to zero again below so that repeated runs in one process
    // count afresh.
    static int destroyed = 0;
    struct Tracked : Hello {
        ~Tracked() override { ++destroyed; }
    };
    destroyed = 0;
    {
        RootScope scope("battle");
        scope.WireStandIn<Greeter>(std::make_unique<Tracked>());
        EXPECT_TRUE(scope.IsStandIn<Greeter>());
        EXPECT_EQ(scope.StandInNames(), std::vector<std::string>{"Greeter"});
        scope.Wire<Greeter>(std::make_unique<Tracked>());
        EXPECT_EQ(destroyed, 1) << "rewiring drops the stand-in";
        EXPECT_TRUE(scope.StandInNames().empty());
    }
    // The second Tracked was owned by the scope and went with it, which makes two in all.
    EXPECT_EQ(destroyed, 2);
}

}  // namespace
}  // namespace Tarvel
