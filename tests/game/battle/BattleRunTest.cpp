// The running battle: passive gold, the last-wave text, and the items saved on every way out.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/battle/UICountdown.h"
#include "game/battle/Wave.h"
#include "game/data/GameConfigTable.h"
#include "game/menus/GameScenes.h"
#include "game/progress/DataPersistent.h"
#include "game/progress/ItemData.h"
#include "game/progress/ItemManager.h"
#include "tests/game/battle/BattleWorldFixture.h"

namespace Dravik {
namespace {

using Tarvel::GameMode;
using Tarvel::GameModeControl;

class BattleRun : public BattleWorldFixture {
protected:
    // Level 0 without pre-built towers: nothing kills, so gold moves only by passive gains.
    QuorGameControl* Quiet() {
        Player();
        return Open(GameMode::Campaign, GameModeControl::Tower_Defense, 0,
                    [](Tarvel::LevelRecord& r) { r.TowersPrebuilt = "None;None;None"; });
    }
    static int Gold() { return RscManager::GetResourceList()[0]; }
};

TEST_F(BattleRun, PassiveGoldComesFromTheFirstPlayingStepThenEveryIntervalAndNeverWhilePausedOrOver) {
    ASSERT_NE(Quiet(), nullptr);
    const float interval = Tarvel::GameConfigTable::IngameGoldInterval();
    const int gain = Tarvel::GameConfigTable::IngameGoldPerInstance();
    ASSERT_GT(interval, 1);
    ASSERT_GT(gain, 0);
    const int before = Gold();
    RunFor(interval * 2, [] { return false; });
    EXPECT_EQ(Gold(), before) << "nothing before the battle plays";

    GameControl::StartGame();
    Frames(1);
    EXPECT_EQ(Gold(), before + gain) << "the countdown ran below 0 while waiting: the first step pays";
    std::vector<double> paid;
    int last = Gold();
    const double start = engine::Time::time();
    // The predicate serves as a probe: it notes when the gold changed and returns false so that
    // the run lasts its full time. The first step's payment came before start was taken, so
    // payments are due at one and two intervals; the extra 0.1 s lets the second fall inside and
    // keeps the third out.
    RunFor(interval * 2 + 0.1f, [&] {
        if (Gold() != last) paid.push_back(engine::Time::time() - start), last = Gold();
        return false;
    });
    ASSERT_EQ(paid.size(), 2u);
    EXPECT_NEAR(paid[0], interval, 0.05);
    EXPECT_NEAR(paid[1], 2 * interval, 0.05);

    struct Stop { const char* name; std::function<void()> stop; };
    for (const Stop& s : std::vector<Stop>{{"paused", [] { GameControl::PauseGame(); }},
                                           {"over", [] { GameControl::EndGame(); }}}) {
        s.stop();
        Frames(1);
        const int held = Gold();
        // Frames are counted here instead of waiting for engine time, so three intervals' worth of
        // steps are made even while the game is paused. An interval of 5 s and a step of 0.02 s
        // would give 750 frames.
        for (int i = 0; i < int(interval * 3 / engine::Time::fixedDeltaTime()); ++i) engine::Engine::Frame(engine::Time::fixedDeltaTime());
        EXPECT_EQ(Gold(), held) << s.name;
        // Lifts the pause before the next row ends the battle, so that row tests the ended state
        // and not a leftover pause.
        GameControl::UnpauseGame();
    }
}

TEST_F(BattleRun, TheLastWaveTextShowsOnlyOnTheLastOfSeveralWavesWithoutABoss) {
    QuorGameControl* q = Quiet();
    ASSERT_NE(q, nullptr);
    UICountdown* countdown = q->gameObject()->AddComponent<UICountdown>();
    int heard = 0;
    QuorGameControl::OnLastWaveStart().Subscribe([&] { ++heard; });
    SpawnManager* spawner = SpawnManager::GetInstance();
    struct Case { int waves; std::vector<int> bosses; int wave; bool shown; };
    for (const Case& c : std::vector<Case>{
             {1, {}, 0, false},     // a one-wave level
             {3, {}, 2, true},
             {3, {}, 1, false},     // not the last wave
             {3, {2}, 2, false},    // the last wave brings a boss
             {3, {0, 1}, 2, true},  // bosses earlier only
         }) {
        // Waves are numbered from 0, so the last of 3 is wave 2. Bosses on 0 and 1 leave it free
        // and the text shows; a boss on 2 suppresses it. A single wave is also the last one, yet
        // must show nothing.
        spawner->waveList.assign(size_t(c.waves), Wave());
        q->bossWaveIdx = c.bosses;
        // Cleared so that a text left by an earlier row cannot count as shown by this one.
        countdown->messEnd.clear();
        const int was = heard;
        Dravik::OnNewWave(c.wave);
        EXPECT_EQ(heard - was, c.shown ? 1 : 0) << c.waves << " waves, wave " << c.wave;
        const auto& texts = QuorGameControl::endStrings;
        EXPECT_EQ(std::find(texts.begin(), texts.end(), countdown->messEnd) != texts.end(), c.shown);
    }
}

// Coins earned in the battle are not saved by the earning; each way out writes them.
TEST_F(BattleRun, EveryWayOutOfABattleSavesTheItems) {
    struct Way { const char* name; std::function<void()> leave; };
    for (const Way& w : std::vector<Way>{
             {"win", [] { GameControl::EndGame(); }},
             {"loss", [] { GameControl::LostLife(1000); }},
             {"restart", [] { GameControl::RestartLevel(); }},
             {"main menu", [] { GameControl::MainMenu(); }},
             {"next level", [] { GameControl::NextLevel(); }},
             {"quit", [] { engine::Engine::SendApplicationQuit(); }},
             {"scene left", [] { engine::SceneManager::LoadScene("MenuScene"); }},
         }) {
        // Each row leaves its battle, so the next starts from a reset engine and fixture, with the
        // scenes registered again before a battle is opened.
        engine::Engine::Reset();
        Reset();
        Tarvel::GameScenes::Register();
        ASSERT_NE(Quiet(), nullptr) << w.name;
        Tarvel::ItemManager& items = *Player().itemManager;
        // Stores the present count first, so that the stored coins must rise by exactly 123 when
        // the battle is left.
        ASSERT_TRUE(items.Save());
        const int32_t had = items.Item(Tarvel::ItemID::Coin);
        items.EarnItem(Tarvel::ItemID::Coin, 123);
        w.leave();
        // Read back from storage straight after leaving, before another frame is stepped here: the
        // save must happen within the call itself. A missing coin entry counts as 0 below.
        auto saved = Tarvel::DataPersistent::ReadDataExist<Tarvel::ItemData>("ItemDataPath");
        ASSERT_TRUE(saved) << w.name;
        const int32_t* coins = saved->datas.Find(Tarvel::ItemID::Coin);
        EXPECT_EQ(coins ? *coins : 0, had + 123) << w.name;
        Frames(5);
    }
}

// A restart goes through the loading overlay and opens the same level afresh; the menu is reached the same way.
TEST_F(BattleRun, RestartOpensTheSameLevelAfreshAndMainMenuLeavesTheBattle) {
    Tarvel::GameScenes::Register();
    // A Ref tests false once its object is destroyed, so it can still be asked after the restart,
    // when a plain pointer would dangle.
    engine::Ref<QuorGameControl> first(Quiet());
    ASSERT_TRUE(first);
    GameControl::StartGame();
    // Restarting out of a pause is the harder case: the new battle must not inherit stopped time,
    // hence the check for a scale of 1.
    GameControl::PauseGame();
    GameControl::RestartLevel();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Waits for both conditions, since the old controller may be gone before the new one
    // registers.
    RunFor(5, [&] { return !first && QuorGameControl::Instance(); });
    Frames(3);
    QuorGameControl* again = QuorGameControl::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(first) << "the first battle is gone";
    ASSERT_TRUE(again->levelComponent);
    EXPECT_EQ(again->levelConfig.Id, 0);
    EXPECT_FALSE(GameControl::HasGameStarted());
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "GameScene");

    GameControl::MainMenu();
    RunFor(5, [] { return engine::SceneManager::GetActiveScene()->name() == "MenuScene"; });
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "MenuScene");
    EXPECT_EQ(QuorGameControl::Instance(), nullptr);
}

}  // namespace
}  // namespace Dravik
