#pragma once
// A level's enemies come as waves, each made of sub-waves: one creep template spawned a number of times at a
// fixed spacing, after a delay, on one route. A cleared wave grants its rewards. The generator builds waves from
// values that grow with the wave number, for endless play.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"

namespace Dravik {

class Path;
class UnitCreep;

struct SubWave {
    SubWave Clone() const { return *this; }
    // delay + spacing x spawnCount.
    float GetSpawnDuration() const { return delay + spacing * float(spawnCount); }

    UnitCreep* prefab = nullptr;
    float delay = 0;
    int32_t spawnCount = 1;
    float spacing = 1;
    Path* path = nullptr;  // none: a random starting route, chosen when the sub-wave starts
    float pathOffsetRandom = 0;
    float HP = -1;
    float SH = -1;
    float speed = -1;
    bool overrideRscGain = false;
    std::vector<int32_t> rscGain;
    int32_t expGain = 0;
};

struct Wave {
    Wave() = default;
    explicit Wave(int idx) : waveIdx(idx) {}
    Wave Clone() const { return *this; }

    // Spawning is done, nothing is left to spawn, and no creep of any wave lives.
    bool CheckClear() const;
    bool IsCleared() const { return cleared; }
    // Marks the wave cleared and grants its life, resources, perk points and booster points.
    void Cleared();
    // The sum of the sub-waves' spawn durations.
    float GetSpawnDuration() const;

    int32_t waveIdx = -1;
    std::vector<SubWave> subWaveList{SubWave{}};
    float timeToNextWave = 5;
    int32_t activeUnitCount = 0;
    int32_t remainCount = 0;
    bool spawned = false;
    bool cleared = false;
    bool clean = true;
    std::vector<float> rscGainOnCleared;
    int32_t perkRscGainOnCleared = 0;
    int32_t abilityRscGainOnCleared = 0;
    int32_t lifeGainOnCleared = 0;
};

// A value that grows with the wave index: (start + rate x wave) x (1 + a draw within the deviation), limited.
struct GenAttribute {
    GenAttribute() = default;
    explicit GenAttribute(bool disabled) {
        if (disabled) Disable();
    }
    void Disable() { startValue = incrementRate = deviation = 0; }
    float GetValue(int waveIdx, bool debug = false) const;
    int GetValueInt(int waveIdx, bool debug = false) const;

    float startValue = 1;
    float incrementRate = 1;
    float deviation = 0;
    float limitMin = -1;
    float limitMax = -1;
};

// One creep the generator may use.
struct GenItem {
    GenItem() = default;
    explicit GenItem(UnitCreep* creep);

    bool IsAvailable(int w) const;
    float GetOdds(int w) const { return attOdds.GetValue(w); }
    float GetInterval(int w) const { return attInterval.GetValue(w); }
    float GetHP(int w) const { return enableHPOverride ? attHP.GetValue(w) : -1; }
    float GetSH(int w) const { return enableSHOverride ? attSH.GetValue(w) : -1; }
    float GetSpeed(int w) const { return enableSpeedOverride ? attSpeed.GetValue(w) : -1; }
    std::vector<int32_t> GetRscGain(int w) const;
    void VerifyRsc(int count);
    void SetAllOverride(bool flag) {
        enableHPOverride = enableSHOverride = enableSpeedOverride = enableRscOverride = flag;
    }

    int32_t unitPrefabID = -1;
    UnitCreep* prefab = nullptr;
    bool enabled = true;
    int32_t minWave = 0;
    int32_t maxWave = -1;
    GenAttribute attOdds;
    GenAttribute attInterval;
    bool enableHPOverride = true, enableSHOverride = true, enableSpeedOverride = true, enableRscOverride = true;
    GenAttribute attHP, attSH, attSpeed;
    std::vector<GenAttribute> attRscGain;
};

struct SpawnGenerator {
    void Init();
    Wave Generate(int waveIdx);
    // A weighted draw: the index whose running sum first exceeds a uniform draw below the total; -1 for no weight.
    static int ChooseOption(const std::vector<float>& odds);
    // A uniform index in 0 to count - 1.
    static int ChooseOption(int count);
    // Items for every creep of the creep database, keeping the settings of existing ones.
    void UpdateUnitList();

    GenAttribute attSubWaveCount;
    GenAttribute attTotalUnitCount;
    GenAttribute attLifeGainOnCleared;
    std::vector<GenAttribute> attRscGainOnCleared;
    GenAttribute attPerkRscGainOnCleared;
    GenAttribute attAbilityRscGainOnCleared;
    bool useAllPath = false;
    bool limitSubWaveCountToPath = true;
    bool similarSubWave = false;
    std::vector<GenItem> genItemList;
    bool init = false;
};

}  // namespace Dravik
