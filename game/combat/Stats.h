#pragma once
// The statistics of one level of a unit, or the changes an effect makes (added for a modifier, multiplied for a
// multiplier). Rates and durations are per second of battle time or per regeneration tick (one a second). The
// statistics effects and perks change are the shared table's (`UnitStatValues`); the rest are a level's own.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "game/data/UnitStat.h"

namespace Dravik {

class Stats : public UnitStatValues {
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

    float expToNextUpgrade = 10;
    std::vector<float> cost;
    std::vector<float> sellValue;
    int32_t armorType = 0;
    int32_t damageType = 0;
    int32_t effectOnHitID = -1;
    bool overrideExistingEffect = false;
    std::vector<int32_t> effectOnHitIDList;
    std::vector<float> rscGain;
    int32_t aoeTargetCount = -1;
    int32_t towerSkillId = -1;
    int32_t upgradeIngame = 1;
    std::vector<std::string> skinList;
};

// Brings a resource list to one entry per in-battle resource kind (the kinds of the resource database).
void MatchRscList(std::vector<float>& list, float fillValue);

}  // namespace Dravik
