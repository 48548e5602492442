/*
 * Runs WaveGenSetup::Generate on small hand-made waves and compares the rows it returns. A wave
 * makes rows from two sources: the fixed entries in zombiePresents, and random draws from zombies
 * at each segment's time, where a draw that matches a row's creep and delay is merged into it.
 * Three curves scale the creep count, the gold and the experience over the wave; a test replaces
 * them in the fixture before it calls Run. Generate also changes the setup it is given: clamped
 * fields and drawn names stay in it afterwards.
 */
#include "game/battle/WaveGenSetup.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "tests/game/battle/LevelGenFixture.h"

namespace Tarvel {
namespace {

using C = CreepName;

class WaveGenSetupTest : public LevelGenFixture {
protected:
    // Takes the setup by reference because Generate writes into it, and some tests read those
    // changes. The 3 is the wave index that the rows and the log lines carry.
    std::vector<WaveRecord> Run(WaveGenSetup& wave, int32_t level = 1, std::vector<int32_t> ground = {},
                                std::vector<int32_t> flying = {}) {
        return wave.Generate(level, 3, ground, flying, &spawn, &rsc, &exp);
    }
    // Curves that read 1 throughout leave the limits unscaled, so a test only sets the curve it is
    // about. Each test gets a fresh fixture, so a change does not carry over.
    LevelCurve spawn = Flat(1), rsc = Flat(1), exp = Flat(1);
};

TEST_F(WaveGenSetupTest, SegmentsLieEvenlyOverTheWaveFromItsStartToItsEnd) {
    struct Case { int32_t segments; std::vector<float> delays; };
    // A count of n makes n + 1 rows, both ends included: 20 / 4 puts them 5 apart. A count of 0
    // still makes one row at the start, and a negative one makes none.
    for (auto& [segments, delays] : std::vector<Case>{{0, {0}}, {4, {0, 5, 10, 15, 20}}, {-1, {}}}) {
        WaveGenSetup wave = Wave(20, 4, segments, 1, {Zombie({C::LinhCoBan}, 1, 100, {0.5f})});
        std::vector<float> got;
        for (auto& row : Run(wave)) {
            // Takes off the entry's own delay, which is added to the segment's time. These values
            // are exact in a float, so plain equality works.
            got.push_back(row.Delay - 0.5f);
            EXPECT_EQ(row.Count, 4);
        }
        EXPECT_EQ(got, delays) << "segments " << segments;
    }
}

TEST_F(WaveGenSetupTest, CountsGoldAndExperienceFollowTheCurvesTruncated) {
    spawn = Line(0, 1);
    rsc = Flat(0.75f);  // 0.75 x 5 = 3.75
    exp = Flat(2.4f);   // 2.4 x 2 = 4.8
    // Segments fall at 0, 2, 4, 6 and 8 of 8, where the rising curve reads 0, 0.25, 0.5, 0.75 and
    // 1 of the 10 creeps.
    WaveGenSetup wave = Wave(8, 10, 4, 1, {Zombie({C::LinhCoBan}, 1, 100, {0})});
    std::vector<int32_t> counts;
    for (auto& row : Run(wave)) {
        counts.push_back(row.Count);
        EXPECT_EQ(row.RscGain.ToString(), "3");
        EXPECT_EQ(row.ExpGain, 4);
    }
    // 0, 2.5, 5, 7.5 and 10 creeps: the first segment's row is made with none.
    EXPECT_EQ(counts, (std::vector<int32_t>{0, 2, 5, 7, 10}));
}

TEST_F(WaveGenSetupTest, EntriesAreDrawnByTheirWeightAndGrowByTheirShareOfThePool) {
    std::map<std::string, int> rows;
    for (int run = 0; run < 400; ++run) {
        // The second number of an entry is its weight, used twice: for the chance of being drawn
        // and for the share of the 8 creeps it brings.
        WaveGenSetup wave = Wave(1, 8, 0, 1, {Zombie({C::LinhCoBan}, 3, 100, {0}), Zombie({C::Tank}, 1, 100, {0})});
        auto out = Run(wave);
        ASSERT_EQ(out.size(), 1u);
        ++rows[out[0].CreepPrefabId];
        EXPECT_EQ(out[0].Count, out[0].CreepPrefabId == "LinhCoBan" ? 6 : 2) << "3 x 8 / 4 and 1 x 8 / 4";
    }
    // A weight of 3 in 4 predicts 300 of the 400 draws, and the bounds leave 40 on either side for
    // chance.
    EXPECT_GT(rows["LinhCoBan"], 260);
    EXPECT_LT(rows["LinhCoBan"], 340);
}

TEST_F(WaveGenSetupTest, DrawsOfOneCreepAtOneDelayMakeOneRowCappedUnlessUncapped) {
    struct Case { bool ignoreMax; int32_t maxCount; int32_t count; };
    // One segment draws twice and each draw brings 3 creeps, so the merged row would hold 6. A cap
    // of 5 cuts it to 5 unless the entry ignores its maximum.
    for (auto [ignoreMax, maxCount, count] : std::vector<Case>{{false, 100, 6}, {false, 5, 5}, {true, 5, 6}}) {
        WaveGenSetup wave = Wave(10, 3, 0, 2, {Zombie({C::LinhCoBan}, 1, maxCount, {1}, ignoreMax)});
        auto out = Run(wave);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].Count, count) << "ignore " << ignoreMax << " max " << maxCount;
    }
    // At two delays the same creep makes two rows.
    WaveGenSetup wave = Wave(10, 3, 1, 1, {Zombie({C::LinhCoBan}, 1, 100, {1})});
    auto out = Run(wave);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].Delay, 1);
    EXPECT_EQ(out[1].Delay, 11);
}

TEST_F(WaveGenSetupTest, FixedRowsComeFirstAndASegmentDrawMayJoinOne) {
    // Both curves read 0 at the start of the wave, so gains taken from the segment at time 0 can
    // be told from those of a fixed row.
    rsc = Line(0, 1);
    exp = Line(0, 1);
    WaveGenSetup wave = Wave(20, 4, 0, 1, {Zombie({C::MayBay}, 1, 9, {10})});
    // For a fixed entry the third number is the count itself, not only a cap.
    wave.zombiePresents = {Zombie({}, 1, 3, {1}), Zombie({C::LinhCoBan}, 1, 3, {5}), Zombie({C::MayBay}, 1, 7, {10})};
    auto out = Run(wave, 1, {1, 2}, {6});
    ASSERT_EQ(out.size(), 2u) << "an entry without names makes no row";
    EXPECT_EQ(out[0].CreepPrefabId, "LinhCoBan");
    EXPECT_EQ(out[0].Count, 3);
    EXPECT_EQ(out[0].RscGain.ToString(), "1") << "5 / 20 of the wave: 0.25 x 5";
    EXPECT_EQ(out[0].ExpGain, 0) << "0.25 x 2";
    // The segment at time 0 draws MayBay at 0 + 10, the fixed row's delay: it grows by 4 to the cap of 9 and
    // takes the segment's gold and experience.
    EXPECT_EQ(out[1].CreepPrefabId, "MayBay");
    EXPECT_EQ(out[1].Count, 9);
    // On its own the fixed row at 10 of 20 would carry 0.5 x 5 = 2.5, cut to 2, and 0.5 x 2 = 1
    // experience. The zeros show that the joining draw replaces the gains instead of adding to
    // them.
    EXPECT_EQ(out[1].RscGain.ToString(), "0");
    EXPECT_EQ(out[1].ExpGain, 0);
    // MayBay takes its path from the flying list, which holds only 6.
    EXPECT_EQ(out[1].PathIdx, 6);
}

TEST_F(WaveGenSetupTest, RowsCarryTheCreepsValuesAndTheLevelsHitPoints) {
    struct Case { int32_t level; float hp; };
    // The expected hit points are twice the level, with a level below 1 read as 1: level 5 gives
    // 10 and level -3 gives 2.
    for (auto [level, hp] : std::vector<Case>{{5, 10}, {1, 2}, {0, 2}, {-3, 2}}) {
        WaveGenSetup wave = Wave(1, 2, 0, 1, {Zombie({C::LinhCoBan}, 1, 100, {0})});
        auto out = Run(wave, level);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_FLOAT_EQ(out[0].HpOverride, hp) << "level " << level;
        EXPECT_EQ(out[0].WaveIdx, 3);
        EXPECT_EQ(out[0].Spacing, 0.5f);
        EXPECT_EQ(out[0].PathOffsetRandom, -1);
        EXPECT_EQ(out[0].TimeToNextWave, 4);
    }
}

TEST_F(WaveGenSetupTest, CreepsTakeTheirPathListAndEmptyListsMeanPathZero) {
    auto paths = [&](std::vector<int32_t> ground, std::vector<int32_t> flying) {
        std::map<std::string, std::set<int32_t>> seen;
        // Paths and entries are picked at random, so one run may show only some of them. The seen
        // values are gathered over 40 runs and compared as whole sets, which also catches a creep
        // that takes a path from the other list.
        for (int run = 0; run < 40; ++run) {
            WaveGenSetup wave = Wave(1, 2, 0, 2, {Zombie({C::LinhCoBan}, 1, 100, {0}), Zombie({C::MayBay}, 1, 100, {0})});
            for (auto& row : Run(wave, 1, ground, flying)) seen[row.CreepPrefabId].insert(row.PathIdx);
        }
        return seen;
    };
    auto split = paths({2, 3}, {5});
    EXPECT_EQ(split["LinhCoBan"], (std::set<int32_t>{2, 3}));
    EXPECT_EQ(split["MayBay"], (std::set<int32_t>{5}));
    auto none = paths({}, {});
    EXPECT_EQ(none["LinhCoBan"], (std::set<int32_t>{0}));
    EXPECT_EQ(none["MayBay"], (std::set<int32_t>{0}));
}

TEST_F(WaveGenSetupTest, NamesAreDrawnAnewIntoTheSetupItself) {
    WaveGenSetup wave = Wave(1, 6, 0, 3, {Zombie({C::LinhCoBan, C::Tank}, 1, 100, {0}), Zombie({C::MayBay}, 2, 100, {0})});
    std::set<std::string> drawn;
    // The same setup is used for each run, so a name left from one run must not stop the next from
    // drawing again.
    for (int run = 0; run < 30; ++run) {
        auto out = Run(wave);
        drawn.insert(wave.zombies[0].zombieName);
        EXPECT_EQ(wave.zombies[1].zombieName, "MayBay");
        for (auto& row : out) {
            // The first entry's name is drawn once per run. Its rows share that name even though
            // the segment makes three draws.
            EXPECT_TRUE(row.CreepPrefabId == wave.zombies[0].zombieName || row.CreepPrefabId == "MayBay");
        }
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"LinhCoBan", "Tank"}));
}

TEST_F(WaveGenSetupTest, BadSetupsAreLoggedAndMakeWhatTheyCan) {
    engine::LogCapture log;
    // A creep without a creep row makes no row; the others still do.
    WaveGenSetup unknown = Wave(1, 2, 0, 1, {Zombie({C::Police}, 1, 100, {0})});
    // The unknown creep stands both among the fixed entries and among those drawn from, so each
    // source has to skip it by itself.
    unknown.zombiePresents = {Zombie({C::Police}, 1, 3, {0}), Zombie({C::Tank}, 1, 3, {0})};
    auto out = Run(unknown);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].CreepPrefabId, "Tank");
    EXPECT_TRUE(log.Contains("\"Police\" has no creep row"));

    // No entries to draw from: only the fixed rows. Missing curves read as 1. A wave of no length keeps its
    // fixed rows' gold finite.
    WaveGenSetup empty = Wave(0, 2, 2, 1, {});
    empty.zombiePresents = {Zombie({C::Tank}, 1, 3, {4})};
    out = empty.Generate(1, 0, {}, {}, nullptr, nullptr, nullptr);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].RscGain.ToString(), "5");
    EXPECT_EQ(out[0].ExpGain, 2);
    EXPECT_TRUE(log.Contains("a missing curve reads as 1"));
    EXPECT_TRUE(log.Contains("no creep entry to draw from"));
}

TEST_F(WaveGenSetupTest, FieldsOutsideTheirRangesAreClampedNamedAndLogged) {
    constexpr int32_t Max = std::numeric_limits<int32_t>::max(), Min = std::numeric_limits<int32_t>::min();
    // The member pointer lets one loop set and read a different field per row. A null line marks a
    // value inside the range, which must stay as it is, return no line and not be reported.
    struct Case { int32_t WaveGenSetup::*field; int32_t value; int32_t used; const char* line; };
    const Case cases[] = {
        {&WaveGenSetup::waveSegments, Max, 100, "W: waveSegments 2147483647 is outside -2147483648..100; using 100"},
        {&WaveGenSetup::diversity, Max, 16, "W: diversity 2147483647 is outside 0..16; using 16"},
        {&WaveGenSetup::diversity, -3, 0, "W: diversity -3 is outside 0..16; using 0"},
        {&WaveGenSetup::limitZombieCount, Max, 1000, "W: limitZombieCount 2147483647 is outside 0..1000; using 1000"},
        {&WaveGenSetup::limitRsc, Max, 10000, "W: limitRsc 2147483647 is outside 0..10000; using 10000"},
        {&WaveGenSetup::limitRsc, Min, 0, "W: limitRsc -2147483648 is outside 0..10000; using 0"},
        {&WaveGenSetup::limitExp, Max, 10000, "W: limitExp 2147483647 is outside 0..10000; using 10000"},
        {&WaveGenSetup::waveSegments, -1, -1, nullptr},  // no segments, as before
        {&WaveGenSetup::waveSegments, 100, 100, nullptr},
    };
    for (const Case& c : cases) {
        // A new capture per case, so a line logged by an earlier case cannot satisfy this one.
        engine::LogCapture log;
        WaveGenSetup wave = Wave(10, 3, 0, 1, {Zombie({C::LinhCoBan}, 1, 100, {0})});
        wave.*c.field = c.value;
        std::vector<std::string> lines = wave.ClampToRange("W");
        EXPECT_EQ(wave.*c.field, c.used) << c.value;
        EXPECT_EQ(lines, c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{}) << c.value;
        if (c.line) {
            EXPECT_TRUE(log.Contains(c.line));
        }
    }
    // Entries are named by their index from 0, so the second one is reported as "zombies 1".
    WaveGenSetup weights = Wave(10, 3, 0, 1, {Zombie({C::LinhCoBan}, 1, 100, {0}), Zombie({C::Tank}, Max, 100, {0})});
    EXPECT_EQ(weights.ClampToRange("W"),
              std::vector<std::string>{"W, zombies 1: countRatio 2147483647 is outside 0..100; using 100"});
}

TEST_F(WaveGenSetupTest, AHostileWaveGeneratesQuicklyWithCountsAndGainsInsideInt) {
    constexpr int32_t Max = std::numeric_limits<int32_t>::max();
    engine::LogCapture log;
    // Length 10 over 100 clamped segments sets them 0.1 apart. Each makes up to 16 draws that
    // bring 1000 creeps at most, so even an uncapped row stays near 16000.
    WaveGenSetup wave = Wave(10, Max, Max, Max, {Zombie({C::LinhCoBan}, Max, Max, {0}, true)});
    wave.limitRsc = std::numeric_limits<int32_t>::min();
    wave.limitExp = Max;
    wave.zombiePresents = {Zombie({C::Tank}, 1, 3, {4})};
    std::vector<WaveRecord> out = Run(wave);
    EXPECT_TRUE(log.Contains("Wave 3: waveSegments 2147483647 is outside"));
    EXPECT_EQ(wave.waveSegments, WaveGenSetup::MaxWaveSegments) << "Generate clamps the setup it runs";
    // (MaxWaveSegments + 1) segments of one name at distinct delays, plus the fixed row.
    EXPECT_EQ(out.size(), size_t(WaveGenSetup::MaxWaveSegments) + 2);
    for (const WaveRecord& row : out) {
        EXPECT_GE(row.Count, 0);
        // The negative gold limit is clamped to 0, so no row carries gold, while the experience
        // sits at its upper limit.
        EXPECT_EQ(row.RscGain.ToString(), "0");
        EXPECT_EQ(row.ExpGain, WaveGenSetup::MaxLimitExp);
    }

    // Curves far past any content scale a count past int: it saturates.
    spawn = rsc = exp = Flat(1e30f);
    WaveGenSetup steep = Wave(10, 1000, 0, 1, {Zombie({C::LinhCoBan}, 1, 100, {0}, true)});
    steep.limitRsc = 1;
    out = Run(steep);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].Count, Max);
    EXPECT_EQ(out[0].RscGain.ToString(), std::to_string(Max));
    EXPECT_EQ(out[0].ExpGain, Max);
}

}  // namespace
}  // namespace Tarvel
