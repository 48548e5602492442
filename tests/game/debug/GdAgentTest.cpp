// The design recorder: the spawn analysis in fixed steps (a creep due exactly at a step's end counts in the next
// step), the run's running damage totals and route percent, hits of untracked towers ignored, and the files a run
// writes named by the speed of the first second in which a creep was hit.
#include <gtest/gtest.h>

#include <algorithm>


#include "engine/core/GameObject.h"
#include "engine/store/DataFolder.h"
#include "game/battle/Wave.h"
#include "game/combat/AttackInfo.h"
#include "game/combat/UnitTower.h"
#include "game/debug/GdAgent.h"
#include "game/debug/PlaygroundTest.h"
#include "tests/game/debug/DesignFiles.h"
#include "tests/game/menus/MenuFixture.h"

namespace Tarvel {
namespace {

using Key = GdAgent::CSVKeyframe;

// The pause is counted from the end of the wave's last step. With steps of 3 s and a pause of 4 s,
// the first wave's key is at 3 and the next wave's first key is at 3 + 4 + 3 = 10.
Dravik::Wave WaveOf(std::vector<Dravik::SubWave> subs, float toNext) {
    Dravik::Wave w;
    w.subWaveList = std::move(subs);
    w.timeToNextWave = toNext;
    return w;
}

// The first creep comes after the delay and the others follow one spacing apart. A count of 4 with
// delay 0 and spacing 1 gives creeps at 0, 1, 2 and 3 s.
Dravik::SubWave Sub(int count, float delay, float spacing) {
    Dravik::SubWave s;
    s.spawnCount = count;
    s.delay = delay;
    s.spacing = spacing;
    return s;
}

// With those four creeps and steps of 3 s, the ones at 0, 1 and 2 count at key 3, while the one at
// exactly 3 waits for key 6. A step inside a wave in which no creep came still gets its key, with
// a count of 0, as in the first case.
TEST(GdAgentSpawns, CreepsCountInTheStepTheirTurnCameStrictlyBeforeTheStepsEnd) {
    struct Case {
        const char* what;
        std::vector<Dravik::Wave> waves;
        float step;
        std::vector<std::pair<float, float>> keys;  // time, count
    };
    for (const Case& c : std::vector<Case>{
             {"due exactly at 3 s counts at 6 s", {WaveOf({Sub(1, 3, 1)}, 5)}, 3, {{3, 0}, {6, 1}}},
             {"just before the boundary counts in its step", {WaveOf({Sub(1, 2.9f, 1)}, 5)}, 3, {{3, 1}}},
             {"spacing spreads a sub-wave over steps", {WaveOf({Sub(4, 0, 1)}, 5)}, 3, {{3, 3}, {6, 1}}},
             {"two sub-waves share a step", {WaveOf({Sub(1, 0, 1), Sub(2, 1, 0.5f)}, 5)}, 3, {{3, 3}}},
             {"the next wave starts after the pause", {WaveOf({Sub(1, 0, 1)}, 4), WaveOf({Sub(1, 0, 1)}, 4)}, 3,
              {{3, 1}, {10, 1}}},
             {"no step size falls back to 3 s", {WaveOf({Sub(1, 0, 1)}, 4)}, 0, {{3, 1}}},
         }) {
        // A step of 0 could never move the time forward, so the last case relies on SpawnKeys
        // putting 3 s in its place.
        std::vector<Key> keys = GdAgent::SpawnKeys(c.waves, c.step);
        std::vector<std::pair<float, float>> got;
        for (const Key& k : keys) got.push_back({k.Time, k.Count});
        EXPECT_EQ(got, c.keys) << c.what;
    }
}

TEST(GdAgentRun, RecordsGetRunningTotalsTimesFromTheStartAndTheRoutePercent) {
    // The rows hold speed, time, percent and damage in that order. They start with clock times and
    // the damage of their own second, and FinishTraversal rewrites them in place.
    std::vector<GdAgent::TraversalRecord> r{{2, 11, 0, 10}, {2, 12, 0, 0}, {2, 13, 0, 5}};
    // The run starts at clock time 10 and the route is 40 long at speed 2. The first row becomes
    // 11 - 10 = 1 s, which is 1 / 20 = 5 percent of the walk, and its total runs on as 10, 10 + 0,
    // 10 + 5.
    GdAgent::FinishTraversal(r, 10, 40, 2);  // 20 s to walk the route
    std::vector<float> totals, times, percents;
    for (auto& x : r) {
        totals.push_back(x.totalDamage);
        times.push_back(x.time);
        percents.push_back(x.percent);
    }
    EXPECT_EQ(totals, (std::vector<float>{10, 10, 15}));
    EXPECT_EQ(times, (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(percents, (std::vector<float>{5, 10, 15}));
}

class GdAgentRecording : public MenuFixture {};

TEST_F(GdAgentRecording, HitsOfRecordedTowersCountAndTheRunWritesItsTwoTables) {
    auto* agent = engine::GameObject::Create("GdAgent")->AddComponent<GdAgent>();
    auto* tracked = engine::GameObject::Create("Mg_1")->AddComponent<Dravik::UnitTower>();
    auto* later = engine::GameObject::Create("Mg_2")->AddComponent<Dravik::UnitTower>();
    // The record is tied to its tower by the instance id in the last field. The record of the
    // second tower is left out on purpose, so its hits find nothing to add to.
    agent->damageCollection.push_back({"Left", "Mg_1", 0, 0, int32_t(tracked->GetInstanceID())});
    // The recording is set up by hand, with just the flag and the route length that the steps
    // below need, so no battle has to run.
    agent->isRecording = true;
    agent->pathDistance = 50;

    Dravik::AttackInfo hit;
    hit.srcUnit = tracked;
    hit.damage = 7;
    // Both hits add their damage, 7 + 7 = 14, but only the one passed with true adds a kill.
    agent->OnDamage(hit, false);
    agent->OnDamage(hit, true);
    Dravik::AttackInfo other;
    other.srcUnit = later;  // built after the run started: no record, ignored
    other.damage = 100;
    agent->OnDamage(other, true);
    EXPECT_FLOAT_EQ(agent->damageCollection[0].totalDamage, 14);
    EXPECT_EQ(agent->damageCollection[0].killCount, 1);
    // The two hits of the recorded tower are kept for the run's table as well. The hit of 100 from
    // the other tower must not appear here, or the run's total would no longer match the towers'
    // totals.
    EXPECT_EQ(agent->traversalStep.size(), 2u);

    // The first second had no hit (speed 0); the run's speed is that of the first second with one.
    agent->traversalCollection = {{0, 0, 0, 0}, {2.5f, 1, 0, 14}};
    // The hits kept so far are dropped, so the two rows set by hand just above are what EndRecord
    // has to work with.
    agent->traversalStep.clear();
    agent->EndRecord();
    EXPECT_FALSE(agent->isRecording);
    // The speed has two forms: file names carry two fixed decimals, 2.50, while the rows inside
    // carry the short number, 2.5. Other tools that look for the files need the first.
    const std::filesystem::path design = engine::DataFolder::Root() / "design";
    EXPECT_EQ(ReadDesignFile(design / "dmg_each_tower_2.50.csv"),
              "platformName,towerName,totalDamage,killCount,towerInstanceId\nLeft,Mg_1,14,1," +
                  std::to_string(int32_t(tracked->GetInstanceID())));
    const std::string runThrough = ReadDesignFile(design / "dmg_run_through_2.50_0.csv");
    EXPECT_EQ(runThrough.substr(0, runThrough.find('\n')), "speed,time,percent,totalDamage");
    EXPECT_NE(runThrough.find("\n2.5,"), std::string::npos) << runThrough;
    EXPECT_EQ(runThrough.back() == '\n', false) << "no break after the last line";
}

// No hit means no speed to take, so it stays 0 and the time to walk a route of 50 can't be worked
// out. The towers' table is still written, under the name 0.00, and the run-through table is left
// out.
TEST_F(GdAgentRecording, ARunWithoutAnyHitWritesNoRunThroughTableAndDividesByNothing) {
    auto* agent = engine::GameObject::Create("GdAgent")->AddComponent<GdAgent>();
    agent->isRecording = true;
    agent->pathDistance = 50;
    agent->EndRecord();
    const std::filesystem::path design = engine::DataFolder::Root() / "design";
    EXPECT_TRUE(std::filesystem::exists(design / "dmg_each_tower_0.00.csv"));
    // The whole folder is searched for the prefix, since a wrongly written table could carry any
    // speed in its name. Calling rfind with position 0 matches at the start of the name alone.
    for (auto& e : std::filesystem::directory_iterator(design))
        EXPECT_EQ(e.path().filename().string().rfind("dmg_run_through", 0), std::string::npos) << e.path();
}

// The playground's exports carry the tower and effect tables' columns, in their order, and one row per template.
TEST_F(GdAgentRecording, ThePlaygroundExportsTheTowerAndEffectTablesColumns) {
    // The exports are asserted because the checks below read the files they leave behind.
    ASSERT_TRUE(PlaygroundTest::GenerateFileTower());
    ASSERT_TRUE(PlaygroundTest::GenerateFileEffect());
    const std::filesystem::path design = engine::DataFolder::Root() / "design";
    const std::string towers = ReadDesignFile(design / "Tower.csv");
    EXPECT_EQ(towers.substr(0, towers.find('\n')),
              "groupId,Id,DisplayName,prefabId,TargetMode,AttackLevel,DamageType,Cost,SellValue,BuildDuration,"
              "AttackCooldown,AttackRange,AoeRadius,AoeTargetCount,CriticalChance,CritMultiplier,EffectOnHitId,SkinList,"
              "AttackCountMin,AttackCountMax,WaitIdle,MoveNearEnemy,Speed,UnlockCampaignLevel,ReadyToUse");
    // The header and twenty rows make 21 lines, and with no break after the last line that is 20
    // breaks. This holds as long as no tower field contains a line break of its own.
    EXPECT_EQ(std::count(towers.begin(), towers.end(), '\n'), 20) << "a row for each of the twenty towers";
    const std::string effects = ReadDesignFile(design / "Effect.csv");
    // The inner find gives the first comma and the outer one the second, so the text before it is
    // the first two columns. The later columns of this table are not compared.
    EXPECT_EQ(effects.substr(0, effects.find(',', effects.find(',') + 1)), "Id,DisplayName");
    EXPECT_NE(effects.find("FlyingCreepCrit"), std::string::npos);
}

}  // namespace
}  // namespace Tarvel
