#pragma once
// The battle-wide statistic modifier service. Every statistic a tower, creep, droid, booster or effect uses in a
// battle is (base + modifier) x multiplier, and the modifier and multiplier come from here: the perks bought in
// this battle, asked for the asking thing's id. The service also holds the battle's perk points, buys perks, grants
// the perks of a reached wave, carries progress to the next battle and adjusts resource, life and booster-resource
// gains. One service lives in the battle scene; its registries and gain factors are class-wide.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/skills/Perk.h"

namespace Dravik {

// What the effect perks bought in this battle do to the effects of one id: the summed values of the modifier
// perks, the multiplied values of the multiplier perks, and their stun and instant-kill flags.
struct EffectPerkFold {
    PerkEffect mod;
    PerkEffect mul;
    bool       stun = false;
    bool       instantKill = false;

    // Adds `mod` into the effect's values, then multiplies `mul` in, and lends it the flags. `E` is any effect
    // with the unit statistics' field names (`duration`, `stun`, `instantKill`, `stats.hp`, ...).
    template <class E>
    void ApplyTo(E& effect) const;
};

// Which side of the battle asks for a statistic.
enum class PerkUnitType : int32_t {
    Any = 0,    // every unit perk answers
    Tower = 1,  // a tower or a droid: the tower perks
    Creep = 2,  // a creep: the creep and boss perks
};

class PerkManager : public engine::Component {
public:
    static constexpr std::string_view InsufficientResourceText = "Insufficient Resource";

    // Lifecycle and state.
    static bool IsEnabled() { return instance != nullptr; }
    static bool InGameScene() { return instance != nullptr && instance->inGameScene; }
    static int32_t GetRsc() { return instance ? instance->rsc : 0; }
    static int32_t GetCachedRsc() { return cachedRsc; }
    static const std::vector<int32_t>& GetCachedPurchasedIDList() { return cachedPurchasedIDList; }
    static const std::vector<int32_t>& GetPurchasedPrefabIDList();
    static int32_t GetPurchasedPerkCount() { return int32_t(GetPurchasedPrefabIDList().size()); }
    static std::vector<Perk>& GetPerkList();
    static Perk* GetPerkFromList(int32_t index);  // none outside the list
    static Perk* GetPerk(int32_t id);              // the first perk with that id, or none
    static bool UseRscManagerForCost() { return instance != nullptr && instance->useRscManagerForCost; }
    static bool HasSufficientRsc(int32_t value) { return value <= GetRsc(); }
    // Perk points; a change other than 0 is announced through `onPerkRscChanged` with the new total.
    static void GainRsc(int32_t value);
    static void SpendRsc(int32_t value);
    static std::vector<int32_t>& VerifyPerkPrereq(std::vector<int32_t>& list);
    static void AddUnitPerkID(int32_t id);
    static void AddAbilityPerkID(int32_t id);
    static void AddEffectPerkID(int32_t id);
    static void AddPerkPerkID(int32_t id);
    static void AddRscGainMod(int32_t value) { rscGainMod += value; }
    static void AddRscGainModCreepKilled(int32_t value) { rscGainModCreepKilled += value; }
    static void AddRscGainModWaveCleared(int32_t value) { rscGainModWaveCleared += value; }
    static void AddRscGainModRscTower(int32_t value) { rscGainModRscTower += value; }
    static void AddRscGainMul(float value) { rscGainMul *= value; }
    static void AddRscGainMulCreepKilled(float value) { rscGainMulCreepKilled *= value; }
    static void AddRscGainMulWaveCleared(float value) { rscGainMulWaveCleared *= value; }
    static void AddRscGainMulRscTower(float value) { rscGainMulRscTower *= value; }
    static void AddRscGainModList(const std::vector<float>& list) { AddModList(rscGainModList, list); }
    static void AddRscGainModCreepKilledList(const std::vector<float>& list) { AddModList(rscGainModCreepKilledList, list); }
    static void AddRscGainModWaveClearedList(const std::vector<float>& list) { AddModList(rscGainModWaveClearedList, list); }
    static void AddRscGainModRscTowerList(const std::vector<float>& list) { AddModList(rscGainModRscTowerList, list); }
    static void AddRscGainMulList(const std::vector<float>& list) { MulList(rscGainMulList, list); }
    static void AddRscGainMulCreepKilledList(const std::vector<float>& list) { MulList(rscGainMulCreepKilledList, list); }
    static void AddRscGainMulWaveClearedList(const std::vector<float>& list) { MulList(rscGainMulWaveClearedList, list); }
    static void AddRscGainMulRscTowerList(const std::vector<float>& list) { MulList(rscGainMulRscTowerList, list); }
    static void AddLifeGainOnWaveClearedMod(int32_t value) { lifeGainOnWaveClearedMod += value; }
    static void AddLifeGainOnWaveClearedMul(float value) { lifeGainOnWaveClearedMul *= value; }
    static void AddAbRscGainOnWaveClearedMod(int32_t value) { abRscGainOnWaveClearedMod += value; }
    static void AddAbRscGainOnWaveClearedMul(float value) { abRscGainOnWaveClearedMul *= value; }
    // At a won battle's end: with carry-over, keeps the perk points and the bought perks for the next battle.
    static void CachedProgress();

    // Purchase. `index` is a position in the perk list; false outside it, for a bought perk and, with `useRsc`,
    // when the perk's price cannot be paid ("Insufficient Resource").
    static bool PurchasePerk(int32_t index, bool useRsc = true, bool emitSound = true);
    bool PurchasePerkImpl(int32_t index, bool useRsc, bool emitAudio);
    // Grants, free, every perk whose unlock wave `waveNumber` (1-based) has reached.
    static void WaveCleared(int32_t waveNumber);

    // Prices of perks.
    static float GetPerkCostMul(int32_t perkId, float value = 1.0f);
    static std::vector<float> GetPerkCost(int32_t perkId, const std::vector<float>& list = {});

    // Gains; without a service each returns its input.
    static float GetGlobalRscGainMod(int32_t i);
    static float GetGlobalRscGainMul(int32_t i);
    static std::vector<float>& ApplyRscGain(std::vector<float>& list);
    static std::vector<float>& ApplyRscGainCreepKilled(std::vector<float>& list);
    static std::vector<float>& ApplyRscGainWaveCleared(std::vector<float>& list);
    static std::vector<float>& ApplyRscGainRscTower(std::vector<float>& list);
    static int32_t GetLifeGainOnWaveCleared(int32_t gain);
    static int32_t GetAbRscGainOnWaveCleared(int32_t gain);

    // Unit perks, asked with the definition id (`prefabID`) of a tower, droid or creep. Tower, droid and creep ids
    // overlap, so a unit also says which side it is on: tower perks answer towers and droids, creep and boss perks
    // answer creeps; `Any` asks every unit perk.
    static float GetModUnitBuildDur(int32_t prefabID, float value = 0.0f, PerkUnitType unit = PerkUnitType::Any);
    static float GetModUnitSellDur(int32_t prefabID, float value = 0.0f, PerkUnitType unit = PerkUnitType::Any);
    static float GetModUnitHP(int32_t prefabID, float value = 0.0f, PerkUnitType unit = PerkUnitType::Any);
    static float GetModUnitSH(int32_t prefabID, float value = 0.0f, PerkUnitType unit = PerkUnitType::Any);
    static float GetModUnitSHRegen(int32_t prefabID, float value = 0.0f, PerkUnitType unit = PerkUnitType::Any);
    static float GetModUnitSHStagger(int32_t prefabID, float value = 0.0f, PerkUnitType unit = PerkUnitType::Any);
    static float GetModUnitDmgMin(int32_t prefabID, float value = 0.0f, PerkUnitType unit = PerkUnitType::Any);
    static float GetModUnitDmgMax(int32_t prefabID, float value = 0.0f, PerkUnitType unit = PerkUnitType::Any);
    static float GetModUnitAttackRange(int32_t prefabID, float value = 0.0f, PerkUnitType unit = PerkUnitType::Any);
    static float GetModUnitAOE(int32_t prefabID, float value = 0.0f, PerkUnitType unit = PerkUnitType::Any);
    static float GetModUnitCD(int32_t prefabID, float value = 0.0f, PerkUnitType unit = PerkUnitType::Any);
    static float GetModUnitHit(int32_t prefabID, float value = 0.0f, PerkUnitType unit = PerkUnitType::Any);
    static float GetModUnitDodge(int32_t prefabID, float value = 0.0f, PerkUnitType unit = PerkUnitType::Any);
    static float GetModUnitCrit(int32_t prefabID, float value = 0.0f, PerkUnitType unit = PerkUnitType::Any);
    static float GetModUnitCritMul(int32_t prefabID, float value = 0.0f, PerkUnitType unit = PerkUnitType::Any);
    static float GetModUnitDmgReduc(int32_t prefabID, float value = 0.0f, PerkUnitType unit = PerkUnitType::Any);
    static float GetModUnitCritReduc(int32_t prefabID, float value = 0.0f, PerkUnitType unit = PerkUnitType::Any);
    static float GetModUnitEffOnHitChance(int32_t prefabID, float value = 0.0f, PerkUnitType unit = PerkUnitType::Any);
    static float GetModCreepCrit(int32_t prefabID, float value = 0.0f, PerkUnitType unit = PerkUnitType::Any);
    static float GetModFlyingCreepCrit(int32_t prefabID, float value = 0.0f, PerkUnitType unit = PerkUnitType::Any);
    static float GetModBossCrit(int32_t prefabID, float value = 0.0f, PerkUnitType unit = PerkUnitType::Any);
    static int32_t GetModAoeTargetCount(int32_t prefabID, int32_t value = 0, PerkUnitType unit = PerkUnitType::Any);
    static int32_t GetModUpgradeIngame(int32_t prefabID, int32_t value = 1, PerkUnitType unit = PerkUnitType::Any);

    static float GetMulUnitBuildDur(int32_t prefabID, float value = 1.0f, PerkUnitType unit = PerkUnitType::Any);
    static float GetMulUnitSellDur(int32_t prefabID, float value = 1.0f, PerkUnitType unit = PerkUnitType::Any);
    static float GetMulUnitHP(int32_t prefabID, float value = 1.0f, PerkUnitType unit = PerkUnitType::Any);
    static float GetMulUnitSH(int32_t prefabID, float value = 1.0f, PerkUnitType unit = PerkUnitType::Any);
    static float GetMulUnitSHRegen(int32_t prefabID, float value = 1.0f, PerkUnitType unit = PerkUnitType::Any);
    static float GetMulUnitSHStagger(int32_t prefabID, float value = 1.0f, PerkUnitType unit = PerkUnitType::Any);
    static float GetMulUnitDmgMin(int32_t prefabID, float value = 1.0f, PerkUnitType unit = PerkUnitType::Any);
    static float GetMulUnitDmgMax(int32_t prefabID, float value = 1.0f, PerkUnitType unit = PerkUnitType::Any);
    static float GetMulUnitAttackRange(int32_t prefabID, float value = 1.0f, PerkUnitType unit = PerkUnitType::Any);
    static float GetMulUnitAOE(int32_t prefabID, float value = 1.0f, PerkUnitType unit = PerkUnitType::Any);
    static float GetMulUnitCD(int32_t prefabID, float value = 1.0f, PerkUnitType unit = PerkUnitType::Any);
    static float GetMulUnitHit(int32_t prefabID, float value = 1.0f, PerkUnitType unit = PerkUnitType::Any);
    static float GetMulUnitDodge(int32_t prefabID, float value = 1.0f, PerkUnitType unit = PerkUnitType::Any);
    static float GetMulUnitCrit(int32_t prefabID, float value = 1.0f, PerkUnitType unit = PerkUnitType::Any);
    static float GetMulUnitCritMul(int32_t prefabID, float value = 1.0f, PerkUnitType unit = PerkUnitType::Any);
    static float GetMulUnitDmgReduc(int32_t prefabID, float value = 1.0f, PerkUnitType unit = PerkUnitType::Any);
    static float GetMulUnitCritReduc(int32_t prefabID, float value = 1.0f, PerkUnitType unit = PerkUnitType::Any);
    static float GetMulUnitEffOnHitChance(int32_t prefabID, float value = 1.0f, PerkUnitType unit = PerkUnitType::Any);
    static float GetMulCreepCrit(int32_t prefabID, float value = 1.0f, PerkUnitType unit = PerkUnitType::Any);
    static float GetMulFlyingCreepCrit(int32_t prefabID, float value = 1.0f, PerkUnitType unit = PerkUnitType::Any);
    static float GetMulBossCrit(int32_t prefabID, float value = 1.0f, PerkUnitType unit = PerkUnitType::Any);
    static int32_t GetMulAoeTargetCount(int32_t prefabID, int32_t value = 1, PerkUnitType unit = PerkUnitType::Any);

    // One entry per in-battle resource: zeros plus every perk's list (modifiers), ones times every perk's list
    // (multipliers). The unit multiplies its cost and its resource gain by the multiplier lists.
    static std::vector<float> GetModUnitCost(int32_t prefabID, PerkUnitType unit = PerkUnitType::Any);
    static std::vector<float> GetMulUnitCost(int32_t prefabID, PerkUnitType unit = PerkUnitType::Any);
    static std::vector<float> GetModUnitRscGain(int32_t prefabID, PerkUnitType unit = PerkUnitType::Any);
    static std::vector<float> GetMulUnitRscGain(int32_t prefabID, PerkUnitType unit = PerkUnitType::Any);

    // The skill id the first unit perk gives this id, or -1.
    static int32_t GetModSkillId(int32_t prefabID, PerkUnitType unit = PerkUnitType::Any);
    // The on-hit effect ids that replace a unit's own (the last perk bought wins), and those that join them (in
    // purchase order); none when no perk gives any. `list` is the start value (callers pass none).
    static std::optional<std::vector<int32_t>> GetUnitOverrideOnHitEff(
        int32_t prefabID, std::optional<std::vector<int32_t>> list = std::nullopt,
        PerkUnitType unit = PerkUnitType::Any);
    static std::optional<std::vector<int32_t>> GetUnitAppendOnHitEff(
        int32_t prefabID, std::optional<std::vector<int32_t>> list = std::nullopt,
        PerkUnitType unit = PerkUnitType::Any);

    // Booster perks, asked with a booster id.
    static float GetModAbilityCost(int32_t prefabID, float value = 0.0f);
    static float GetMulAbilityCost(int32_t prefabID, float value = 1.0f);
    static std::vector<float> GetModAbilityCostRsc(int32_t prefabID);
    static std::vector<float> GetMulAbilityCostRsc(int32_t prefabID);
    static float GetModAbilityUseLimit(int32_t prefabID, float value = 0.0f);
    static float GetModAbilityDmgMin(int32_t prefabID, float value = 0.0f);
    static float GetMulAbilityDmgMin(int32_t prefabID, float value = 1.0f);
    static float GetModAbilityDmgMax(int32_t prefabID, float value = 0.0f);
    static float GetMulAbilityDmgMax(int32_t prefabID, float value = 1.0f);
    static float GetModAbilityAOE(int32_t prefabID, float value = 0.0f);
    static float GetMulAbilityAOE(int32_t prefabID, float value = 1.0f);
    static float GetModAbilityCD(int32_t prefabID, float value = 0.0f);
    static float GetMulAbilityCD(int32_t prefabID, float value = 1.0f);
    static float GetModAbilityHit(int32_t prefabID, float value = 0.0f);
    static float GetMulAbilityHit(int32_t prefabID, float value = 1.0f);
    static float GetModAbilityCrit(int32_t prefabID, float value = 0.0f);
    static float GetMulAbilityCrit(int32_t prefabID, float value = 1.0f);
    static float GetModAbilityCritMul(int32_t prefabID, float value = 0.0f);
    static float GetMulAbilityCritMul(int32_t prefabID, float value = 1.0f);
    // A sum like the other modifiers: the booster passes 0, so that without perks its chance is its own.
    static float GetModAbilityEffOnHitChance(int32_t prefabID, float value = 0.0f);
    static float GetMulAbilityEffOnHitChance(int32_t prefabID, float value = 1.0f);
    static std::optional<std::vector<int32_t>> GetAbilityOverrideOnHitEff(
        int32_t prefabID, std::optional<std::vector<int32_t>> list = std::nullopt);
    static std::optional<std::vector<int32_t>> GetAbilityAppendOnHitEff(
        int32_t prefabID, std::optional<std::vector<int32_t>> list = std::nullopt);

    // Effect perks. The fold of the perks that name an effect id, or none when no bought perk names it.
    static const EffectPerkFold* GetEffectPerkFold(int32_t effectPrefabID);
    // Folds the effect perks that name the effect's definition id (`prefabID`) into it and returns it; an effect
    // that no perk names is left unchanged.
    template <class E>
    static E& ModifyEffect(E& effect) {
        if (const EffectPerkFold* fold = GetEffectPerkFold(effect.prefabID)) fold->ApplyTo(effect);
        return effect;
    }

    // Raised with the new perk points whenever they change; the event hub passes it on.
    static inline engine::Event<int32_t> onPerkRscChanged;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Visit(engine::FieldVisitor& v) override;
    static void RegisterType();

    // Scene-object settings.
    bool                 inGameScene = true;
    bool                 carryOver = false;
    bool                 useRscManagerForCost = false;
    std::vector<int32_t> unavailablePrefabIDList;
    // Battle state.
    int32_t              rsc = 0;
    std::vector<int32_t> purchasedPrefabIDList;
    std::vector<Perk>    perkList;

    // Class-wide state. The carry-over survives battles; the rest is set up afresh for each battle.
    static inline bool                 cached = false;
    static inline std::vector<int32_t> cachedPurchasedIDList;
    static inline int32_t              cachedRsc = 0;
    static inline std::vector<float>   defaultRsclistMod;
    static inline std::vector<float>   defaultRsclistMul;
    static inline PerkManager*         instance = nullptr;
    static inline int32_t              rscGainMod = 0;
    static inline int32_t              rscGainModCreepKilled = 0;
    static inline int32_t              rscGainModWaveCleared = 0;
    static inline int32_t              rscGainModRscTower = 0;
    static inline std::vector<int32_t> rscGainModList;
    static inline std::vector<int32_t> rscGainModCreepKilledList;
    static inline std::vector<int32_t> rscGainModWaveClearedList;
    static inline std::vector<int32_t> rscGainModRscTowerList;
    static inline float                rscGainMul = 1.0f;
    static inline float                rscGainMulCreepKilled = 1.0f;
    static inline float                rscGainMulWaveCleared = 1.0f;
    static inline float                rscGainMulRscTower = 1.0f;
    static inline std::vector<float>   rscGainMulList;
    static inline std::vector<float>   rscGainMulCreepKilledList;
    static inline std::vector<float>   rscGainMulWaveClearedList;
    static inline std::vector<float>   rscGainMulRscTowerList;
    static inline std::vector<int32_t> pPIDList;
    static inline int32_t              lifeGainOnWaveClearedMod = 0;
    static inline float                lifeGainOnWaveClearedMul = 1.0f;
    static inline int32_t              abRscGainOnWaveClearedMod = 0;
    static inline float                abRscGainOnWaveClearedMul = 1.0f;
    static inline std::vector<int32_t> uPIDList;
    static inline std::vector<int32_t> aPIDList;
    static inline std::vector<int32_t> ePIDList;

    // Forgets the carried-over progress (a new game; tests).
    static void ClearCache();

private:
    // Sets every class-wide gain factor, list and registry to its neutral value, sized for the battle's resources.
    static void ResetClassState();
    // Sizes the default lists and the per-resource gain lists for the battle's resources, neutral.
    static void ResetResourceLists();
    static void AddModList(std::vector<int32_t>& to, const std::vector<float>& list);
    static void MulList(std::vector<float>& to, const std::vector<float>& list);
    static std::vector<float>& ApplyRscGainKind(std::vector<float>& list, int32_t mod, const std::vector<int32_t>& modList,
                                                float mul, const std::vector<float>& mulList);
};

template <class E>
void EffectPerkFold::ApplyTo(E& effect) const {
    effect.duration = (effect.duration + mod.duration) * mul.duration;
    auto& s = effect.stats;
    const PerkStats& a = mod.stats;
    const PerkStats& m = mul.stats;
    s.hp = (s.hp + a.hp) * m.hp;
    s.sh = (s.sh + a.sh) * m.sh;
    s.shRegen = (s.shRegen + a.shRegen) * m.shRegen;
    s.shStagger = (s.shStagger + a.shStagger) * m.shStagger;
    s.hpRate = (s.hpRate + a.hpRate) * m.hpRate;
    s.shRate = (s.shRate + a.shRate) * m.shRate;
    s.hpPercentRate = (s.hpPercentRate + a.hpPercentRate) * m.hpPercentRate;
    s.speed = (s.speed + a.speed) * m.speed;
    s.damageMin = (s.damageMin + a.damageMin) * m.damageMin;
    s.damageMax = (s.damageMax + a.damageMax) * m.damageMax;
    s.attackRange = (s.attackRange + a.attackRange) * m.attackRange;
    s.aoeRange = (s.aoeRange + a.aoeRange) * m.aoeRange;
    s.cooldown = (s.cooldown + a.cooldown) * m.cooldown;
    s.hit = (s.hit + a.hit) * m.hit;
    s.dodge = (s.dodge + a.dodge) * m.dodge;
    s.critChance = (s.critChance + a.critChance) * m.critChance;
    s.critMultiplier = (s.critMultiplier + a.critMultiplier) * m.critMultiplier;
    s.dmgReduc = (s.dmgReduc + a.dmgReduc) * m.dmgReduc;
    s.critReduc = (s.critReduc + a.critReduc) * m.critReduc;
    s.effectOnHitChance = (s.effectOnHitChance + a.effectOnHitChance) * m.effectOnHitChance;
    s.creepCrit = (s.creepCrit + a.creepCrit) * m.creepCrit;
    s.bossCrit = (s.bossCrit + a.bossCrit) * m.bossCrit;
    s.flyingCreepCrit = (s.flyingCreepCrit + a.flyingCreepCrit) * m.flyingCreepCrit;
    s.upgradeIngame = (s.upgradeIngame + a.upgradeIngame) * m.upgradeIngame;
    effect.stun = effect.stun || stun;
    effect.instantKill = effect.instantKill || instantKill;
}

}  // namespace Dravik
