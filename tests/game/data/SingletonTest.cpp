/*
 * Runs small component types through a live engine to pin down how one instance of a class becomes
 * the registered one and how a lookup falls back to searching the scene. Registration happens when
 * a component wakes, so the tests steer it through inactive parents, destroyed objects and an
 * overridden hook. Later tests cover survival across scene loads, the coroutine runner that is
 * created on demand, and the shared wait objects. Time moves forward through explicit
 * Engine::Frame calls, so the outcome depends on the number and length of frames.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/time/Time.h"
#include "game/data/CoroutineRunner.h"
#include "game/data/DontDestroy.h"
#include "game/data/GameRoot.h"
#include "game/data/Singleton.h"
#include "game/data/WaitForSecondCache.h"

using namespace engine;
using namespace Tarvel;

namespace {
struct Manager : Singleton<Manager> {};
// Overrides the creation hook without registering, as some managers do.
struct Quiet : Singleton<Quiet> {
    // Replaces the base hook with nothing, so an active Quiet exists without being registered and
    // Instance() has to find it by searching.
    void Awake() override {}
};

class SingletonTest : public ::testing::Test {
protected:
    // Scenes, time scale and registration outlive a single test object, so the engine is reset on
    // both sides of a test.
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};
}  // namespace

TEST_F(SingletonTest, FirstCreatedWinsAndDestroyingItSearchesAgain) {
    auto* first = GameObject::Create("A")->AddComponent<Manager>();
    auto* second = GameObject::Create("B")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), first);

    Object::Destroy(second->gameObject());
    // Checking after a whole frame keeps the test independent of whether Destroy acts at once or
    // at the end of the frame.
    Engine::Frame(0.02f);
    EXPECT_EQ(Manager::Instance(), first) << "destroying the unregistered one changes nothing";

    Object::Destroy(first->gameObject());
    Engine::Frame(0.02f);
    // HasInstance() reports registration without searching, so it can show the empty state before
    // a third one exists.
    EXPECT_FALSE(Manager::HasInstance());
    auto* third = GameObject::Create("C")->AddComponent<Manager>();
    EXPECT_TRUE(Manager::HasInstance()) << "the next one to wake registers";
    EXPECT_EQ(Manager::Instance(), third);
}

// The registration is the game's: the next game's root, made where the last one was, starts with none registered.
TEST_F(SingletonTest, ANewGameStartsWithNoneRegisteredAlsoWhereTheLastGameWas) {
    // An optional holds its value in place, so the three roots occupy the same address in turn.
    // Anything remembered by the root's address would leak from one game into the next.
    std::optional<GameRoot> root;
    for (int game = 0; game < 3; ++game) {
        root.emplace();
        EXPECT_EQ(Manager::IfRegistered(), nullptr) << "game " << game;
        auto* m = GameObject::Create("M" + std::to_string(game))->AddComponent<Manager>();
        EXPECT_EQ(Manager::IfRegistered(), m) << "game " << game;
        EXPECT_EQ(Manager::Instance(), m) << "game " << game;
        root.reset();
    }
}

TEST_F(SingletonTest, LookupFindsAnUnregisteredActiveOneFirstThenInactiveOnesUnderRoots) {
    // Never woke: under an inactive parent, so nothing registered it.
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(hidden->transform());
    auto* inactive = child->AddComponent<Manager>();
    EXPECT_FALSE(Manager::HasInstance());
    EXPECT_EQ(Manager::Instance(), inactive);
    EXPECT_TRUE(Manager::HasInstance());

    // An active one that skipped registration comes before an inactive one under an earlier root.
    GameObject* early = GameObject::Create("Early");
    early->SetActive(false);
    early->AddComponent<Quiet>();
    auto* active = GameObject::Create("Late")->AddComponent<Quiet>();
    EXPECT_FALSE(Quiet::HasInstance());
    EXPECT_EQ(Quiet::Instance(), active);
}

TEST_F(SingletonTest, LookupWithNoneAnywhereCreatesNothingAndSearchesAgainNextTime) {
    // The object count is taken first, because a lookup that quietly created a Manager would
    // change it.
    size_t objects = SceneManager::GetActiveScene()->objectCount();
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->objectCount(), objects);
    EXPECT_FALSE(Manager::HasInstance());
    GameObject* later = GameObject::Create("Later");
    later->SetActive(false);
    auto* m = later->AddComponent<Manager>();
    // The earlier null result was not remembered: the same call now finds the inactive component.
    EXPECT_EQ(Manager::Instance(), m);
}

TEST_F(SingletonTest, DontDestroyKeepsItsTreeAcrossALoadFromItsStart) {
    SceneManager::RegisterScene("Next", [](Scene&) {});
    GameObject* kept = GameObject::Create("Kept");
    kept->AddComponent<DontDestroy>();
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(kept->transform());
    Ref<GameObject> gone = GameObject::Create("Gone");
    // Refs can be tested after the load, when a raw pointer to a destroyed object would dangle.
    Ref<GameObject> keptRef = kept, childRef = child;
    Engine::Frame(0.02f);  // Start
    SceneManager::LoadScene("Next");
    EXPECT_TRUE(keptRef);
    EXPECT_TRUE(childRef);
    EXPECT_FALSE(gone);
}

TEST_F(SingletonTest, CoroutineRunnerIsMadeOnDemandAndSurvivesSceneLoads) {
    SceneManager::RegisterScene("Next", [](Scene&) {});
    CoroutineRunner* runner = CoroutineRunner::Instance();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->gameObject()->name(), "===COROUTINE RUNNER===");
    EXPECT_EQ(runner->gameObject()->scene(), SceneManager::PersistentScene());
    EXPECT_EQ(CoroutineRunner::Instance(), runner);

    int steps = 0;
    // The counter is a parameter because a coroutine lambda's captures live in the closure object,
    // not in the coroutine frame.
    auto routine = [](int& n) -> Routine {
        ++n;
        co_await WaitNextFrame{};
        ++n;
    };
    RoutineHandle h = CoroutineRunner::Run(routine(steps));
    EXPECT_EQ(steps, 1) << "runs to its first wait at once";
    SceneManager::LoadScene("Next");
    Engine::Frame(0.02f);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(CoroutineRunner::Instance(), runner);
}

TEST_F(SingletonTest, CoroutineRunnerAdoptsAnExistingActiveOne) {
    auto* existing = GameObject::Create("Runner")->AddComponent<CoroutineRunner>();
    EXPECT_EQ(CoroutineRunner::Instance(), existing);
}

TEST_F(SingletonTest, GameTimeWaitsStopAtTimeScaleZeroAndRealTimeWaitsDoNot) {
    auto* host = GameObject::Create("Host")->AddComponent<Manager>();
    bool doneGame = false, doneReal = false, doneCached = false;
    auto game = [](bool& done) -> Routine { co_await WaitForSecondCache::WAIT_TIME_QUARTER; done = true; };
    auto real = [](bool& done) -> Routine { co_await WaitForSecondCache::WAIT_REAL_ZERO_POINT_ONE; done = true; };
    auto cached = [](bool& done) -> Routine { co_await WaitForSecondCache::GetWFSCache(0.3f); done = true; };
    host->StartRoutine(game(doneGame));
    host->StartRoutine(real(doneReal));
    host->StartRoutine(cached(doneCached));
    Time::SetTimeScale(0);
    // Ten frames of 0.05 make 0.5 seconds of real time and none of game time.
    for (int i = 0; i < 10; ++i) Engine::Frame(0.05f);
    EXPECT_FALSE(doneGame);
    EXPECT_FALSE(doneCached);
    EXPECT_TRUE(doneReal);
    Time::SetTimeScale(1);
    // Five frames add 0.25 seconds of game time, enough for the quarter wait but short of 0.3. Two
    // more reach 0.35, which leaves room for float rounding around 0.3.
    for (int i = 0; i < 5; ++i) Engine::Frame(0.05f);
    EXPECT_TRUE(doneGame);
    EXPECT_FALSE(doneCached);
    Engine::Frame(0.05f);
    Engine::Frame(0.05f);
    EXPECT_TRUE(doneCached);
}

TEST_F(SingletonTest, GetWFSCacheSharesOneWaitPerDuration) {
    const WaitSeconds& a = WaitForSecondCache::GetWFSCache(0.3f);
    EXPECT_EQ(&a, &WaitForSecondCache::GetWFSCache(0.3f));
    EXPECT_FLOAT_EQ(a.seconds, 0.3f);
    EXPECT_NE(&WaitForSecondCache::GetWFSCache(0.35f), &WaitForSecondCache::WAIT_TIME_ZERO_POINT_THIRTY_FIVE);
    // Zero and minus zero compare equal but differ in their bits, while NaN is unequal even to
    // itself; both cases must still share one entry.
    EXPECT_EQ(&WaitForSecondCache::GetWFSCache(0.0f), &WaitForSecondCache::GetWFSCache(-0.0f));
    EXPECT_EQ(&WaitForSecondCache::GetWFSCache(NAN), &WaitForSecondCache::GetWFSCache(NAN));
}
