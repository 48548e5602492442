#include "game/combat/Stats.h"

#include "engine/core/Log.h"
#include "game/combat/UnitDB.h"

namespace Dravik {

void MatchRscList(std::vector<float>& list, float fillValue) {
    list.resize(size_t(RscDB::GetCount()), fillValue);
}

void Stats::VerifyBaseStats(bool checkHP, bool checkCD, bool checkHit) {
    if (checkHP && hp <= 0) {
        engine::Log::Warning("Unit hp is set as 0. Adjust it to 1 instead");
        hp = 1;
    }
    if (checkCD && cooldown <= 0) {
        engine::Log::Warning("Unit cooldown is set to equal or less than 0. Adjust it to 1 instead");
        cooldown = 1;
    }
    if (checkHit && hit <= 0) {
        engine::Log::Warning("Unit/Item hit chance is set to equal or less than 0. Adjust it to 1 instead");
        hit = 1;
    }
    damageMin = std::max(0.0f, damageMin);
    damageMax = std::max(0.0f, damageMax);
    VerifyRscList(0);
}

void Stats::VerifyRscList(float fillValue) {
    MatchRscList(cost, fillValue);
    MatchRscList(rscGain, fillValue);
}

void Stats::Reset(bool isMultiplier) {
    cost.clear();
    rscGain.clear();
    const float v = isMultiplier ? 1.0f : 0.0f;
    for (float* f : {&hp, &sh, &shRegen, &shStagger, &hpRate, &shRate, &hpPercentRate, &speed, &dodge, &dmgReduc,
                     &critReduc, &hit, &damageMin, &damageMax, &attackRange, &aoeRange, &cooldown, &critChance,
                     &critMultiplier, &effectOnHitChance})
        *f = v;
    buildDuration = v;
    sellDuration = 0;
    aoeTargetCount = isMultiplier ? 1 : 0;
    VerifyRscList(v);
}

void Stats::ResetAsBaseStat() {
    Reset(false);
    hp = speed = hit = damageMin = damageMax = attackRange = cooldown = 1;
}

void Stats::Visit(engine::FieldVisitor& v) {
    v.Field("buildDuration", buildDuration);
    v.Field("sellDuration", sellDuration);
    v.Field("expToNextUpgrade", expToNextUpgrade);
    v.Field("cost", cost);
    v.Field("sellValue", sellValue);
    v.Field("hp", hp);
    v.Field("sh", sh);
    v.Field("shRegen", shRegen);
    v.Field("shStagger", shStagger);
    v.Field("hpRate", hpRate);
    v.Field("shRate", shRate);
    v.Field("hpPercentRate", hpPercentRate);
    v.Field("armorType", armorType);
    v.Field("damageType", damageType);
    v.Field("speed", speed);
    v.Field("dodge", dodge);
    v.Field("dmgReduc", dmgReduc);
    v.Field("critReduc", critReduc);
    v.Field("hit", hit);
    v.Field("damageMin", damageMin);
    v.Field("damageMax", damageMax);
    v.Field("attackRange", attackRange);
    v.Field("aoeRange", aoeRange);
    v.Field("cooldown", cooldown);
    v.Field("critChance", critChance);
    v.Field("critMultiplier", critMultiplier);
    v.Field("effectOnHitChance", effectOnHitChance);
    v.Field("effectOnHitID", effectOnHitID);
    v.Field("overrideExistingEffect", overrideExistingEffect);
    v.Field("effectOnHitIDList", effectOnHitIDList);
    v.Field("rscGain", rscGain);
    v.Field("aoeTargetCount", aoeTargetCount);
    v.Field("towerSkillId", towerSkillId);
    v.Field("upgradeIngame", upgradeIngame);
    v.Field("skinList", skinList);
    v.Field("creepCrit", creepCrit);
    v.Field("bossCrit", bossCrit);
    v.Field("flyingCreepCrit", flyingCreepCrit);
}

}  // namespace Dravik
