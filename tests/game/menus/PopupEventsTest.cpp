// The events popup on the shipped content: the event cards by attempts used, the kinds a quest draws per tier, an
// event and a quest started (prices, attempts, the battle's play context) without the campaign's saved progress
// changing, and the quest cards' redraws and enemy icons.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Tables.h"
#include "game/menus/MenuPopups.h"
#include "game/menus/PopupMessage.h"
#include "game/menus/PopupZombie.h"
#include "game/data/GameRoot.h"
#include "game/progress/ProgressScreens.h"
#include "game/menus/MenuScene.h"
#include "game/menus/UIActionQueue.h"
#include "game/data/CreepTable.h"
#include "game/menus/PopupEvents.h"
#include "game/menus/QuestCell.h"
#include "game/progress/DataPersistent.h"
#include "game/progress/ItemData.h"
#include "game/progress/ItemManager.h"
#include "game/progress/LevelDataManager.h"
#include "game/progress/LevelDatas.h"
#include "tests/game/menus/MenuFixture.h"
#include "tests/game/menus/SavedItems.h"

namespace Tarvel {
namespace {

// Reads the level back from the saved data rather than from the manager, so a test can tell a
// playing level that changed in memory from one that was written out. With no saved data it
// returns -100, which cannot be mistaken for level 1 or 2, the levels the fixture creates.
int32_t SavedPlayingLevel() {
    auto levels = DataPersistent::ReadDataExist<LevelDatas>(LevelDataManager::LevelDataPath);
    return levels ? levels->_playingLevel : -100;
}

// The card goes through three stages by attempts used. With 2 free and 1 premium attempt, 1 used
// leaves 2 - 1 = 1 free at the ticket price, 2 used leaves 2 + 1 - 2 = 1 purchase at the gem
// price, and 3 used reaches the total and makes the card unavailable. The exhausted card still
// carries the gem price and gem item; its attempt text is what goes blank.
TEST(EventCard, OffersTicketsThenGemsThenIsExhaustedAcrossThePlays) {
    GameEventRecord rc;
    rc.FreeAttempt = 2;
    rc.PremiumAttempt = 1;
    rc.TicketCost = 5;
    rc.GemCost = 20;
    struct Case {
        int32_t used;
        bool unavailable;
        std::string attempt, price;
        ItemID priceItem;
    };
    for (const Case& c : std::vector<Case>{{0, false, "Attempt x2", "x5", ItemID::PlayTicket},
                                           {1, false, "Attempt x1", "x5", ItemID::PlayTicket},
                                           {2, false, "Purchase left: 1", "x20", ItemID::Gem},
                                           {3, true, "", "x20", ItemID::Gem}}) {
        PopupEvents::CardView v = PopupEvents::EventCard(c.used, rc);
        EXPECT_EQ(v.unavailable, c.unavailable) << c.used;
        EXPECT_EQ(v.playable, !c.unavailable) << c.used;
        EXPECT_EQ(v.attempt, c.attempt) << c.used;
        EXPECT_EQ(v.price, c.price) << c.used;
        EXPECT_EQ(v.priceItem, c.priceItem) << c.used;
    }
}

// The upper end grows with the creep count and stops at three: 2 creeps give 1 kind, 3 give up to
// 2, 4 give up to 3, and 9 still give up to 3. A single creep gives one kind, not zero.
TEST(QuestKinds, ATierOfNCreepsGivesOneToAtMostThreeKinds) {
    struct Case {
        int32_t n, least, most;
    };
    // A fixed seed makes the draws the same on each run, so the check on both ends of the range
    // cannot fail by chance now and then.
    engine::Random::InitState(7);
    for (const Case& c : std::vector<Case>{{1, 1, 1}, {2, 1, 1}, {3, 1, 2}, {4, 1, 3}, {9, 1, 3}}) {
        auto [min, bound] = PopupEvents::KindsInTier(c.n);
        std::set<int32_t> drawn;
        // The set is sorted, so its first and last elements are the smallest and largest kinds
        // drawn. With at most three outcomes, 200 draws are ample to reach both ends, and a value
        // outside the range would show up as a wrong end.
        for (int i = 0; i < 200; ++i) drawn.insert(PopupEvents::DrawKinds(min, bound));
        EXPECT_EQ(*drawn.begin(), c.least) << c.n;
        EXPECT_EQ(*drawn.rbegin(), c.most) << c.n;
    }
}

// Opens the events popup over a campaign that stands at level 2. That 2 is the number the tests
// below compare the saved playing level with, so changing it here means changing it there.
class EventsPopup : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        StartPlayer();
        levels = UserData::Instance()->levelDataManager.get();
        levels->NewLevelData(1);
        levels->NewLevelData(2);
        levels->playingLevel(2);
        MenuPopups::Open(PopupID::PopupEvents);
        // The popup is fetched after a few frames because a first opening need not finish inside
        // the Open call.
        Frames(3);
        events = static_cast<PopupEvents*>(popups->GetPopup(PopupID::PopupEvents));
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the events
        // pointer without checking it again.
        ASSERT_TRUE(events && events->gameObject()->activeSelf());
    }
    // Both pointers are borrowed: the user data owns the level manager, and the popup belongs to
    // the menu's popups.
    LevelDataManager* levels = nullptr;
    PopupEvents* events = nullptr;
};

// Follows one event through its three ways to end: paid with tickets, refused for lack of gems,
// and refused as exhausted. The event borrows the manager's playing level for a gauntlet map, so
// memory and saved data differ until RestoreCampaignPlayingLevel puts the campaign's 2 back.
TEST_F(EventsPopup, AnEventPlaysOnAGauntletLevelForItsPriceAndKeepsTheCampaignsSavedLevel) {
    const GameEventRecord* rc = Tables::Instance().GameEvents().Get(GameMode::Event_Tower_Trainee);
    ASSERT_TRUE(rc);
    // Taken before the click, because the price is checked as a difference from what the player
    // held.
    const int32_t tickets = Items().Item(ItemID::PlayTicket);
    EXPECT_EQ(events->tmp_goldDiggerAttempt->text, "Attempt x" + std::to_string(rc->FreeAttempt));
    events->btn_playGoldDigger->Click();
    EXPECT_EQ(SavedItem(ItemID::TowerTraineeAttempt), 1);
    EXPECT_EQ(SavedItem(ItemID::PlayTicket), tickets - rc->TicketCost);
    EXPECT_EQ(levels->PlayingMode, GameMode::Event_Tower_Trainee);
    EXPECT_EQ(levels->ControlMode, GameModeControl::Gauntlet_Defense);
    EXPECT_NE(Tables::Instance().MapGauntlet().Get(levels->playingLevel()), nullptr) << "the battle's gauntlet level";
    EXPECT_EQ(SavedPlayingLevel(), 2) << "the campaign's saved playing level";
    PopupEvents::RestoreCampaignPlayingLevel();
    EXPECT_EQ(levels->playingLevel(), 2);

    // The gem attempts need the gems; without them nothing is spent and no attempt is used.
    Items().SetItem(ItemID::TowerTraineeAttempt, rc->FreeAttempt);
    // One gem below the price is the nearest amount that must be refused. Using all the free
    // attempts first moves the event to its gem stage; otherwise the call would be paid in
    // tickets.
    Items().SetItem(ItemID::Gem, rc->GemCost - 1);
    EXPECT_FALSE(events->PlayEvent(GameMode::Event_Tower_Trainee));
    EXPECT_EQ(Items().Item(ItemID::TowerTraineeAttempt), rc->FreeAttempt);
    EXPECT_EQ(Items().Item(ItemID::Gem), rc->GemCost - 1);
    // An exhausted card plays nothing.
    Items().SetItem(ItemID::TowerTraineeAttempt, rc->FreeAttempt + rc->PremiumAttempt);
    // Gems are held here so that a wrongful purchase would show as a changed count.
    Items().SetItem(ItemID::Gem, 1000);
    EXPECT_FALSE(events->PlayEvent(GameMode::Event_Tower_Trainee));
    EXPECT_EQ(Items().Item(ItemID::Gem), 1000);
    EXPECT_TRUE(events->img_goldDiggerUnavailable->gameObject()->activeSelf());
}

// Quest attempts count down, from 2 to 1 here, while the event attempts above count up from 0. A
// start also turns the ready flag from 1 to 0, which blocks the next start even though an attempt
// remains.
TEST_F(EventsPopup, AQuestStartWritesItsPlayContextAndSpendsTicketsAnAttemptAndTheReadyFlag) {
    QuestCell* cell = events->Quest(0);
    ASSERT_TRUE(cell && cell->hasLevel);
    Items().SetItem(ItemID::QuestJuniorAttempt, 2);
    Items().SetItem(ItemID::QuestJuniorAttemptWait, 1);
    const int32_t tickets = Items().Item(ItemID::PlayTicket);
    // The card's level, boss, enemies and rewards are copied before the start, so the play context
    // is compared with what the card held at the click, whatever the start does to the cell.
    const LevelRecord lvl = cell->lvl;
    const std::string boss = cell->bossName;
    const auto enemies = cell->enemiesByTier;
    const auto rewards = cell->rewards;
    ASSERT_TRUE(cell->OnClickStart());
    EXPECT_EQ(levels->PlayingMode, GameMode::DailyQuest);
    EXPECT_EQ(levels->ControlMode, GameModeControl::Story_Defense);
    EXPECT_EQ(levels->questLevelRecord.Id, 0);
    EXPECT_EQ(levels->questLevelRecord.MapId, lvl.MapId);
    EXPECT_EQ(levels->questBossName, boss);
    EXPECT_EQ(levels->questEnemies, enemies);
    EXPECT_EQ(levels->questRewards.size(), rewards.size());
    EXPECT_EQ(SavedItem(ItemID::QuestJuniorAttempt), 1);
    EXPECT_EQ(SavedItem(ItemID::QuestJuniorAttemptWait), 0);
    EXPECT_EQ(SavedItem(ItemID::PlayTicket), tickets - cell->questTicketCost);
    EXPECT_EQ(SavedPlayingLevel(), 2) << "a quest never moves the campaign's playing level";

    // Waiting (ready flag 0) or out of attempts, a start spends nothing.
    for (auto [attempts, readyFlag] : std::vector<std::pair<int, int>>{{1, 0}, {0, 1}}) {
        // Each pair breaks exactly one condition: an attempt but no ready flag, then a ready flag
        // but no attempt. A start that tested just one of the two would pass one pair and fail the
        // other.
        Items().SetItem(ItemID::QuestJuniorAttempt, attempts);
        Items().SetItem(ItemID::QuestJuniorAttemptWait, readyFlag);
        const int32_t held = Items().Item(ItemID::PlayTicket);
        EXPECT_FALSE(cell->OnClickStart()) << attempts << readyFlag;
        EXPECT_EQ(Items().Item(ItemID::PlayTicket), held);
        EXPECT_EQ(Items().Item(ItemID::QuestJuniorAttempt), attempts);
    }
}

// Ten redraws in a row are needed because a free draw often lands on another map by luck. Among
// five maps, for instance, it would differ each time in about one run out of ten (0.8 to the tenth
// power), so a single round would prove little.
TEST_F(EventsPopup, ARedrawNeverKeepsTheCardsMapAndIsSaved) {
    QuestCell* cell = events->Quest(1);
    ASSERT_TRUE(cell);
    for (int i = 0; i < 10; ++i) {
        const int32_t map = cell->currentMapId();
        events->RefreshQuest(1);
        EXPECT_NE(cell->currentMapId(), map) << i;
        // Looked up again in each round, since a redraw may replace the stored entry and leave an
        // older pointer stale.
        const QuestSaveData* saved = levels->levelDatas.quests.Find(1);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->lvl.MapId, cell->currentMapId());
    }
    // A quest level outside 0 to 2 draws nothing.
    const size_t quests = levels->levelDatas.quests.Count();
    // 3 and -1 are the nearest values on either side of the valid range. Neither may add an entry
    // to the saved quests.
    events->RefreshQuest(3);
    events->RefreshQuest(-1);
    EXPECT_EQ(levels->levelDatas.quests.Count(), quests);
}

TEST_F(EventsPopup, RepeatedEnemyKindsShowOneIcon) {
    QuestCell* cell = events->Quest(2);
    ASSERT_TRUE(cell);
    // The repeat is hidden in place and the later icons do not move up: IconB stays in slot 2 and
    // slot 1 is left as a gap. Code that maps a slot back to its enemy can therefore keep using
    // the same index.
    cell->Init(cell->towers, {"IconA", "IconA", "IconB"}, "", cell->rewards, "map_icon_0");
    auto slotShown = [&](size_t i) { return cell->EnemyIcons[i]->transform()->parent()->gameObject()->activeSelf(); };
    EXPECT_TRUE(slotShown(0));
    EXPECT_FALSE(slotShown(1)) << "the repeated kind's slot stays hidden";
    EXPECT_TRUE(slotShown(2));
}

}  // namespace
}  // namespace Tarvel

namespace Tarvel {
namespace {

// The ready flag starts at 0 in both cases, so the attempts left decide the outcome. A paid redraw
// sets the flag to 1, takes the gem cost and changes the map; a refused one leaves all three as
// they were.
TEST_F(EventsPopup, ARedrawByGemsIsPaidAndSavedButRefusedWithNoAttemptLeft) {
    QuestCell* cell = events->Quest(0);
    ASSERT_TRUE(cell);
    struct Case {
        int32_t attempts;
        bool redrawn;
    };
    for (const Case& c : std::vector<Case>{{0, false}, {2, true}}) {
        Items().SetItem(ItemID::QuestJuniorAttempt, c.attempts);
        Items().SetItem(ItemID::QuestJuniorAttemptWait, 0);
        Items().SetItem(ItemID::Gem, 100);
        // Saved by hand because a refusal need not write anything. Without this the saved counts
        // checked below could be those of the previous case.
        Items().Save();
        const int32_t map = cell->currentMapId();
        cell->OnClickReset();
        Frames(3);
        auto* confirm = static_cast<PopupConfirm*>(popups->GetPopup(PopupID::PopupConfirm));
        // The confirm box opens even with no attempt left; the refusal comes when the gem action
        // runs.
        ASSERT_TRUE(confirm && confirm->clickGem) << c.attempts;
        EXPECT_EQ(confirm->tmp_message->text, "Draw a new quest?");
        // Calls the action directly, without going through the button and its interactable state.
        confirm->clickGem();
        EXPECT_EQ(SavedItem(ItemID::Gem), c.redrawn ? 100 - cell->questGemCost : 100) << c.attempts;
        EXPECT_EQ(SavedItem(ItemID::QuestJuniorAttemptWait), c.redrawn ? 1 : 0) << c.attempts;
        EXPECT_EQ(cell->currentMapId() != map, c.redrawn) << c.attempts;
        confirm->Close();
        // Lets the close finish, so the next case opens the box afresh with its own action.
        Seconds(1.0f);
    }
}

TEST_F(EventsPopup, TooFewGemsForAnEventSaysSoAndOffersTheShop) {
    const GameEventRecord* rc = Tables::Instance().GameEvents().Get(GameMode::Event_Tech_Farm);
    ASSERT_TRUE(rc);
    // With the free attempts used up, the next play is priced in gems, and holding none brings up
    // the message box. The attempt count must stay where it was, as nothing was bought.
    Items().SetItem(ItemID::TechFarmAttempt, rc->FreeAttempt);
    Items().SetItem(ItemID::Gem, 0);
    EXPECT_FALSE(events->PlayEvent(GameMode::Event_Tech_Farm));
    Frames(3);
    auto* box = static_cast<PopupMessage*>(popups->GetPopup(PopupID::PopupMessage));
    ASSERT_TRUE(box && box->gameObject()->activeSelf());
    EXPECT_EQ(box->txtTitle->text, "Not enough Gem!");
    EXPECT_EQ(box->txtMessage->text, "Get more gem in shop?");
    EXPECT_EQ(box->txtYes->text, "Shop");
    EXPECT_EQ(box->txtNo->text, "No");
    EXPECT_EQ(Items().Item(ItemID::TechFarmAttempt), rc->FreeAttempt);
}

}  // namespace
}  // namespace Tarvel

namespace Tarvel {
namespace {

// Checks the way from an icon back to its creep: the cell is given an icon name alone, and the
// popup must show the name and description of the creep record that has this icon.
TEST_F(EventsPopup, AnEnemyIconOpensItsCreepWhoseTapsStepThroughItsAnimations) {
    QuestCell* cell = events->Quest(0);
    ASSERT_TRUE(cell && !cell->EnemyButtons.empty());
    const CreepRecord& walker = Tables::Instance().Creep().items.front();
    cell->Init(cell->towers, {walker.IconName}, "", cell->rewards, "map_icon_0");
    cell->EnemyButtons[0]->Click();
    Frames(3);
    auto* zombie = static_cast<PopupZombie*>(popups->GetPopup(PopupID::PopupZombie));
    ASSERT_TRUE(zombie && zombie->gameObject()->activeSelf());
    EXPECT_EQ(zombie->tmp_zbName->text, walker.CallName);
    EXPECT_EQ(zombie->tmp_detail->text, walker.Description);
    EXPECT_EQ(zombie->img_zIcon->sprite, walker.IconName);
    std::vector<std::string> steps;
    // Four animations form the cycle, so the fifth tap shows that it wraps from Hit back to
    // Destroyed.
    for (int i = 0; i < 5; ++i) {
        zombie->btn_anim->Click();
        steps.push_back(zombie->txtAnimation->text);
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"Destroyed", "Attack", "StartFullCast", "Hit", "Destroyed"}));
    zombie->Close();
    // Checked with no frame in between: the model has to be let go within Close itself, not when
    // the closing ends.
    EXPECT_FALSE(zombie->skin) << "no model is left behind";
}

}  // namespace
}  // namespace Tarvel

namespace Tarvel {
namespace {

// Leaves the events popup unopened, unlike EventsPopup, because here the mission has to open it.
class EventsFromMenu : public MenuFixture {};

TEST_F(EventsFromMenu, AMissionsGoForPlayingAnEventOpensTheEventsPopup) {
    engine::SceneManager::LoadScene("SplashScene");
    Seconds(3.0f);
    ASSERT_TRUE(MenuScene::Instance());
    PopupManager* manager = PopupManager::Instance();
    ASSERT_TRUE(manager);
    // Both popups are closed in case the menu's start has opened them. If the events popup were
    // still up, the last check would pass without the mission doing anything.
    for (PopupID open : {PopupID::PopupDailyReward, PopupID::PopupEvents}) manager->OnClosePopup<Popup>(open);
    Seconds(1.0f);
    UIActionQueue::Invoke(MissionID::Play_Event);
    Frames(3);
    EXPECT_TRUE(manager->IsPopupActive(PopupID::PopupEvents));
}

}  // namespace
}  // namespace Tarvel

namespace Tarvel {
namespace {

// Calls the resets directly instead of waiting for the clock. The card is first driven to
// exhausted and then back to 0 used, so the overlay is seen both to appear and to go away, and a
// popup that ignored the reset would fail one of the two.
TEST_F(EventsPopup, TheScheduleClocksResetsRedrawTheOpenPopup) {
    EventsRefresh* refresh = GameScope().Find<EventsRefresh>();
    ASSERT_TRUE(refresh);
    const GameEventRecord* rc = Tables::Instance().GameEvents().Get(GameMode::Event_Tech_Farm);
    ASSERT_TRUE(rc);
    Items().SetItem(ItemID::TechFarmAttempt, rc->FreeAttempt + rc->PremiumAttempt);
    refresh->RefreshEvents();
    EXPECT_TRUE(events->img_techFarmUnavailable->gameObject()->activeSelf());
    Items().SetItem(ItemID::TechFarmAttempt, 0);
    refresh->RefreshEvents();
    EXPECT_FALSE(events->img_techFarmUnavailable->gameObject()->activeSelf());
    EXPECT_EQ(events->tmp_techFarmAttempt->text, "Attempt x" + std::to_string(rc->FreeAttempt));

    const int32_t map = events->Quest(2)->currentMapId();
    refresh->RefreshQuest(2);
    EXPECT_NE(events->Quest(2)->currentMapId(), map);
}

}  // namespace
}  // namespace Tarvel
