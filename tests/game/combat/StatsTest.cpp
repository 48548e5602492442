/*
 * Pins down the named fields of a unit's level and of a perk, their starting values, and the
 * methods that repair or neutralise them. Visit hands the recorder one name and one address per
 * field, so the first test can compare the stored order with a written list and then match each
 * address with the field the UnitStats table reaches by member. The second test walks the same
 * table to compare the defaults of both types. The last two call VerifyBaseStats, Reset and
 * ResetAsBaseStat on fresh objects and read the fields back.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/combat/Stats.h"
#include "game/skills/PerkEffect.h"
#include "tests/game/combat/CombatScene.h"

namespace Dravik {

namespace {
// The names a Visit declares, in order, and where each float field lives.
struct FieldRecorder : engine::FieldVisitor {
    // Keeps both views of a visit: the list holds the order and would show a name declared twice,
    // while the map gives the address for a name and would keep just the last one.
    void OnField(const char* name, engine::FieldRef ref, engine::FieldFlags) override {
        names.emplace_back(name);
        // The address is stored without its type and is good only while the visited object lives,
        // so the object must outlive the checks that use this map.
        at[name] = ref.ptr;
    }
    std::vector<std::string> names;
    std::map<std::string, void*> at;
};
}  // namespace

// Records and templates bind these fields by name: a file written before the statistics became a table reads the
// same only while the names and their order stay.
TEST(StatsFields, TheStoredNamesAndTheirOrderStay) {
    Stats stats;
    FieldRecorder level;
    stats.Visit(level);
    // The vectors compare whole, so a field that is added, dropped, renamed or moved fails here. A
    // deliberate change of the stored layout has to change this list with it.
    EXPECT_EQ(level.names,
              (std::vector<std::string>{"buildDuration", "sellDuration", "expToNextUpgrade", "cost", "sellValue", "hp",
                                        "sh", "shRegen", "shStagger", "hpRate", "shRate", "hpPercentRate", "armorType",
                                        "damageType", "speed", "dodge", "dmgReduc", "critReduc", "hit", "damageMin",
                                        "damageMax", "attackRange", "aoeRange", "cooldown", "critChance",
                                        "critMultiplier", "effectOnHitChance", "effectOnHitID",
                                        "overrideExistingEffect", "effectOnHitIDList", "rscGain", "aoeTargetCount",
                                        "towerSkillId", "upgradeIngame", "skinList", "creepCrit", "bossCrit",
                                        "flyingCreepCrit"}));
    PerkStats perk;
    FieldRecorder perkFields;
    perk.Visit(perkFields);
    // A perk has its own order and its own set: cost comes first here and fourth in a level, and
    // expToNextUpgrade, sellValue, armorType, damageType, effectOnHitID and skinList are not
    // declared at all.
    EXPECT_EQ(perkFields.names,
              (std::vector<std::string>{"cost", "buildDuration", "sellDuration", "hp", "sh", "shRegen", "shStagger",
                                        "hpRate", "shRate", "hpPercentRate", "speed", "dodge", "dmgReduc", "critReduc",
                                        "hit", "damageMin", "damageMax", "attackRange", "aoeRange", "cooldown",
                                        "critChance", "critMultiplier", "effectOnHitChance", "overrideExistingEffect",
                                        "effectOnHitIDList", "rscGain", "aoeTargetCount", "towerSkillId",
                                        "upgradeIngame", "creepCrit", "bossCrit", "flyingCreepCrit"}));
    // Each statistic of the table is the field stored under its name, in both.
    for (const UnitStatInfo& s : UnitStats) {
        // Addresses are compared, not values, because many fields share a default and equal
        // numbers would prove nothing. A table name that Visit never declared makes the map insert
        // a null pointer, so the check fails instead of throwing.
        EXPECT_EQ(level.at[s.name], &stats[s.member]) << s.name;
        EXPECT_EQ(perkFields.at[s.name], &perk[s.member]) << s.name;
    }
}

// The defaults of a new level, named: the table's values are those the stored records leave out.
TEST(StatsFields, ANewLevelAndANewPerkStartFromTheSameValues) {
    const std::map<std::string, float> expected{
        {"buildDuration", 1}, {"sellDuration", 1}, {"hp", 5},         {"sh", 0},          {"shRegen", 0.5f},
        {"shStagger", 3},     {"hpRate", 0},       {"shRate", 0},     {"hpPercentRate", 0}, {"speed", 3},
        {"dodge", 0},         {"dmgReduc", 0},     {"critReduc", 0},  {"hit", 1},         {"damageMin", 2},
        {"damageMax", 2},     {"attackRange", 2},  {"aoeRange", 0},   {"cooldown", 1},    {"critChance", 0},
        {"critMultiplier", 0}, {"effectOnHitChance", 1}, {"creepCrit", 1}, {"bossCrit", 1}, {"flyingCreepCrit", 1}};
    // The loop below looks up the table's names only, so by itself it would miss a surplus entry
    // in the map. The equal counts close that gap, and a table name absent from the map makes at()
    // throw.
    ASSERT_EQ(expected.size(), UnitStatCount);
    const Stats level;
    const PerkStats perk;
    for (const UnitStatInfo& s : UnitStats) {
        EXPECT_EQ(level[s.member], expected.at(s.name)) << s.name;
        EXPECT_EQ(perk[s.member], expected.at(s.name)) << s.name;
    }
}

TEST_F(CombatScene, VerifyBaseStatsRepairsWhatItIsAskedToWithItsWarnings) {
    // Each flag allows one repair and that repair gives one warning, so the count equals the
    // number of flags set: three for all of them, none when all are off.
    struct Case { bool hp, cd, hit; int warnings; };
    for (auto [checkHP, checkCD, checkHit, warnings] :
         std::vector<Case>{{true, true, true, 3}, {true, false, false, 1}, {false, true, false, 1}, {false, false, false, 0}}) {
        // A fresh object for each case keeps one repair from hiding the next. Hit points and hit
        // chance sit exactly on 0 and the cooldown below it, so both sides of "equal or less than
        // 0" are used.
        Stats s;
        s.hp = 0;
        s.cooldown = -1;
        s.hit = 0;
        s.damageMin = -3;
        // The capture starts after the fields are written and lives for one case, so the count
        // holds what VerifyBaseStats logs and nothing from the case before.
        engine::LogCapture log;
        s.VerifyBaseStats(checkHP, checkCD, checkHit);
        EXPECT_EQ(int(log.Lines().size()), warnings);
        EXPECT_EQ(s.hp, checkHP ? 1 : 0);
        EXPECT_EQ(s.cooldown, checkCD ? 1 : -1);
        EXPECT_EQ(s.hit, checkHit ? 1 : 0);
        EXPECT_EQ(s.damageMin, 0);  // silently
        // Both resource lists must come out with two entries even when no flag is set, so their
        // length does not depend on the repairs asked for.
        EXPECT_EQ(s.cost.size(), 2u);
        EXPECT_EQ(s.rscGain.size(), 2u);
        if (checkHP) {
            EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Unit hp is set as 0. Adjust it to 1 instead"));
        }
        if (checkCD) {
            EXPECT_TRUE(log.Has(engine::LogLevel::Warning,
                                "Unit cooldown is set to equal or less than 0. Adjust it to 1 instead"));
        }
        if (checkHit) {
            EXPECT_TRUE(log.Has(engine::LogLevel::Warning,
                                "Unit/Item hit chance is set to equal or less than 0. Adjust it to 1 instead"));
        }
    }
}

TEST_F(CombatScene, ResetGivesNeutralValuesAndKeepsTheFactorsAndIds) {
    for (bool mul : {true, false}) {
        Stats s;
        // These three values differ from 0 and from 1, so a Reset that touched them would show in
        // either mode.
        s.creepCrit = 3;
        s.towerSkillId = 9;
        s.effectOnHitIDList = {4};
        s.Reset(mul);
        // The neutral value leaves a statistic unchanged: 1 when it is multiplied in, 0 when it is
        // added.
        const float v = mul ? 1.0f : 0.0f;
        for (float f : {s.hp, s.sh, s.hpRate, s.speed, s.dodge, s.dmgReduc, s.hit, s.damageMin, s.attackRange,
                        s.cooldown, s.critChance, s.effectOnHitChance, s.buildDuration})
            EXPECT_EQ(f, v) << (mul ? "multiplier" : "modifier");
        // The sell duration goes to 0 in both modes, unlike the build duration in the list above,
        // which follows the mode.
        EXPECT_EQ(s.sellDuration, 0);
        EXPECT_EQ(s.aoeTargetCount, mul ? 1 : 0);
        EXPECT_EQ(s.creepCrit, 3);
        EXPECT_EQ(s.towerSkillId, 9);
        EXPECT_EQ(s.effectOnHitIDList, std::vector<int32_t>{4});
        EXPECT_EQ(s.rscGain, (std::vector<float>{v, v}));
    }
    Stats base;
    base.ResetAsBaseStat();
    // Shield is the one value here that becomes 0. A new level starts with 5 hit points, speed 3,
    // and damage and range 2, so the ones in those places show that the reset wrote them.
    EXPECT_EQ(std::vector<float>({base.hp, base.speed, base.hit, base.damageMin, base.damageMax, base.attackRange,
                                  base.cooldown, base.sh}),
              (std::vector<float>{1, 1, 1, 1, 1, 1, 1, 0}));
}

}  // namespace Dravik
