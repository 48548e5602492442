// The battle controller on real levels, opened through the scene manager as the menus open them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/battle/BuildPlatform.h"
#include "game/battle/LevelPrefab.h"
#include "game/combat/UnitTower.h"
#include "tests/game/battle/BattleWorldFixture.h"

namespace Dravik {
namespace {

class BattleController : public BattleWorldFixture {};

// Campaign level 0: set up at once, warm-up announced after the start routine, the first wave about 3.3 s after
// the start button, and one end.
TEST_F(BattleController, ACampaignLevelWarmsUpStartsItsFirstWaveAfterTheCountdownAndEndsOnce) {
    std::string error;
    ASSERT_TRUE(BattleScenes::OpenCampaignLevel(0, error)) << error;
    QuorGameControl* c = QuorGameControl::Instance();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->levelComponent);
    EXPECT_TRUE(c->IsCampaign());
    EXPECT_GT(SpawnManager::GetTotalWaveCount(), 0);
    EXPECT_EQ(GameControl::GetLife(), Tarvel::GameConfigTable::PlayerLife());
    std::vector<int> warmups;
    c->WarmupAction.Subscribe([&](int s) { warmups.push_back(s); });
    std::vector<double> waves;
    std::vector<bool> overs;
    Dravik::onNewWaveE.Subscribe([&](int) { waves.push_back(engine::Time::time()); });
    Dravik::onGameOverE.Subscribe([&](bool won) { overs.push_back(won); });

    Frames(3);
    ASSERT_EQ(warmups, std::vector<int>{3});
    EXPECT_FALSE(GameControl::HasGameStarted());
    EXPECT_TRUE(waves.empty());

    const double start = engine::Time::time();
    ASSERT_TRUE(QuorGameControl::StartBattle());
    EXPECT_FALSE(QuorGameControl::StartBattle()) << "a second press starts nothing";
    RunFor(10, [&] { return !waves.empty(); });
    ASSERT_FALSE(waves.empty());
    EXPECT_NEAR(waves[0] - start, 3.3, 0.1);
    EXPECT_TRUE(GameControl::IsGamePlaying());

    RunFor(1200, [&] { return !overs.empty(); });
    Frames(600);
    ASSERT_EQ(overs.size(), 1u);
    EXPECT_TRUE(GameControl::IsGameOver());
}

}  // namespace
}  // namespace Dravik
