// Whole battles on the first authored map: its routes, its platforms and a short wave table.
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/Templates.h"
#include "engine/core/Instantiate.h"
#include "game/battle/LevelPrefab.h"
#include "tests/game/battle/BattleScene.h"

namespace Dravik {
namespace {

class MapScene : public BattleScene {
protected:
    void SetUp() override {
        BattleScene::SetUp();
        RegisterRouteTypes();
    }
    void TearDown() override {
        BattleScene::TearDown();
    }
    // The map, the framework with `gold` and `life`, and `waves` waves of `count` walkers on the first route.
    void Battle(int gold, int life, int waves, int count) {
        engine::GameObject* map = engine::Instantiate(engine::Templates::Load("Levels/Map_0_0"));
        level = map->GetComponent<LevelPrefab>();
        ASSERT_NE(level, nullptr);
        Framework(gold, life);
        Tarvel::SpawnerTable table;
        for (int w = 0; w < waves; ++w) {
            Tarvel::WaveRecord r;
            r.WaveIdx = w;
            r.CreepPrefabId = "LinhCoBan";
            r.Count = count;
            r.Spacing = 1;
            r.PathIdx = 0;
            r.RscGain = Tarvel::QuorValue("5;0");
            r.TimeToNextWave = 2;  // waits 4 s all the same
            table.items.push_back(r);
        }
        std::vector<Path*> paths;
        for (auto& p : level->Paths()) paths.push_back(p.get());
        spawner->LoadWaves(table, paths);
    }
    void Run(float seconds) {
        for (int i = 0; i < int(seconds / engine::Time::fixedDeltaTime()) && overs.empty(); ++i) Frames(1);
    }
    void Listen() {
        Dravik::onGameOverE.Subscribe([this](bool won) { overs.push_back(won); });
        Dravik::onNewWaveE.Subscribe([this](int) { starts.push_back(engine::Time::time()); });
        Dravik::onSpawnCountDownE.Subscribe([this] { clears.push_back(engine::Time::time()); });
    }
    LevelPrefab* level = nullptr;
    std::vector<bool> overs;
    std::vector<double> starts, clears;
};

// Towers bought on the platforms' free nodes kill every creep; gold flows from the kills; each next wave starts
// 4 s after a clear; the last clear wins.
TEST_F(MapScene, TowersOnThePlatformsWinTheBattle) {
    Battle(100000, 10, 3, 3);
    UnitTower* tmpl = nullptr;
    for (auto& t : *TowerDB::GetList())
        if (t && t->unitName == "Mg_1") tmpl = t.get();
    ASSERT_NE(tmpl, nullptr);
    tmpl->statsList[0].buildDuration = 0.1f;
    Begin();
    int built = 0;
    for (BuildPlatform* bp : level->Platforms())
        for (int n = 0; n < bp->GetNodeCount() && n < 6; ++n)
            if (bp->CheckForNode(n) && TowerManager::BuildTower(tmpl, bp, n, true)) ++built;
    ASSERT_GT(built, 3);
    const int goldAfterBuild = RscManager::GetResourceList()[0];
    EXPECT_LT(goldAfterBuild, 100000);
    Listen();
    SpawnManager::Spawn();
    Run(240);
    ASSERT_EQ(overs.size(), 1u);
    EXPECT_TRUE(overs[0]);
    EXPECT_EQ(GameControl::GetLife(), 10);
    EXPECT_EQ(spawner->creepKillCount, 9);
    EXPECT_EQ(RscManager::GetResourceList()[0], goldAfterBuild + 9 * 5);
    ASSERT_EQ(starts.size(), 3u);
    ASSERT_EQ(clears.size(), 2u);
    for (size_t i = 0; i < clears.size(); ++i) EXPECT_NEAR(starts[i + 1] - clears[i], 4.0, 0.05) << i;
}

// With no towers every creep reaches the gate; life drains to 0 and the battle is lost, announced once.
TEST_F(MapScene, WithNoTowersTheBattleIsLostOnce) {
    Battle(0, 4, 2, 3);
    Begin();
    Listen();
    int lethal = 0;
    Dravik::onLethalDamageE.Subscribe([&] { ++lethal; });
    SpawnManager::Spawn();
    Run(240);
    for (int i = 0; i < 50 * 60; ++i) Frames(1);  // creeps still arriving change nothing
    ASSERT_EQ(overs.size(), 1u);
    EXPECT_FALSE(overs[0]);
    EXPECT_EQ(GameControl::GetLife(), 0);
    EXPECT_GE(lethal, 1);
    EXPECT_TRUE(GameControl::IsGameOver());
}

}  // namespace
}  // namespace Dravik
