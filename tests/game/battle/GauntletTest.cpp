// Gauntlet experience and level-ups, the event drops earned once, and battles outside the campaign leaving the
// campaign's records alone.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/battle/LevelQuestManager.h"
#include "game/combat/AttackInfo.h"
#include "game/combat/UnitCreep.h"
#include "game/combat/UnitDB.h"
#include "game/composition/Composition.h"
#include "game/data/GameConfigTable.h"
#include "game/data/GameRoot.h"
#include "game/data/ObjectPoolManager.h"
#include "game/data/ItemSourceEarn.h"
#include "game/progress/ItemManager.h"
#include "tests/game/battle/BattleWorldFixture.h"

namespace Dravik {
namespace {

using Tarvel::GameMode;
using Tarvel::GameModeControl;
using Tarvel::ItemID;

// Records what the battle asks of the gauntlet's perk choice.
struct RecordingPerkChoice : GauntletPerkChoice {
    void OnGauntletPopupWakeup() override { ++wakeups; }
    void ShowChoosePerk(int level) override { offers.push_back(level); }
    int wakeups = 0;
    std::vector<int> offers;
};

class Gauntlet : public BattleWorldFixture {
protected:
    QuorGameControl* Event(GameMode mode) {
        Player();
        QuorGameControl* q = Open(mode, GameModeControl::Gauntlet_Defense, 0, [](Tarvel::LevelRecord&) {});
        if (q) q->StopAllRoutines();
        return q;
    }
    UnitCreep* AnyCreep() {
        for (auto& c : *CreepDB::GetList())
            if (c && c->unitName == "LinhCoBan") {
                engine::GameObject* go = Tarvel::ObjectPoolManager::Spawn(c->gameObject(), {0, 0, 0}, {});
                return go ? go->GetComponent<UnitCreep>() : nullptr;
            }
        return nullptr;
    }
};

TEST_F(Gauntlet, ExperienceRaisesOneLevelPerGainUpToTheLastStepAndOffersAPerkLater) {
    QuorGameControl* q = Event(GameMode::Expedition);
    ASSERT_NE(q, nullptr);
    ASSERT_TRUE(q->IsGauntlet());
    q->ExpRequires = {10, 20, 30};
    q->CurrentLevel = q->CurrentExp = q->ExpLevelUp = 0;
    std::vector<int> levels;
    int maxed = 0, expEvents = 0;
    q->OnGauntletLevelup.Subscribe([&](int l) { levels.push_back(l); });
    q->OnGauntletMaxLevel.Subscribe([&] { ++maxed; });
    Dravik::onExpChange.Subscribe([&](int) { ++expEvents; });
    RecordingPerkChoice choice;
    Tarvel::BattleScope().Wire<GauntletPerkChoice>(choice);
    const std::vector<int>& offers = choice.offers;
    struct Step { int gain; int level; int exp; float ratio; int maxed; };
    for (const Step& s : std::vector<Step>{
             {0, 1, 0, 0.0f, 0},     // the camera intro's gain
             {5, 1, 5, 0.25f, 0},    // 5 of the next entry, 20
             {5, 2, 0, 0.0f, 0},     // the first step, 10, is reached
             {25, 3, 5, 0.0f, 1},    // one level only; the last level has no ratio
             {100, 3, 105, 0.0f, 1}, // nothing more to reach
         }) {
        q->GainGauntletExp(s.gain);
        EXPECT_EQ(q->CurrentLevel, s.level) << s.gain;
        EXPECT_EQ(q->CurrentExp, s.exp) << s.gain;
        EXPECT_FLOAT_EQ(q->GetExpRatio(), s.ratio) << s.gain;
        EXPECT_EQ(maxed, s.maxed) << s.gain;
    }
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(expEvents, 5);
    EXPECT_TRUE(offers.empty()) << "the perk choice comes 1.5 s later";
    RunFor(1.6f, [] { return false; });
    EXPECT_EQ(offers, (std::vector<int>{3, 3, 3}));
    Tarvel::BattleScope().Unwire<GauntletPerkChoice>(&choice);
}

// The end of the camera intro wakes the perk choice and raises the run to gauntlet level 1, whose perk offer
// follows 1.5 s later; a campaign battle's intro leaves its level alone.
TEST_F(Gauntlet, TheCameraIntroStartsTheRunAtLevelOne) {
    struct Case { GameModeControl control; int level; std::vector<int> offers; };
    for (const Case& c : std::vector<Case>{{GameModeControl::Gauntlet_Defense, 1, {1}},
                                           {GameModeControl::Tower_Defense, 0, {}}}) {
        engine::Engine::Reset();
        Reset();
        Player();
        QuorGameControl* q = Open(GameMode::Expedition, c.control, 0, [](Tarvel::LevelRecord&) {});
        ASSERT_NE(q, nullptr);
        RecordingPerkChoice choice;  // the battle's own scope, made as the battle opened
        Tarvel::BattleScope().Wire<GauntletPerkChoice>(choice);
        EXPECT_EQ(q->CurrentLevel, 0) << "before the intro ends";
        RunFor(Tarvel::GameConfigTable::CameraAnimStartDuration() + 1.6f, [] { return false; });
        EXPECT_EQ(choice.wakeups, 1);
        EXPECT_EQ(q->CurrentLevel, c.level);
        EXPECT_EQ(choice.offers, c.offers);
        Tarvel::BattleScope().Unwire<GauntletPerkChoice>(&choice);
    }
}

// 100 creeps, 3 cards from 30 % of the kills, 405 coins in 10 piles from 50 %.
TEST_F(Gauntlet, EventDropsFallAtTheirShareOfKillsAndAreEarnedOnceEvenAfterTheWin) {
    QuorGameControl* q = Event(GameMode::Event_Tech_Farm);
    ASSERT_NE(q, nullptr);
    q->totalCreep = 100;
    q->creepKilled = 0;
    q->totalCards = q->cardsRemain = 3;
    q->dropCardFrom = 0.3f;
    q->dropCardNum = 0;
    q->totalGold = q->goldRemain = 405;
    q->totalGoldDropNum = 10;
    q->dropGoldFrom = 0.5f;
    q->dropGoldNum = 0;
    q->dropRewards.clear();
    q->collectedRewards.clear();
    Tarvel::ItemManager& items = *Player().itemManager;
    std::map<ItemID, int> had;
    for (ItemID id : {ItemID::Coin}) had[id] = items.Item(id);
    UnitCreep* creep = AnyCreep();
    ASSERT_NE(creep, nullptr);
    std::vector<int> cardKills;
    for (int k = 1; k <= 100; ++k) {
        AttackInfo kill;
        kill.tgtUnit = creep;
        const int cards = q->dropCardNum;
        Dravik::OnUnitKilled(&kill);
        if (q->dropCardNum != cards) cardKills.push_back(k);
    }
    EXPECT_EQ(cardKills, (std::vector<int>{30, 48, 65}));
    EXPECT_EQ(q->dropGoldNum, 11) << "the eleventh pile falls while 5 coins remain";
    EXPECT_EQ(q->goldRemain, -35);
    EXPECT_EQ(q->dropRewards.size(), 14u);
    int coins = 0, cards = 0;
    for (const auto& r : q->collectedRewards) (r.item == ItemID::Coin ? coins : cards) += r.value;
    EXPECT_EQ(coins, 11 * 40);
    EXPECT_EQ(cards, 3);
    EXPECT_EQ(items.Item(ItemID::Coin), had[ItemID::Coin] + 440);

    const auto collected = q->collectedRewards;
    const int coinsAfterDrops = items.Item(ItemID::Coin);
    GameControl::EndGame();
    ASSERT_TRUE(GameControl::HasPlayerWon());
    Frames(10);
    EXPECT_EQ(items.Item(ItemID::Coin), coinsAfterDrops) << "the win grants no drop again";
    ASSERT_EQ(q->collectedRewards.size(), collected.size());
    for (size_t i = 0; i < collected.size(); ++i) EXPECT_EQ(q->collectedRewards[i].value, collected[i].value);
}

// Also no division by zero: a level without creeps, or a configuration with no coin piles.
TEST_F(Gauntlet, KillsOutsideTheGauntletOrWithoutCreepsOrPilesDropNothing) {
    struct Case { GameMode mode; GameModeControl control; int totalCreep; int piles; int cards; };
    for (const Case& c : std::vector<Case>{{GameMode::Campaign, GameModeControl::Tower_Defense, 100, 10, 3},
                                           {GameMode::Event_Tech_Farm, GameModeControl::Gauntlet_Defense, 0, 10, 3},
                                           {GameMode::Event_Tech_Farm, GameModeControl::Gauntlet_Defense, 100, 0, 0}}) {
        engine::Engine::Reset();
        Reset();
        Player();
        QuorGameControl* q = Open(c.mode, c.control, 0, [](Tarvel::LevelRecord&) {});
        ASSERT_NE(q, nullptr);
        q->totalCreep = c.totalCreep;
        q->totalGold = q->goldRemain = 400;
        q->totalGoldDropNum = c.piles;
        q->totalCards = q->cardsRemain = c.cards;
        UnitCreep* creep = AnyCreep();
        ASSERT_NE(creep, nullptr);
        for (int k = 0; k < 100; ++k) {
            AttackInfo kill;
            kill.tgtUnit = creep;
            Dravik::OnUnitKilled(&kill);
        }
        EXPECT_EQ(q->creepKilled, 100);
        EXPECT_TRUE(q->dropRewards.empty());
    }
}

// Event and quest battles, won, leave the campaign's level records and playing level as they were.
TEST_F(Gauntlet, EventAndQuestWinsWriteNoCampaignRecord) {
    struct Case { GameMode mode; GameModeControl control; };
    for (const Case& c : std::vector<Case>{{GameMode::Event_Tech_Farm, GameModeControl::Gauntlet_Defense},
                                           {GameMode::Event_Tower_Trainee, GameModeControl::Gauntlet_Defense},
                                           {GameMode::DailyQuest, GameModeControl::Story_Defense}}) {
        engine::Engine::Reset();
        Reset();
        Tarvel::LevelDataManager& data = LevelData();
        ASSERT_TRUE(data.Save());
        const std::string before = Tarvel::Bytes(root / "LevelDataPath");
        const int playing = data.playingLevel();
        if (c.control == GameModeControl::Story_Defense)
            data.questLevelRecord = Tarvel::LevelQuestManager::Instance()->GenerateLevelRecord(1, -1);
        QuorGameControl* q = Open(c.mode, c.control, 0, [](Tarvel::LevelRecord&) {});
        ASSERT_NE(q, nullptr);
        ASSERT_TRUE(q->levelComponent) << int(c.mode);
        GameControl::EndGame();
        ASSERT_TRUE(GameControl::HasPlayerWon());
        Frames(10);
        engine::SceneManager::LoadScene("GameScene");
        Frames(2);
        EXPECT_EQ(Tarvel::Bytes(root / "LevelDataPath"), before) << int(c.mode);
        EXPECT_EQ(data.playingLevel(), playing);
    }
}

}  // namespace
}  // namespace Dravik

namespace Dravik {
namespace {

// The gems of a kill are earned under the battle's own mode, which the battle reads from the level data: an
// event's kills under the event, a campaign's under the campaign.
TEST_F(Gauntlet, KillGemsAreEarnedUnderTheBattlesMode) {
    struct Case { GameMode mode; GameModeControl control; Tarvel::ItemSourceEarn source; };
    for (auto [mode, control, source] :
         std::vector<Case>{{GameMode::Event_Tech_Farm, GameModeControl::Gauntlet_Defense, Tarvel::ItemSourceEarn::EventTechFarm},
                           {GameMode::Event_Tower_Trainee, GameModeControl::Gauntlet_Defense, Tarvel::ItemSourceEarn::EventGoldDigger},
                           {GameMode::Campaign, GameModeControl::Tower_Defense, Tarvel::ItemSourceEarn::Campaign}}) {
        engine::Engine::Reset();
        Reset();
        Player();
        QuorGameControl* q = Open(mode, control, 0, [](Tarvel::LevelRecord&) {});
        ASSERT_NE(q, nullptr);
        RscManager* rsc = RscManager::GetInstance();
        ASSERT_NE(rsc, nullptr);
        EXPECT_EQ(rsc->playMode, mode) << int(mode);
        EXPECT_EQ(rsc->KillGemSource(), source) << int(mode);
        // A kill that gives two gems: they reach the player's items.
        UnitCreep* creep = AnyCreep();
        ASSERT_NE(creep, nullptr);
        creep->rscGainOnDestroyed = {0, 2};
        Tarvel::ItemManager& items = *Player().itemManager;
        const int gems = items.Item(ItemID::Gem);
        creep->Destroyed(false, true, false);
        EXPECT_EQ(items.Item(ItemID::Gem), gems + 2) << int(mode);
    }
}

// In a battle put together by the game's own wiring, the gauntlet's perk choice is the real one: the camera intro
// and the run's first level-up reach it and no stand-in speaks. (The offer it opens is played with the battle's
// interface in that folder's tests.)
TEST_F(Gauntlet, ALevelUpReachesTheRealPerkChoiceOfTheGamesWiring) {
    std::vector<std::string> notBuilt;
    engine::Log::Sink previous = engine::Log::SetSink([&](engine::LogLevel, std::string_view text) {
        if (text.find("Not built yet: PopupChoosePerkGauntlet") != std::string_view::npos) notBuilt.emplace_back(text);
    });
    Tarvel::Composition::Assemble();
    Player();
    QuorGameControl* q = Open(GameMode::Expedition, GameModeControl::Gauntlet_Defense, 0, [](Tarvel::LevelRecord&) {});
    ASSERT_NE(q, nullptr);
    ASSERT_NE(Tarvel::BattleScope().Find<GauntletPerkChoice>(), nullptr);
    EXPECT_FALSE(Tarvel::BattleScope().IsStandIn<GauntletPerkChoice>());
    EXPECT_EQ(Tarvel::Composition::MissingSeams("GameScene"), std::vector<std::string>{});
    RunFor(Tarvel::GameConfigTable::CameraAnimStartDuration() + 1.6f, [] { return false; });
    engine::Log::SetSink(previous);
    EXPECT_EQ(q->CurrentLevel, 1);
    EXPECT_EQ(notBuilt, std::vector<std::string>{});
}

}  // namespace
}  // namespace Dravik
