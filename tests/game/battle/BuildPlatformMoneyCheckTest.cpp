// The build display of a platform: a hologram of its tower and a large tap box while the tower can be paid and
// the platform is free, a small box otherwise.
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "game/data/GameRoot.h"
#include "tests/game/battle/BuildFieldScene.h"

namespace Dravik {
namespace {

using engine::Vector3;

// Every test calls Display first: the pointers below stay null and cost stays 0 until it has run.
class MoneyCheckScene : public BuildField {
protected:
    // The order matters: the price is read from the template before the field is set up, because
    // the starting gold may be that price, and the checker is fetched only after the frames in
    // which the preview is made.
    void Display(int gold) {
        mg = TowerTemplate("Mg_1");
        cost = RscManager::Round(mg->GetCost(-1)[0]);
        Field(gold == kCost ? cost : gold, AllBut({"Mg_1"}));
        bp = Platform({0, 0, 0}, 1, 1, true);
        box = bp->GetComponent<engine::BoxCollider>();
        Begin();
        Frames(5);  // the preview is made and dressed
        checker = bp->buildChecker();
        ASSERT_NE(checker, nullptr);
    }
    // A preview that does not exist counts as not shown. The check reads the preview's own active
    // flag, so hiding some parent object would not be enough to make it false.
    bool HologramShown() const { return checker->preview && checker->preview->gameObject()->activeSelf(); }
    // Passed to Display as the gold, this means "exactly the tower's price", which a test cannot
    // know before the template is read. No real amount of gold is negative, so it cannot clash
    // with one.
    static constexpr int kCost = -1;
    UnitTower* mg = nullptr;
    int cost = 0;
    BuildPlatform* bp = nullptr;
    BuildPlatformMoneyCheck* checker = nullptr;
    engine::BoxCollider* box = nullptr;
};

TEST_F(MoneyCheckScene, TheHologramAndTheLargeBoxFollowWhetherTheTowerCanBePaid) {
    Display(0);
    ASSERT_TRUE(checker->preview);
    EXPECT_EQ(checker->preview->gameObject()->name(), "Mg_1 preview");
    EXPECT_TRUE(checker->preview->isPreview);
    EXPECT_EQ(checker->preview->buildPlatform, bp);
    for (engine::Renderer* r : checker->preview->gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
        ASSERT_EQ(r->materials.size(), 1u);
        EXPECT_EQ(r->materials[0].name, "Materials/Hologram");
    }
    EXPECT_TRUE(TowerManager::GetActiveTowerList().empty()) << "the hologram is not a tower of the battle";
    struct Case { int gold; bool shown; Vector3 size; Vector3 centre; };
    // The rows run in order and each starts from the state the one before left. That is why the
    // same gold, cost - 1, expects two boxes: the authored one before the first offer, the small
    // one after it. The centre moves with the depth: 0.3 deep at -0.15 spans z from -0.3 to 0, and
    // 2 deep at -1.5 spans -2.5 to -0.5.
    const Case cases[] = {
        {cost - 1, false, {1, 1, 0.1f}, {0, 0, 0}},  // never offered yet: the box as authored
        {cost, true, {1.8f, 1.8f, 2}, {0, 0, -1.5f}},
        {cost - 1, false, {1.8f, 1.8f, 0.3f}, {0, 0, -0.15f}},
        {cost + 5, true, {1.8f, 1.8f, 2}, {0, 0, -1.5f}},
    };
    // last starts at -1, so "never called" differs from a recorded false (0) or true (1).
    struct RecordingButtons : BuildButtons {
        void SetBuildButtonInteractable(bool on) override { ++calls, last = on; }
        int calls = 0, last = -1;
    } buttons;
    // Wired after Display, so calls made during the set-up are not counted.
    Tarvel::BattleScope().Wire<BuildButtons>(buttons);
    for (const Case& c : cases) {
        SetGold(c.gold);
        ASSERT_EQ(RscManager::GetResourceList()[0], c.gold);
        EXPECT_EQ(HologramShown(), c.shown) << c.gold;
        EXPECT_EQ(checker->isEnableBuild, c.shown);
        EXPECT_EQ(checker->CanBuild, c.shown);
        EXPECT_EQ(box->size(), c.size) << c.gold;
        EXPECT_EQ(box->center(), c.centre) << c.gold;
    }
    // Four rows give three calls: the first leaves the offer off as it was, and only the changes
    // to on, off and on again are reported.
    EXPECT_EQ(buttons.calls, 3);
    EXPECT_EQ(buttons.last, 1);
    Tarvel::BattleScope().Unwire<BuildButtons>(&buttons);
}

TEST_F(MoneyCheckScene, APlatformWithATowerShowsNoHologramWhateverTheGold) {
    Display(100000);
    ASSERT_TRUE(HologramShown());
    UnitTower* t = TowerManager::BuildTower(mg, bp, 0, true);
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(HologramShown());
    EXPECT_EQ(box->size(), (Vector3{1.8f, 1.8f, 2})) << "a tower keeps the large box";
    // A change of gold makes the display decide again, and the occupied node must still win over
    // the full purse.
    RscManager::GainRsc(std::vector<int>{1000, 0});
    EXPECT_FALSE(HologramShown());
    // The tower is taken out by hand in three places: the manager, the platform's node and the
    // tower's own link back. The gold gained afterwards prompts the display to look again.
    TowerManager::RemoveTower(t);
    bp->RemoveTower(0);
    t->buildPlatform = nullptr;
    RscManager::GainRsc(std::vector<int>{1, 0});
    EXPECT_TRUE(HologramShown()) << "free again";
}

TEST_F(MoneyCheckScene, ASoldTowersPlatformOffersItsTowerAgain) {
    Display(100000);
    UnitTower* t = TowerManager::BuildTower(mg, bp, 0, true);
    ASSERT_NE(t, nullptr);
    // Waits out the construction in steps of 0.02 s with a few frames to spare: a build time of 1
    // s gives 2 + 50 + 2 = 54 frames.
    Frames(2 + int(t->GetBuildDuration(0) / 0.02f) + 2);
    ASSERT_FALSE(HologramShown());
    t->Sell();
    Frames(2 + int(t->GetBuildDuration(0) / 0.02f) + 10);
    EXPECT_EQ(bp->GetNode(0)->GetTower(), nullptr);
    EXPECT_TRUE(HologramShown()) << "the emptied platform shows its tower again";
    EXPECT_TRUE(checker->isEnableBuild);
}

TEST_F(MoneyCheckScene, AHiddenPlatformHidesItsHologramAndOffersNothing) {
    Display(kCost);
    ASSERT_TRUE(HologramShown());
    bp->gameObject()->SetActive(false);
    EXPECT_FALSE(HologramShown());
    // Both calls could refresh the display, and neither may bring the hologram back while its
    // platform is inactive.
    RscManager::GainRsc(std::vector<int>{10, 0});
    TowerManager::HideSampleTower();
    EXPECT_FALSE(HologramShown());
    bp->gameObject()->SetActive(true);
    RscManager::GainRsc(std::vector<int>{1, 0});
    EXPECT_TRUE(HologramShown());
}

TEST_F(MoneyCheckScene, TheTapBoxSwitchesOrLogsWhenThereIsNone) {
    Display(0);
    checker->SetActiveCollider(false);
    EXPECT_FALSE(box->enabled());
    checker->SetActiveCollider(true);
    EXPECT_TRUE(box->enabled());
    // Only the checker's reference is cleared; the box itself stays on the platform. The call must
    // then log a message instead of using the empty reference.
    checker->clickHitbox.Reset();
    engine::LogCapture log;
    checker->SetActiveCollider(false);
    EXPECT_TRUE(log.Contains("BuildPlatform ko co collider"));
}

}  // namespace
}  // namespace Dravik

namespace Dravik {
namespace {

// The tap box is kept in the platform's cell-scaled space: a one-cell platform keeps the margin around its tower,
// a platform of several cells covers exactly its own cells and never a neighbour's.
TEST_F(MoneyCheckScene, ATapBoxCoversItsOwnPlatformAndNoNeighbour) {
    Display(100000);
    struct Case { int nx, ny; Vector3 free, withTower; };
    // Sizes are multiples of the platform's own scale. On a 3 x 3 platform, 1 covers exactly three
    // cells, while 1.8 would cover 5.4 and reach 1.2 cells past each edge.
    const Case cases[] = {
        {1, 1, {1.8f, 1.8f, 0.3f}, {1.8f, 1.8f, 2}},
        {3, 3, {1, 1, 0.3f}, {1, 1, 0.3f}},
        {5, 3, {1, 1, 0.3f}, {1, 1, 0.3f}},
        {2, 2, {1, 1, 0.3f}, {1, 1, 0.3f}},
    };
    // Platforms stand 10 apart, starting clear of the one Display placed at the origin; the widest
    // is 5 cells, so none overlap.
    float x = 10;
    for (const Case& c : cases) {
        BuildPlatform* p = Platform({x, 0, 0}, c.nx, c.ny, true);
        x += 10;
        Frames(5);
        auto* b = p->GetComponent<engine::BoxCollider>();
        ASSERT_NE(b, nullptr);
        p->buildChecker()->DisableBuild();
        // The free size is measured while the tower cannot be paid; the gold is then refilled so
        // that it can be built.
        SetGold(0);
        EXPECT_EQ(b->size(), c.free) << c.nx << "x" << c.ny;
        SetGold(100000);
        ASSERT_NE(TowerManager::BuildTower(mg, p, 0, true), nullptr);
        EXPECT_EQ(b->size(), c.withTower) << c.nx << "x" << c.ny;
    }
}

}  // namespace
}  // namespace Dravik
