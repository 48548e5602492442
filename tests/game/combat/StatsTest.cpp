#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/combat/Stats.h"
#include "tests/game/combat/CombatScene.h"

namespace Dravik {

TEST_F(CombatScene, VerifyBaseStatsRepairsWhatItIsAskedToWithItsWarnings) {
    struct Case { bool hp, cd, hit; int warnings; };
    for (auto [checkHP, checkCD, checkHit, warnings] :
         std::vector<Case>{{true, true, true, 3}, {true, false, false, 1}, {false, true, false, 1}, {false, false, false, 0}}) {
        Stats s;
        s.hp = 0;
        s.cooldown = -1;
        s.hit = 0;
        s.damageMin = -3;
        engine::LogCapture log;
        s.VerifyBaseStats(checkHP, checkCD, checkHit);
        EXPECT_EQ(int(log.Lines().size()), warnings);
        EXPECT_EQ(s.hp, checkHP ? 1 : 0);
        EXPECT_EQ(s.cooldown, checkCD ? 1 : -1);
        EXPECT_EQ(s.hit, checkHit ? 1 : 0);
        EXPECT_EQ(s.damageMin, 0);  // silently
        EXPECT_EQ(s.cost.size(), 2u);
        EXPECT_EQ(s.rscGain.size(), 2u);
        if (checkHP) EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Unit hp is set as 0. Adjust it to 1 instead"));
        if (checkCD)
            EXPECT_TRUE(log.Has(engine::LogLevel::Warning,
                                "Unit cooldown is set to equal or less than 0. Adjust it to 1 instead"));
        if (checkHit)
            EXPECT_TRUE(log.Has(engine::LogLevel::Warning,
                                "Unit/Item hit chance is set to equal or less than 0. Adjust it to 1 instead"));
    }
}

TEST_F(CombatScene, ResetGivesNeutralValuesAndKeepsTheFactorsAndIds) {
    for (bool mul : {true, false}) {
        Stats s;
        s.creepCrit = 3;
        s.towerSkillId = 9;
        s.effectOnHitIDList = {4};
        s.Reset(mul);
        const float v = mul ? 1.0f : 0.0f;
        for (float f : {s.hp, s.sh, s.hpRate, s.speed, s.dodge, s.dmgReduc, s.hit, s.damageMin, s.attackRange,
                        s.cooldown, s.critChance, s.effectOnHitChance, s.buildDuration})
            EXPECT_EQ(f, v) << (mul ? "multiplier" : "modifier");
        EXPECT_EQ(s.sellDuration, 0);
        EXPECT_EQ(s.aoeTargetCount, mul ? 1 : 0);
        EXPECT_EQ(s.creepCrit, 3);
        EXPECT_EQ(s.towerSkillId, 9);
        EXPECT_EQ(s.effectOnHitIDList, std::vector<int32_t>{4});
        EXPECT_EQ(s.rscGain, (std::vector<float>{v, v}));
    }
    Stats base;
    base.ResetAsBaseStat();
    EXPECT_EQ(std::vector<float>({base.hp, base.speed, base.hit, base.damageMin, base.damageMax, base.attackRange,
                                  base.cooldown, base.sh}),
              (std::vector<float>{1, 1, 1, 1, 1, 1, 1, 0}));
}

}  // namespace Dravik
