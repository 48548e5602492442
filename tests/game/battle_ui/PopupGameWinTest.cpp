/*
 * Checks what a won battle pays, saves and records, first through the win popup's static reward
 * rules and then by showing the popup itself. ShowWin copies a described battle into live battle
 * objects, checks that the popup's own reader gives it back, and opens the popup, which earns and
 * records the win as it opens. The tests then compare item counts and level records with those
 * taken before. Those counts, the records and the playing level carry over between showings within
 * a test, so a replay needs the playing level set back first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/GameControl.h"
#include "game/battle/QuorGameControl.h"
#include "game/battle/RscManager.h"
#include "game/battle_ui/PopupGameWin.h"
#include "game/data/ItemType.h"
#include "game/menus/ItemWidgets.h"
#include "game/progress/DataPersistent.h"
#include "game/progress/ItemManager.h"
#include "game/progress/LevelDataManager.h"
#include "game/progress/SettingManager.h"
#include "game/startup/UserData.h"
#include "tests/game/menus/MenuFixture.h"

namespace Tarvel {
namespace {

// The cases sit on both sides of each border: 10 or more gives three stars, 5 to 9 two, and less
// than 5 one. A life of 0 still gives one star, which the gauntlet test below relies on.
TEST(WinStars, ComeFromTheLifeLeftAtTheGate) {
    struct Case { int life; int stars; };
    for (auto [life, stars] : std::vector<Case>{{20, 3}, {10, 3}, {9, 2}, {5, 2}, {4, 1}, {1, 1}, {0, 1}})
        EXPECT_EQ(PopupGameWin::StarsFor(life), stars) << "life " << life;
}

// Levels count from 0, so the steps at 14, 29 and 89 are the 15th, 30th and 90th levels. Between
// levels 0 and 13 the coins grow by 650, or 50 a level on average, while the single step from 13
// to 14 adds 850.
TEST(WinCoins, GrowWithTheLevelInStepsOfFifteen) {
    struct Case { int level; int coins; };
    for (auto [level, coins] : std::vector<Case>{{0, 1500}, {13, 2150}, {14, 3000}, {29, 6050}, {89, 33250}})
        EXPECT_EQ(PopupGameWin::GoldByLevel(level), coins) << "level " << level;
}

TEST(WinRewards, AFirstWinPaysInFullAndAReplayATenth) {
    struct Case {
        bool hasRecord; int winCount; bool boss;
        std::vector<ItemValue> items; int mul; const char* label;
    };
    // A missing record and a record without wins both count as a first win. The boss adds a second
    // chip, but only then. A replay pays a tenth, 1500 to 150 coins and 10 to 1 gem, drops the
    // chip and raises the multiplier from 2 to 5, however many wins came before.
    const std::vector<Case> cases{
        {false, 0, false, {{ItemID::Coin, 1500}, {ItemID::Gem, 10}, {ItemID::Chip, 1}}, 2, "x2"},
        {true, 0, false, {{ItemID::Coin, 1500}, {ItemID::Gem, 10}, {ItemID::Chip, 1}}, 2, "x2"},
        {true, 0, true, {{ItemID::Coin, 1500}, {ItemID::Gem, 10}, {ItemID::Chip, 2}}, 2, "x2"},
        {true, 1, false, {{ItemID::Coin, 150}, {ItemID::Gem, 1}}, 5, "x5"},
        {true, 4, true, {{ItemID::Coin, 150}, {ItemID::Gem, 1}}, 5, "x5"},
    };
    for (const Case& c : cases) {
        auto r = PopupGameWin::CampaignRewards(c.hasRecord, c.winCount, c.boss, 1500);
        // Asserted rather than expected, because the loop below indexes the returned items by the
        // expected count.
        ASSERT_EQ(r.items.size(), c.items.size()) << "wins " << c.winCount << " boss " << c.boss;
        for (size_t i = 0; i < c.items.size(); ++i) {
            EXPECT_EQ(r.items[i].item, c.items[i].item);
            EXPECT_EQ(r.items[i].value, c.items[i].value) << "entry " << i << " wins " << c.winCount;
        }
        EXPECT_EQ(r.mulGold, c.mul);
        EXPECT_EQ(r.label, c.label);
    }
}

TEST(WinCardPrizes, OnePartClassPerLevelBandAndAFourthByChance) {
    struct Case { int level; size_t fewest; size_t most; };
    // A fixed seed makes all the draws below repeatable, including the count that the chance check
    // rests on.
    engine::Random::InitState(7);
    for (auto [level, fewest, most] : std::vector<Case>{{0, 1, 1}, {29, 1, 1}, {30, 2, 2}, {59, 2, 2}, {60, 3, 3},
                                                        {99, 3, 3}, {100, 3, 4}}) {
        for (int draw = 0; draw < 50; ++draw) {
            auto prizes = PopupGameWin::GetCardReward(level);
            EXPECT_GE(prizes.size(), fewest) << "level " << level;
            EXPECT_LE(prizes.size(), most) << "level " << level;
            for (auto& p : prizes) EXPECT_TRUE(p.value == 1 || p.value == 2);
        }
    }
    // From level 100 the fourth class comes 31 times in 100.
    int fourth = 0;
    // Each comparison adds 1 when the draw has four classes and 0 otherwise.
    for (int draw = 0; draw < 2000; ++draw) fourth += PopupGameWin::GetCardReward(100).size() == 4;
    // With 2000 draws at 0.31 the standard deviation of the share is about 0.0103, so the
    // tolerance of 0.04 is nearly four of them.
    EXPECT_NEAR(fourth / 2000.0, 0.31, 0.04);
}

class WinPopup : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        PopupGameWin::RegisterTemplate();
        StartPlayer();
    }
    // Shows the popup over the battle `battle` describes: the controller's modes and drops, the gate's life and
    // the battle's coins, which the popup reads from the scene's battle.
    PopupGameWin* ShowWin(PopupGameWin::Battle battle) {
        // The battle objects are made on the first showing and reused afterwards; later calls only
        // overwrite their fields.
        if (!controller) {
            engine::GameObject* go = engine::GameObject::Create("QuorGameControl");
            // Switched off before the component is added, so the controller does not awake and the
            // fields set below are all it has of a battle.
            go->SetActive(false);
            controller = go->AddComponent<Dravik::QuorGameControl>();
            game = engine::GameObject::Create("GameControl")->AddComponent<Dravik::GameControl>();
            rsc = engine::GameObject::Create("RscManager")->AddComponent<Dravik::RscManager>();
        }
        controller->ControlMode = battle.control;
        controller->gameMode = battle.mode;
        controller->collectedRewards = battle.collectedRewards;
        game->life = battle.life;
        // The list holds the coins left, and the earned total is what is left plus what was spent.
        // With 500 earned and 200 spent, 300 goes in here and the reader must give back 500.
        rsc->rscList = {battle.earnCoinIngame - battle.spendCoinIngame};
        rsc->spend_coin_ingame = battle.spendCoinIngame;
        // Read through the popup's own reader before opening, so a mistake in this setup shows up
        // here and not as a wrong reward later.
        const PopupGameWin::Battle read = PopupGameWin::CurrentBattle();
        EXPECT_EQ(read.control, battle.control);
        EXPECT_EQ(read.mode, battle.mode);
        EXPECT_EQ(read.life, battle.life);
        EXPECT_EQ(read.earnCoinIngame, battle.earnCoinIngame);
        popups->OpenPopup<PopupGameWin>(PopupID::PopupGameWin);
        Frames(2);
        return static_cast<PopupGameWin*>(popups->GetPopup(PopupID::PopupGameWin));
    }
    // Takes a snapshot of the listed items. Indexing the map with an id that was not listed gives
    // 0, so each id compared later must be in the list.
    std::map<ItemID, int> Counts(const std::vector<ItemID>& ids) {
        std::map<ItemID, int> out;
        for (ItemID id : ids) out[id] = Items().Item(id);
        return out;
    }
    // The player's live manager, not a copy: changes made through it are what the popup sees. The
    // tests that check the disk load a separate manager instead.
    LevelDataManager& Levels() { return *UserData::Instance()->levelDataManager; }
    engine::Ref<Dravik::QuorGameControl> controller;
    engine::Ref<Dravik::GameControl> game;
    engine::Ref<Dravik::RscManager> rsc;
    // Sets only the life; control, mode, drops and coins keep the defaults of Battle, which the
    // popup treats as a campaign win.
    static PopupGameWin::Battle Campaign(int life) {
        PopupGameWin::Battle b;
        b.life = life;
        return b;
    }
};

TEST_F(WinPopup, AFirstCampaignWinEarnsSavesRecordsAndOpensTheNextLevel) {
    auto before = Counts({ItemID::Coin, ItemID::Gem, ItemID::Chip});
    PopupGameWin* win = ShowWin(Campaign(12));
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->star, 3);
    EXPECT_EQ(Items().Item(ItemID::Coin), before[ItemID::Coin] + 1500);
    EXPECT_EQ(Items().Item(ItemID::Gem), before[ItemID::Gem] + 10);
    EXPECT_EQ(Items().Item(ItemID::Chip), before[ItemID::Chip] + 1);
    EXPECT_EQ(win->txtX2Gold->text, "x2");

    // Already saved while the cards are still hidden: a fresh read of the file has the coins.
    ItemManager fresh;
    // A separate manager loaded from the disk, since the live one would have the coins in memory
    // even if nothing had been saved.
    fresh.Load();
    EXPECT_EQ(fresh.Item(ItemID::Coin), before[ItemID::Coin] + 1500);

    ASSERT_NE(Levels().GetLevelData(0), nullptr);
    EXPECT_EQ(Levels().GetLevelData(0)->star, 3);
    EXPECT_EQ(Levels().GetLevelData(0)->winCount, 1);
    EXPECT_NE(Levels().GetLevelData(1), nullptr);
    // The win moves the playing level from 0 to 1, which is why the replay tests set it back to 0
    // before showing the popup again.
    EXPECT_EQ(Levels().playingLevel(), 1);
    EXPECT_EQ(win->nextLevel, 1);
}

TEST_F(WinPopup, AFirstWinCutShortBeforeItsLevelResultIsFinishedAtTheNextStartAndNeverPaidAgain) {
    namespace fs = std::filesystem;
    auto before = Counts({ItemID::Coin, ItemID::Gem, ItemID::Chip});
    // The level record cannot be written, as when the game stops after the rewards' save.
    fs::remove(root / LevelDataManager::LevelDataPath);
    // A folder now stands where the record file belongs. Having a folder inside it, it can be
    // neither opened as a file nor replaced by one, so the write fails.
    fs::create_directories(root / LevelDataManager::LevelDataPath / "inside");
    ASSERT_NE(ShowWin(Campaign(12)), nullptr);
    EXPECT_TRUE(fs::exists(root / DataPersistent::SaveJournalPath)) << "the journal keeps the rest of the win";

    // The obstacle has to go before the saves are finished, or the level record would fail to be
    // written again.
    fs::remove_all(root / LevelDataManager::LevelDataPath);
    EXPECT_TRUE(DataPersistent::FinishSavesTogether());
    EXPECT_FALSE(fs::exists(root / DataPersistent::SaveJournalPath));
    ItemManager items;
    items.Load();
    EXPECT_EQ(items.Item(ItemID::Coin), before[ItemID::Coin] + 1500);
    EXPECT_EQ(items.Item(ItemID::Chip), before[ItemID::Chip] + 1);
    LevelDataManager levels;
    levels.Load();
    ASSERT_NE(levels.GetLevelData(0), nullptr);
    EXPECT_EQ(levels.GetLevelData(0)->winCount, 1) << "the win is recorded with its rewards";
    EXPECT_NE(levels.GetLevelData(1), nullptr);

    // With the player's data read from the disk as the next start reads it, level 1 again is a replay.
    popups->GetPopup(PopupID::PopupGameWin)->gameObject()->SetActive(false);
    // Both live managers are loaded again, so the next showing works from what the finished
    // journal left on the disk and not from memory.
    Items().Load();
    Levels().Load();
    Levels().playingLevel(0);
    ShowWin(Campaign(12));
    // 1500 for the first win and 150 for the replay. Had the first win not been recorded, this
    // showing would have paid another 1500.
    EXPECT_EQ(Items().Item(ItemID::Coin), before[ItemID::Coin] + 1500 + 150);
    EXPECT_EQ(Items().Item(ItemID::Chip), before[ItemID::Chip] + 1);
}

TEST_F(WinPopup, AReplayPaysATenthAndOffersFiveTimesTheCoins) {
    ShowWin(Campaign(12));
    popups->GetPopup(PopupID::PopupGameWin)->gameObject()->SetActive(false);
    Levels().playingLevel(0);
    // Taken after the first win, so the differences below belong to the replay alone.
    int coins = Items().Item(ItemID::Coin);
    int gems = Items().Item(ItemID::Gem);
    PopupGameWin* win = ShowWin(Campaign(3));
    EXPECT_EQ(win->star, 1);
    EXPECT_EQ(Items().Item(ItemID::Coin), coins + 150);
    EXPECT_EQ(Items().Item(ItemID::Gem), gems + 1);
    EXPECT_EQ(win->txtX2Gold->text, "x5");
    EXPECT_EQ(Levels().GetLevelData(0)->star, 3) << "the best stars stay";
    EXPECT_EQ(Levels().GetLevelData(0)->winCount, 2);

    // The video's five times: 150 shown, 600 more earned.
    coins = Items().Item(ItemID::Coin);
    // Five times 150 is 750, of which 150 is already earned, so 600 is added. The count is checked
    // at once, the cell's text only after 1.2 seconds.
    win->OnX2Gold();
    EXPECT_EQ(Items().Item(ItemID::Coin), coins + 600);
    Seconds(1.2f);
    EXPECT_EQ(win->coinCell->txtValue->text, "x750");
}

TEST_F(WinPopup, GauntletDropsAreShownButNotEarnedAgainAndNoCampaignRecordIsWritten) {
    PopupGameWin::Battle run;
    run.control = GameModeControl::Gauntlet_Defense;
    run.mode = GameMode::Event_Tower_Trainee;
    run.life = 0;
    // Both entries must appear as rewards, while the item counts before and after stay equal.
    run.collectedRewards = {{ItemID::Coin, 300}, {ItemType::PartClass1.front(), 1}};
    Levels().playingLevel(0);
    auto before = Counts({ItemID::Coin, ItemType::PartClass1.front()});
    PopupGameWin* win = ShowWin(run);
    EXPECT_EQ(win->star, 1);
    ASSERT_EQ(win->rewards.size(), 2u);
    EXPECT_EQ(Counts({ItemID::Coin, ItemType::PartClass1.front()}), before);
    // Level 0 has a record from the start with no wins, the second case of the reward table above.
    EXPECT_EQ(Levels().GetLevelData(0)->winCount, 0);
    EXPECT_EQ(Levels().GetLevelData(1), nullptr);
    EXPECT_EQ(Levels().playingLevel(), 0);
}

TEST_F(WinPopup, AQuestWinEarnsOnlyTheEntriesThatFitTheCellsAndKeepsOutOfTheCampaign) {
    // Set before the popup opens, and in this order: the cells hold four entries, so the ticket in
    // fifth place is the one left out.
    Levels().questRewards = {{ItemID::Coin, 100}, {ItemID::Gem, 5}, {ItemID::Chip, 2},
                             {ItemID::DroidChip, 3}, {ItemID::PlayTicket, 4}};
    PopupGameWin::Battle quest;
    quest.control = GameModeControl::Story_Defense;
    quest.mode = GameMode::DailyQuest;
    quest.life = 6;
    auto before = Counts({ItemID::Coin, ItemID::Gem, ItemID::Chip, ItemID::DroidChip, ItemID::PlayTicket});
    PopupGameWin* win = ShowWin(quest);
    EXPECT_EQ(win->star, 2);
    auto after = Counts({ItemID::Coin, ItemID::Gem, ItemID::Chip, ItemID::DroidChip, ItemID::PlayTicket});
    EXPECT_EQ(after[ItemID::Coin], before[ItemID::Coin] + 100);
    EXPECT_EQ(after[ItemID::DroidChip], before[ItemID::DroidChip] + 3);
    EXPECT_EQ(after[ItemID::PlayTicket], before[ItemID::PlayTicket]) << "a fifth entry has no cell";
    EXPECT_EQ(Levels().GetLevelData(0)->winCount, 0);
}

TEST_F(WinPopup, ButtonsAppearWhenTheTitleEndsAndTheCoinVideoOnlyWithCoins) {
    PopupGameWin* win = ShowWin(Campaign(10));
    EXPECT_FALSE(win->btnNextLevel->gameObject()->activeSelf());
    Seconds(1.2f);
    EXPECT_TRUE(win->btnNextLevel->gameObject()->activeSelf());
    EXPECT_TRUE(win->btnMenu->gameObject()->activeSelf());
    EXPECT_TRUE(win->btnX2Gold->gameObject()->activeSelf());
    // Hidden so that the next ShowWin is a new showing of the popup.
    win->gameObject()->SetActive(false);

    // This run has no collected rewards and so no coins, which leaves nothing for the video to
    // multiply. The first showing did have a coin cell, so the last check proves that its
    // reference was cleared.
    PopupGameWin::Battle run;
    run.control = GameModeControl::Gauntlet_Defense;
    win = ShowWin(run);
    Seconds(1.2f);
    EXPECT_TRUE(win->btnNextLevel->gameObject()->activeSelf());
    EXPECT_FALSE(win->btnMenu->gameObject()->activeSelf());
    EXPECT_FALSE(win->btnX2Gold->gameObject()->activeSelf());
    EXPECT_EQ(win->coinCell.get(), nullptr) << "no coin cell of an earlier showing";
}

TEST_F(WinPopup, WinningTheLastLevelDisablesContinue) {
    // Levels count from 0 and MaxLevel is itself a level, so the loop includes it. Level 0 already
    // has its record.
    for (int level = 1; level <= LevelDataManager::MaxLevel; ++level) Levels().NewLevelData(level);
    Levels().playingLevel(LevelDataManager::MaxLevel);
    // Capturing must start before the popup opens, because the message is logged during the
    // showing.
    engine::LogCapture log;
    PopupGameWin* win = ShowWin(Campaign(10));
    EXPECT_TRUE(win->isEndLevel);
    EXPECT_FALSE(win->btnNextLevel->interactable);
    EXPECT_EQ(Levels().playingLevel(), LevelDataManager::MaxLevel);
    bool logged = false;
    for (auto& line : log.Lines()) logged |= line.text == "Het level";
    EXPECT_TRUE(logged);
}

TEST_F(WinPopup, AnUnratedPlayerIsAskedToRateWhenTheTenthTwentiethOrThirtiethLevelIsNext) {
    struct Case {
        int won;  // the level won; the next one becomes the playing level
        bool rated;
        bool asked;
    };
    // Levels count from 0, so winning 8 makes 9 the next, which is the tenth level; 18 and 28 lead
    // to the twentieth and thirtieth. The last two rows each change one condition: a player who
    // has rated, and a win of 9 that leads to the eleventh level.
    for (auto [won, rated, asked] : std::vector<Case>{{8, false, true}, {18, false, true}, {28, false, true},
                                                      {8, true, false}, {9, false, false}}) {
        for (int level = 1; level <= won; ++level) Levels().NewLevelData(level);
        Levels().playingLevel(won);
        UserData::Instance()->settingManager->ratedGame(rated);
        PopupGameWin* win = ShowWin(Campaign(10));
        Frames(3);
        EXPECT_EQ(popups->IsPopupActive(PopupID::PopupRateGame), asked) << won << " rated " << rated;
        // The popups outlive each round, so both are hidden here. A rating popup left open would
        // still count as active in the rows that expect none.
        if (Popup* rate = popups->GetPopup(PopupID::PopupRateGame)) rate->gameObject()->SetActive(false);
        win->gameObject()->SetActive(false);
    }
}

}  // namespace
}  // namespace Tarvel
