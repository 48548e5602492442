#pragma once
// The statistics the menu shows for a saved tower or droid: current, next-level and maximum damage, range,
// attack speed and move speed, the star and evolve perk data and the tower's skill. Fractional values are
// single precision and cut toward zero.
#include <cstdint>
#include <string>
#include <vector>

namespace Tarvel {

struct TowerData;

struct TowerStatsInfo {
    static constexpr int32_t RangeMaxValue = 1500;
    static constexpr int32_t SpeedMaxValue = 500;

    static TowerStatsInfo Get(const TowerData& tower);
    static TowerStatsInfo GetTower(const TowerData& tower);
    static TowerStatsInfo GetDroid(const TowerData& tower);

    int32_t DamageCurrent = 0, DamageNext = 0, DamageMax = 0;
    int32_t RangeCurrent = 0, RangeNext = 0, RangeMax = 0;
    int32_t SpeedCurrent = 0, SpeedNext = 0, SpeedMax = 0;
    int32_t MoveSpeedCurrent = 0, MoveSpeedNext = 0, MoveSpeedMax = 0;
    std::vector<int32_t>     StarUnlockPerkIds;
    std::vector<int32_t>     StarLevelRequireds;
    std::vector<std::string> EvolveSkillDescriptions;
    int32_t                  EvolveSkillId = 0;
    std::vector<std::string> DroidEffectDesctiptions;
};

}  // namespace Tarvel
