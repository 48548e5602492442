/*
 * Builds the item and statistics widgets by hand, with just the images and labels a test reads,
 * and checks what they show after SetData. Cards, cells and star rows are used several times over,
 * so a value left from the call before would be noticed. The progress bar's fill is a plain
 * calculation and needs no player. The statistics test compares TowerStatsInfo with the loaded
 * tower tables, so it follows changes in the data but fixes the scale and the rounding.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/ItemType.h"
#include "game/data/Tables.h"
#include "game/menus/ItemWidgets.h"
#include "game/menus/MenuUi.h"
#include "game/menus/StatCells.h"
#include "game/menus/TowerStatsInfo.h"
#include "game/menus/UiCanvas.h"
#include "game/progress/ItemManager.h"
#include "game/progress/TowerDataManager.h"
#include "tests/game/menus/MenuFixture.h"

namespace Tarvel {
namespace {

class ItemWidgetsTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        StartPlayer();
    }
    // Each widget gets a game object of its own, and that object holds the component, so tests
    // keep a bare pointer and don't delete it.
    template <class T>
    T* Make() {
        return engine::GameObject::Create("Widget")->AddComponent<T>();
    }
};

// Towers and parts pick their background from the same list by item number modulo 4, so item
// number 6 would get entry 2. Other items share one default. The count has the bar's short form
// behind an x, with 1000 still in full.
TEST_F(ItemWidgetsTest, CardsTakeTheirBackgroundByItemKindAndShowShortCounts) {
    auto* card = Make<ItemValueCard>();
    card->imgBG = MenuUi::Panel(card->transform(), "BG", {0, 0}, {10, 10}, "", {});
    card->txtValue = MenuUi::Label(card->transform(), "Value", {0, 0}, {10, 10}, "");
    ItemID tower = ItemType::allTowers().front();
    ItemID part = ItemType::allParts().front();
    struct Case {
        ItemID item;
        int count;
        std::string bg;
        std::string text;
    };
    for (auto& [item, count, bg, text] : std::vector<Case>{
             {tower, 1, card->towerBGs[size_t(int(tower)) % 4], "x1"},
             {part, 1500, card->towerBGs[size_t(int(part)) % 4], "x1.5K"},
             {ItemID::Coin, 2345678, "CardBGDefault", "x2.3M"},
             {ItemID::Gem, 1000, "CardBGDefault", "x1000"}}) {
        card->SetData({item, count}, false);
        EXPECT_EQ(card->imgBG->sprite, bg) << int(item);
        EXPECT_EQ(card->txtValue->text, text) << int(item);
    }
}

// The first click opens the card and reports the index given to Init. The second must be
// swallowed, or the owner would handle card 3 twice.
TEST_F(ItemWidgetsTest, AFaceDownCardCallsItsOwnerOnce) {
    auto* card = Make<HideItemValueCard>();
    card->btnOpen = card->gameObject()->AddComponent<engine::Button>();
    std::vector<int> opened;
    card->Init(3, [&](int i) { opened.push_back(i); });
    card->btnOpen->Click();
    card->btnOpen->Click();
    EXPECT_EQ(opened, std::vector<int>{3});
}

TEST_F(ItemWidgetsTest, TheNewTagShowsOnlyForItemsNewToThePlayer) {
    auto* cell = Make<ItemValueCell>();
    cell->img_NewTag = MenuUi::Panel(cell->transform(), "New", {0, 0}, {10, 10}, "", {});
    ItemID unseen = ItemID::None;
    // Which towers are new depends on the player's starting items, so the test searches for one
    // instead of naming it. The assert below stops the test if the player already has them all.
    for (ItemID t : ItemType::allTowers())
        if (Items().IsNewItem(t)) {
            unseen = t;
            break;
        }
    ASSERT_NE(unseen, ItemID::None);
    cell->SetData({unseen, 1});
    EXPECT_TRUE(cell->img_NewTag->gameObject()->activeSelf());
    // The pulse plays in real time, also while the game is paused.
    engine::Time::SetTimeScale(0);
    // The size is compared with itself 0.3 s later and not with a fixed number, so the pulse's
    // shape may change as long as it moves while the time scale is 0.
    float before = cell->img_NewTag->transform()->localScale().x;
    Seconds(0.3f);
    EXPECT_NE(cell->img_NewTag->transform()->localScale().x, before);
    // The same cell is filled again, so the tag has to be switched off actively and not just left
    // hidden from the start.
    cell->SetData({ItemID::Coin, 5});
    EXPECT_FALSE(cell->img_NewTag->gameObject()->activeSelf());
}

// Four cards make four segments of 0.25, filled in proportion to the points between two
// requirements. For 20 points that is 0.25 + (20 - 10) / (30 - 10) * 0.25 = 0.375. Exactly 100
// fills the bar, and 101 is past the last card and gives no value.
TEST(ItemValueProgressBarFill, EachCardEndsItsOwnSegment) {
    const std::vector<int32_t> required{10, 30, 60, 100};
    struct Case {
        int32_t points;
        std::optional<float> fill;
    };
    for (auto [points, fill] : std::vector<Case>{
             {0, 0.0f}, {5, 0.125f}, {10, 0.25f}, {20, 0.375f}, {30, 0.5f}, {100, 1.0f}, {101, std::nullopt}}) {
        auto got = ItemValueProgressBar::Fill(points, required, 4);
        // Whether there is a value is settled first, since reading an empty optional is undefined.
        ASSERT_EQ(got.has_value(), fill.has_value()) << points;
        if (fill) {
            EXPECT_FLOAT_EQ(*got, *fill) << points;
        }
    }
}

TEST_F(ItemWidgetsTest, StatCellsHideTheNextPartWithoutAnUpgradeAndStarRowsGrowOnlyOnUnlocking) {
    auto* stat = Make<StatCellView>();
    stat->curProgress = MenuUi::Panel(stat->transform(), "Cur", {0, 0}, {10, 10}, "", {});
    stat->nextProgress = MenuUi::Panel(stat->transform(), "Next", {0, 0}, {10, 10}, "", {});
    stat->txtCurValue = MenuUi::Label(stat->transform(), "Value", {0, 0}, {10, 10}, "");
    stat->txtPlusValue = MenuUi::Label(stat->transform(), "Plus", {0, 0}, {10, 10}, "");
    for (bool can : {true, false}) {
        // The current part fills to 50 / 100 and the plus text is 75 - 50. Both are set even when
        // no upgrade is possible; the flag just hides the next part and its text.
        stat->SetData(50, 75, 100, can);
        EXPECT_FLOAT_EQ(stat->curProgress->fillAmount(), 0.5f);
        EXPECT_EQ(stat->txtPlusValue->text, "+25");
        EXPECT_EQ(stat->nextProgress->gameObject()->activeSelf(), can);
        EXPECT_EQ(stat->txtPlusValue->gameObject()->activeSelf(), can);
    }
    auto* row = Make<StarEffectCellView>();
    row->txtUnlockLevel = MenuUi::Label(row->transform(), "Level", {0, 0}, {10, 10}, "");
    struct Step {
        bool unlocked;
        int grows;
        float alpha;
    };
    // The first call finds no locked state before it, so a row that starts unlocked does not grow.
    // Going from locked to unlocked grows it once, and repeating the unlocked state adds nothing.
    // A locked row is shown at half strength.
    for (auto [unlocked, grows, alpha] : std::vector<Step>{{true, 0, 1.0f}, {false, 0, 0.5f}, {true, 1, 1.0f}, {true, 1, 1.0f}}) {
        row->SetData(12, "More damage", unlocked);
        EXPECT_EQ(row->growCount, grows);
        EXPECT_EQ(UiCanvas::GroupAlpha(row->gameObject()), alpha);
    }
    EXPECT_EQ(row->txtUnlockLevel->text, "Lv.12");
}

TEST_F(ItemWidgetsTest, StatisticsOfTowersAndDroids) {
    TowerDataManager* towers = UserData::Instance()->towerDataManager.get();
    TowerData* tower = &towers->GetTowerGroupDataById(TowerGroupId::Mg)->towers[0];
    TowerData* droid = &towers->GetTowerGroupDataById(TowerGroupId::Droid)->towers[0];
    const TowerRecord* towerRecord = Tables::Instance().Tower().Get(tower->id);
    const TowerRecord* droidRecord = Tables::Instance().Tower().Get(droid->id);
    ASSERT_TRUE(towerRecord && droidRecord);
    TowerStatsInfo t = TowerStatsInfo::Get(*tower);
    // Table values are multiplied by 100 and cut to whole numbers, so a range of 2.5 shows as 250.
    // The float factor is kept here because another type could cut to a different number.
    EXPECT_EQ(t.RangeCurrent, int32_t(towerRecord->AttackRange * 100.0f));
    EXPECT_EQ(t.RangeNext, t.RangeCurrent);
    EXPECT_EQ(t.RangeMax, 1500);
    EXPECT_EQ(t.SpeedMax, 500);
    EXPECT_EQ(t.MoveSpeedCurrent, 0);
    EXPECT_GT(t.DamageNext, t.DamageCurrent);
    EXPECT_TRUE(t.DroidEffectDesctiptions.empty());
    EXPECT_EQ(t.StarLevelRequireds.size(), Tables::Instance().TowerStar().Get(tower->id).size());
    TowerStatsInfo d = TowerStatsInfo::Get(*droid);
    EXPECT_EQ(d.MoveSpeedCurrent, int32_t(droidRecord->Speed * 100.0f));
    // The next and highest speeds are worked out from the current speed after it was cut, not from
    // the table's value. A current speed of 150 gives 180 and 225, and changing the order of the
    // steps could shift a result by one.
    EXPECT_EQ(d.MoveSpeedNext, int32_t(float(d.MoveSpeedCurrent) * 1.2f));
    EXPECT_EQ(d.MoveSpeedMax, int32_t(float(d.MoveSpeedCurrent) * 1.5f));
    EXPECT_EQ(d.EvolveSkillId, 0);
    EXPECT_TRUE(d.EvolveSkillDescriptions.empty());
    // A droid carries one effect text for each star level, where a tower has none, so the two
    // lists must stay equally long for their rows to pair up.
    EXPECT_EQ(d.DroidEffectDesctiptions.size(), d.StarLevelRequireds.size());
}

}  // namespace
}  // namespace Tarvel
