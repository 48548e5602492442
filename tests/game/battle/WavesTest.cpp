/*
 * Plays small battles to check gold, waves, pausing, life and the end of the game through the
 * static calls of RscManager, SpawnManager and GameControl. A test builds its scene with
 * Framework, sets fields and waves on it, calls Begin, and then lets time pass with Frames.
 * Results are read back from the managers and from handlers subscribed to the Dravik events. The
 * managers keep their state between calls, so a table test either lets its rows add up or clears
 * the state itself before the next row.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/game/battle/BattleScene.h"

namespace Dravik {
namespace {

using engine::LogLevel;

std::string Lower(std::string s) {
    // The cast matters for letters outside ASCII: tolower accepts only EOF or values that fit an
    // unsigned char, and a plain char may be negative.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Gains round to the nearest whole number with ties to even, each entry on its own.
TEST_F(BattleScene, GainsRoundTiesToEvenPerResource) {
    Framework(100, 10);
    Begin();
    struct Case { std::vector<float> gain; RscManager::GainType type; std::vector<int> after; };
    // Each row starts from the totals the row before left, so the order matters. From 100 gold,
    // 2.5 goes down to 2 for 102, then 3.5 goes up to 4 for 106. In the fifth row -2.5 becomes -2,
    // taking 126 to 124, while 2.5 lifts the second resource from 2 to 4. The last row has one
    // entry for two resources, and the second resource keeps its 4.
    const Case cases[] = {
        {{2.5f, 0}, RscManager::GainType::Generic, {102, 0}},
        {{3.5f, 0}, RscManager::GainType::Generic, {106, 0}},
        {{10, 1.5f}, RscManager::GainType::CreepKilled, {116, 2}},
        {{10, 0.5f}, RscManager::GainType::CreepKilled, {126, 2}},
        {{-2.5f, 2.5f}, RscManager::GainType::WaveCleared, {124, 4}},
        {{0.49f}, RscManager::GainType::RscTower, {124, 4}},
    };
    std::vector<std::vector<int>> announced;
    Dravik::onRscChangedE.Subscribe([&](const std::vector<int>& l) { announced.push_back(l); });
    for (const Case& c : cases) {
        RscManager::GainRsc(c.gain, c.type);
        EXPECT_EQ(RscManager::GetResourceList(), c.after) << c.gain[0];
    }
    // Every gain announces once, even the last one, where 0.49 rounds to 0 and no total changes.
    EXPECT_EQ(announced.size(), std::size(cases));
}

TEST_F(BattleScene, SpendsAndSufficiencyUseTheUnroundedCost) {
    Framework(10, 10);
    Begin();
    struct Case { std::vector<float> cost; bool ok; int goldAfter; int spentAfter; };
    // Rows share one purse. A cost of 10.4 is refused against 10 gold, though rounding it first
    // would have let it through. The next row spends all 10, the third fails on the second
    // resource, which holds 0, and an empty cost succeeds without taking anything.
    const Case cases[] = {
        {{10.4f, 0}, false, 10, 0},
        {{10, 0}, true, 0, 10},
        {{0, 1}, false, 0, 10},
        {{}, true, 0, 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RscManager::HasSufficientRsc(c.cost), c.ok);
        EXPECT_EQ(RscManager::SpendRsc(c.cost), c.ok);
        EXPECT_EQ(RscManager::GetResourceList()[0], c.goldAfter);
        EXPECT_EQ(rsc->spend_coin_ingame, c.spentAfter);
    }
    // Spending does not lower what was earned: the purse is empty and 10 is spent, yet the earned
    // figure is still 10.
    EXPECT_EQ(rsc->earn_coin_ingame(), 10);
    // The capture has to exist before the calls whose warning it is to catch. A list of three
    // entries does not fit the two resources, so the gain leaves both at 0 and the spend is
    // refused even though it asks for nothing.
    engine::LogCapture log;
    RscManager::GainRsc(std::vector<int>{1, 1, 1});
    EXPECT_FALSE(RscManager::SpendRsc(std::vector<int>{0, 0, 0}));
    EXPECT_EQ(RscManager::GetResourceList(), (std::vector<int>{0, 0}));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "resource list count doesn't match! "));
}

TEST_F(BattleScene, RegenerationPaysWholeUnitsOnlyPastOne) {
    Framework(0, 10);
    rsc->regenerateRsc = true;
    rsc->regenModList = {0.5f, 0};
    rsc->regenMulList = {1, 1};
    Begin();
    int events = 0;
    Dravik::onRscChangedE.Subscribe([&](const std::vector<int>&) { ++events; });
    // At 50 frames a second this is ten seconds, and 0.5 gold a second makes about 5. The lower
    // bound of 4 leaves room for a last unit that has not quite filled up.
    Frames(50 * 10);
    EXPECT_GE(RscManager::GetResourceList()[0], 4);
    EXPECT_LE(RscManager::GetResourceList()[0], 5);
    // Gold began at 0, so as many events as gold means one announcement for each whole unit and
    // none for frames that only added a fraction.
    EXPECT_EQ(events, RscManager::GetResourceList()[0]);
    EXPECT_FLOAT_EQ(RscManager::GetSellMultiplier(), 1);  // not started yet
}

// A wave clears only once it has spawned everything and no creep of any wave lives, hidden ones included.
TEST_F(BattleScene, AWaveClearsOnlyWhenSpawnedAndNoCreepLives) {
    Framework(0, 10);
    Begin();
    // This creep belongs to none of the waves built below, so the rows that list it show that a
    // creep from elsewhere also holds a wave back.
    UnitCreep* alive = Creep("LinhCoBan", {50, 0, 0});
    ASSERT_NE(alive, nullptr);
    struct Case { bool spawned; int remain; int targetable; int hidden; bool clear; };
    const Case cases[] = {
        {true, 0, 0, 0, true},
        {false, 0, 0, 0, false},
        {true, 1, 0, 0, false},
        {true, 0, 1, 0, false},
        {true, 0, 0, 1, false},
    };
    for (const Case& c : cases) {
        // Empties the lists of the previous row. Without this, the creep added for one row would
        // still count in the next.
        SpawnManager::Clear();
        if (c.targetable) SpawnManager::AddActiveUnit(alive);
        if (c.hidden) {
            // The creep must be listed as active before it can be hidden: removing it with true
            // moves it to the untargetable list instead of dropping it.
            SpawnManager::AddActiveUnit(alive);
            SpawnManager::RemoveActiveUnit(alive, true);
        }
        Wave w;
        w.spawned = c.spawned;
        w.remainCount = c.remain;
        EXPECT_EQ(w.CheckClear(), c.clear) << c.spawned << c.remain << c.targetable << c.hidden;
    }
}

// A creep killed while hidden still leaves its wave, which then clears.
TEST_F(BattleScene, ACreepKilledWhileHiddenCountsOutOfItsWave) {
    Framework(0, 10, 200);
    // The second wave is there so that clearing the first starts a countdown instead of winning
    // the battle.
    spawner->waveList = {MakeWave("LinhCoBan", 1, 1, 4), MakeWave("LinhCoBan", 1, 1, 4)};
    Begin();
    SpawnManager::Spawn();
    Frames(2);
    ASSERT_EQ(SpawnManager::GetActiveUnitList().size(), 1u);
    auto* creep = static_cast<UnitCreep*>(SpawnManager::GetActiveUnitList()[0]);
    // From here on the creep is in the untargetable list alone, so its death has to be counted
    // from there.
    ASSERT_TRUE(SpawnManager::RemoveActiveUnit(creep, true));
    creep->hp = 0;
    creep->Destroyed(true, true, false);
    EXPECT_TRUE(spawner->waveList[0].cleared);
    EXPECT_TRUE(SpawnManager::GetActiveUnitUntargetableList().empty());
    // No frame has run since the kill, so the countdown still shows the full 4 seconds of the
    // cleared wave.
    EXPECT_FLOAT_EQ(SpawnManager::GetTimeToNextWave(), 4);
}

TEST_F(BattleScene, SubWavesWithoutTemplateAreSkipped) {
    Framework(0, 10, 200);
    Wave w = MakeWave("LinhCoBan", 2, 0.5f, 4);
    SubWave none;
    // Putting the empty sub-wave in front moves the real one to index 1, which the next line
    // copies to the end. The wave then reads empty, two creeps, two creeps, so spawning has to get
    // past the gap to reach the others.
    w.subWaveList.insert(w.subWaveList.begin(), none);
    w.subWaveList.push_back(w.subWaveList[1]);
    spawner->waveList = {w, MakeWave("LinhCoBan", 1, 1, 4)};
    Begin();
    engine::LogCapture log;
    SpawnManager::Spawn();
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Prefab for sub-wave is unassigned"));
    Frames(50);
    EXPECT_TRUE(spawner->waveList[0].spawned);
    // Two creeps from each of the two sub-waves with a template. The second wave adds none, since
    // the first has not cleared yet.
    EXPECT_EQ(spawner->totalCreepCount, 4);
}

// Pauses through the game state are one request among others: the game runs again only when every pauser let go.
TEST_F(BattleScene, PauseIsOneRequestAmongOthers) {
    Framework(0, 10);
    Begin();
    GameControl::StartGame();
    engine::TimeScaleRequest popup;
    // The rows run in order on one battle. Two pauses are undone by a single unpause, but the
    // scale stays 0 while the popup holds it, so the state can be Playing with time stopped. Time
    // runs again at the popup's release. In the second half the popup lets go first and the pause
    // alone keeps the scale at 0 until the last row.
    struct Step { int action; float scale; GameControl::GameState state; };
    // 1 pause, 2 unpause, 3 popup holds, 4 popup lets go.
    const Step steps[] = {
        {1, 0, GameControl::GameState::Paused},  {3, 0, GameControl::GameState::Paused},
        {1, 0, GameControl::GameState::Paused},  {2, 0, GameControl::GameState::Playing},
        {4, 1, GameControl::GameState::Playing}, {3, 0, GameControl::GameState::Playing},
        {1, 0, GameControl::GameState::Paused},  {4, 0, GameControl::GameState::Paused},
        {2, 1, GameControl::GameState::Playing},
    };
    for (const Step& s : steps) {
        if (s.action == 1) GameControl::PauseGame();
        if (s.action == 2) GameControl::UnpauseGame();
        if (s.action == 3) popup.Hold(0);
        if (s.action == 4) popup.Release();
        // The pointer difference prints the index of the failing step.
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), s.scale) << &s - steps;
        EXPECT_EQ(game->gameState, s.state) << &s - steps;
    }
}

TEST_F(BattleScene, LifeGainsRespectTheCap) {
    struct Case { bool cap; int life; int gain; int after; };
    // The cap is the 10 lives given to Framework: 8 + 5 stops at 10 with the cap and reaches 13
    // without it. A gain at full life or a gain of 0 changes nothing.
    const Case cases[] = {{true, 8, 5, 10}, {false, 8, 5, 13}, {true, 10, 3, 10}, {true, 8, 0, 8}};
    for (const Case& c : cases) {
        Framework(0, 10);
        // Set between Framework and Begin, so the battle starts with these values.
        game->capLife = c.cap;
        game->life = c.life;
        Begin();
        GameControl::GainLife(c.gain);
        EXPECT_EQ(GameControl::GetLife(), c.after);
        // Each case builds its own framework, so the old one is destroyed and given a frame to go
        // before the battle state is reset.
        engine::GameObject::Destroy(framework);
        Frames(1);
        ResetBattle();
    }
}

// Creeps walk the route; with no towers every one costs a life at the gate, and the battle ends lost once.
TEST_F(BattleScene, WithNoTowersLifeDrainsAndTheBattleIsLostOnce) {
    // Three lives against five creeps: the battle is lost with creeps to spare, and those must not
    // end it again or push life below 0.
    Framework(0, 3, 6);
    spawner->waveList = {MakeWave("LinhCoBan", 5, 0.5f, 4)};
    Begin();
    std::vector<bool> overs;
    int lethal = 0;
    Dravik::onGameOverE.Subscribe([&](bool won) { overs.push_back(won); });
    Dravik::onLethalDamageE.Subscribe([&] { ++lethal; });
    SpawnManager::Spawn();
    for (int i = 0; i < 50 * 30; ++i) Frames(1);
    EXPECT_EQ(GameControl::GetLife(), 0);
    ASSERT_EQ(overs.size(), 1u);
    EXPECT_FALSE(overs[0]);
    EXPECT_TRUE(GameControl::IsGameOver());
    EXPECT_FALSE(GameControl::HasPlayerWon());
    EXPECT_GE(lethal, 1);
    // Asking for a wave after the loss must leave life at 0.
    SpawnManager::Spawn();
    EXPECT_EQ(GameControl::GetLife(), 0);
}

// Two waves on a guarded route: towers kill every creep, gold flows from the kills, the second wave starts
// max(its wait, 4) seconds after the first clears, and clearing the last wins.
TEST_F(BattleScene, TowersKillTheWavesGoldFlowsAndTheLastClearWins) {
    Framework(0, 10, 40);
    UnitCreep* tmpl = CreepTemplate("LinhCoBan");
    ASSERT_NE(tmpl, nullptr);
    // Set on the template before any creep spawns, so that every creep made from it pays 7 gold.
    tmpl->rscGainOnDestroyed = {7, 0};
    spawner->waveList = {MakeWave("LinhCoBan", 2, 1, 4), MakeWave("LinhCoBan", 2, 1, 4)};
    for (float x : {3.0f, 6.0f, 9.0f, 12.0f}) Tower("Mg_1", {x, 0, 1});
    Begin();
    std::vector<int> newWaves;
    std::vector<double> clears, starts;
    std::vector<bool> overs;
    Dravik::onNewWaveE.Subscribe([&](int w) { newWaves.push_back(w); starts.push_back(engine::Time::time()); });
    Dravik::onSpawnCountDownE.Subscribe([&] { clears.push_back(engine::Time::time()); });
    Dravik::onGameOverE.Subscribe([&](bool won) { overs.push_back(won); });
    int lifeLost = 0;
    Dravik::onLifeChangedE.Subscribe([&](int) { ++lifeLost; });
    SpawnManager::Spawn();
    // Stops at the first game over, with 90 seconds as the limit for a battle that never ends.
    for (int i = 0; i < 50 * 90 && overs.empty(); ++i) Frames(1);
    ASSERT_EQ(overs.size(), 1u);
    EXPECT_TRUE(overs[0]);
    EXPECT_EQ(lifeLost, 0);
    EXPECT_EQ(GameControl::GetLife(), 10);
    EXPECT_EQ(newWaves, (std::vector<int>{0, 1}));
    // Only the first clear starts a countdown. The last one ends the battle instead, so there are
    // two wave starts but one countdown.
    ASSERT_EQ(clears.size(), 1u);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_NEAR(starts[1] - clears[0], 4.0, 0.05);
    // The purse began at 0, so the 28 gold comes from the four kills alone.
    EXPECT_EQ(RscManager::GetResourceList()[0], 4 * 7);
    EXPECT_EQ(spawner->creepKillCount, 4);
    EXPECT_TRUE(spawner->waveList[0].cleared && spawner->waveList[1].cleared);
    EXPECT_FALSE(spawner->readyToSpawn);
}

// A level's wave table becomes waves (one per index, one sub-wave per row, at least 4 s to the next) and goes
// back to the same rows.
TEST_F(BattleScene, WaveTableRowsBecomeWavesAndGoBack) {
    Framework(0, 10, 10);
    Path* second = RouteMap::Route("Route2", {RouteMap::Point({0, 0, 5}), RouteMap::Point({10, 0, 5})});
    Tarvel::SpawnerTable table;
    // Builds a row from the fields that differ between rows. The others are fixed, and the
    // resource gain is given as text such as "3;0".
    auto row = [](int w, std::string creep, int count, int path, const char* rsc, float wait) {
        Tarvel::WaveRecord r;
        r.WaveIdx = w;
        r.CreepPrefabId = std::move(creep);
        r.Count = count;
        r.Spacing = 1.5f;
        r.Delay = 0.5f;
        r.PathIdx = path;
        r.HpOverride = 2;
        r.RscGain = Tarvel::QuorValue(rsc);
        r.ExpGain = 3;
        r.TimeToNextWave = wait;
        return r;
    };
    table.items = {row(0, "LinhCoBan", 3, 0, "3;0", 10), row(0, "speeder", 2, 1, "", 2),
                   row(1, "LinhCoBan", 1, 1, "5;1", 2)};
    // The path index of a row picks from this list, so 0 is the fixture's route and 1 is the
    // second one. The same list is passed to SaveWaves so the paths turn back into the same
    // indexes.
    spawner->LoadWaves(table, {route, second});
    ASSERT_EQ(spawner->waveList.size(), 2u);
    const Wave& w0 = spawner->waveList[0];
    ASSERT_EQ(w0.subWaveList.size(), 2u);
    EXPECT_EQ(w0.subWaveList[0].prefab, CreepTemplate("LinhCoBan"));
    EXPECT_EQ(w0.subWaveList[1].prefab, CreepTemplate("Speeder"));  // names match in any letter case
    EXPECT_EQ(w0.subWaveList[1].path, second);
    EXPECT_TRUE(w0.subWaveList[0].overrideRscGain);
    EXPECT_EQ(w0.subWaveList[0].rscGain, (std::vector<int32_t>{3, 0}));
    // An empty gain text means no override, which differs from an override of zero.
    EXPECT_FALSE(w0.subWaveList[1].overrideRscGain);
    EXPECT_FLOAT_EQ(w0.timeToNextWave, 4);  // the last row decides, and never below 4
    EXPECT_EQ(spawner->spawnCDType, SpawnManager::SpawnCDType::Cleared);
    Tarvel::SpawnerTable back = spawner->SaveWaves({route, second});
    ASSERT_EQ(back.items.size(), table.items.size());
    for (size_t i = 0; i < back.items.size(); ++i) {
        const Tarvel::WaveRecord& a = back.items[i];
        const Tarvel::WaveRecord& b = table.items[i];
        EXPECT_EQ(a.WaveIdx, b.WaveIdx);
        // The saved name may differ in letter case from the one in the table, as with "speeder",
        // so both are lowered first.
        EXPECT_EQ(Lower(a.CreepPrefabId), Lower(b.CreepPrefabId));
        EXPECT_EQ(a.Count, b.Count);
        EXPECT_EQ(a.PathIdx, b.PathIdx);
        EXPECT_EQ(a.RscGain.Value, b.RscGain.Value);
        EXPECT_FLOAT_EQ(a.HpOverride, b.HpOverride);
        EXPECT_EQ(a.ExpGain, b.ExpGain);
        // The waits are the one compared value that does not come back as written: the rows held
        // 10, 2 and 2, and all return as the 4 their waves use.
        EXPECT_FLOAT_EQ(a.TimeToNextWave, 4);
    }
}

}  // namespace
}  // namespace Dravik
