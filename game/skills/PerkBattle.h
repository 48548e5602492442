#pragma once
// What perks need of the running battle: its life, its in-battle resources, its buildable towers, its wave and
// the player's highest level. The battle runtime sets these hooks when it starts and clears them when it ends;
// an unset hook does nothing, reads 0 (2 resources) and answers "enough".
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace Dravik {

struct PerkBattle {
    // Battle framework state.
    static inline std::function<int32_t()> highestLevelID;        // the highest level the player has reached
    static inline std::function<int32_t()> currentWaveIndex;      // 0-based index of the running wave
    static inline std::function<void(std::string_view)> invalidAction;  // a message and the invalid-action sound
    // The gate's life.
    static inline std::function<void(int32_t)> gainLife;
    static inline std::function<void(int32_t)> modifyLifeCap;
    static inline std::function<void(float)> modifyLifeRegen;
    static inline std::function<void(float)> modifyLifeRegenMultiplier;
    // Towers that may be built.
    static inline std::function<void(int32_t newTowerPID, int32_t replaceTowerPID)> addBuildable;
    // In-battle resources (gold first).
    static inline std::function<int32_t()> resourceCount;
    static inline std::function<bool(const std::vector<float>&)> hasSufficientRsc;
    static inline std::function<void(const std::vector<float>&)> spendRsc;
    static inline std::function<void(const std::vector<float>&)> gainRsc;  // a gain of the generic kind
    static inline std::function<void(const std::vector<float>&)> modifyRegenModRate;
    static inline std::function<void(const std::vector<float>&)> modifyRegenMulRate;

    static int32_t HighestLevelID() { return highestLevelID ? highestLevelID() : 0; }
    static int32_t CurrentWaveIndex() { return currentWaveIndex ? currentWaveIndex() : 0; }
    static int32_t ResourceCount() { return resourceCount ? resourceCount() : DefaultResourceCount; }

    // Clears every hook (the battle ends; tests).
    static void Clear() {
        highestLevelID = nullptr;
        currentWaveIndex = nullptr;
        invalidAction = nullptr;
        gainLife = nullptr;
        modifyLifeCap = nullptr;
        modifyLifeRegen = nullptr;
        modifyLifeRegenMultiplier = nullptr;
        addBuildable = nullptr;
        resourceCount = nullptr;
        hasSufficientRsc = nullptr;
        spendRsc = nullptr;
        gainRsc = nullptr;
        modifyRegenModRate = nullptr;
        modifyRegenMulRate = nullptr;
    }

    static constexpr int32_t DefaultResourceCount = 2;  // gold and gems
};

}  // namespace Dravik
