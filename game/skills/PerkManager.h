#pragma once
// The battle-wide statistic modifier service. Every statistic a tower, creep, droid, booster or effect uses in a
// battle is (base + modifier) x multiplier, and the modifier and multiplier come from here: the perks bought in
// this battle, asked for the asking thing's id. The service also holds the battle's perk points, buys perks, grants
// the perks of a reached wave, carries progress to the next battle and adjusts resource, life and booster-resource
// gains. One service lives in the battle scene; its registries, gain factors and folded answers are the battle's
// (in the battle scope), the progress carried to the next battle the game's.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/data/UnitStat.h"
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
    // with `duration`, `stun`, `instantKill` and `stats` holding the unit statistics (`UnitStatValues`) and
    // `upgradeIngame`.
    template <class E>
    void ApplyTo(E& effect) const;
};

// Which side of the battle asks for a statistic.
enum class PerkUnitType : int32_t {
    Any = 0,    // every unit perk answers
    Tower = 1,  // a tower or a droid: the tower perks
    Creep = 2,  // a creep: the creep and boss perks
};

// Everything the bought unit perks answer for one id and side, folded in purchase order from the neutral start
// values: per statistic the sum of the modifiers and the product of the multipliers (neutral for a statistic no
// unit perk changes), and the counts, lists and skill they lend.
struct PerkUnitTotals {
    std::array<float, UnitStatCount> mod{};
    std::array<float, UnitStatCount> mul{};
    int32_t aoeTargetCountMod = 0;
    int32_t aoeTargetCountMul = 1;
    int32_t upgradeIngameMod = 0;
    int32_t skillId = -1;
    std::vector<float> costMod, costMul, rscGainMod, rscGainMul;
    std::optional<std::vector<int32_t>> overrideOnHit, appendOnHit;
};

// The folded answers of a battle, dropped whenever a perk is bought or the registries change. Units read their
// statistics every step, so an answer is kept until then.
struct PerkCaches {
    static constexpr int32_t DirectIds = 1024;  // ids below this are found by index
    std::array<std::vector<const PerkUnitTotals*>, 3> direct;  // per asking side: id -> its answers, null until folded
    std::unordered_map<int64_t, const PerkUnitTotals*> other;  // the other ids, by id and side
    std::deque<PerkUnitTotals> units;                           // the folded answers; a deque keeps them in place
    std::unordered_map<int32_t, std::unique_ptr<EffectPerkFold>> effects;  // null: no perk names the id

    // Raised whenever an answer kept outside may no longer hold: a battle's caches dropped, made or destroyed.
    static inline uint64_t stamp = 1;

    PerkCaches() { Clear(); }
    ~PerkCaches();
    PerkCaches(const PerkCaches&) = delete;
    PerkCaches& operator=(const PerkCaches&) = delete;
    void Clear();
};

class PerkManager;

// A battle's perk state: the service in the scene, the registries of bought perks by kind, the gain factors they
// set, and the folded answers.
struct PerkManagerState {
    PerkManagerState() = default;
    PerkManagerState(const PerkManagerState&) = delete;
    PerkManagerState& operator=(const PerkManagerState&) = delete;
    ~PerkManagerState();

    PerkManager*         instance = nullptr;
    std::vector<float>   defaultRsclistMod;
    std::vector<float>   defaultRsclistMul;
    int32_t              rscGainMod = 0;
    int32_t              rscGainModCreepKilled = 0;
    int32_t              rscGainModWaveCleared = 0;
    int32_t              rscGainModRscTower = 0;
    std::vector<int32_t> rscGainModList;
    std::vector<int32_t> rscGainModCreepKilledList;
    std::vector<int32_t> rscGainModWaveClearedList;
    std::vector<int32_t> rscGainModRscTowerList;
    float                rscGainMul = 1.0f;
    float                rscGainMulCreepKilled = 1.0f;
    float                rscGainMulWaveCleared = 1.0f;
    float                rscGainMulRscTower = 1.0f;
    std::vector<float>   rscGainMulList;
    std::vector<float>   rscGainMulCreepKilledList;
    std::vector<float>   rscGainMulWaveClearedList;
    std::vector<float>   rscGainMulRscTowerList;
    std::vector<int32_t> pPIDList;
    int32_t              lifeGainOnWaveClearedMod = 0;
    float                lifeGainOnWaveClearedMul = 1.0f;
    int32_t              abRscGainOnWaveClearedMod = 0;
    float                abRscGainOnWaveClearedMul = 1.0f;
    std::vector<int32_t> uPIDList;
    std::vector<int32_t> aPIDList;
    std::vector<int32_t> ePIDList;
    // Raised with the new perk points whenever they change; the event hub passes it on.
    engine::Event<int32_t> onPerkRscChanged;
    PerkCaches           caches;
};

// What a won battle hands to the next with carry-over: its perk points and the perks bought; the game keeps it.
struct PerkCarryOver {
    bool                 cached = false;
    std::vector<int32_t> cachedPurchasedIDList;
    int32_t              cachedRsc = 0;
};

class PerkManager : public engine::Component {
public:
    static constexpr std::string_view InsufficientResourceText = "Insufficient Resource";

    // Lifecycle and state: the battle's perk state and the game's carried-over progress.
    static PerkManagerState& S();
    static PerkCarryOver& Carried();

    static bool IsEnabled() { return S().instance != nullptr; }
    static bool InGameScene() {
        const PerkManager* p = S().instance;
        return p != nullptr && p->inGameScene;
    }
    static int32_t GetRsc() {
        const PerkManager* p = S().instance;
        return p != nullptr ? p->rsc : 0;
    }
    static int32_t GetCachedRsc() { return Carried().cachedRsc; }
    static const std::vector<int32_t>& GetCachedPurchasedIDList() { return Carried().cachedPurchasedIDList; }
    static const std::vector<int32_t>& GetPurchasedPrefabIDList();
    static int32_t GetPurchasedPerkCount() { return int32_t(GetPurchasedPrefabIDList().size()); }
    static std::vector<Perk>& GetPerkList();
    static Perk* GetPerkFromList(int32_t index);  // none outside the list
    static Perk* GetPerk(int32_t id);              // the first perk with that id, or none
    static bool UseRscManagerForCost() {
        const PerkManager* p = S().instance;
        return p != nullptr && p->useRscManagerForCost;
    }
    static bool HasSufficientRsc(int32_t value) { return value <= GetRsc(); }
    // Perk points; a change other than 0 is announced through `onPerkRscChanged` with the new total.
    static void GainRsc(int32_t value);
    static void SpendRsc(int32_t value);
    static std::vector<int32_t>& VerifyPerkPrereq(std::vector<int32_t>& list);
    static void AddUnitPerkID(int32_t id);
    static void AddAbilityPerkID(int32_t id);
    static void AddEffectPerkID(int32_t id);
    static void AddPerkPerkID(int32_t id);
    static void AddRscGainMod(int32_t value) { S().rscGainMod += value; }
    static void AddRscGainModCreepKilled(int32_t value) { S().rscGainModCreepKilled += value; }
    static void AddRscGainModWaveCleared(int32_t value) { S().rscGainModWaveCleared += value; }
    static void AddRscGainModRscTower(int32_t value) { S().rscGainModRscTower += value; }
    static void AddRscGainMul(float value) { S().rscGainMul *= value; }
    static void AddRscGainMulCreepKilled(float value) { S().rscGainMulCreepKilled *= value; }
    static void AddRscGainMulWaveCleared(float value) { S().rscGainMulWaveCleared *= value; }
    static void AddRscGainMulRscTower(float value) { S().rscGainMulRscTower *= value; }
    static void AddRscGainModList(const std::vector<float>& list) { AddModList(S().rscGainModList, list); }
    static void AddRscGainModCreepKilledList(const std::vector<float>& list) {
        AddModList(S().rscGainModCreepKilledList, list);
    }
    static void AddRscGainModWaveClearedList(const std::vector<float>& list) {
        AddModList(S().rscGainModWaveClearedList, list);
    }
    static void AddRscGainModRscTowerList(const std::vector<float>& list) {
        AddModList(S().rscGainModRscTowerList, list);
    }
    static void AddRscGainMulList(const std::vector<float>& list) { MulList(S().rscGainMulList, list); }
    static void AddRscGainMulCreepKilledList(const std::vector<float>& list) {
        MulList(S().rscGainMulCreepKilledList, list);
    }
    static void AddRscGainMulWaveClearedList(const std::vector<float>& list) {
        MulList(S().rscGainMulWaveClearedList, list);
    }
    static void AddRscGainMulRscTowerList(const std::vector<float>& list) { MulList(S().rscGainMulRscTowerList, list); }
    static void AddLifeGainOnWaveClearedMod(int32_t value) { S().lifeGainOnWaveClearedMod += value; }
    static void AddLifeGainOnWaveClearedMul(float value) { S().lifeGainOnWaveClearedMul *= value; }
    static void AddAbRscGainOnWaveClearedMod(int32_t value) { S().abRscGainOnWaveClearedMod += value; }
    static void AddAbRscGainOnWaveClearedMul(float value) { S().abRscGainOnWaveClearedMul *= value; }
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
    // A statistic of the shared table from `value`: plus every unit perk's modifier, or times every multiplier.
    // A statistic no unit perk changes comes back as `value`.
    static float GetModUnit(UnitStat stat, int32_t prefabID, float value = 0.0f, PerkUnitType unit = PerkUnitType::Any);
    static float GetMulUnit(UnitStat stat, int32_t prefabID, float value = 1.0f, PerkUnitType unit = PerkUnitType::Any);
    // The folded answers for the id; none while no unit perk is bought. Kept until the next purchase.
    static const PerkUnitTotals* GetUnitTotals(int32_t prefabID, PerkUnitType unit = PerkUnitType::Any);
    static int32_t GetModAoeTargetCount(int32_t prefabID, int32_t value = 0, PerkUnitType unit = PerkUnitType::Any);
    static int32_t GetMulAoeTargetCount(int32_t prefabID, int32_t value = 1, PerkUnitType unit = PerkUnitType::Any);
    static int32_t GetModUpgradeIngame(int32_t prefabID, int32_t value = 1, PerkUnitType unit = PerkUnitType::Any);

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
    // A statistic of the booster from `value`: plus every booster perk's modifier, or times every multiplier. The
    // booster passes 0 and 1, so that without perks each statistic is its own.
    static float GetModAbility(UnitStat stat, int32_t prefabID, float value = 0.0f);
    static float GetMulAbility(UnitStat stat, int32_t prefabID, float value = 1.0f);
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

    // Forgets the carried-over progress (a new game; tests).
    static void ClearCache();

private:
    // Sets every gain factor, list and registry of the battle to its neutral value, sized for the battle's
    // resources (a service that replaces another in the same battle starts neutral too).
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
    for (const UnitStatInfo& st : EffectStats()) s.*st.field = (s.*st.field + a.*st.field) * m.*st.field;
    s.upgradeIngame = (s.upgradeIngame + a.upgradeIngame) * m.upgradeIngame;
    effect.stun = effect.stun || stun;
    effect.instantKill = effect.instantKill || instantKill;
}

}  // namespace Dravik
