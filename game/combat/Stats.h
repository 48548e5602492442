#pragma once
// The statistics of one level of a unit, or the changes an effect makes (added for a modifier, multiplied for a
// multiplier). Rates and durations are per second of battle time or per regeneration tick (one a second).
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"

namespace Dravik {

class Stats {
public:
    static constexpr std::string_view TypeName = "Dravik.Stats";

    virtual ~Stats() = default;

    // Repairs a level that cannot work: no hit points, no cooldown or no hit chance becomes 1 (each test only
    // when asked, with a warning); damage below 0 becomes 0; the resource lists get one entry per resource.
    virtual void VerifyBaseStats(bool checkHP, bool checkCD, bool checkHit);
    // Every statistic that Reset covers at 0, then the seven a unit cannot do without at 1.
    virtual void ResetAsBaseStat();
    // A multiplier's neutral values (1) or a modifier's (0) for the statistics effects act through.
    virtual void Reset(bool isMultiplier);
    // Brings `cost` and `rscGain` to one entry per in-battle resource, new entries taking `fillValue`.
    void VerifyRscList(float fillValue);
    Stats Clone() const { return *this; }

    void Visit(engine::FieldVisitor& v);

    float buildDuration = 1;
    float sellDuration = 1;
    float expToNextUpgrade = 10;
    std::vector<float> cost;
    std::vector<float> sellValue;
    float hp = 5;
    float sh = 0;
    float shRegen = 0.5f;
    float shStagger = 3;
    float hpRate = 0;
    float shRate = 0;
    float hpPercentRate = 0;
    int32_t armorType = 0;
    int32_t damageType = 0;
    float speed = 3;
    float dodge = 0;
    float dmgReduc = 0;
    float critReduc = 0;  // positive infinity: immune to critical hits
    float hit = 1;
    float damageMin = 2;
    float damageMax = 2;
    float attackRange = 2;
    float aoeRange = 0;
    float cooldown = 1;
    float critChance = 0;
    float critMultiplier = 0;
    float effectOnHitChance = 1;
    int32_t effectOnHitID = -1;
    bool overrideExistingEffect = false;
    std::vector<int32_t> effectOnHitIDList;
    std::vector<float> rscGain;
    int32_t aoeTargetCount = -1;
    int32_t towerSkillId = -1;
    int32_t upgradeIngame = 1;
    std::vector<std::string> skinList;
    float creepCrit = 1;
    float bossCrit = 1;
    float flyingCreepCrit = 1;
};

// Brings a resource list to one entry per in-battle resource kind (the kinds of the resource database).
void MatchRscList(std::vector<float>& list, float fillValue);

}  // namespace Dravik
