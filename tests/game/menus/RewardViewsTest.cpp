// The daily reward, missions and achievements views of the menu, played through their widgets on the shipped
// content: each claim's saved result, the daily reward's rollover on the device clock, and claims taken once.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/DeviceClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/store/Settings.h"
#include "game/data/GameRoot.h"
#include "game/menus/ClaimSave.h"
#include "game/menus/DoubleReward.h"
#include "game/menus/ItemWidgets.h"
#include "game/menus/PopupMessage.h"
#include "game/menus/MenuPopups.h"
#include "game/menus/PopupAchievement.h"
#include "game/menus/PopupDailyMission.h"
#include "game/menus/PopupDailyReward.h"
#include "game/progress/AchievementManager.h"
#include "game/progress/DailyMissionManager.h"
#include "game/progress/DailyRewardManager.h"
#include "game/progress/DataPersistent.h"
#include "game/progress/DailyRewardPersistentData.h"
#include "game/progress/ItemData.h"
#include "game/progress/ItemManager.h"
#include "game/progress/MissionDataManager.h"
#include "game/progress/RewardDataManager.h"
#include "game/rewards/RewardPresentation.h"
#include "tests/game/menus/MenuFixture.h"
#include "tests/game/menus/SavedItems.h"

namespace Tarvel {
namespace {


// The views are reached in two ways: the daily reward through its real popup and list, the mission
// and achievement cells mostly on bare objects whose handlers are called directly.
class RewardViews : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        StartPlayer();
    }
    // An ASSERT can't be used in a function that returns a value, so a popup that failed to open
    // is reported here and still returned, possibly as null. Callers must check it.
    PopupDailyReward* OpenDailyReward() {
        MenuPopups::Open(PopupID::PopupDailyReward);
        Frames(3);
        auto* p = static_cast<PopupDailyReward*>(popups->GetPopup(PopupID::PopupDailyReward));
        EXPECT_TRUE(p && p->gameObject()->activeSelf());
        return p;
    }
    // Answers null when the list has no view for that index at the moment, for example when the
    // row is scrolled out. A caller that needs such a row must jump to it first.
    DailyRewardCellView* Cell(PopupDailyReward* p, int index) {
        engine::GameObject* view = p && p->list ? p->list->ShownView(index) : nullptr;
        return view ? view->GetComponent<DailyRewardCellView>() : nullptr;
    }
    // A missing widget counts as hidden, so a check that something isn't shown also passes when
    // the widget was never there.
    static bool Shown(const engine::Ref<engine::Button>& b) { return b && b->gameObject()->activeSelf(); }
    static bool Shown(const engine::Ref<engine::Text>& t) { return t && t->gameObject()->activeSelf(); }
    // An active daily mission brought to its requirement.
    MissionData* AchievedMission(BaseMissionManager& manager) {
        // Needs at least one active mission. Reporting the whole required count in one go meets
        // the requirement whatever the progress was before.
        MissionData* m = manager.activeMissionDatas().front();
        manager.OnAchieve(m->iD, m->requiredCount());
        EXPECT_EQ(m->state, MissionState::Achieved);
        return m;
    }
};

// A claim writes two things: the item it pays and a record that it was paid. Each case presses a
// claim, and the loop then reads both back from the saved files, so a claim that saves one without
// the other fails.
TEST_F(RewardViews, EveryClaimIsSavedWithItsOwnRecordBeforeItsPresentation) {
    DailyRewardManager* daily = DailyRewardManager::Instance();
    DailyMissionManager* missions = DailyMissionManager::Instance();
    AchievementManager* achievements = AchievementManager::Instance();
    ASSERT_TRUE(daily && missions && achievements);
    struct Case {
        const char* screen;
        std::function<ItemValue()> claim;        // presses the claim, answers what it pays
        std::function<bool()> claimRecorded;    // the claim's own record, as saved
    };
    std::vector<Case> cases{
        {"daily reward",
         [&] {
             // Ends the waiting time, so the first day can be claimed without moving the clock.
             daily->ForceFinish();
             PopupDailyReward* p = OpenDailyReward();
             DailyRewardCellView* cell = Cell(p, 0);
             EXPECT_TRUE(cell && Shown(cell->btnClaim));
             // Copied before the click, because the claim moves the reward on to the next day.
             ItemValue paid = daily->datas[0].itemValues[0];
             if (cell) cell->btnClaim->Click();
             return paid;
         },
         [] {
             auto saved = DataPersistent::ReadDataExist<DailyRewardPersistentData>(
                 DailyRewardManager::DailyRewardPersistentDataPath);
             // The day counts from 0, so a saved 1 means the first day has been claimed.
             return saved && saved->Day == 1;
         }},
        {"mission milestone",
         [&] {
             RewardData& first = missions->rewardDataManager->rewardDatas[0];
             // Having exactly the required points is enough to claim. The reward is replaced by 30
             // gems so that the expected payout doesn't hang on the shipped content.
             missions->rewardDataManager->claimedPoint = first.requiredPoint;
             first.itemValues = {ItemValue(ItemID::Gem, 30)};
             // The cell stands on a bare object without its popup, so OnClaim is called directly.
             // Its answer tells whether the claim was taken.
             engine::GameObject* go = engine::GameObject::Create("Milestone");
             auto* cell = go->AddComponent<MissionRewardCell>();
             cell->SetData(missions, 0);
             EXPECT_TRUE(cell->OnClaim());
             return first.itemValues[0];
         },
         [] {
             auto saved = DataPersistent::ReadDataExist<RewardDataManager>("DailyMissionRewardPath");
             return saved && !saved->rewardDatas.empty() && saved->rewardDatas[0].isRewarded;
         }},
        {"achievement",
         [&] {
             MissionData* m = AchievedMission(*achievements);
             engine::GameObject* go = engine::GameObject::Create("Achievement");
             auto* cell = go->AddComponent<AchievementCell>();
             cell->SetData(achievements, m);
             // Read before the claim, since claiming moves the achievement on to its next step,
             // which may pay a different amount.
             int32_t gems = cell->gemReward;
             EXPECT_GT(gems, 0);
             EXPECT_TRUE(cell->OnClaim());
             return ItemValue(ItemID::Gem, gems);
         },
         [&] {
             // The achievement was claimed (its step moved on) in the same saved change as its gems.
             auto saved = DataPersistent::ReadDataExist<MissionDataManager>("AchievementDataManagerPath");
             if (!saved) return false;
             // No other achievement is claimed in this test, so a level above 0 anywhere in the
             // saved list can only come from this claim.
             for (const MissionData& m : saved->allMissionDatas)
                 if (m.level() > 0) return true;
             return false;
         }},
    };
    for (const Case& c : cases) {
        // The cases share one player, so the counts are read again for each: the milestone's 30
        // gems are already in the saved count when the achievement is claimed.
        const int32_t gemsBefore = SavedItem(ItemID::Gem), coinsBefore = SavedItem(ItemID::Coin);
        // The saved records are read straight after the press: no frame of a presentation has run.
        const ItemValue expected = c.claim();
        // Starting counts are kept for gems and coins only. Any other item is taken to start at 0,
        // which holds as long as a fresh player owns none of it.
        const int32_t savedBefore = expected.item == ItemID::Gem ? gemsBefore : expected.item == ItemID::Coin ? coinsBefore : 0;
        EXPECT_EQ(SavedItem(expected.item), savedBefore + expected.value) << c.screen;
        EXPECT_TRUE(c.claimRecorded()) << c.screen;
    }
}

// The expected times rest on the fixture's clock starting at 10:00. A claim makes the next day due
// at midnight, not 24 hours later, so the countdown begins at 14 hours.
TEST_F(RewardViews, TheDailyRewardRollsOverByTheDeviceClockAndPagesByTheWeek) {
    DailyRewardManager* daily = DailyRewardManager::Instance();
    ASSERT_TRUE(daily);
    daily->ForceFinish();
    PopupDailyReward* p = OpenDailyReward();
    ASSERT_TRUE(p);
    ASSERT_EQ(p->data.size(), 7u);
    DailyRewardCellView* first = Cell(p, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->txtDay->text, "Day\n1");
    first->btnClaim->Click();
    Frames(2);
    EXPECT_TRUE(first->objTick->activeSelf());
    EXPECT_FALSE(Shown(first->btnClaim));
    DailyRewardCellView* second = Cell(p, 1);
    ASSERT_TRUE(second);
    EXPECT_TRUE(Shown(second->txtCountDownTime));
    EXPECT_FALSE(Shown(second->btnClaim));
    EXPECT_EQ(second->txtCountDownTime->text, "14:00:00") << "claimed at 10:00, due at midnight";

    // Later the same day it still counts down; past midnight it turns claimable by itself.
    engine::DeviceClock::Advance(engine::TimeSpan::FromHours(13.5));
    Frames(2);
    EXPECT_FALSE(Shown(second->btnClaim));
    EXPECT_EQ(second->txtCountDownTime->text, "00:30:00");
    engine::DeviceClock::Advance(engine::TimeSpan::FromHours(1));
    Frames(2);
    EXPECT_TRUE(Shown(second->btnClaim));
    EXPECT_FALSE(Shown(second->txtCountDownTime));

    // The seventh day's claim turns the page to the next week, which starts at "Day 1" again.
    for (int day = 1; day < 7; ++day) {
        daily->ForceFinish();
        Frames(1);
        DailyRewardCellView* cell = Cell(p, day);
        // A row further down may have no view yet. The jump brings it into the list, the frame
        // lets the list build it, and only then is it looked up again.
        if (!cell) p->list->JumpToDataIndex(day), Frames(1), cell = Cell(p, day);
        ASSERT_TRUE(cell) << day;
        // Brings the cell in line with the wait that was just ended before its button is checked.
        cell->RefreshUI();
        ASSERT_TRUE(Shown(cell->btnClaim)) << day;
        cell->btnClaim->Click();
        Frames(1);
    }
    // The manager's day keeps counting while the label starts over each week. After seven claims
    // the page holds days 7 to 13, and day 7 is labelled "Day 1", just as day 0 was.
    EXPECT_EQ(daily->Day(), 7);
    ASSERT_EQ(p->data.size(), 7u);
    EXPECT_EQ(p->data[0]->day, 7);
    EXPECT_EQ(p->data[6]->day, 13);
    // The list was left scrolled towards the end of the week, so it must go back before the first
    // row can be read.
    p->list->JumpToDataIndex(0);
    Frames(1);
    ASSERT_TRUE(Cell(p, 0));
    EXPECT_EQ(Cell(p, 0)->txtDay->text, "Day\n1");
}

TEST_F(RewardViews, AClaimIsTakenOnceHoweverOftenItIsPressed) {
    DailyMissionManager* missions = DailyMissionManager::Instance();
    ASSERT_TRUE(missions && missions->rewardDataManager);
    MissionData* m = AchievedMission(*missions);
    engine::GameObject* row = engine::GameObject::Create("Row");
    auto* cell = row->AddComponent<MissionCell>();
    cell->SetData(missions, m);
    int32_t points = missions->ClaimedPoint();
    // The same cell is pressed twice with the same mission, as a fast double tap would do. Only
    // the first press may add the mission's points.
    cell->OnClaim();
    cell->OnClaim();
    EXPECT_EQ(missions->ClaimedPoint(), points + m->setting->point) << "the mission's points, once";
    EXPECT_EQ(m->state, MissionState::Claimed);

    // A milestone pays once; a second press finds it paid.
    RewardData& first = missions->rewardDataManager->rewardDatas[0];
    missions->rewardDataManager->claimedPoint = first.requiredPoint;
    first.itemValues = {ItemValue(ItemID::Coin, 700)};
    auto* milestone = engine::GameObject::Create("Milestone")->AddComponent<MissionRewardCell>();
    milestone->SetData(missions, 0);
    int32_t coins = Items().Item(ItemID::Coin);
    // The answers differ on purpose: true for the press that paid, false for the one that found
    // the milestone already paid. The coins rise by 700, not 1400.
    EXPECT_TRUE(milestone->OnClaim());
    EXPECT_FALSE(milestone->OnClaim());
    EXPECT_EQ(Items().Item(ItemID::Coin), coins + 700);

    // The daily reward's day pays once: a stale claim button of the day just claimed pays nothing.
    DailyRewardManager* daily = DailyRewardManager::Instance();
    daily->ForceFinish();
    PopupDailyReward* p = OpenDailyReward();
    DailyRewardCellView* day = Cell(p, 0);
    ASSERT_TRUE(day);
    ItemValue reward = daily->datas[0].itemValues[0];
    int32_t held = Items().Item(reward.item);
    // The handler is called directly because the button is hidden after a claim. The second call
    // stands for a press that arrives late: it must neither pay again nor claim the following day,
    // so the day ends at 1 and not 2.
    day->OnClaim();
    day->OnClaim();
    EXPECT_EQ(Items().Item(reward.item), held + reward.value);
    EXPECT_EQ(daily->Day(), 1);
}

TEST_F(RewardViews, MissionsListAchievedFirstThenInProgressByCountThenClaimed) {
    // Sized once and never grown, because the list to be sorted holds pointers to its elements.
    std::vector<MissionData> m(5);
    struct Row {
        MissionState state;
        int32_t count;
    };
    // Every count is different, so the counts alone identify the rows after sorting. The missions
    // come out as 2, then 8, 7, 3 by falling count, then 5. The achievements keep the in-progress
    // rows as given: 7, 3, 8.
    const std::vector<Row> rows{{MissionState::Claimed, 5}, {MissionState::Achieved, 2}, {MissionState::NotAchieved, 7},
                                {MissionState::NotAchieved, 3}, {MissionState::NotAchieved, 8}};
    std::vector<MissionData*> in;
    for (size_t i = 0; i < rows.size(); ++i) {
        m[i].state = rows[i].state;
        m[i].achievedCount = rows[i].count;
        in.push_back(&m[i]);
    }
    std::vector<int32_t> counts;
    for (MissionData* d : PopupDailyMission::Sorted(in)) counts.push_back(d->achievedCount);
    EXPECT_EQ(counts, (std::vector<int32_t>{2, 8, 7, 3, 5}));
    counts.clear();
    for (MissionData* d : PopupAchievement::Sorted(in)) counts.push_back(d->achievedCount);
    EXPECT_EQ(counts, (std::vector<int32_t>{2, 7, 3, 8, 5})) << "achievements keep their order within a state";
}

}  // namespace
}  // namespace Tarvel

namespace Tarvel {
namespace {

// The chest contents and presentation as a test chooses them: a rare chest holds 100 coins and 2 chips.
struct PresentationDouble : RewardPresentation {
    // The two lists grow together: entry i of both comes from the same call to present, which lets
    // a test match the items shown with the chest they came from.
    std::vector<std::vector<ItemValue>> presented;
    std::vector<int32_t>                chests;
    std::optional<std::vector<ItemValue>> chestContents(ItemID chest) override {
        // Any other item has no contents here, so only the rare chest can be opened with this
        // double.
        if (chest != ItemID::Chest_Rare) return std::nullopt;
        return std::vector<ItemValue>{ItemValue(ItemID::Coin, 100), ItemValue(ItemID::Chip, 2)};
    }
    void present(RewardShow show) override {
        presented.push_back(show.items);
        chests.push_back(show.chestID);
        // Callbacks run inside the call itself, so a claim's whole presentation is over when the
        // press returns and no frames are needed.
        if (show.done) show.done();
    }
    void presentBonus(const ItemValue&, bool, bool, std::string_view, int32_t, std::function<void()> landed) override {
        if (landed) landed();
    }
    void addCard(const ItemValue&) override {}
    void flyCoins(ItemID, const std::vector<int32_t>&, std::string_view, engine::Vector3, float,
                  std::function<void()> done) override {
        if (done) done();
    }
    void setupCamera(engine::Camera*) override {}
};

TEST_F(RewardViews, AMilestoneOfTwoRareChestsPaysOneChestsContentsDoubledWithItsOpening) {
    auto presentation = std::make_unique<PresentationDouble>();
    // Taken before the pointer is moved away. The scope owns the double from then on, and the
    // reference is the test's way to read what was shown.
    PresentationDouble& shown = *presentation;
    // Must be wired before the claim, since both the chest's contents and its presentation are
    // asked of it.
    GameScope().Wire<RewardPresentation>(std::move(presentation));
    DailyMissionManager* missions = DailyMissionManager::Instance();
    RewardData& first = missions->rewardDataManager->rewardDatas[0];
    missions->rewardDataManager->claimedPoint = first.requiredPoint;
    first.itemValues = {ItemValue(ItemID::Chest_Rare, 2)};
    auto* cell = engine::GameObject::Create("Milestone")->AddComponent<MissionRewardCell>();
    cell->SetData(missions, 0);
    const int32_t coins = SavedItem(ItemID::Coin), chips = SavedItem(ItemID::Chip);
    ASSERT_TRUE(cell->OnClaim());
    // One chest holds 100 coins and 2 chips. Two chests double those amounts to 200 and 4 instead
    // of being opened one after the other, so there is a single show with two entries.
    EXPECT_EQ(SavedItem(ItemID::Coin), coins + 200);
    EXPECT_EQ(SavedItem(ItemID::Chip), chips + 4);
    EXPECT_EQ(SavedItem(ItemID::Chest_Rare), 0) << "the chest is opened, not kept";
    ASSERT_EQ(shown.chests.size(), 1u);
    EXPECT_EQ(shown.chests[0], int32_t(ItemID::Chest_Rare));
    EXPECT_EQ(shown.presented[0].size(), 2u);
}

TEST_F(RewardViews, ADoubleRewardOfManyGemsPaysAtMostFiftyAndCountsTowardTheDay) {
    const int32_t gems = SavedItem(ItemID::Gem);
    const int bonuses = engine::Settings::GetInt(DoubleReward::BonusTodayKey, 0);
    // The 120 gems are cut to the limit of 50. The day's counter goes up by one for the grant,
    // whatever its size.
    ASSERT_TRUE(DoubleReward::Grant(AchievementCell::Location, ItemSourceEarn::Achievement, ItemValue(ItemID::Gem, 120),
                                    9999, nullptr));
    EXPECT_EQ(SavedItem(ItemID::Gem), gems + 50);
    EXPECT_EQ(engine::Settings::GetInt(DoubleReward::BonusTodayKey, 0), bonuses + 1);
}

TEST_F(RewardViews, TheMissionListResetsWhenItsPeriodRunsOutWhileShown) {
    DailyMissionManager* missions = DailyMissionManager::Instance();
    engine::GameObject* go = engine::GameObject::Create("Missions");
    auto* view = go->AddComponent<PopupDailyMission>();
    // The view is built by hand with only the label this test reads, then given its manager
    // through SetData.
    view->txtRemainTime = go->AddComponent<engine::Text>();
    view->SetData(missions);
    int resets = 0;
    missions->OnResetEvent.Subscribe([&] { ++resets; });
    Frames(2);
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(view->txtRemainTime->text.rfind("Refreshed after ", 0), 0u);
    const std::string before = view->txtRemainTime->text;
    // A whole day outlasts the daily period whatever the time it started at.
    engine::DeviceClock::Advance(engine::TimeSpan::FromDays(1));
    Frames(1);
    EXPECT_EQ(resets, 1) << "one reset at the next frame";
    // Further frames at the same time must not reset again. If the new period weren't started by
    // the first reset, the old one would still count as run out and each frame could trigger
    // another.
    Frames(2);
    EXPECT_EQ(resets, 1) << "the timer started again";
    EXPECT_EQ(view->txtRemainTime->text.rfind("Refreshed after ", 0), 0u);
}

}  // namespace
}  // namespace Tarvel

namespace Tarvel {
namespace {

TEST_F(RewardViews, AClaimThatCannotBeSavedSaysSo) {
    // The items' record cannot be written: a folder stands where the file goes.
    std::filesystem::remove(root / std::string(ItemManager::ItemDataPath));
    // The folder holds another folder, so it isn't empty and can't simply be removed or replaced
    // by a file. This is done after the player has started, so only the later save meets the
    // obstacle.
    std::filesystem::create_directories(root / std::string(ItemManager::ItemDataPath) / "in-the-way");
    DailyRewardManager* daily = DailyRewardManager::Instance();
    daily->ForceFinish();
    PopupDailyReward* p = OpenDailyReward();
    DailyRewardCellView* cell = Cell(p, 0);
    ASSERT_TRUE(cell);
    cell->btnClaim->Click();
    // The message opens as a popup of its own and needs a few frames before it can be found.
    Frames(3);
    auto* box = static_cast<PopupMessage*>(popups->GetPopup(PopupID::PopupMessage));
    ASSERT_TRUE(box && box->gameObject()->activeSelf());
    // Compared with the constants that the claim code uses, so a change of wording needs no change
    // here.
    EXPECT_EQ(box->txtTitle->text, ClaimSave::FailedTitle);
    EXPECT_EQ(box->txtMessage->text, ClaimSave::FailedText);
}

}  // namespace
}  // namespace Tarvel

namespace Tarvel {
namespace {

TEST_F(RewardViews, AChestDayShowsTheChestsContentsWithItsOpeningAndHidesSpareRewardCells) {
    auto presentation = std::make_unique<PresentationDouble>();
    PresentationDouble& shown = *presentation;
    GameScope().Wire<RewardPresentation>(std::move(presentation));
    DailyRewardManager* daily = DailyRewardManager::Instance();
    // Changed before the popup opens, so the cell is filled from these two rewards: cell 0 shows
    // the gems, cell 1 the chest, and cell 2 has nothing to show.
    daily->datas[0].itemValues = {ItemValue(ItemID::Gem, 5), ItemValue(ItemID::Chest_Rare, 1)};
    daily->ForceFinish();
    PopupDailyReward* p = OpenDailyReward();
    DailyRewardCellView* cell = Cell(p, 0);
    ASSERT_TRUE(cell);
    // Guards the index 2 used below: without a third cell there would be no spare one to check.
    ASSERT_GT(cell->itemValueCells.size(), 2u);
    EXPECT_TRUE(cell->itemValueCells[1]->gameObject()->activeSelf());
    EXPECT_FALSE(cell->itemValueCells[2]->gameObject()->activeSelf()) << "a spare reward cell is hidden";
    const int32_t coins = SavedItem(ItemID::Coin);
    cell->btnClaim->Click();
    ASSERT_EQ(shown.chests.size(), 1u);
    EXPECT_EQ(shown.chests[0], int32_t(ItemID::Chest_Rare));
    std::vector<ItemID> items;
    // Only the kinds and their order are compared: the gems come first, then the coins and chips
    // in place of the chest. The amounts are checked through the saved coins, which rise by one
    // chest's 100.
    for (const ItemValue& v : shown.presented[0]) items.push_back(v.item);
    EXPECT_EQ(items, (std::vector<ItemID>{ItemID::Gem, ItemID::Coin, ItemID::Chip})) << "the contents, not the chest";
    EXPECT_EQ(SavedItem(ItemID::Coin), coins + 100);
    EXPECT_EQ(SavedItem(ItemID::Chest_Rare), 0);
}

}  // namespace
}  // namespace Tarvel
