#pragma once
// A perk: a battle-wide bonus with an id. Buying it grants something once (a tower, a booster, life, resources) or
// registers it with the perk service, which from then on asks it, statistic by statistic, what it adds to or
// multiplies into the tower, creep, booster or effect of a given id.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "game/data/FrameworkEnums.h"
#include "game/skills/PerkEffect.h"

namespace Tarvel {
struct PerkRecord;
}

namespace Dravik {

// Whether a perk's values add or multiply.
enum class Perk_EffType : int32_t {
    Modifier = 0,
    Multiplier = 1,
};

// A perk's availability.
enum class Perk_Status : int32_t {
    Ready = 0,
    Purchased = 1,
    PrereqNoMet = 2,
    InsufficientPP = 3,
    InsufficientWave = 4,
    InsufficientLvl = 5,
};

class Perk {
public:
    static constexpr std::string_view TypeName = "Dravik.Perk";
    static constexpr bool IsValueType = true;
    using EffType = Perk_EffType;
    using Status = Perk_Status;

    // A copy of the template: every field but the status, the purchase count and the installed callbacks; the
    // copy is Ready and answers neutral.
    Perk Clone() const;

    Status UpdateStatus();
    bool IsAvailable() { return UpdateStatus() == Status::Ready; }
    bool IsPurchased() const { return status == Status::Purchased; }
    // Drops from `prereq` every id the perk service has bought.
    void VerifyPrereq();
    // Why the perk cannot be bought now, by its status; empty when it can.
    std::string GetDespUnavailable() const;

    // Tests the perk's own price (not the price after perk-cost bonuses).
    bool HasSufficientRsc() const;
    int32_t GetPurchaseCost() const;
    std::vector<float> GetPurchaseCostRsc() const;
    // Pays (with `useRsc`), marks the perk bought and, in a battle, applies it by kind. Only the perk service calls it.
    Status Purchase(bool useRsc);

    // Installs the callbacks of this perk's kind of values: from now on the queries below answer its values for
    // the ids it applies to.
    void SetupCallback() { callbacksInstalled = true; }
    bool CheckID(int32_t id) const;

    // Kind predicates for the authoring tools and the table converter.
    bool UseStats() const;
    bool UseGainValue() const;
    bool IsRscGain() const;
    bool UseGainList() const;
    bool IsForPerk() const { return type == PerkType::ModifyPerkCost; }
    bool IsMultiplier() const { return effType == EffType::Multiplier; }
    bool SupportModNMul() const;

    // The query callbacks: what this perk contributes to one statistic of the thing with id `id`. A perk answers
    // neutral (0 to a sum, 1 to a product, -1 for a skill id, none for a list) until its callbacks are installed,
    // for the other kind of values, and for an id it does not apply to. None is a null pointer.
    float GetModUseLimit(int32_t id) const { return ModValue(gain, id); }
    float GetModCost(int32_t id) const { return ModValue(costMul, id); }
    float GetMulCost(int32_t id) const { return MulValue(costMul, id); }
    const std::vector<float>* GetModCostRsc(int32_t id) const { return ModList(effect.stats.cost, id); }
    const std::vector<float>* GetMulCostRsc(int32_t id) const { return MulList(effect.stats.cost, id); }
    const std::vector<float>* GetModRscGain(int32_t id) const { return ModList(effect.stats.rscGain, id); }
    const std::vector<float>* GetMulRscGain(int32_t id) const { return MulList(effect.stats.rscGain, id); }
    // A statistic of the shared table.
    float GetMod(UnitStat stat, int32_t id) const { return Answers(false, id) ? effect.stats[stat] : 0.0f; }
    float GetMul(UnitStat stat, int32_t id) const { return Answers(true, id) ? effect.stats[stat] : 1.0f; }

    // The on-hit effect ids that replace (override) or join (append) a unit's own; either kind of perk answers.
    const std::vector<int32_t>* GetOverrideOnHitEff(int32_t id) const { return OnHitList(true, id); }
    const std::vector<int32_t>* GetAppendOnHitEff(int32_t id) const { return OnHitList(false, id); }

    // The price factors for other perks: nothing installs more than the neutral answers.
    const std::vector<float>* GetCost(int32_t) const { return &NoCost(); }
    float GetCostMul(int32_t) const { return 1.0f; }

    int32_t GetModSkillId(int32_t id) const;
    int32_t GetModUpgradeIngame(int32_t id) const;
    int32_t GetModAoeTargetCount(int32_t id) const;
    int32_t GetMulAoeTargetCount(int32_t id) const;

    // The table row laid over the perk, and the row made from the perk (authoring export).
    void LoadCsv(const Tarvel::PerkRecord& record);
    Tarvel::PerkRecord ToPerkRecord() const;

    void Visit(engine::FieldVisitor& v);

    // Item fields.
    int32_t              prefabID = -1;
    int32_t              instanceID = -1;
    std::string          icon;  // the perk sprite's name
    std::string          name;
    std::string          desp;
    // Perk fields.
    PerkType            type = PerkType::NewTower;
    int32_t              groupID = 0;
    bool                 hideInInspector = false;
    int32_t              autoUnlockOnLevel = -1;
    int32_t              autoUnlockOnWave = -1;
    int32_t              cost = 0;
    std::vector<float>   costRsc;
    int32_t              minLevel = 0;
    int32_t              minWave = 0;
    int32_t              minPerkCount = 0;
    std::vector<int32_t> prereq;
    bool                 repeatable = false;
    EffType             effType = EffType::Multiplier;
    int32_t              newTowerPID = -1;
    int32_t              newAbilityPID = -1;
    int32_t              replaceTowerPID = -1;
    int32_t              replaceAbilityPID = -1;
    bool                 applyToAll = false;
    std::vector<int32_t> towerPIDList;
    std::vector<int32_t> abilityPIDList;
    std::vector<int32_t> perkPIDList;
    std::vector<int32_t> effectPIDList;
    std::vector<int32_t> creepPIDList;
    std::vector<int32_t> bossPIDList;
    PerkEffect           effect;
    float                costMul = 1.0f;
    float                gain = 0.0f;
    std::vector<float>   gainList;
    Status              status = Status::Ready;
    int32_t              purchasedCount = 0;
    bool                 callbacksInstalled = false;

private:
    static const std::vector<float>& NoCost();
    bool Answers(bool multiplier, int32_t id) const {
        return callbacksInstalled && IsMultiplier() == multiplier && CheckID(id);
    }
    float ModValue(float value, int32_t id) const { return Answers(false, id) ? value : 0.0f; }
    float MulValue(float value, int32_t id) const { return Answers(true, id) ? value : 1.0f; }
    const std::vector<float>* ModList(const std::vector<float>& list, int32_t id) const {
        return Answers(false, id) ? &list : nullptr;
    }
    const std::vector<float>* MulList(const std::vector<float>& list, int32_t id) const {
        return Answers(true, id) ? &list : nullptr;
    }
    const std::vector<int32_t>* OnHitList(bool override, int32_t id) const;
};

}  // namespace Dravik

ENGINE_ENUM_NAMES(Dravik::Perk_EffType, "Dravik.Perk+_EffType", Modifier, Multiplier);
ENGINE_ENUM_NAMES(Dravik::Perk_Status, "Dravik.Perk+_Status",
    Ready, Purchased, PrereqNoMet, InsufficientPP, InsufficientWave, InsufficientLvl);
