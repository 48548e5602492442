// The packaged level-generation setups hold what the battles rely on: a setup for every campaign level, a boss on
// every level whose number ends in 9 and on no other, creep names with creep rows, curves for every wave index,
// a campaign that starts easy and grows harder, gauntlet bosses that exist, and quest waves of tier placeholders
// that the creep table can fill.
#include <gtest/gtest.h>

#include <set>

#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/battle/LevelCampaignManager.h"
#include "game/battle/LevelGauntletManager.h"
#include "game/battle/LevelQuestManager.h"
#include "game/data/GameConfigTable.h"
#include "game/data/MapTable.h"
#include "game/data/MapTableGauntlet.h"
#include "game/data/Tables.h"
#include "game/data/TowerTable.h"
#include "game/progress/PlayerAccess.h"
#include "tests/game/TestResources.h"
#include "tests/game/progress/ProgressDoubles.h"

namespace Tarvel {
namespace {

// Runs against the real tables and setups instead of made-up ones, so a failure here usually means
// a change in the data and not in the code.
class ContentLevelGenTest : public TestShippedTables {
protected:
    void SetUp() override {
        TestShippedTables::SetUp();
        engine::Engine::Reset();
        // Templates are cleared so that each test loads its setups afresh, without changes an
        // earlier test made to them.
        engine::Templates::Clear();
        // Generation draws at random; a fixed seed makes each test see the same draws on every
        // run.
        engine::Random::InitState(11);
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::Templates::Clear();
        TestShippedTables::TearDown();
    }
    // Every setup's creep names, bosses included.
    static std::set<CreepName> Names(const std::vector<LevelGenSetup>& setups) {
        // A set, because the same creep appears in many waves and needs only one lookup.
        std::set<CreepName> names;
        for (auto& s : setups) {
            names.insert(s.BossSet.zombieNameEnumRandom.begin(), s.BossSet.zombieNameEnumRandom.end());
            for (auto& w : s.waves)
                for (auto* list : {&w.zombies, &w.zombiePresents})
                    for (auto& z : *list) names.insert(z.zombieNameEnumRandom.begin(), z.zombieNameEnumRandom.end());
        }
        return names;
    }
    LevelPaths paths{{0, 1}, {2}};
};

TEST_F(ContentLevelGenTest, EveryCampaignLevelGeneratesItsWavesAndBossLevelsEndIn9) {
    LevelCampaignManager* campaign = LevelCampaignManager::Instance();
    ASSERT_NE(campaign, nullptr);
    // Must run before ErrorInfo is read, as the check below expects it to have reported nothing.
    campaign->ShowEnemyInLevel();
    EXPECT_EQ(campaign->ErrorInfo, "");
    for (CreepName name : Names(campaign->LevelGenSetup)) {
        EXPECT_NE(T().Creep().GetRecordByUnitName(ZombieGenSetup::NameText(name)), nullptr)
            << ZombieGenSetup::NameText(name);
    }
    // With an empty table the loop below would pass without checking a single level.
    ASSERT_FALSE(T().Map().items.empty());
    std::vector<double> power;  // per level: the sum of count x hit-point level of its rows
    int32_t firstLevelCreeps = -1;
    for (const LevelRecord& level : T().Map().items) {
        LevelGenSetup geSet;
        // geSet is filled by the call with the setup used for this level, so the table can be
        // compared with the waves it was made from.
        SpawnerTable table = campaign->GenerateLevel(level, paths, geSet);
        ASSERT_FALSE(geSet.waves.empty()) << "level " << level.Id;
        // Each wave index needs an entry in all three curve lists, so no setup may have more waves
        // than the shortest of them.
        EXPECT_LE(geSet.waves.size(), campaign->spawnCurves.size());
        EXPECT_LE(geSet.waves.size(), campaign->rscCurves.size());
        EXPECT_LE(geSet.waves.size(), campaign->expCurves.size());
        // Levels 9, 19 and 29 are boss levels, 10 is not. The rule uses LevelId, while the
        // messages print Id.
        bool boss = level.LevelId % 10 == 9;
        EXPECT_EQ(campaign->IsBossLevel(level.LevelId), boss) << "level " << level.Id;
        // A boss level has exactly one boss wave, its last: with 12 waves the list is {11}. On
        // other levels the list must be empty.
        EXPECT_EQ(table.GetBossIdx(), boss ? std::vector<int32_t>{int32_t(geSet.waves.size()) - 1} : std::vector<int32_t>{})
            << "level " << level.Id;
        EXPECT_EQ(table.GetTotalWave(), int32_t(geSet.waves.size())) << "every wave sends creeps, level " << level.Id;
        double sum = 0;
        for (const WaveRecord& row : table.items) {
            EXPECT_GT(row.Count, 0) << "level " << level.Id << " wave " << row.WaveIdx;
            // For example, a row of 10 creeps at level 2 and one of 5 at level 4 add up to 40.
            sum += double(row.Count) * row.HpOverride;
        }
        power.push_back(sum);
        // -1 means "not set yet", so only the first record stores its count, even if that count
        // were 0.
        if (firstLevelCreeps < 0) firstLevelCreeps = table.GetTotalCount();
    }
    // An easy start, and every ten levels harder than the ten before.
    // The first level sends as many creeps as its packaged wave table.
    EXPECT_EQ(firstLevelCreeps, MapTable::GetSpawnerTable(0).GetTotalCount());
    // Compares whole blocks of ten and leaves out an incomplete one at the end: with 25 levels
    // only 10 to 19 are compared with 0 to 9. Single levels may be easier than the one before
    // them, as long as the block's sum grows.
    for (size_t from = 10; from + 10 <= power.size(); from += 10) {
        double before = 0, now = 0;
        for (size_t i = 0; i < 10; ++i) {
            before += power[from - 10 + i];
            now += power[from + i];
        }
        EXPECT_GT(now, before) << "levels " << from << " to " << from + 9;
    }
}

TEST_F(ContentLevelGenTest, GauntletBossesExistAndComeOnItsWaves) {
    LevelGauntletManager* gauntlet = LevelGauntletManager::Instance();
    ASSERT_NE(gauntlet, nullptr);
    ASSERT_FALSE(gauntlet->LevelGenSetup.empty());
    // The first setup must begin no later than any gauntlet level, or that level would lie before
    // all of its range.
    for (const LevelRecordGauntlet& rc : T().MapGauntlet().items) EXPECT_GE(rc.LevelId, gauntlet->LevelGenSetup[0].FromLevel);
    for (const std::string& boss : gauntlet->bossName) {
        const CreepRecord* row = T().Creep().GetRecordByUnitName(boss);
        ASSERT_NE(row, nullptr) << boss;
        EXPECT_TRUE(row->isBoss) << boss;
    }
    for (CreepName name : Names(gauntlet->LevelGenSetup))
        EXPECT_NE(T().Creep().GetRecordByUnitName(ZombieGenSetup::NameText(name)), nullptr);
    WireHighestLevel(20);
    LevelGenSetup geSet;
    SpawnerTable table = gauntlet->GenerateLevel(T().MapGauntlet().items.at(0), paths, geSet);
    // The generated boss waves must match the configured list exactly, in the same order.
    EXPECT_EQ(table.GetBossIdx(), gauntlet->bossWaveIdx);
    EXPECT_EQ(table.GetTotalWave(), int32_t(geSet.waves.size()));
}

TEST_F(ContentLevelGenTest, QuestTiersUsePlaceholdersTheCreepTableCanFill) {
    LevelQuestManager* quests = LevelQuestManager::Instance();
    ASSERT_NE(quests, nullptr);
    // Tiers are the indices 0 to 2 used in the loop at the end, so setups and reward factors must
    // both have three entries.
    ASSERT_EQ(quests->levelGenSetup.size(), 3u);
    EXPECT_EQ(GameConfigTable::QuestCoinRewardMulPerTier().size(), 3u);
    for (float f : GameConfigTable::QuestCoinRewardMulPerTier()) EXPECT_GT(f, 0);
    // Creep names by tier, without bosses and disabled creeps. The same map is later given to the
    // generator to replace the placeholders.
    std::map<int32_t, std::vector<std::string>> enemies;
    for (const CreepRecord& c : T().Creep().items)
        if (c.enable && !c.isBoss) enemies[c.creepTier].push_back(c.DisplayName);
    for (CreepName name : Names(quests->levelGenSetup)) {
        // No value means that the name is not a placeholder; the assertion must stay ahead of the
        // dereference below.
        auto tier = LevelQuestManager::PlaceholderTier(name);
        ASSERT_TRUE(tier.has_value()) << ZombieGenSetup::NameText(name);
        // Indexing a tier that has no creeps adds an empty list, so a missing tier fails the check
        // and does not throw.
        EXPECT_FALSE(enemies[*tier].empty()) << "tier " << *tier;
    }
    for (const std::string& boss : quests->bossName) {
        const CreepRecord* row = T().Creep().GetRecordByUnitName(boss);
        ASSERT_NE(row, nullptr) << boss;
        EXPECT_TRUE(row->isBoss) << boss;
    }
    WireHighestLevel(30);
    for (int32_t tier = 0; tier < 3; ++tier) {
        LevelRecord rc = quests->GenerateLevelRecord(tier, -1);
        LevelGenSetup geSet;
        SpawnerTable table = quests->GenerateLevel(rc, paths, enemies, quests->bossName[0], geSet);
        EXPECT_EQ(table.GetTotalWave(), quests->GetWaveCount(tier)) << "tier " << tier;
        // Only the last entry is compared, so a quest may have bosses in earlier waves too.
        EXPECT_EQ(table.GetBossIdx().back(), quests->GetWaveCount(tier) - 1) << "the quest's boss ends its last wave";
    }
}

TEST_F(ContentLevelGenTest, DrawnQuestTowersTakeOneTowerOfEveryGroup) {
    // The towers are drawn at random, so one draw could meet the rules by luck; twenty make that
    // unlikely.
    for (int run = 0; run < 20; ++run) {
        auto towers = LevelQuestManager::GenerateTowersUsing();
        ASSERT_EQ(towers.size(), 5u);
        int strong = 0;
        for (auto [group, id] : towers) {
            // A tower's number holds its group in the hundreds and its level, counted from 0, in
            // the rest: 203 is group 2, level 4.
            EXPECT_EQ(int32_t(id) / 100, int32_t(group)) << "a tower of its own group";
            EXPECT_LT(int32_t(id) % 100, 4) << "levels 1 to 4";
            const TowerRecord* row = T().Tower().Get(id);
            ASSERT_NE(row, nullptr);
            // An attack level above 15 counts as strong. A draw without any strong tower is fine
            // too.
            if (row->AttackLevel > 15) ++strong;
        }
        EXPECT_LE(strong, 1) << "only the first drawn may be stronger";
    }
}

// Every shipped wave lies inside the generator's ranges: a value outside fails here, named with its setup, wave and
// field, before any player meets it clamped.
TEST_F(ContentLevelGenTest, EveryShippedWaveIsInsideTheGeneratorsRanges) {
    // This test loads the assets directly and not through Instance(), so it registers the
    // component types itself before the first load.
    LevelCampaignManager::RegisterType();
    LevelGauntletManager::RegisterType();
    LevelQuestManager::RegisterType();
    auto raw = [](std::string_view path) { return engine::Templates::Load(path); };  // as shipped, not yet clamped
    engine::GameObject* campaign = raw(LevelCampaignManager::AssetPath);
    engine::GameObject* gauntlet = raw(LevelGauntletManager::AssetPath);
    engine::GameObject* quests = raw(LevelQuestManager::AssetPath);
    ASSERT_TRUE(campaign && gauntlet && quests);
    // ClampSetups returns one line for each value it had to bring into range. The lines of all
    // three assets are gathered first and reported as non-fatal failures, so one run names every
    // bad value.
    std::vector<std::string> faults = campaign->GetComponent<LevelCampaignManager>()->ClampSetups();
    for (const std::string& line : gauntlet->GetComponent<LevelGauntletManager>()->ClampSetups()) faults.push_back(line);
    for (const std::string& line : quests->GetComponent<LevelQuestManager>()->ClampSetups()) faults.push_back(line);
    for (const std::string& line : faults) ADD_FAILURE() << line;
}

}  // namespace
}  // namespace Tarvel
