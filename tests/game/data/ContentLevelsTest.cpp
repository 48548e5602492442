// The packaged creep, effect, skill, map, gauntlet, wave, event and tip tables hold what the game relies on: effect
// 53 and the effect positions that skills read, a creep row for every kind the generators name, names and ids that
// resolve, a tower family per build platform, and campaign wave tables in wave order that name existing creeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "game/data/CreepName.h"
#include "game/data/QuorCollections.h"
#include "game/data/Tables.h"
#include "tests/game/TestResources.h"

namespace Tarvel {
namespace {

// The checks below derive the map of a level from these two: 90 / 3 gives 30 levels per map, so
// changing either one moves the expected map borders.
constexpr int32_t LevelCount = 90;
constexpr int32_t MapCount = 3;

class ContentLevelsTest : public TestShippedTables {
protected:
    bool HasEffect(int32_t id) { return T().Effect().Get(id) != nullptr; }
};

// Code addresses these effects by fixed numbers, so removing or renumbering a row breaks it
// without any compile error. The test also follows the ids that effect rows hold themselves, to
// other effects and to tower skills.
TEST_F(ContentLevelsTest, EffectsThatSkillsConfigAndPerksAddressExist) {
    // 53: the perk fallback; the others are positions and ids that the skills, the gate and the boosters read.
    for (int32_t id : {53, 5, 6, 18, 71, 72, 74, 91, 100, 105, 110, 113, 120, 155, 177, 178})
        EXPECT_TRUE(HasEffect(id)) << id;
    EXPECT_TRUE(HasEffect(GameConfigTable::InstantKillEffectId()));
    EXPECT_TRUE(HasEffect(GameConfigTable::x2DamageEffectId()));
    std::set<int32_t> ids;
    for (auto& e : T().Effect().items) {
        // insert reports false in second when the id is already in the set, which is how
        // duplicates are found throughout this test file.
        EXPECT_TRUE(ids.insert(e.Id).second) << "effect " << e.Id << " twice";
        for (int32_t onHit : e.EffectOnHitId.ToListInt()) { EXPECT_TRUE(HasEffect(onHit)) << e.Id << " -> " << onHit; }
        // -1 means that the effect leads to no tower skill; any other value has to resolve.
        if (e.towerSkillId != -1) { EXPECT_NE(T().Skill().Get(e.towerSkillId), nullptr) << "effect " << e.Id; }
    }
    // Skills overwrite these statistics as factors, so they must be multipliers.
    for (int32_t id : {71, 72, 74, 91, 100, 105, 155})
        EXPECT_EQ(T().Effect().Get(id)->effType, Dravik::Effect_EffType::Multiplier) << id;
    for (int32_t id : {6, 113, 120, 177, 178}) { EXPECT_TRUE(T().Effect().Get(id)->stun) << id; }
    EXPECT_TRUE(T().Effect().Get(GameConfigTable::InstantKillEffectId())->instantKill);
}

// Walks the CreepName enum rather than the table, so a kind added to the enum without a row fails
// here. Each row is found by its name and must carry the enum value both as Id and as prefabId.
TEST_F(ContentLevelsTest, EveryCreepKindHasItsRowAtItsOwnId) {
    auto& creeps = T().Creep();
    const std::set<std::string> bosses{"BossTank", "BossRobo", "BossFly", "BossMayBay", "Pharaoh"};
    for (auto [name, value] : engine::EnumInfo<CreepName>::Names()) {
        if (name.starts_with("Tier_")) continue;  // placeholders of the quest generator
        const CreepRecord* row = creeps.GetRecordByUnitName(name);
        ASSERT_NE(row, nullptr) << name;
        EXPECT_EQ(row->prefabId, value) << name;
        EXPECT_EQ(row->Id, value) << name;
        // Compared both ways: a boss from the list without the flag fails, and so does an ordinary
        // creep that has it.
        EXPECT_EQ(row->isBoss, bosses.contains(std::string(name))) << name;
        if (row->isBoss) { EXPECT_FALSE(row->enable) << name << ": bosses are never drawn for quests"; }
    }
    EXPECT_TRUE(std::any_of(creeps.items.begin(), creeps.items.end(), [](auto& c) { return c.isFlying; }));
    std::set<int32_t> tiers;
    for (auto& c : creeps.items)
        if (c.enable && !c.isBoss) tiers.insert(c.creepTier);
    // The set must match exactly. A tier left without an enabled ordinary creep fails, and so does
    // a creep in a tier 6.
    EXPECT_EQ(tiers, (std::set<int32_t>{0, 1, 2, 3, 4, 5}));
}

TEST_F(ContentLevelsTest, CreepRowsNameExistingEffectsSkillsAndCreeps) {
    auto& creeps = T().Creep();
    for (auto& c : creeps.items) {
        for (int32_t id : c.immuneEffectList.ToListInt()) { EXPECT_TRUE(HasEffect(id)) << c.DisplayName << " " << id; }
        for (int32_t id : c.CreepSkillIds.ToListInt())
            EXPECT_NE(T().SkillCreep().Get(id), nullptr) << c.DisplayName << " skill " << id;
        // The spawn columns matter only for creeps that leave others behind when destroyed. For
        // those the spawned id must resolve and the factor list must have exactly five entries.
        if (c.sodCount > 0) {
            EXPECT_NE(creeps.GetRecordById(c.spawnOnDestroyedPrefabId), nullptr) << c.DisplayName;
            EXPECT_EQ(c.sodHpShSpdExpRsc.ToListFloat().size(), 5u) << c.DisplayName;
        }
        EXPECT_FALSE(c.SkinList.ToListString().empty()) << c.DisplayName;
        EXPECT_GT(c.hp, 0) << c.DisplayName;
        EXPECT_GT(c.speed, 0) << c.DisplayName;
    }
}

// Skill rows name their class as text and keep ids in generic value columns, so nothing but this
// test ties the two together. What a column means depends on the class: Value4 is an effect id for
// SkillIce2, while Value1 is a creep id for SCTransporter and a creep name for SCPharaoh.
TEST_F(ContentLevelsTest, SkillRowsNameTheirClassesAndWhatTheirValuesAddress) {
    const std::set<std::string> towerClasses{
        "SkillCannon1", "SkillCannon2", "SkillCannon3", "SkillCannon4", "SkillIce1", "SkillIce2", "SkillIce3",
        "SkillIce4", "SkillMg", "SkillMg3", "SkillMg4", "SkillPoison1", "SkillPoison2", "SkillPoison3", "SkillPoison4",
        "SkillThunder1", "SkillThunder2", "SkillThunder3", "SkillThunder4", "SkillDroidCannon", "SkillDroidMg"};
    const std::set<std::string> creepClasses{"SCAngry", "SCRestoreHp", "SCInvisible", "SCHoldBomb", "SCBigFoot",
                                             "SCDaoTac", "SCPharaoh", "SCXacTrang", "SCTransporter"};
    // Run once per table with the classes allowed there. An ASSERT inside leaves just this lambda,
    // so a broken tower skill row does not keep the creep skills from being checked.
    auto check = [&](const SkillTable& table, const std::set<std::string>& classes) {
        std::set<std::string> seen;
        std::set<int32_t> ids;
        for (auto& s : table.items) {
            EXPECT_TRUE(ids.insert(s.Id).second) << "skill " << s.Id << " twice";
            ASSERT_TRUE(s.MechanicType.starts_with("Tarvel.")) << s.Id;
            // 7 is the length of "Tarvel.", so "Tarvel.SkillIce2" becomes "SkillIce2". The prefix
            // is asserted first because the cut would otherwise give a meaningless name.
            std::string cls = s.MechanicType.substr(7);
            EXPECT_TRUE(classes.contains(cls)) << s.Id << " " << s.MechanicType;
            seen.insert(cls);
            if (cls == "SkillIce2") { EXPECT_TRUE(HasEffect(s.Value4.ToInt())) << s.Id; }
            if (cls == "SkillPoison2" || cls == "SkillIce4") {
                // Both classes keep a list of effect ids, but in different columns: Value5 for
                // SkillPoison2 and Value2 for SkillIce4. An empty list is an error here, since the
                // loop over it would pass without checking anything.
                const QuorValue& list = cls == "SkillPoison2" ? s.Value5 : s.Value2;
                ASSERT_FALSE(list.ToListInt().empty()) << s.Id;
                for (int32_t id : list.ToListInt()) { EXPECT_TRUE(HasEffect(id)) << s.Id << " -> " << id; }
            }
            if (cls == "SCPharaoh") {
                std::string minion = s.Value1.ToString();
                // The minion is given by display name and matched without regard to case. The
                // comparison takes both ends of both strings, so the lengths must agree too and a
                // mere prefix does not match.
                EXPECT_TRUE(std::any_of(T().Creep().items.begin(), T().Creep().items.end(), [&](auto& c) {
                    return std::equal(c.DisplayName.begin(), c.DisplayName.end(), minion.begin(), minion.end(),
                                      [](char a, char b) { return std::tolower(a) == std::tolower(b); });
                })) << minion;
            }
            if (cls == "SCTransporter") { EXPECT_NE(T().Creep().GetRecordById(s.Value1.ToInt()), nullptr) << s.Id; }
            // A cooldown counted in hits needs a positive count; skills with another cooldown type
            // may leave the column at any value.
            if (s.CooldownBy == CooldownType::HitCount) { EXPECT_GT(s.HitCountCooldown, 0) << s.Id; }
        }
        // Unknown classes were caught row by row above; this catches the reverse, a listed class
        // that no row uses.
        EXPECT_EQ(seen, classes) << "every skill class has a row";
    };
    check(T().Skill(), towerClasses);
    check(T().SkillCreep(), creepClasses);
}

// The tower family of each build platform, and the towers standing there at the start.
void ExpectPlatforms(const LevelRecord& level) {
    // TowersSet and TowersPrebuilt are parallel lists with one entry per platform, so entry i of
    // both describes the same platform. The ASSERTs here end this helper and not the calling test,
    // which goes on with its next level.
    auto set = level.TowersSet.ToListString();
    auto prebuilt = level.TowersPrebuilt.ToListString();
    ASSERT_FALSE(set.empty()) << level.Id;
    EXPECT_EQ(prebuilt.size(), set.size()) << level.Id;
    for (size_t i = 0; i < set.size(); ++i) {
        auto family = QuorCollections::ToEnum<TowerGroupId>(set[i], false);
        ASSERT_TRUE(family.has_value()) << level.Id << " platform " << i;
        // The range check relies on the order of TowerGroupId from Mg to Thunder. It keeps out
        // names that convert well but are no platform family, such as Droid.
        EXPECT_TRUE(*family >= TowerGroupId::Mg && *family <= TowerGroupId::Thunder) << level.Id << " " << set[i];
        // "None" leaves the platform empty at the start; any other entry must equal the family of
        // the platform. The size test keeps the index valid when the two lists differ in length,
        // which the expectation above reports without stopping.
        if (i < prebuilt.size() && prebuilt[i] != "None") { EXPECT_EQ(prebuilt[i], set[i]) << level.Id << " " << i; }
    }
    // The first start amount must be above zero, while the loop below lets later entries be 0.
    // at(0) throws on an empty list, so a level without amounts fails the test too.
    EXPECT_GT(level.ResourceStart.ToListInt().at(0), 0) << level.Id;
    // The battle clamps a start amount past this (1000000, as RscManager::MaxResourceStart); none ships so.
    for (int32_t start : level.ResourceStart.ToListInt())
        EXPECT_TRUE(start >= 0 && start <= 1000000) << "level " << level.Id << ": ResourceStart " << start;
}

TEST_F(ContentLevelsTest, CampaignHasNinetyLevelsOnThreeMapsWithATowerFamilyPerPlatform) {
    auto& map = T().Map();
    ASSERT_EQ(map.items.size(), size_t(LevelCount));
    std::map<std::string, size_t> platformsOfTemplate;
    for (int32_t id = 0; id < LevelCount; ++id) {
        const LevelRecord* level = map.GetLevel(id);
        ASSERT_NE(level, nullptr) << id;
        // Integer division gives the map: levels 0 to 29 are on map 0, 30 to 59 on map 1 and 60 to
        // 89 on map 2.
        EXPECT_EQ(level->MapId, id / (LevelCount / MapCount)) << id;
        // Pointers are compared, so the lookup by map and level number must reach the very same
        // row as the lookup by id, not just a similar one.
        EXPECT_EQ(map.GetLevel(level->MapId, level->LevelId), level) << id;
        EXPECT_FALSE(level->PrefabMap.empty()) << id;
        EXPECT_FALSE(level->BgMusic.empty()) << id;
        ExpectPlatforms(*level);
        // One template has one set of platforms.
        auto [at, added] = platformsOfTemplate.emplace(level->PrefabMap, level->TowersSet.ToListString().size());
        // emplace keeps an entry that is already there, so the first level using a template sets
        // the platform count and each later level with that template is held to it.
        EXPECT_EQ(at->second, level->TowersSet.ToListString().size()) << id << " " << level->PrefabMap;
    }
    for (int32_t m = 0; m < MapCount; ++m) { EXPECT_EQ(map.GetAllLevelIdInMap(m).size(), size_t(LevelCount / MapCount)); }
    EXPECT_EQ(map.GetLevel(0)->TowersPrebuilt.ToListString().at(0), "Mg");
}

// Loads the wave table of each campaign level in turn and carries the wave count over from one
// level to the next, so the loop has to run in level order.
TEST_F(ContentLevelsTest, CampaignWaveTablesAreInOrderNameCreepsAndGrowHarder) {
    auto& creeps = T().Creep();
    int32_t previousWaves = 0;
    int32_t firstCount = 0, lastCount = 0;
    for (int32_t id = 0; id < LevelCount; ++id) {
        SpawnerTable waves = MapTable::GetSpawnerTable(id);
        ASSERT_FALSE(waves.items.empty()) << "level " << id;
        // Waves 0, 1, 2 ... with the rows of each wave together.
        std::vector<int32_t> order = waves.GetWaveIdx();
        // A level with three waves must list exactly 0, 1, 2; a gap such as 0, 2 fails at the
        // second entry.
        for (size_t i = 0; i < order.size(); ++i) { EXPECT_EQ(order[i], int32_t(i)) << "level " << id; }
        // Equal neighbours count as sorted, so a wave may have several rows, but a row of wave 0
        // after one of wave 1 fails.
        EXPECT_TRUE(std::is_sorted(waves.items.begin(), waves.items.end(),
                                   [](auto& a, auto& b) { return a.WaveIdx < b.WaveIdx; })) << "level " << id;
        for (auto& row : waves.items) {
            EXPECT_NE(creeps.GetRecordByUnitName(row.CreepPrefabId), nullptr) << id << " " << row.CreepPrefabId;
            // The lower bound is the table's own constant, so this check follows when the constant
            // changes.
            EXPECT_GE(row.TimeToNextWave, SpawnerTable::MinTimeToNextWave) << "level " << id;
            EXPECT_GT(row.Count, 0) << "level " << id;
            EXPECT_GE(row.PathIdx, 0) << "level " << id;
            EXPECT_GE(row.Delay, 0) << "level " << id;
        }
        // Boss levels end on a boss wave; the others have none.
        std::vector<int32_t> bossWaves = waves.GetBossIdx();
        // Levels 9, 19, 29 and so on up to 89 are the boss levels. Comparing with a list of one
        // element demands both that there is a single boss wave and that it is the last wave.
        if (id % 10 == 9) { EXPECT_EQ(bossWaves, std::vector<int32_t>{order.back()}) << "level " << id; }
        else EXPECT_TRUE(bossWaves.empty()) << "level " << id;
        // Equal counts are fine; a level just may not have fewer waves than the one before it.
        EXPECT_GE(waves.GetTotalWave(), previousWaves) << "level " << id;
        previousWaves = waves.GetTotalWave();
        if (id == 0) firstCount = waves.GetTotalCount();
        lastCount = waves.GetTotalCount();
    }
    // Compares the creep totals of the first and last level: if level 0 has 20 creeps, level 89
    // needs at least 61.
    EXPECT_LT(firstCount * 3, lastCount);
}

// Covers the tables outside the campaign. Gauntlet levels go through the same platform check as
// campaign levels, and the events are checked for the control mechanic they run under.
TEST_F(ContentLevelsTest, GauntletEventsAndTipsAreThere) {
    auto& gauntlet = T().MapGauntlet();
    ASSERT_FALSE(gauntlet.items.empty());
    EXPECT_NE(gauntlet.GetRandomAvailable(), nullptr);
    std::set<int32_t> maps;
    for (auto& level : gauntlet.items) {
        ExpectPlatforms(level);
        maps.insert(level.MapId);
        EXPECT_FALSE(level.MapIcon.empty()) << level.Id;
    }
    // With a single map there would be no other one to draw, so at least two distinct MapId values
    // are needed.
    EXPECT_GE(maps.size(), 2u) << "quests draw a map other than the last one";

    auto& events = T().GameEvents();
    for (auto [mode, id] : std::vector<std::pair<GameMode, int32_t>>{{GameMode::Event_Tech_Farm, 1},
                                                                     {GameMode::Event_Tower_Trainee, 2}}) {
        ASSERT_NE(events.Get(mode), nullptr) << int32_t(mode);
        EXPECT_EQ(events.Get(mode)->Id, id);
        EXPECT_EQ(events.Get(mode)->GameModeControlMechanic, GameModeControl::Gauntlet_Defense);
    }
    // The daily quest runs under the story mechanic, unlike the two events above, so it is checked
    // apart from their loop.
    ASSERT_NE(events.Get(GameMode::DailyQuest), nullptr);
    EXPECT_EQ(events.Get(GameMode::DailyQuest)->GameModeControlMechanic, GameModeControl::Story_Defense);

    auto& tips = T().GameTips();
    for (GameTipEnum id : {GameTipEnum::TapAttack, GameTipEnum::DragDropTower, GameTipEnum::UpgradeTowerIngame,
                           GameTipEnum::CreepXacTrang, GameTipEnum::CreepKiSu}) {
        ASSERT_NE(tips.Get(id), nullptr) << int32_t(id);
        EXPECT_FALSE(tips.Get(id)->Message.empty());
    }
}

}  // namespace
}  // namespace Tarvel
