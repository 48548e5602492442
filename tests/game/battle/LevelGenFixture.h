/*
 * Gives the level-generation tests a private set of tables and short builders for waves, creep
 * groups and curves. SetUp seeds the random numbers and installs default tables; a test may
 * install a table again later, and the tables are re-read at once. Derived fixtures must therefore
 * run this SetUp before they install tables of their own.
 */
#pragma once
// Level-generation tests read tables of their own: a handful of creeps with chosen hit points, flags and spacings,
// and the configuration keys the generators read, packaged under a fresh resource root.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/nrbf/Nrbf.h"
#include "game/battle/LevelCurve.h"
#include "game/battle/WaveGenSetup.h"
#include "game/data/CreepTable.h"
#include "game/data/GameConfigTable.h"
#include "game/data/Tables.h"
#include "game/progress/PlayerAccess.h"
#include "tests/game/TestResources.h"
#include "tests/game/progress/ProgressDoubles.h"

namespace Tarvel {

class LevelGenFixture : public TestTableRoot {
protected:
    LevelGenFixture() : TestTableRoot("tarvel-levelgen") {}

    void SetUp() override {
        TestTableRoot::SetUp();
        // A fixed seed makes the generators' draws the same from run to run.
        engine::Random::InitState(7);
        InstallCreeps();
        // A boss offset of 0 leaves the level alone as the multiplier. The second list is indexed
        // by quest tier, and its 0 for tier 2 exercises the missing-factor case.
        InstallConfig("0", "4;3;0");
    }

    template <class T>
    void Install(const char* name, const T& table) {
        // The name must be the file name the table loader looks for. The stream closes at the end
        // of its statement, so the bytes are on disk before ReadTablesAgain replaces tables that
        // were already loaded.
        auto bytes = engine::nrbf::WriteObject(table);
        std::ofstream(root / "Binary/Tables" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        ReadTablesAgain();
    }

    static CreepRecord Creep(const char* name, float hp, bool flying, bool boss, const char* spacing) {
        CreepRecord c;
        c.DisplayName = name;
        c.hp = hp;
        c.isFlying = flying;
        c.isBoss = boss;
        c.SpacingRandom = spacing;
        return c;
    }
    void InstallCreeps() {
        CreepTable creeps;
        creeps.items = {Creep("LinhCoBan", 2, false, false, "0.5"), Creep("Tank", 3, false, false, "1;2"),
                        Creep("MayBay", 1, true, false, "0.25"),    Creep("BossTank", 100, false, true, "0"),
                        Creep("BossFly", 200, true, true, "0"),     Creep("BossRobo", 150, false, true, "0")};
        Install("Creep", creeps);
    }
    // The file is replaced whole, so both keys are written on each call, even when a test cares
    // about one of them.
    void InstallConfig(const char* bossHpOffset, const char* questFactors) {
        GameConfigTable config;
        config.items = {{GameConfigEnum::OffetLevelCreepHp, bossHpOffset, ""},
                        {GameConfigEnum::QuestCoinRewardMulPerTier, questFactors, ""}};
        Install("GameConfig", config);
    }
    static void SetHighestLevel(int32_t level) {
        WireHighestLevel(level);
    }

    // A straight line from (0, from) to (1, to).
    static LevelCurve Line(float from, float to) {
        // Both tangents equal the slope over a width of 1, which keeps the interpolation straight:
        // Line(1, 3) has slope 2 and passes through 2 at the midpoint.
        return LevelCurve{{{0, from, to - from, to - from}, {1, to, to - from, to - from}}};
    }
    // With a single key there is nothing to interpolate towards, so the value holds throughout.
    static LevelCurve Flat(float value) { return LevelCurve{{{0, value, 0, 0}}}; }

    static ZombieGenSetup Zombie(std::vector<CreepName> names, int32_t countRatio, int32_t maxCount,
                                 std::vector<float> delays, bool ignoreMaxCount = false) {
        ZombieGenSetup z;
        z.zombieNameEnumRandom = std::move(names);
        z.countRatio = countRatio;
        z.maxCount = maxCount;
        z.delayRandom = std::move(delays);
        z.ignoreMaxCount = ignoreMaxCount;
        return z;
    }
    // A wave yields segments + 1 rows, so 0 means one row and -1 means none.
    static WaveGenSetup Wave(float duration, int32_t limitCount, int32_t segments, int32_t diversity,
                             std::vector<ZombieGenSetup> zombies) {
        WaveGenSetup w;
        w.spawnDuration = duration;
        w.limitZombieCount = limitCount;
        w.limitRsc = 5;
        w.limitExp = 2;
        w.waveSegments = segments;
        w.diversity = diversity;
        w.zombies = std::move(zombies);
        return w;
    }
};

}  // namespace Tarvel
