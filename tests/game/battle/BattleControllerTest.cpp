// The battle controller on real levels, opened through the scene manager as the menus open them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/battle/BuildPlatform.h"
#include "game/battle/LevelPrefab.h"
#include "game/battle/TowerManager.h"
#include "game/combat/UnitMainBase.h"
#include "game/combat/UnitPet.h"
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
    std::vector<double> waves, warmupEnds;
    c->WarmupEndAction.Subscribe([&] { warmupEnds.push_back(engine::Time::time()); });
    std::vector<bool> overs;
    Dravik::onNewWaveE.Subscribe([&](int) { waves.push_back(engine::Time::time()); });
    Dravik::onGameOverE.Subscribe([&](bool won) { overs.push_back(won); });

    Frames(3);
    ASSERT_EQ(warmups, std::vector<int>{3});
    // The pre-built tower stands; the gate is no tower of the player's.
    ASSERT_TRUE(c->MainBase);
    EXPECT_EQ(TowerManager::GetActiveTowerList().size(), 1u);
    EXPECT_EQ(std::count(TowerManager::GetActiveTowerList().begin(), TowerManager::GetActiveTowerList().end(),
                         static_cast<Unit*>(c->MainBase.get())), 0);
    EXPECT_EQ(c->MainBase->GetComponentInChildren<BuildPlatform>(true), nullptr);
    EXPECT_FALSE(GameControl::HasGameStarted());
    EXPECT_TRUE(waves.empty());

    const double start = engine::Time::time();
    ASSERT_TRUE(QuorGameControl::StartBattle());
    EXPECT_FALSE(QuorGameControl::StartBattle()) << "a second press starts nothing";
    RunFor(10, [&] { return !waves.empty(); });
    ASSERT_FALSE(waves.empty());
    EXPECT_NEAR(waves[0] - start, 3.3, 0.1);
    ASSERT_EQ(warmupEnds.size(), 1u);
    EXPECT_LE(warmupEnds[0], waves[0]) << "the warm-up ends before the first wave";
    EXPECT_TRUE(GameControl::IsGamePlaying());

    RunFor(1200, [&] { return !overs.empty(); });
    Frames(600);
    ASSERT_EQ(overs.size(), 1u);
    EXPECT_TRUE(GameControl::IsGameOver());
}

// The headless player opens level after level in one run; the run's data in memory carries over.
TEST_F(BattleController, OpeningAnotherLevelInTheSameRunKeepsThePlayersDataInMemory) {
    std::string error;
    ASSERT_TRUE(BattleScenes::OpenCampaignLevel(0, error)) << error;
    Frames(3);
    Tarvel::TowerDataManager& towers = *Tarvel::UserData::Instance()->towerDataManager;
    towers.bonusDroidIds({Tarvel::ItemID::Droid_Ice});
    ASSERT_TRUE(BattleScenes::OpenCampaignLevel(1, error)) << error;
    Frames(3);
    QuorGameControl* c = QuorGameControl::Instance();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->levelConfig.Id, 1);
    EXPECT_EQ(Tarvel::UserData::Instance()->levelDataManager->playingLevel(), 1);
    ASSERT_EQ(PetManager::Instance().activePetList.size(), 1u) << "the bonus droid set between the battles";
    EXPECT_TRUE(towers.bonusDroidIds().empty());
    EXPECT_FALSE(BattleScenes::OpenCampaignLevel(90, error));
    EXPECT_EQ(error, "the map table has no campaign level 90");
}

}  // namespace
}  // namespace Dravik
