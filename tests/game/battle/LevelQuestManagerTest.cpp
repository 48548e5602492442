/*
 * Checks quest generation from the map record through to the spawner rows, along with quest
 * rewards. A quest's tier, carried in the record's Id, picks both the wave template and the reward
 * factor. Templates hold placeholder names such as Tier_2, which are swapped for the quest's own
 * enemies in a copy of the wave before rows are made. The last test confirms that generating quest
 * and gauntlet levels reads campaign progress without changing it.
 */
#include "game/battle/LevelQuestManager.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/Formula.h"
#include "game/data/MapTableGauntlet.h"
#include "game/data/TowerTable.h"
#include "game/battle/LevelGauntletManager.h"
#include "game/progress/LevelDataManager.h"
#include "game/progress/TowerDataManager.h"
#include "tests/game/battle/LevelGenFixture.h"
#include "tests/game/progress/ProgressDoubles.h"

namespace Tarvel {
namespace {

using C = CreepName;
using Enemies = std::map<int32_t, std::vector<std::string>>;

class LevelQuestManagerTest : public LevelGenFixture {
protected:
    void SetUp() override {
        LevelGenFixture::SetUp();
        engine::Engine::Reset();
        manager = engine::GameObject::Create("LevelQuestManager")->AddComponent<LevelQuestManager>();
        manager->spawnCurves = {Flat(1)};
        manager->rscCurves = {Flat(1)};
        manager->expCurves = {Flat(1)};
        MapTableGauntlet maps;
        // With two maps, excluding one leaves a certain answer. Their 7 and 4 platforms lie on
        // either side of the five tower groups.
        maps.items = {Map(1, "Map_1_2", 7), Map(2, "Map_2_0", 4)};
        Install("MapGauntlet", maps);
    }
    void TearDown() override {
        engine::Engine::Reset();
        LevelGenFixture::TearDown();
    }

    static LevelRecordGauntlet Map(int32_t mapId, const char* prefab, int platforms) {
        LevelRecordGauntlet rc;
        rc.Id = mapId;
        rc.MapId = mapId;
        rc.PrefabMap = prefab;
        rc.BgMusic = "battle_map_1";
        rc.MapIcon = "map_icon_1";
        rc.ResourceStart = "300;5";
        // The map's own set names nothing but Mg, so the other groups seen in a quest record must
        // come from the generator.
        rc.TowersSet = QuorValue(std::vector<std::string>(size_t(platforms), "Mg"));
        return rc;
    }

    LevelQuestManager* manager = nullptr;
    LevelPaths paths{{0}, {1}};
};

TEST_F(LevelQuestManagerTest, AQuestLevelOffersAllFiveGroupsOnAnotherGauntletMap) {
    SetHighestLevel(17);
    const std::vector<std::string> five{"Acid", "Cannon", "Ice", "Mg", "Thunder"};
    struct Case { int32_t except; int32_t map; size_t platforms; };
    // Excluding map 2 leaves map 1 with its 7 platforms. Excluding map 1 leaves map 2, whose 4
    // platforms are raised to 5 so that no tower group is left out.
    for (auto [except, map, platforms] : std::vector<Case>{{2, 1, 7}, {1, 2, 5}}) {
        LevelRecord rc = manager->GenerateLevelRecord(2, except);
        EXPECT_EQ(rc.MapId, map);
        EXPECT_EQ(rc.Id, 2);
        EXPECT_EQ(rc.LevelId, 17);
        EXPECT_EQ(rc.ResourceStart.ToString(), "300;5");
        EXPECT_EQ(rc.BgMusic, "battle_map_1");
        auto set = rc.TowersSet.ToListString();
        ASSERT_EQ(set.size(), platforms) << "map " << map;
        // The five groups fill the first places in a fixed order; places beyond them, two on map
        // 1, are filled with repeats from the same five.
        EXPECT_TRUE(std::equal(five.begin(), five.end(), set.begin()));
        for (size_t i = 5; i < set.size(); ++i) EXPECT_NE(std::find(five.begin(), five.end(), set[i]), five.end());
        EXPECT_EQ(rc.TowersPrebuilt.ToListString(), std::vector<std::string>(platforms, "None"));
    }
    engine::LogCapture log;
    MapTableGauntlet one;
    one.items = {Map(1, "Map_1_2", 5)};
    Install("MapGauntlet", one);
    // The sole map is the excluded one, so the record comes back without a map prefab and the
    // reason is logged.
    EXPECT_TRUE(manager->GenerateLevelRecord(0, 1).PrefabMap.empty());
    EXPECT_TRUE(log.Contains("No gauntlet map other than map 1"));
}

TEST_F(LevelQuestManagerTest, RewardsDivideByTheTierFactorAndNeverByZero) {
    TowerTable towers;
    towers.items.resize(1);
    towers.items[0].Id = ItemID(0);
    towers.items[0].AttackLevel = 2;
    // The tower table must be installed before the cost is computed, since the level-up formula
    // depends on the tower's record.
    Install("Tower", towers);
    TowerDataManager* data = engine::GameObject::Create("TowerDataManager")->AddComponent<TowerDataManager>();
    TowerGroupData group;
    group.groupId = TowerGroupId::Mg;
    group.towers = {TowerData{ItemID(0), true, 1, 0}};
    data->towerGroups = {group};
    int32_t cost = Formula::GetLevelUpCoin(group.towers[0]);
    // A cost of 0 would let the coin checks below pass whatever the factor.
    ASSERT_GT(cost, 0);

    engine::LogCapture log;
    InstallConfig("0", "4;3;0");
    struct Case { int32_t tier; int32_t coins; int32_t gems; };
    // Division drops the fraction: 100 gems by 4 is 25 and by 3 is 33. Tier 2 has factor 0 and
    // tier 5 lies past the end of the list, so both pay the full amount.
    for (auto [tier, coins, gems] : std::vector<Case>{{0, cost / 4, 25}, {1, cost / 3, 33}, {2, cost, 100}, {5, cost, 100}}) {
        auto rewards = LevelQuestManager::GenerateRewards(tier, *data);
        ASSERT_EQ(rewards.size(), 2u);
        EXPECT_EQ(rewards[0].item, ItemID::Coin);
        EXPECT_EQ(rewards[0].value, coins) << "tier " << tier;
        EXPECT_EQ(rewards[1].item, ItemID::Gem);
        EXPECT_EQ(rewards[1].value, gems) << "tier " << tier;
    }
    EXPECT_TRUE(log.Contains("no factor above 0 for quest tier 2"));
    EXPECT_EQ(LevelQuestManager::GetTowersUsing(*data), (std::map<TowerGroupId, ItemID>{{TowerGroupId::Mg, ItemID(0)}}));
}

TEST_F(LevelQuestManagerTest, PlaceholdersAreFilledOneByOneFromTheirTier) {
    WaveGenSetup tier = Wave(10, 2, 0, 1, {Zombie({C::Tier_1, C::Tier_1, C::MayBay, C::Tier_4}, 1, 5, {0})});
    // A present group is put in the template to show that it is not carried into the quest wave.
    tier.zombiePresents = {Zombie({C::Tank}, 1, 3, {0})};
    // The lower-case name shows that enemies are matched to creeps without regard to case.
    const Enemies enemies{{1, {"linhcoban", "Tank"}}};
    std::set<std::vector<CreepName>> lists;
    engine::LogCapture log;
    // Two placeholders with two enemies give four possible lists. At even odds, 40 runs miss a
    // given one about once in 100,000 times, and the fixed seed keeps the result repeatable.
    for (int run = 0; run < 40; ++run) {
        WaveGenSetup wave = LevelQuestManager::MakeQuestWave(tier, enemies);
        EXPECT_TRUE(wave.zombiePresents.empty());
        ASSERT_EQ(wave.zombies.size(), 1u);
        lists.insert(wave.zombies[0].zombieNameEnumRandom);
    }
    // Each placeholder is drawn on its own; a real name stays; a tier without enemies is left out.
    EXPECT_EQ(lists, (std::set<std::vector<CreepName>>{{C::LinhCoBan, C::LinhCoBan, C::MayBay},
                                                        {C::LinhCoBan, C::Tank, C::MayBay},
                                                        {C::Tank, C::LinhCoBan, C::MayBay},
                                                        {C::Tank, C::Tank, C::MayBay}}));
    EXPECT_TRUE(log.Contains("no enemies of tier 4"));
    EXPECT_EQ(tier.zombies[0].zombieNameEnumRandom[0], C::Tier_1) << "the template is not changed";
}

TEST_F(LevelQuestManagerTest, AQuestsWavesTakeItsEnemiesAndItsBoss) {
    SetHighestLevel(10);
    InstallConfig("2", "1");
    LevelGenSetup junior, mid;
    junior.waves = {Wave(10, 2, 0, 1, {Zombie({C::Tier_0}, 1, 5, {0})})};
    mid.waves = {Wave(10, 2, 0, 1, {Zombie({C::Tier_2}, 1, 5, {0})}), Wave(10, 4, 0, 1, {Zombie({C::Tier_2}, 1, 5, {0})})};
    // The list is indexed by quest tier, so the record's Id of 1 selects the second setup, with
    // its two waves.
    manager->levelGenSetup = {junior, mid};
    // Wave 6 does not exist in a two-wave quest, so it brings no boss and the table ends with the
    // one on wave 1.
    manager->bossWaveIdx = {1, 6};
    LevelRecord rc;
    rc.Id = 1;
    LevelGenSetup geSet;
    // A value other than 0 shows that GenerateLevel resets the setup it is given.
    geSet.FromLevel = 9;
    SpawnerTable table = manager->GenerateLevel(rc, paths, {{2, {"Tank"}}}, "BossTank", geSet);
    ASSERT_EQ(table.items.size(), 3u);
    EXPECT_EQ(table.items[0].CreepPrefabId, "Tank");
    // Ordinary creeps get 3 x 10 with no offset; the configured 2 counts for the boss alone.
    EXPECT_FLOAT_EQ(table.items[0].HpOverride, 30) << "hp 3 at the highest level 10";
    EXPECT_EQ(table.items[1].WaveIdx, 1);
    EXPECT_EQ(table.items[1].Count, 4);
    const WaveRecord& boss = table.items[2];
    EXPECT_EQ(boss.CreepPrefabId, "BossTank");
    EXPECT_EQ(boss.WaveIdx, 1);
    EXPECT_EQ(boss.Delay, 0);
    EXPECT_EQ(boss.Count, 1);
    EXPECT_FLOAT_EQ(boss.HpOverride, 1200) << "(2 + 10) x 100";
    EXPECT_EQ(geSet.FromLevel, 0) << "a quest has no setup of its own";
    EXPECT_TRUE(geSet.waves.empty());
    // The manager keeps the template with its placeholder, not the drawn Tank, so the setup can
    // serve further quests with other enemies.
    EXPECT_EQ(manager->wavesSetup[0].zombies[0].zombieNameEnumRandom, (std::vector<CreepName>{C::Tier_2}));
    EXPECT_EQ(manager->GetWaveCount(1), 2);
    // Tier 3 lies past the two setups and counts as zero waves.
    EXPECT_EQ(manager->GetWaveCount(3), 0);

    engine::LogCapture log;
    rc.Id = 3;
    EXPECT_TRUE(manager->GenerateLevel(rc, paths, {}, "BossTank", geSet).items.empty());
    EXPECT_TRUE(log.Contains("No quest setup for quest tier 3"));
}

TEST_F(LevelQuestManagerTest, QuestAndGauntletLevelsLeaveTheCampaignRecordsAlone) {
    LevelDataManager* levels = engine::GameObject::Create("LevelDataManager")->AddComponent<LevelDataManager>();
    levels->levelDatas._highestLevel = 12;
    levels->levelDatas._playingLevel = 7;
    levels->levelDatas.levelDatas = {LevelData{7, 2, 1, 0, 3, 1}};
    // This must be a copy by value; a reference would follow later changes and make the
    // comparisons below meaningless.
    const LevelDatas before = levels->levelDatas;
    int announced = 0;
    // Both events raise the same counter, so a single check at the end covers a notification from
    // either.
    levels->OnChangePlayingLevel.Subscribe([&] { ++announced; });
    levels->OnChangeHighestLevel.Subscribe([&] { ++announced; });
    // The highest level is now read from the live manager instead of a fixed number, so the
    // quest's LevelId of 12 shows that the generator really consulted the records it must not
    // alter.
    WireHighestLevel(0).highestOf = [levels] { return levels->highestLevel(); };

    LevelGenSetup tier;
    tier.waves = {Wave(10, 2, 0, 1, {Zombie({C::Tier_0}, 1, 5, {0})})};
    manager->levelGenSetup = {tier};
    LevelRecord quest = manager->GenerateLevelRecord(0, 2);
    LevelGenSetup geSet;
    manager->GenerateLevel(quest, paths, {{0, {"LinhCoBan"}}}, "BossTank", geSet);
    LevelGauntletManager* gauntlet = engine::GameObject::Create("Gauntlet")->AddComponent<LevelGauntletManager>();
    LevelGenSetup plain;
    plain.waves = {Wave(10, 2, 0, 1, {Zombie({C::LinhCoBan}, 1, 5, {0})})};
    gauntlet->LevelGenSetup = {plain};
    gauntlet->spawnCurves = gauntlet->rscCurves = gauntlet->expCurves = {Flat(1)};
    gauntlet->GenerateLevel(LevelRecord(1, 1, 0, "Map_1_2"), paths, geSet);

    EXPECT_EQ(quest.LevelId, 12);
    EXPECT_EQ(levels->levelDatas._highestLevel, before._highestLevel);
    EXPECT_EQ(levels->levelDatas._playingLevel, before._playingLevel);
    ASSERT_EQ(levels->levelDatas.levelDatas.size(), 1u);
    EXPECT_EQ(levels->levelDatas.levelDatas[0].star, 2);
    EXPECT_EQ(levels->levelDatas.levelDatas[0].winCount, 3);
    EXPECT_EQ(announced, 0);
}

}  // namespace
}  // namespace Tarvel
