/*
 * Checks how the gauntlet generator places bosses on chosen waves and scales hit points. The
 * manager keeps a running boss counter in rotateBoss, so successive calls to Battle() on the same
 * manager continue through the name list instead of starting over. Hit points follow the player's
 * highest campaign level, which a test sets before generating.
 */
#include "game/battle/LevelGauntletManager.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/game/battle/LevelGenFixture.h"

namespace Tarvel {
namespace {

using C = CreepName;

class LevelGauntletManagerTest : public LevelGenFixture {
protected:
    void SetUp() override {
        LevelGenFixture::SetUp();
        engine::Engine::Reset();
        manager = engine::GameObject::Create("LevelGauntletManager")->AddComponent<LevelGauntletManager>();
        manager->spawnCurves = {Flat(1)};
        manager->rscCurves = {Flat(1)};
        manager->expCurves = {Flat(1)};
        // With -1 segments and no groups a wave yields no rows, so whatever Battle() returns is a
        // boss.
        LevelGenSetup setup;
        // Ten waves of nothing but their bosses.
        for (int w = 0; w < 10; ++w) setup.waves.push_back(Wave(10, 2, -1, 1, {}));
        manager->LevelGenSetup = {setup};
        // Three names over two boss waves do not divide evenly, so the turn visibly carries over
        // from one battle to the next.
        manager->bossName = {"BossTank", "BossFly", "BossRobo"};
        manager->bossWaveIdx = {4, 9};
    }
    void TearDown() override {
        engine::Engine::Reset();
        LevelGenFixture::TearDown();
    }

    // The bosses of one battle, as (wave, name).
    std::vector<std::pair<int32_t, std::string>> Battle() {
        LevelGenSetup geSet;
        std::vector<std::pair<int32_t, std::string>> bosses;
        for (auto& row : manager->GenerateLevel(LevelRecord(0, 0, 0, "Map_0_2"), paths, geSet).items)
            bosses.emplace_back(row.WaveIdx, row.CreepPrefabId);
        return bosses;
    }

    LevelGauntletManager* manager = nullptr;
    LevelPaths paths{{0}, {1}};
};

TEST_F(LevelGauntletManagerTest, BossesComeInTurnAcrossBattles) {
    using Bosses = std::vector<std::pair<int32_t, std::string>>;
    EXPECT_EQ(Battle(), (Bosses{{4, "BossTank"}, {9, "BossFly"}}));
    // The counter is at 2 after the first battle: 2 gives BossRobo, and 3 wraps round to BossTank.
    // It is not wrapped itself, hence the 4 below.
    EXPECT_EQ(Battle(), (Bosses{{4, "BossRobo"}, {9, "BossTank"}}));
    EXPECT_EQ(manager->rotateBoss, 4);
    // A boss wave past the last wave adds nothing and does not turn the list.
    manager->bossWaveIdx = {4, 12};
    // Counter 4 over three names leaves 1, which is BossFly.
    EXPECT_EQ(Battle(), (Bosses{{4, "BossFly"}}));
    EXPECT_EQ(manager->rotateBoss, 5);
}

TEST_F(LevelGauntletManagerTest, CreepsAndBossesAreSizedByTheHighestCampaignLevel) {
    SetHighestLevel(30);
    manager->LevelGenSetup[0].waves[4] = Wave(10, 2, 0, 1, {Zombie({C::LinhCoBan}, 1, 100, {0})});
    manager->bossName = {"BossFly"};
    LevelGenSetup geSet;
    SpawnerTable table = manager->GenerateLevel(LevelRecord(0, 0, 0, "Map_0_2"), paths, geSet);
    // Wave 4 now has a creep row and a boss row, and wave 9 has its boss.
    ASSERT_EQ(table.items.size(), 3u);
    EXPECT_FLOAT_EQ(table.items[0].HpOverride, 60) << "hp 2 at level 30";
    EXPECT_FLOAT_EQ(table.items[1].HpOverride, 6000) << "hp 200 at level 30 with no offset";
    EXPECT_EQ(table.items[1].PathIdx, 1) << "a flying boss takes a flying path";
    EXPECT_EQ(table.items[1].TimeToNextWave, 4);
    EXPECT_EQ(geSet.waves.size(), 10u);
}

TEST_F(LevelGauntletManagerTest, AnEmptyBossListOrCurveListIsLoggedNotFatal) {
    engine::LogCapture log;
    manager->bossName.clear();
    manager->spawnCurves.clear();
    // The waves have no creeps, so with no boss names the battle is empty, and the counter stays
    // at 0 because no boss was placed.
    EXPECT_TRUE(Battle().empty());
    EXPECT_EQ(manager->rotateBoss, 0);
    EXPECT_TRUE(log.Contains("should bring a boss, but no boss is listed"));
}

}  // namespace
}  // namespace Tarvel
