#pragma once
// What perks need of the running battle: its life, its in-battle resources, its buildable towers, its wave and
// the player's highest level. The battle wires its implementation into its scope when it is built; the
// composition checks that the battle scene has it.
#include <cstdint>
#include <string_view>
#include <vector>

namespace Dravik {

struct PerkBattle {
    static constexpr const char* SeamName = "PerkBattle";
    static constexpr int32_t DefaultResourceCount = 2;  // gold and gems

    virtual ~PerkBattle() = default;

    // Battle framework state.
    virtual int32_t HighestLevelID() const = 0;    // the highest level the player has reached
    virtual int32_t CurrentWaveIndex() const = 0;  // 0-based index of the running wave
    virtual void    InvalidAction(std::string_view message) = 0;  // a message and the invalid-action sound
    // The gate's life.
    virtual void GainLife(int32_t value) = 0;
    virtual void ModifyLifeCap(int32_t value) = 0;
    virtual void ModifyLifeRegen(float value) = 0;
    virtual void ModifyLifeRegenMultiplier(float value) = 0;
    // Towers that may be built.
    virtual void AddBuildable(int32_t newTowerPID, int32_t replaceTowerPID) = 0;
    // In-battle resources (gold first).
    virtual int32_t ResourceCount() const = 0;
    virtual bool    HasSufficientRsc(const std::vector<float>& cost) const = 0;
    virtual void    SpendRsc(const std::vector<float>& cost) = 0;
    virtual void    GainRsc(const std::vector<float>& gain) = 0;  // a gain of the generic kind
    virtual void    ModifyRegenModRate(const std::vector<float>& list) = 0;
    virtual void    ModifyRegenMulRate(const std::vector<float>& list) = 0;

    // The battle's implementation; outside a battle (a perk catalogue read in the menus), one that changes
    // nothing, reads 0 and DefaultResourceCount resources and answers "enough".
    static PerkBattle& Get();
};

}  // namespace Dravik
