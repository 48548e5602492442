// The tower manager: buildables and their previews, registering and counting towers, towers placed in the map,
// previews on build points and towers dragged onto platforms.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/physics/PointGrid.h"
#include "game/battle/GameControl.h"
#include "tests/game/battle/BuildFieldScene.h"

namespace Dravik {
namespace {

using engine::Vector3;

// Adds nothing to the base scene; the name groups these tests in a suite of their own.
class TowerManagerScene : public BuildField {};

TEST_F(TowerManagerScene, BuildablesSkipExcludedAndHiddenTemplatesAndEachHasAHiddenPreview) {
    UnitTower* hidden = TowerTemplate("Ice_2");
    ASSERT_NE(hidden, nullptr);
    // Set on the template itself and before Begin, since the buildable list is made from the
    // templates. The change ends when the databases are loaded again for the next test.
    hidden->hideInInspector = true;
    Field(0, {TowerTemplate("Mg_1")->prefabID});
    Begin();
    const auto& list = TowerManager::GetBuildableList();
    const auto& samples = TowerManager::GetSampleList();
    // Two fewer than the database: Mg_1 is excluded by its id and Ice_2 by its hidden flag.
    ASSERT_EQ(list.size(), TowerDB::GetList()->size() - 2);
    ASSERT_EQ(samples.size(), list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_NE(list[i]->unitName, "Mg_1");
        EXPECT_NE(list[i]->unitName, "Ice_2");
        ASSERT_TRUE(samples[i]) << i;
        // Both lists share one index: preview i belongs to buildable i.
        EXPECT_EQ(samples[i]->prefabID, list[i]->prefabID);
        EXPECT_TRUE(samples[i]->isPreview);
        EXPECT_FALSE(samples[i]->gameObject()->activeSelf());
        EXPECT_EQ(samples[i]->gameObject()->layer(), Dravik::GetLayerTerrain());
    }
    // Gives the previews a few frames in which they could register, so the empty list below means
    // something.
    Frames(3);
    EXPECT_TRUE(TowerManager::GetActiveTowerList().empty()) << "previews never register";
}

TEST_F(TowerManagerScene, AddBuildableAppendsOrReplacesAndAnnouncesWhich) {
    UnitTower* mg = TowerTemplate("Mg_1");
    UnitTower* ice = TowerTemplate("Ice_1");
    UnitTower* acid = TowerTemplate("Acid_1");
    ASSERT_TRUE(mg && ice && acid);
    // Leaves Mg_1 as the only buildable, at index 0.
    Field(0, AllBut({"Mg_1"}));
    Begin();
    std::vector<UnitTower*> added;
    std::vector<std::pair<int, UnitTower*>> replaced;
    // Subscribed after Begin, so only the additions made by this test are recorded.
    Dravik::onNewBuildableE.Subscribe([&](UnitTower* t) { added.push_back(t); });
    Dravik::onReplaceBuildableE.Subscribe([&](int i, UnitTower* t) { replaced.emplace_back(i, t); });
    engine::LogCapture log;
    // An unknown id is refused with a warning, and the list keeps its one entry.
    TowerManager::AddBuildable(99999, -1);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Invalid prefabID?"));
    EXPECT_EQ(TowerManager::GetBuildableList().size(), 1u);
    TowerManager::AddBuildable(ice->prefabID, 77777);  // not among the buildables: appended
    // The list is [mg, ice] by now. Mg_1 is found at index 0 and acid takes its place, giving
    // [acid, ice]. Only the replace event is raised, with index 0, so `added` still holds ice
    // alone.
    TowerManager::AddBuildable(acid->prefabID, mg->prefabID);
    EXPECT_EQ(TowerManager::GetBuildableList(), (std::vector<UnitTower*>{acid, ice}));
    ASSERT_EQ(TowerManager::GetSampleList().size(), 2u);
    EXPECT_EQ(TowerManager::GetSampleList()[0]->prefabID, acid->prefabID);
    EXPECT_TRUE(TowerManager::GetSampleList()[1]->isPreview);
    EXPECT_EQ(added, (std::vector<UnitTower*>{ice}));
    ASSERT_EQ(replaced.size(), 1u);
    EXPECT_EQ(replaced[0], std::make_pair(0, acid));
}

TEST_F(TowerManagerScene, InstanceNumbersAreNeverReusedAndCountersFollowTheLimit) {
    Field(0);
    Begin();
    UnitTower* mg = TowerTemplate("Mg_1");
    UnitTower* a = TowerManager::BuildTower(mg, Vector3{0, 0, 0}, false);
    UnitTower* b = TowerManager::BuildTower(mg, Vector3{3, 0, 0}, false);
    UnitTower* c = TowerManager::BuildTower(mg, Vector3{6, 0, 0}, false);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(std::vector<int>({a->instanceID, b->instanceID, c->instanceID}), std::vector<int>({0, 1, 2}));
    struct Case { int limit; bool ok; };
    // Three Mg_1 are registered. Limits of 0 and -1 mean no limit; 3 is already reached, so
    // another is refused; 4 leaves room for one more.
    for (auto [limit, ok] : std::vector<Case>{{0, true}, {-1, true}, {3, false}, {4, true}})
        EXPECT_EQ(TowerManager::CheckTowerCounterLimit(mg->prefabID, limit), ok) << limit;
    EXPECT_TRUE(TowerManager::CheckTowerCounterLimit(TowerTemplate("Ice_1")->prefabID, 1)) << "never registered";
    TowerManager::RemoveTower(b);
    // Two are left, which is below 3 again. The counter goes down on removal, while the numbers of
    // the remaining towers stay as they were.
    EXPECT_TRUE(TowerManager::CheckTowerCounterLimit(mg->prefabID, 3));
    EXPECT_EQ(a->instanceID, 0);
    EXPECT_EQ(c->instanceID, 2);
    UnitTower* d = TowerManager::BuildTower(mg, Vector3{9, 0, 0}, false);
    ASSERT_NE(d, nullptr);
    // The next number is 3, not the 1 that the removed tower set free.
    EXPECT_EQ(d->instanceID, 3);
}

TEST_F(TowerManagerScene, TheTowerRangeQueryIgnoresHeight) {
    Field(0);
    Begin();
    UnitTower* high = TowerManager::BuildTower(TowerTemplate("Mg_1"), Vector3{1, 10, 0}, false);
    ASSERT_NE(high, nullptr);
    high->unitRadius = 0.5f;
    std::vector<Unit*> found;
    // On the ground the tower is 1 away. The reach is the range plus the tower's radius: 0.6 + 0.5
    // = 1.1 finds it, 0.4 + 0.5 = 0.9 does not. Its height of 10 must not count.
    TowerManager::GetUnitsWithinRange(Vector3{0, 0, 0}, 0.6f, found);
    EXPECT_EQ(found, std::vector<Unit*>{high});
    // Reuses the filled vector, so the query has to replace what is in it, not add to it.
    TowerManager::GetUnitsWithinRange(Vector3{0, 0, 0}, 0.4f, found);
    EXPECT_TRUE(found.empty());
}

// What the tower range query answers by reading every tower's position afresh, in the list's order.
std::vector<Unit*> ScanOfTheTowers(Vector3 pos, float range) {
    std::vector<Unit*> out;
    // The comparison is strict, so a tower whose distance equals range plus radius is out, and so
    // is a disabled one. Tests compare whole vectors with this result, which makes the order of
    // the list part of the check.
    for (Unit* t : TowerManager::GetActiveTowerList())
        if (Vector3::HorizontalDistance(pos, t->GetPos()) < range + t->unitRadius && t->isActiveAndEnabled())
            out.push_back(t);
    return out;
}

// Towers that move on their own and with their parent, leave the list from its middle and come back, and one whose
// transform another watcher follows: every query answers what a fresh read of each tower finds.
TEST_F(TowerManagerScene, TheTowerRangeQueryFollowsTowersThatMoveLeaveAndComeBack) {
    Field(0);
    Begin();
    // A fixed seed, so that a failing round comes back on the next run.
    engine::Random::InitState(11);
    auto anyPlace = [] { return Vector3{engine::Random::Range(-8.0f, 8.0f), 0, engine::Random::Range(-8.0f, 8.0f)}; };
    engine::GameObject* holder = engine::GameObject::Create("holder");
    std::vector<UnitTower*> towers;
    for (int i = 0; i < 12; ++i) {
        UnitTower* t = TowerManager::BuildTower(TowerTemplate("Mg_1"), Vector3{float(i) * 1.5f - 8, 0, 0}, false);
        ASSERT_NE(t, nullptr) << i;
        // Towers 0, 3, 6 and 9 hang under the holder; moving or turning it shifts them without a
        // call on their own transforms.
        if (i % 3 == 0) t->transform()->SetParent(holder->transform());
        towers.push_back(t);
    }
    engine::PointGrid other;
    std::vector<Unit*> found;
    for (int round = 0; round < 60; ++round) {
        // Any tower may be picked, whether it is in the list or not. Removing one that has already
        // left and adding one that is still there can both come up, and the list must cope.
        UnitTower* t = towers[size_t(engine::Random::Range(0, int(towers.size())))];
        // Sixty rounds give each of the six steps ten turns.
        switch (round % 6) {
            case 0: t->transform()->SetPosition(anyPlace()); break;
            case 1: holder->transform()->SetPosition(anyPlace()); break;
            // The angle grows with the round, 34 degrees in round 2 and 136 in round 8, so the
            // children swing to a new place each time.
            case 2: holder->transform()->SetRotation(engine::Quaternion::Euler(0, float(round) * 17, 0)); break;
            case 3: TowerManager::RemoveTower(t); break;
            case 4: TowerManager::AddTower(static_cast<Unit*>(t)); break;
            default:
                // Followed by another watcher from now on: the list reads it afresh.
                TowerManager::RemoveTower(t);
                // Done between leaving and joining, so that the tower is already watched elsewhere
                // at the moment it is added again.
                other.Track(t->transform(), t);
                TowerManager::AddTower(static_cast<Unit*>(t));
                t->transform()->SetPosition(anyPlace());
                break;
        }
        for (int q = 0; q < 4; ++q) {
            Vector3 at = anyPlace();
            // Ranges of 1, 3.5, 6 and 8.5, from a small patch to most of the area the towers move
            // in.
            float range = 1.0f + float(q) * 2.5f;
            TowerManager::GetUnitsWithinRange(at, range, found);
            ASSERT_EQ(found, ScanOfTheTowers(at, range)) << "round " << round << ", query " << q;
        }
    }
    EXPECT_GT(other.size(), 0u) << "a tower watched elsewhere was asked";
}

// Towers one float step either side of the edge of the reach, each with a radius of its own set after it was built,
// with the list shortened one tower at a time: every length finds what the distance itself decides.
TEST_F(TowerManagerScene, TheTowerRangeQueryDecidesTowersAtTheEdgeOfTheReachAsTheDistanceDoes) {
    Field(0);
    Begin();
    const float range = 2.0f;
    std::vector<UnitTower*> towers;
    for (int i = 0; i < 11; ++i) {
        // Radii repeat every 4 towers and the offsets from the edge every 3, so the 11 towers get
        // 11 different pairings. Tower 5, for example, has radius 0.1, an edge at 2.1 and stands
        // at the next float above it.
        const float radius = 0.1f * float(i % 4);
        const float edge = range + radius;
        const float x = i % 3 == 0 ? std::nextafter(edge, 0.0f) : i % 3 == 1 ? edge : std::nextafter(edge, 9.0f);
        // Around the circle, so that both ground coordinates take part in the distance.
        const float turn = float(i) * 0.57f;
        // The sine, cosine and sums round, so a tower may end up on the other side of the edge
        // from the one intended. The expected result is therefore taken from the scan and not from
        // i.
        const Vector3 at{0.3f + x * std::cos(turn), 1, -0.7f + x * std::sin(turn)};
        UnitTower* t = TowerManager::BuildTower(TowerTemplate("Mg_1"), at, false);
        ASSERT_NE(t, nullptr) << i;
        // Set after building, so the query has to use the radius as it is now, not as it was when
        // the tower joined.
        t->unitRadius = radius;
        towers.push_back(t);
    }
    std::vector<Unit*> found;
    bool someIn = false, someOut = false;
    // Asks before each removal, so the list is tested at every length from 11 down to 1.
    for (UnitTower* leaving : towers) {
        TowerManager::GetUnitsWithinRange(Vector3{0.3f, 0, -0.7f}, range, found);
        ASSERT_EQ(found, ScanOfTheTowers(Vector3{0.3f, 0, -0.7f}, range))
            << TowerManager::GetActiveTowerList().size() << " towers";
        someIn = someIn || !found.empty();
        someOut = someOut || found.size() < TowerManager::GetActiveTowerList().size();
        TowerManager::RemoveTower(leaving);
    }
    // Without this the loop could pass with every tower in reach, or none, and the edge would
    // never be tried.
    EXPECT_TRUE(someIn && someOut) << "the towers stand on both sides of the edge";
}

// A tower placed in the map stands on the nearest node within one grid of it, unless another tower holds that
// node; otherwise it gets a one-node platform of its own.
TEST_F(TowerManagerScene, APlacedTowerSnapsToAFreeNodeOrGetsAPlatformOfItsOwn) {
    Field(0);
    BuildPlatform* bp = Platform({0, 0, 0}, 3, 3);
    Begin();
    UnitTower* mg = TowerTemplate("Mg_1");
    struct Case { Vector3 at; bool onPlatform; };
    // The order matters: the third point is about 0.22 from (1, 0, 0), well within one grid, and
    // fails only because the first tower still stands there.
    const Case cases[] = {
        {{1.4f, 0, 0}, true},    // 0.4 from the node at (1, 0, 0)
        {{4.5f, 0, 0}, false},   // 1.5 from every node
        {{1.2f, 0, 0.1f}, false},  // that node is taken now
    };
    for (const Case& c : cases) {
        // Made by a plain Instantiate and not by BuildTower, as a tower in a map would be, so it
        // has to register and find its platform in the frames that follow. A number of 0 or more
        // shows that it registered.
        UnitTower* t = engine::Instantiate(mg, c.at, engine::Quaternion::identity());
        Frames(3);
        ASSERT_GE(t->instanceID, 0) << c.at.x;
        ASSERT_NE(t->buildPlatform, nullptr);
        if (c.onPlatform) {
            EXPECT_EQ(t->buildPlatform, bp);
            EXPECT_EQ(bp->GetNode(t->nodeID)->GetTower(), t);
            EXPECT_NEAR(Vector3::Distance(t->GetPos(), {1, 0, 0}), 0, 1e-4f);
        } else {
            EXPECT_NE(t->buildPlatform, bp);
            EXPECT_EQ(t->buildPlatform->gameObject()->name(), "platform");
            // The platform is a child of the tower, so it moves with it.
            EXPECT_EQ(t->buildPlatform->transform()->parent(), t->transform());
            EXPECT_EQ(t->buildPlatform->gameObject()->layer(), Dravik::GetLayerPlatform());
            EXPECT_EQ(t->buildPlatform->GetNodeCount(), 1);
            EXPECT_EQ(t->nodeID, 0);
        }
    }
}

TEST_F(TowerManagerScene, APreviewStandsOnTheBuildPointUntilHiddenAndTheDisplayComesBack) {
    UnitTower* mg = TowerTemplate("Mg_1");
    // Gold far above the cost, so that the money check has no reason of its own to switch the
    // display off.
    Field(100000, AllBut({"Mg_1"}));
    BuildPlatform* bp = Platform({0, 0, 0}, 1, 1, true);
    Begin();
    Frames(5);
    BuildPlatformMoneyCheck* checker = bp->buildChecker();
    ASSERT_NE(checker, nullptr);
    ASSERT_TRUE(checker->isEnableBuild);
    auto info = Query({0, 0, 0});
    ASSERT_TRUE(info->HasValidPoint());
    TowerManager::ShowSampleTower(mg->prefabID, *info);
    // Mg_1 is the only buildable, so its preview is at index 0.
    UnitTower* sample = TowerManager::GetSampleList()[0].get();
    EXPECT_TRUE(sample->gameObject()->activeSelf());
    EXPECT_EQ(sample->GetPos(), bp->GetNode(0)->GetPos());
    EXPECT_EQ(sample->buildPlatform, bp);
    EXPECT_TRUE(bp->isPreview);
    EXPECT_FALSE(checker->isEnableBuild);
    EXPECT_EQ(SelectControl::GetSelectedUnit(), sample);
    EXPECT_TRUE(select->rIndicator->gameObject()->activeSelf());
    // A gain of resources could make the checker look again and switch the display on, which must
    // not happen while a preview stands there.
    RscManager::GainRsc(std::vector<int>{1, 0});
    EXPECT_FALSE(checker->isEnableBuild) << "a preview keeps the display off";
    // Hiding has to undo everything that showing did: the preview object, the platform's flag, the
    // selection, the range indicator and the display.
    TowerManager::HideSampleTower();
    EXPECT_FALSE(sample->gameObject()->activeSelf());
    EXPECT_FALSE(bp->isPreview);
    EXPECT_TRUE(checker->isEnableBuild);
    EXPECT_EQ(SelectControl::GetSelectedUnit(), nullptr);
    EXPECT_FALSE(select->rIndicator->gameObject()->activeSelf());
}

// A drag tower follows the pointer onto a platform node and is built there when released with the money for it;
// released off a platform or without the money it is gone with the message the player sees.
TEST_F(TowerManagerScene, DraggedTowersAreBuiltOnReleaseOverAFreeNodeThatTheyCanPay) {
    UnitTower* mg = TowerTemplate("Mg_1");
    // Taken from the template and rounded to whole gold, so `cost` pays exactly and `cost - 1` is
    // one short.
    const int cost = RscManager::Round(mg->GetCost(-1)[0]);
    struct Case { int gold; Vector3 releaseAt; const char* message; };
    const Case cases[] = {
        {cost, {0, 0, 0}, nullptr},
        {cost - 1, {0, 0, 0}, "Insufficient Resources"},
        {cost, {5, 0, 5}, "Invalid Build Point"},
    };
    for (const Case& c : cases) {
        // Called by hand to give each case a new scene. The framework's own SetUp before the test
        // and TearDown after it keep the calls paired. Pointers from the previous case are no
        // longer good, which is why the template is fetched again.
        TearDown();
        SetUp();
        mg = TowerTemplate("Mg_1");  // the databases were loaded again
        Field(c.gold, AllBut({"Mg_1"}));
        BuildPlatform* bp = Platform({0, 0, 0}, 1, 1);
        Begin();
        std::vector<std::string> messages;
        Dravik::onPopupMessageE.Subscribe([&](const std::string& m) { messages.push_back(m); });
        UnitTower* drag = TowerManager::CreateDragNDropTower(mg);
        ASSERT_NE(drag, nullptr);
        EXPECT_TRUE(TowerManager::InDragNDropPhase());
        EXPECT_EQ(SelectControl::GetSelectedUnit(), drag);
        Frames(10);  // past the start delay
        PointerTo(c.releaseAt);
        Frames(1);
        // Only the place decides here. The case that is one gold short still has a valid position
        // and fails later, on release.
        EXPECT_EQ(TowerManager::DnDHasValidPos(), c.releaseAt.x == 0);
        const engine::Vector3 s = Screen(c.releaseAt);
        engine::Input::QueuePointerDown(-1, {s.x, s.y});
        engine::Input::QueuePointerUp(-1, {s.x, s.y});
        Frames(3);
        EXPECT_EQ(TowerManager::GetDragNDropTower(), nullptr);
        // After a successful build the phase lasts a little longer although no drag tower is left;
        // after a refused release it is over at once.
        EXPECT_TRUE(TowerManager::InDragNDropPhase() == (c.message == nullptr)) << "placement cool-down";
        if (!c.message) {
            ASSERT_EQ(TowerManager::GetActiveTowerList().size(), 1u);
            // The dragged object itself becomes the tower; no copy is built.
            EXPECT_EQ(TowerManager::GetActiveTowerList()[0], drag);
            EXPECT_EQ(bp->GetNode(0)->GetTower(), drag);
            EXPECT_FALSE(drag->isPreview);
            EXPECT_EQ(RscManager::GetResourceList()[0], 0);
            EXPECT_TRUE(messages.empty());
        } else {
            EXPECT_TRUE(TowerManager::GetActiveTowerList().empty());
            // A refused release costs nothing.
            EXPECT_EQ(RscManager::GetResourceList()[0], c.gold);
            EXPECT_EQ(messages, std::vector<std::string>{c.message});
            EXPECT_EQ(bp->GetNode(0)->GetTower(), nullptr);
        }
    }
}

TEST_F(TowerManagerScene, ASecondaryPressOrABattleInputSwapHoldsOrEndsTheDrag) {
    Field(100000, AllBut({"Mg_1"}));
    Platform({0, 0, 0}, 1, 1);
    Begin();
    // The battle input's answer, wired into the battle as the game wires its own.
    struct InputSwap : TowerInputSwap {
        bool IsInputSwapping() const override { return *swapping; }
        // Points to the test's own flag. The object is handed over to the battle below, and this
        // is how the test can still change its answer.
        const bool* swapping = nullptr;
    };
    bool swapping = true;
    auto swap = std::make_unique<InputSwap>();
    swap->swapping = &swapping;
    Tarvel::BattleScope().Wire<TowerInputSwap>(std::move(swap));
    UnitTower* drag = TowerManager::CreateDragNDropTower(TowerTemplate("Mg_1"));
    // Runs past the start delay first, so that the tower being held afterwards can only be due to
    // the swap.
    Frames(10);
    PointerTo({0, 0, 0});
    Frames(1);
    // 999 is the height at which a drag tower waits while it has no place to show.
    EXPECT_EQ(drag->GetPos().y, 999) << "held while the input swaps towers";
    swapping = false;
    // One frame after the swap ends, the tower is on the node under the pointer, without any new
    // pointer movement.
    Frames(1);
    EXPECT_NEAR(drag->GetPos().y, 0, 1e-4f);
    // A press of button 1 ends the drag: the tower is dropped and never reaches the active list.
    engine::Input::QueuePointerDown(-1, {10, 10}, 1);
    Frames(2);
    EXPECT_EQ(TowerManager::GetDragNDropTower(), nullptr);
    EXPECT_TRUE(TowerManager::GetActiveTowerList().empty());
}

}  // namespace
}  // namespace Dravik
