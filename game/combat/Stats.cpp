/*
 * Repairs, neutralises and serialises the numbers of a unit level or of an effect. Most plain
 * statistics are reached through the shared table of fields, while the resource lists and the
 * target count are handled by hand. Both the repair and the reset end by sizing the resource
 * lists, so they can be indexed by resource kind afterwards.
 */
#include "game/combat/Stats.h"

#include "engine/core/Log.h"
#include "game/combat/UnitDB.h"

namespace Dravik {

void MatchRscList(std::vector<float>& list, float fillValue) {
    // Entries already present keep their values and surplus ones are cut; with three resources and
    // a fill of 0, {5} becomes {5, 0, 0}.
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
    // Emptied first because the sizing at the end fills only new entries; old amounts would
    // otherwise survive the reset.
    cost.clear();
    rscGain.clear();
    const float v = isMultiplier ? 1.0f : 0.0f;
    // The crit factors against creeps keep their values.
    for (const UnitStatInfo& s : UnitStatRange(UnitStat::HP, UnitStat::EffectOnHitChance)) this->*s.field = v;
    buildDuration = v;
    sellDuration = 0;
    // 1 leaves a product unchanged and 0 a sum; the default of -1 would do neither.
    aoeTargetCount = isMultiplier ? 1 : 0;
    VerifyRscList(v);
}

void Stats::ResetAsBaseStat() {
    Reset(false);
    // Set after Reset, which would put these back to 0.
    hp = speed = hit = damageMin = damageMax = attackRange = cooldown = 1;
}

void Stats::Visit(engine::FieldVisitor& v) {
    // The shared table is visited in ranges, so that a level's own fields keep their places
    // between them in the order the visitor sees.
    VisitUnitStats(v, *this, UnitStat::BuildDuration, UnitStat::SellDuration);
    v.Field("expToNextUpgrade", expToNextUpgrade);
    v.Field("cost", cost);
    v.Field("sellValue", sellValue);
    VisitUnitStats(v, *this, UnitStat::HP, UnitStat::HPPercentRate);
    v.Field("armorType", armorType);
    v.Field("damageType", damageType);
    VisitUnitStats(v, *this, UnitStat::Speed, UnitStat::EffectOnHitChance);
    v.Field("effectOnHitID", effectOnHitID);
    v.Field("overrideExistingEffect", overrideExistingEffect);
    v.Field("effectOnHitIDList", effectOnHitIDList);
    v.Field("rscGain", rscGain);
    v.Field("aoeTargetCount", aoeTargetCount);
    v.Field("towerSkillId", towerSkillId);
    v.Field("upgradeIngame", upgradeIngame);
    v.Field("skinList", skinList);
    VisitUnitStats(v, *this, UnitStat::CreepCrit, UnitStat::FlyingCreepCrit);
}

}  // namespace Dravik
