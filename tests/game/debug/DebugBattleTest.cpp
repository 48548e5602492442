// The debug tools in a battle: losing under never-die leaves the gate alone, winning and losing end the battle,
// and the spawn analysis of the battle's waves is written to the design folder.
#include <gtest/gtest.h>

#include "engine/store/DataFolder.h"
#include "game/battle/GameControl.h"
#include "game/debug/DebugOptions.h"
#include "game/debug/DesignCsv.h"
#include "game/debug/GdAgent.h"
#include "tests/game/TestDataFolder.h"
#include "tests/game/battle/BattleScene.h"
#include "tests/game/debug/DesignFiles.h"

namespace Dravik {
namespace {

// Gives each battle an empty data folder of its own, so a design file that is read back was
// written by the running test. The base teardown comes before the folder is deleted, so the scene
// ends while its folder still exists.
class DebugBattle : public BattleScene {
protected:
    void SetUp() override {
        BattleScene::SetUp();
        folder = Tarvel::TestFolderPath("tarvel-debug-battle", true);
        Tarvel::MakeFreshFolder(folder);
        engine::DataFolder::SetRoot(folder);
    }
    void TearDown() override {
        BattleScene::TearDown();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

TEST_F(DebugBattle, LosingUnderNeverDieLeavesTheGateAloneAndWithoutItEndsTheBattle) {
    Framework(100, 10);
    Begin();
    game->gameState = GameControl::GameState::Playing;
    Tarvel::DebugOptions& o = Tarvel::DebugOptions::Current();
    // The same call is made twice in one battle with just this flag changed, so the different
    // outcome can come from nothing else. Life stays at 10 the first time and falls to 0 the
    // second.
    o.NeverDie(true);
    o.LoseGame();
    EXPECT_EQ(GameControl::GetLife(), 10);
    EXPECT_FALSE(GameControl::IsGameOver());
    o.NeverDie(false);
    o.LoseGame();
    EXPECT_EQ(GameControl::GetLife(), 0);
    EXPECT_TRUE(GameControl::IsGameOver());
    EXPECT_FALSE(game->playerWon);
}

TEST_F(DebugBattle, WinningEndsTheBattleAsWonWithTheLifeLeft) {
    Framework(100, 10);
    Begin();
    game->gameState = GameControl::GameState::Playing;
    Tarvel::DebugOptions::Current().WinGame();
    EXPECT_TRUE(GameControl::IsGameOver());
    EXPECT_TRUE(game->playerWon);
    // Winning leaves life at the starting 10, unlike losing, which empties it.
    EXPECT_EQ(GameControl::GetLife(), 10);
}

TEST_F(DebugBattle, TheSpawnAnalysisOfTheBattlesWavesIsWrittenToTheDesignFolder) {
    Framework(100, 10, 10);
    spawner->waveList = {MakeWave("LinhCoBan", 4, 1, 5)};
    Begin();
    auto* agent = engine::GameObject::Create("GdAgent")->AddComponent<Tarvel::GdAgent>();
    agent->StartCheckLevel();
    // The step also appears in the file name, so another default would write a different file.
    EXPECT_FLOAT_EQ(agent->spawnGraphStep, 3) << "no step set: three seconds";
    const float power = Tarvel::GdAgent::GetPower(*CreepTemplate("LinhCoBan"));
    EXPECT_FLOAT_EQ(agent->powerResult, 4 * power);
    // The wave's four creeps fall into two windows, 3 in the one listed at time 3 and 1 in the one
    // at 6. Their powers add up to the total of 4 checked above.
    EXPECT_EQ(Tarvel::ReadDesignFile(folder / "design" / "enemy_count_per_3_seconds.csv"),
              "Time,Count,Power\n3,3," + Tarvel::DesignCsv::Number(3 * power) + "\n6,1," +
                  Tarvel::DesignCsv::Number(power));
}

}  // namespace
}  // namespace Dravik
