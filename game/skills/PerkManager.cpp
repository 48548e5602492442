#include "game/skills/PerkManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <memory>
#include <unordered_map>

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "game/services/AudioManager.h"
#include "game/skills/PerkBattle.h"
#include "game/skills/PerkDB.h"

namespace Dravik {

namespace {

bool Holds(const std::vector<int32_t>& list, int32_t id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// Element-wise combination of per-resource lists; an answer of none, or of another length, changes nothing.
void AddInto(std::vector<float>& to, const std::vector<float>* list) {
    if (list == nullptr || list->size() != to.size()) return;
    for (size_t i = 0; i < to.size(); ++i) to[i] += (*list)[i];
}
void MulInto(std::vector<float>& to, const std::vector<float>* list) {
    if (list == nullptr || list->size() != to.size()) return;
    for (size_t i = 0; i < to.size(); ++i) to[i] *= (*list)[i];
}

// The unit-perk statistics with a float answer, each with its modifier and multiplier callback.
enum UnitStat : int {
    BuildDur, SellDur, HP, SH, SHRegen, SHStagger, DmgMin, DmgMax, Range, AOE, CD, Hit, Dodge, Crit, CritMul,
    DmgReduc, CritReduc, EffOnHitChance, CreepCrit, FlyingCreepCrit, BossCrit, UnitStatCount
};

using FloatQuery = float (Perk::*)(int32_t) const;
struct StatQueries { FloatQuery mod; FloatQuery mul; };

constexpr std::array<StatQueries, UnitStatCount> UnitQueries{{
    {&Perk::GetModBuildDur, &Perk::GetMulBuildDur},
    {&Perk::GetModSellDur, &Perk::GetMulSellDur},
    {&Perk::GetModHP, &Perk::GetMulHP},
    {&Perk::GetModSH, &Perk::GetMulSH},
    {&Perk::GetModSHRegen, &Perk::GetMulSHRegen},
    {&Perk::GetModSHStagger, &Perk::GetMulSHStagger},
    {&Perk::GetModDmgMin, &Perk::GetMulDmgMin},
    {&Perk::GetModDmgMax, &Perk::GetMulDmgMax},
    {&Perk::GetModRange, &Perk::GetMulRange},
    {&Perk::GetModAOE, &Perk::GetMulAOE},
    {&Perk::GetModCD, &Perk::GetMulCD},
    {&Perk::GetModHit, &Perk::GetMulHit},
    {&Perk::GetModDodge, &Perk::GetMulDodge},
    {&Perk::GetModCrit, &Perk::GetMulCrit},
    {&Perk::GetModCritMul, &Perk::GetMulCritMul},
    {&Perk::GetModDmgReduc, &Perk::GetMulDmgReduc},
    {&Perk::GetModCritReduc, &Perk::GetMulCritReduc},
    {&Perk::GetModEffOnHitChance, &Perk::GetMulEffOnHitChance},
    {&Perk::GetModCreepCrit, &Perk::GetMulCreepCrit},
    {&Perk::GetModFlyingCreepCrit, &Perk::GetMulFlyingCreepCrit},
    {&Perk::GetModBossCrit, &Perk::GetMulBossCrit},
}};

// Everything the bought unit perks answer for one id, folded in purchase order from the neutral start values.
// Units read their statistics every step, so the answers are kept until the next purchase.
struct UnitTotals {
    std::array<float, UnitStatCount> mod{};
    std::array<float, UnitStatCount> mul{};
    int32_t aoeTargetCountMod = 0;
    int32_t aoeTargetCountMul = 1;
    int32_t upgradeIngameMod = 0;
    int32_t skillId = -1;
    std::vector<float> costMod, costMul, rscGainMod, rscGainMul;
    std::optional<std::vector<int32_t>> overrideOnHit, appendOnHit;
};

// Per-battle caches of the folded answers, dropped whenever a perk is bought or the registries change.
struct PerkCaches {
    static constexpr int32_t DirectIds = 1024;  // ids below this are found by index
    std::array<std::vector<const UnitTotals*>, 3> direct;  // per asking side: id -> its answers, null until folded
    std::unordered_map<int64_t, const UnitTotals*> other;  // the other ids, by id and side
    std::deque<UnitTotals> units;                           // the folded answers; a deque keeps them in place
    std::unordered_map<int32_t, std::unique_ptr<EffectPerkFold>> effects;  // null: no perk names the id

    PerkCaches() { Clear(); }
    void Clear() {
        for (auto& slots : direct) slots.assign(size_t(DirectIds), nullptr);
        other.clear();
        units.clear();
        effects.clear();
    }
};

// Lives for the run, so that a service destroyed late at exit still finds it.
PerkCaches& gCaches = *new PerkCaches();

void DropCaches() { gCaches.Clear(); }

template <class F>
void ForEachPerk(const std::vector<int32_t>& registry, F&& f) {
    for (int32_t id : registry)
        if (const Perk* p = PerkManager::GetPerk(id)) f(*p);
}

// Whether a unit perk speaks to the asking side.
bool ForSide(const Perk& p, PerkUnitType side) {
    switch (side) {
    case PerkUnitType::Tower: return p.type == PerkType::ModifyTower;
    case PerkUnitType::Creep: return p.type == PerkType::ModifyCreep || p.type == PerkType::ModifyBoss;
    default: return true;
    }
}

template <class F>
void ForEachUnitPerk(PerkUnitType side, F&& f) {
    ForEachPerk(PerkManager::uPIDList, [&](const Perk& p) {
        if (ForSide(p, side)) f(p);
    });
}

UnitTotals FoldUnit(int32_t prefabID, PerkUnitType side) {
    UnitTotals t;
    t.mul.fill(1.0f);
    t.costMod = t.rscGainMod = PerkManager::defaultRsclistMod;
    t.costMul = t.rscGainMul = PerkManager::defaultRsclistMul;
    ForEachUnitPerk(side, [&](const Perk& p) {
        for (int s = 0; s < UnitStatCount; ++s) {
            t.mod[size_t(s)] += (p.*UnitQueries[size_t(s)].mod)(prefabID);
            t.mul[size_t(s)] *= (p.*UnitQueries[size_t(s)].mul)(prefabID);
        }
        t.aoeTargetCountMod += p.GetModAoeTargetCount(prefabID);
        t.aoeTargetCountMul *= p.GetMulAoeTargetCount(prefabID);
        t.upgradeIngameMod += p.GetModUpgradeIngame(prefabID);
        if (t.skillId == -1) t.skillId = p.GetModSkillId(prefabID);
        AddInto(t.costMod, p.GetModCostRsc(prefabID));
        MulInto(t.costMul, p.GetMulCostRsc(prefabID));
        AddInto(t.rscGainMod, p.GetModRscGain(prefabID));
        MulInto(t.rscGainMul, p.GetMulRscGain(prefabID));
        if (const std::vector<int32_t>* o = p.GetOverrideOnHitEff(prefabID)) t.overrideOnHit = *o;
        if (const std::vector<int32_t>* a = p.GetAppendOnHitEff(prefabID)) {
            if (!t.appendOnHit) t.appendOnHit.emplace();
            t.appendOnHit->insert(t.appendOnHit->end(), a->begin(), a->end());
        }
    });
    return t;
}

UnitTotals FoldUnit(int32_t prefabID, PerkUnitType side);

const UnitTotals& FoldInto(const UnitTotals*& slot, int32_t prefabID, PerkUnitType side) {
    gCaches.units.push_back(FoldUnit(prefabID, side));
    slot = &gCaches.units.back();
    return *slot;
}

inline const UnitTotals& Unit(int32_t prefabID, PerkUnitType side) {
    if (uint32_t(prefabID) < uint32_t(PerkCaches::DirectIds)) {
        const UnitTotals*& slot = gCaches.direct[size_t(side)][size_t(prefabID)];
        return slot != nullptr ? *slot : FoldInto(slot, prefabID, side);
    }
    const UnitTotals*& slot = gCaches.other.try_emplace(int64_t(prefabID) * 4 + int64_t(side), nullptr).first->second;
    return slot != nullptr ? *slot : FoldInto(slot, prefabID, side);
}

// A sum started from `value`: the folded total when the caller starts from 0, else the answers added in order.
float ModSum(UnitStat s, int32_t prefabID, float value, PerkUnitType side) {
    if (PerkManager::uPIDList.empty()) return value;
    if (value == 0.0f) return Unit(prefabID, side).mod[size_t(s)];
    ForEachUnitPerk(side, [&](const Perk& p) { value += (p.*UnitQueries[size_t(s)].mod)(prefabID); });
    return value;
}

float MulProduct(UnitStat s, int32_t prefabID, float value, PerkUnitType side) {
    if (PerkManager::uPIDList.empty()) return value;
    if (value == 1.0f) return Unit(prefabID, side).mul[size_t(s)];
    ForEachUnitPerk(side, [&](const Perk& p) { value *= (p.*UnitQueries[size_t(s)].mul)(prefabID); });
    return value;
}

float BoosterSum(FloatQuery q, int32_t prefabID, float value) {
    ForEachPerk(PerkManager::aPIDList, [&](const Perk& p) { value += (p.*q)(prefabID); });
    return value;
}

float BoosterProduct(FloatQuery q, int32_t prefabID, float value) {
    ForEachPerk(PerkManager::aPIDList, [&](const Perk& p) { value *= (p.*q)(prefabID); });
    return value;
}

using ListQuery = const std::vector<float>* (Perk::*)(int32_t) const;
std::vector<float> BoosterList(ListQuery q, int32_t prefabID, bool multiply) {
    std::vector<float> list = multiply ? PerkManager::defaultRsclistMul : PerkManager::defaultRsclistMod;
    ForEachPerk(PerkManager::aPIDList, [&](const Perk& p) {
        if (multiply) MulInto(list, (p.*q)(prefabID));
        else AddInto(list, (p.*q)(prefabID));
    });
    return list;
}

using OnHitQuery = const std::vector<int32_t>* (Perk::*)(int32_t) const;
std::optional<std::vector<int32_t>> OverrideOnHit(const std::vector<int32_t>& registry, OnHitQuery q, int32_t id,
                                                  std::optional<std::vector<int32_t>> list) {
    ForEachPerk(registry, [&](const Perk& p) {
        if (const std::vector<int32_t>* o = (p.*q)(id)) list = *o;
    });
    return list;
}

std::optional<std::vector<int32_t>> AppendOnHit(const std::vector<int32_t>& registry, OnHitQuery q, int32_t id,
                                                std::optional<std::vector<int32_t>> list) {
    ForEachPerk(registry, [&](const Perk& p) {
        if (const std::vector<int32_t>* a = (p.*q)(id)) {
            if (!list) list.emplace();
            list->insert(list->end(), a->begin(), a->end());
        }
    });
    return list;
}

// The neutral values of an effect fold: nothing added, every factor 1.
PerkEffect NeutralMod(int32_t resourceCount) {
    PerkEffect e;
    e.effType = Effect_EffType::Modifier;
    e.Reset(resourceCount);
    e.stats.upgradeIngame = 0;
    e.stats.creepCrit = e.stats.bossCrit = e.stats.flyingCreepCrit = 0.0f;
    return e;
}

PerkEffect NeutralMul(int32_t resourceCount) {
    PerkEffect e;
    e.effType = Effect_EffType::Multiplier;
    e.Reset(resourceCount);
    return e;
}

// Adds a modifier perk's values into the fold's modifier, or multiplies a multiplier perk's into its multiplier.
void AddEffect(PerkEffect& to, const PerkEffect& e) { EffectPerkFold{e, NeutralMul(0)}.ApplyTo(to); }
void MulEffect(PerkEffect& to, const PerkEffect& e) { EffectPerkFold{NeutralMod(0), e}.ApplyTo(to); }

}  // namespace

// Lifecycle and state.

const std::vector<int32_t>& PerkManager::GetPurchasedPrefabIDList() {
    static const std::vector<int32_t> none;
    return instance ? instance->purchasedPrefabIDList : none;
}

std::vector<Perk>& PerkManager::GetPerkList() {
    static std::vector<Perk> none;
    return instance ? instance->perkList : none;
}

Perk* PerkManager::GetPerkFromList(int32_t index) {
    std::vector<Perk>& list = GetPerkList();
    if (index < 0 || size_t(index) >= list.size()) return nullptr;
    return &list[size_t(index)];
}

Perk* PerkManager::GetPerk(int32_t id) {
    for (Perk& p : GetPerkList())
        if (p.prefabID == id) return &p;
    return nullptr;
}

void PerkManager::GainRsc(int32_t value) {
    if (instance == nullptr) return;
    instance->rsc += value;
    if (value != 0) onPerkRscChanged.Invoke(instance->rsc);
}

void PerkManager::SpendRsc(int32_t value) {
    if (instance == nullptr) return;
    instance->rsc -= value;
    if (value != 0) onPerkRscChanged.Invoke(instance->rsc);
}

std::vector<int32_t>& PerkManager::VerifyPerkPrereq(std::vector<int32_t>& list) {
    const std::vector<int32_t>& bought = GetPurchasedPrefabIDList();
    std::erase_if(list, [&](int32_t id) { return Holds(bought, id); });
    return list;
}

void PerkManager::AddUnitPerkID(int32_t id) {
    uPIDList.push_back(id);
    DropCaches();
}

void PerkManager::AddAbilityPerkID(int32_t id) { aPIDList.push_back(id); }

void PerkManager::AddEffectPerkID(int32_t id) {
    ePIDList.push_back(id);
    DropCaches();
}

void PerkManager::AddPerkPerkID(int32_t id) { pPIDList.push_back(id); }

void PerkManager::AddModList(std::vector<int32_t>& to, const std::vector<float>& list) {
    if (list.size() != to.size()) return;
    for (size_t i = 0; i < to.size(); ++i) to[i] += int32_t(std::trunc(list[i]));
}

void PerkManager::MulList(std::vector<float>& to, const std::vector<float>& list) {
    if (list.size() != to.size()) return;
    for (size_t i = 0; i < to.size(); ++i) to[i] *= list[i];
}

void PerkManager::CachedProgress() {
    if (instance == nullptr || !instance->carryOver) return;
    cachedRsc = instance->rsc;
    for (const Perk& p : instance->perkList)
        if (p.IsPurchased() && !Holds(cachedPurchasedIDList, p.prefabID)) cachedPurchasedIDList.push_back(p.prefabID);
    cached = true;
}

void PerkManager::ClearCache() {
    cached = false;
    cachedPurchasedIDList.clear();
    cachedRsc = 0;
}

// Purchase.

bool PerkManager::PurchasePerk(int32_t index, bool useRsc, bool emitSound) {
    if (instance == nullptr) {
        engine::Log::Error("A perk was bought with no perk service in the scene");
        return false;
    }
    return instance->PurchasePerkImpl(index, useRsc, emitSound);
}

bool PerkManager::PurchasePerkImpl(int32_t index, bool useRsc, bool emitAudio) {
    if (index < 0 || size_t(index) >= perkList.size()) {
        engine::Log::Error("No perk at position " + std::to_string(index) + " of " + std::to_string(perkList.size()));
        return false;
    }
    Perk& perk = perkList[size_t(index)];
    if (useRsc && !perk.HasSufficientRsc()) {
        PerkBattle::Get().InvalidAction(InsufficientResourceText);
        return false;
    }
    if (Holds(purchasedPrefabIDList, perk.prefabID)) return false;
    perk.Purchase(useRsc);
    DropCaches();
    purchasedPrefabIDList.push_back(perk.prefabID);
    engine::Log::Info("_PurchasePerk   " + perk.name + "    " + std::to_string(perk.prefabID));
    if (useRsc && emitAudio) Tarvel::AudioManager::OnPerkPurchased();
    return true;
}

void PerkManager::WaveCleared(int32_t waveNumber) {
    if (instance == nullptr) return;
    for (size_t i = 0; i < instance->perkList.size(); ++i) {
        const Perk& p = instance->perkList[i];
        if (!p.IsPurchased() && p.autoUnlockOnWave > 0 && p.autoUnlockOnWave <= waveNumber)
            instance->PurchasePerkImpl(int32_t(i), false, true);
    }
}

// Prices of perks.

float PerkManager::GetPerkCostMul(int32_t perkId, float value) {
    ForEachPerk(pPIDList, [&](const Perk& p) { value *= p.GetCostMul(perkId); });
    return value;
}

std::vector<float> PerkManager::GetPerkCost(int32_t perkId, const std::vector<float>&) {
    std::vector<float> list = defaultRsclistMul;
    ForEachPerk(pPIDList, [&](const Perk& p) { MulInto(list, p.GetCost(perkId)); });
    return list;
}

// Gains.

float PerkManager::GetGlobalRscGainMod(int32_t i) {
    const float perResource = i >= 0 && size_t(i) < rscGainModList.size() ? float(rscGainModList[size_t(i)]) : 0.0f;
    return float(rscGainMod) + perResource;
}

float PerkManager::GetGlobalRscGainMul(int32_t i) {
    const float perResource = i >= 0 && size_t(i) < rscGainMulList.size() ? rscGainMulList[size_t(i)] : 1.0f;
    return rscGainMul * perResource;
}

std::vector<float>& PerkManager::ApplyRscGain(std::vector<float>& list) {
    if (instance == nullptr) return list;
    for (size_t i = 0; i < list.size(); ++i) list[i] += GetGlobalRscGainMod(int32_t(i));
    for (size_t i = 0; i < list.size(); ++i) list[i] *= GetGlobalRscGainMul(int32_t(i));
    return list;
}

std::vector<float>& PerkManager::ApplyRscGainKind(std::vector<float>& list, int32_t mod,
                                                  const std::vector<int32_t>& modList, float mul,
                                                  const std::vector<float>& mulList) {
    if (instance == nullptr) return list;
    for (size_t i = 0; i < list.size(); ++i) {
        const float own = i < modList.size() ? float(modList[i]) : 0.0f;
        list[i] += GetGlobalRscGainMod(int32_t(i)) + (float(mod) + own);
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const float own = i < mulList.size() ? mulList[i] : 1.0f;
        list[i] *= mul * own * GetGlobalRscGainMul(int32_t(i));
    }
    return list;
}

std::vector<float>& PerkManager::ApplyRscGainCreepKilled(std::vector<float>& list) {
    return ApplyRscGainKind(list, rscGainModCreepKilled, rscGainModCreepKilledList, rscGainMulCreepKilled,
                            rscGainMulCreepKilledList);
}

std::vector<float>& PerkManager::ApplyRscGainWaveCleared(std::vector<float>& list) {
    return ApplyRscGainKind(list, rscGainModWaveCleared, rscGainModWaveClearedList, rscGainMulWaveCleared,
                            rscGainMulWaveClearedList);
}

std::vector<float>& PerkManager::ApplyRscGainRscTower(std::vector<float>& list) {
    return ApplyRscGainKind(list, rscGainModRscTower, rscGainModRscTowerList, rscGainMulRscTower,
                            rscGainMulRscTowerList);
}

int32_t PerkManager::GetLifeGainOnWaveCleared(int32_t gain) {
    return engine::Mathf::RoundToInt(lifeGainOnWaveClearedMul * float(gain)) + lifeGainOnWaveClearedMod;
}

int32_t PerkManager::GetAbRscGainOnWaveCleared(int32_t gain) {
    return engine::Mathf::RoundToInt(abRscGainOnWaveClearedMul * float(gain)) + abRscGainOnWaveClearedMod;
}

// Unit perks.

float PerkManager::GetModUnitBuildDur(int32_t id, float v, PerkUnitType u) { return ModSum(BuildDur, id, v, u); }
float PerkManager::GetModUnitSellDur(int32_t id, float v, PerkUnitType u) { return ModSum(SellDur, id, v, u); }
float PerkManager::GetModUnitHP(int32_t id, float v, PerkUnitType u) { return ModSum(HP, id, v, u); }
float PerkManager::GetModUnitSH(int32_t id, float v, PerkUnitType u) { return ModSum(SH, id, v, u); }
float PerkManager::GetModUnitSHRegen(int32_t id, float v, PerkUnitType u) { return ModSum(SHRegen, id, v, u); }
float PerkManager::GetModUnitSHStagger(int32_t id, float v, PerkUnitType u) { return ModSum(SHStagger, id, v, u); }
float PerkManager::GetModUnitDmgMin(int32_t id, float v, PerkUnitType u) { return ModSum(DmgMin, id, v, u); }
float PerkManager::GetModUnitDmgMax(int32_t id, float v, PerkUnitType u) { return ModSum(DmgMax, id, v, u); }
float PerkManager::GetModUnitAttackRange(int32_t id, float v, PerkUnitType u) { return ModSum(Range, id, v, u); }
float PerkManager::GetModUnitAOE(int32_t id, float v, PerkUnitType u) { return ModSum(AOE, id, v, u); }
float PerkManager::GetModUnitCD(int32_t id, float v, PerkUnitType u) { return ModSum(CD, id, v, u); }
float PerkManager::GetModUnitHit(int32_t id, float v, PerkUnitType u) { return ModSum(Hit, id, v, u); }
float PerkManager::GetModUnitDodge(int32_t id, float v, PerkUnitType u) { return ModSum(Dodge, id, v, u); }
float PerkManager::GetModUnitCrit(int32_t id, float v, PerkUnitType u) { return ModSum(Crit, id, v, u); }
float PerkManager::GetModUnitCritMul(int32_t id, float v, PerkUnitType u) { return ModSum(CritMul, id, v, u); }
float PerkManager::GetModUnitDmgReduc(int32_t id, float v, PerkUnitType u) { return ModSum(DmgReduc, id, v, u); }
float PerkManager::GetModUnitCritReduc(int32_t id, float v, PerkUnitType u) { return ModSum(CritReduc, id, v, u); }
float PerkManager::GetModUnitEffOnHitChance(int32_t id, float v, PerkUnitType u) { return ModSum(EffOnHitChance, id, v, u); }
float PerkManager::GetModCreepCrit(int32_t id, float v, PerkUnitType u) { return ModSum(CreepCrit, id, v, u); }
float PerkManager::GetModFlyingCreepCrit(int32_t id, float v, PerkUnitType u) { return ModSum(FlyingCreepCrit, id, v, u); }
float PerkManager::GetModBossCrit(int32_t id, float v, PerkUnitType u) { return ModSum(BossCrit, id, v, u); }

float PerkManager::GetMulUnitBuildDur(int32_t id, float v, PerkUnitType u) { return MulProduct(BuildDur, id, v, u); }
float PerkManager::GetMulUnitSellDur(int32_t id, float v, PerkUnitType u) { return MulProduct(SellDur, id, v, u); }
float PerkManager::GetMulUnitHP(int32_t id, float v, PerkUnitType u) { return MulProduct(HP, id, v, u); }
float PerkManager::GetMulUnitSH(int32_t id, float v, PerkUnitType u) { return MulProduct(SH, id, v, u); }
float PerkManager::GetMulUnitSHRegen(int32_t id, float v, PerkUnitType u) { return MulProduct(SHRegen, id, v, u); }
float PerkManager::GetMulUnitSHStagger(int32_t id, float v, PerkUnitType u) { return MulProduct(SHStagger, id, v, u); }
float PerkManager::GetMulUnitDmgMin(int32_t id, float v, PerkUnitType u) { return MulProduct(DmgMin, id, v, u); }
float PerkManager::GetMulUnitDmgMax(int32_t id, float v, PerkUnitType u) { return MulProduct(DmgMax, id, v, u); }
float PerkManager::GetMulUnitAttackRange(int32_t id, float v, PerkUnitType u) { return MulProduct(Range, id, v, u); }
float PerkManager::GetMulUnitAOE(int32_t id, float v, PerkUnitType u) { return MulProduct(AOE, id, v, u); }
float PerkManager::GetMulUnitCD(int32_t id, float v, PerkUnitType u) { return MulProduct(CD, id, v, u); }
float PerkManager::GetMulUnitHit(int32_t id, float v, PerkUnitType u) { return MulProduct(Hit, id, v, u); }
float PerkManager::GetMulUnitDodge(int32_t id, float v, PerkUnitType u) { return MulProduct(Dodge, id, v, u); }
float PerkManager::GetMulUnitCrit(int32_t id, float v, PerkUnitType u) { return MulProduct(Crit, id, v, u); }
float PerkManager::GetMulUnitCritMul(int32_t id, float v, PerkUnitType u) { return MulProduct(CritMul, id, v, u); }
float PerkManager::GetMulUnitDmgReduc(int32_t id, float v, PerkUnitType u) { return MulProduct(DmgReduc, id, v, u); }
float PerkManager::GetMulUnitCritReduc(int32_t id, float v, PerkUnitType u) { return MulProduct(CritReduc, id, v, u); }
float PerkManager::GetMulUnitEffOnHitChance(int32_t id, float v, PerkUnitType u) { return MulProduct(EffOnHitChance, id, v, u); }
float PerkManager::GetMulCreepCrit(int32_t id, float v, PerkUnitType u) { return MulProduct(CreepCrit, id, v, u); }
float PerkManager::GetMulFlyingCreepCrit(int32_t id, float v, PerkUnitType u) { return MulProduct(FlyingCreepCrit, id, v, u); }
float PerkManager::GetMulBossCrit(int32_t id, float v, PerkUnitType u) { return MulProduct(BossCrit, id, v, u); }

int32_t PerkManager::GetModAoeTargetCount(int32_t id, int32_t v, PerkUnitType u) {
    return uPIDList.empty() ? v : v + Unit(id, u).aoeTargetCountMod;
}

int32_t PerkManager::GetMulAoeTargetCount(int32_t id, int32_t v, PerkUnitType u) {
    return uPIDList.empty() ? v : v * Unit(id, u).aoeTargetCountMul;
}

int32_t PerkManager::GetModUpgradeIngame(int32_t id, int32_t v, PerkUnitType u) {
    return uPIDList.empty() ? v : v + Unit(id, u).upgradeIngameMod;
}

std::vector<float> PerkManager::GetModUnitCost(int32_t id, PerkUnitType u) {
    return uPIDList.empty() ? defaultRsclistMod : Unit(id, u).costMod;
}

std::vector<float> PerkManager::GetMulUnitCost(int32_t id, PerkUnitType u) {
    return uPIDList.empty() ? defaultRsclistMul : Unit(id, u).costMul;
}

std::vector<float> PerkManager::GetModUnitRscGain(int32_t id, PerkUnitType u) {
    return uPIDList.empty() ? defaultRsclistMod : Unit(id, u).rscGainMod;
}

std::vector<float> PerkManager::GetMulUnitRscGain(int32_t id, PerkUnitType u) {
    return uPIDList.empty() ? defaultRsclistMul : Unit(id, u).rscGainMul;
}

int32_t PerkManager::GetModSkillId(int32_t id, PerkUnitType u) { return uPIDList.empty() ? -1 : Unit(id, u).skillId; }

std::optional<std::vector<int32_t>> PerkManager::GetUnitOverrideOnHitEff(int32_t id,
                                                                         std::optional<std::vector<int32_t>> list,
                                                                         PerkUnitType u) {
    if (uPIDList.empty()) return list;
    const UnitTotals& t = Unit(id, u);
    return t.overrideOnHit ? t.overrideOnHit : list;
}

std::optional<std::vector<int32_t>> PerkManager::GetUnitAppendOnHitEff(int32_t id,
                                                                       std::optional<std::vector<int32_t>> list,
                                                                       PerkUnitType u) {
    if (uPIDList.empty()) return list;
    const UnitTotals& t = Unit(id, u);
    if (!t.appendOnHit) return list;
    if (!list) return t.appendOnHit;
    list->insert(list->end(), t.appendOnHit->begin(), t.appendOnHit->end());
    return list;
}

// Booster perks.

float PerkManager::GetModAbilityCost(int32_t id, float v) { return BoosterSum(&Perk::GetModCost, id, v); }
float PerkManager::GetMulAbilityCost(int32_t id, float v) { return BoosterProduct(&Perk::GetMulCost, id, v); }
std::vector<float> PerkManager::GetModAbilityCostRsc(int32_t id) { return BoosterList(&Perk::GetModCostRsc, id, false); }
std::vector<float> PerkManager::GetMulAbilityCostRsc(int32_t id) { return BoosterList(&Perk::GetMulCostRsc, id, true); }
float PerkManager::GetModAbilityUseLimit(int32_t id, float v) { return BoosterSum(&Perk::GetModUseLimit, id, v); }
float PerkManager::GetModAbilityDmgMin(int32_t id, float v) { return BoosterSum(&Perk::GetModDmgMin, id, v); }
float PerkManager::GetMulAbilityDmgMin(int32_t id, float v) { return BoosterProduct(&Perk::GetMulDmgMin, id, v); }
float PerkManager::GetModAbilityDmgMax(int32_t id, float v) { return BoosterSum(&Perk::GetModDmgMax, id, v); }
float PerkManager::GetMulAbilityDmgMax(int32_t id, float v) { return BoosterProduct(&Perk::GetMulDmgMax, id, v); }
float PerkManager::GetModAbilityAOE(int32_t id, float v) { return BoosterSum(&Perk::GetModAOE, id, v); }
float PerkManager::GetMulAbilityAOE(int32_t id, float v) { return BoosterProduct(&Perk::GetMulAOE, id, v); }
float PerkManager::GetModAbilityCD(int32_t id, float v) { return BoosterSum(&Perk::GetModCD, id, v); }
float PerkManager::GetMulAbilityCD(int32_t id, float v) { return BoosterProduct(&Perk::GetMulCD, id, v); }
float PerkManager::GetModAbilityHit(int32_t id, float v) { return BoosterSum(&Perk::GetModHit, id, v); }
float PerkManager::GetMulAbilityHit(int32_t id, float v) { return BoosterProduct(&Perk::GetMulHit, id, v); }
float PerkManager::GetModAbilityCrit(int32_t id, float v) { return BoosterSum(&Perk::GetModCrit, id, v); }
float PerkManager::GetMulAbilityCrit(int32_t id, float v) { return BoosterProduct(&Perk::GetMulCrit, id, v); }
float PerkManager::GetModAbilityCritMul(int32_t id, float v) { return BoosterSum(&Perk::GetModCritMul, id, v); }
float PerkManager::GetMulAbilityCritMul(int32_t id, float v) { return BoosterProduct(&Perk::GetMulCritMul, id, v); }
float PerkManager::GetModAbilityEffOnHitChance(int32_t id, float v) {
    return BoosterSum(&Perk::GetModEffOnHitChance, id, v);
}
float PerkManager::GetMulAbilityEffOnHitChance(int32_t id, float v) {
    return BoosterProduct(&Perk::GetMulEffOnHitChance, id, v);
}

std::optional<std::vector<int32_t>> PerkManager::GetAbilityOverrideOnHitEff(int32_t id,
                                                                            std::optional<std::vector<int32_t>> list) {
    return OverrideOnHit(aPIDList, &Perk::GetOverrideOnHitEff, id, std::move(list));
}

std::optional<std::vector<int32_t>> PerkManager::GetAbilityAppendOnHitEff(int32_t id,
                                                                          std::optional<std::vector<int32_t>> list) {
    return AppendOnHit(aPIDList, &Perk::GetAppendOnHitEff, id, std::move(list));
}

// Effect perks.

const EffectPerkFold* PerkManager::GetEffectPerkFold(int32_t effectPrefabID) {
    if (ePIDList.empty()) return nullptr;
    auto [it, added] = gCaches.effects.try_emplace(effectPrefabID);
    if (added) {
        auto fold = std::make_unique<EffectPerkFold>();
        fold->mod = NeutralMod(PerkBattle::Get().ResourceCount());
        fold->mul = NeutralMul(PerkBattle::Get().ResourceCount());
        bool any = false;
        ForEachPerk(ePIDList, [&](const Perk& p) {
            if (!p.CheckID(effectPrefabID)) return;
            any = true;
            fold->stun = fold->stun || p.effect.stun;
            fold->instantKill = fold->instantKill || p.effect.instantKill;
            if (p.IsMultiplier()) MulEffect(fold->mul, p.effect);
            else AddEffect(fold->mod, p.effect);
        });
        if (any) it->second = std::move(fold);
    }
    return it->second.get();
}

// The scene object.

void PerkManager::ResetResourceLists() {
    const int32_t n = std::max(PerkBattle::Get().ResourceCount(), 0);
    defaultRsclistMod.assign(size_t(n), 0.0f);
    defaultRsclistMul.assign(size_t(n), 1.0f);
    for (auto* l : {&rscGainModList, &rscGainModCreepKilledList, &rscGainModWaveClearedList, &rscGainModRscTowerList})
        l->assign(size_t(n), 0);
    for (auto* l : {&rscGainMulList, &rscGainMulCreepKilledList, &rscGainMulWaveClearedList, &rscGainMulRscTowerList})
        l->assign(size_t(n), 1.0f);
    DropCaches();
}

void PerkManager::ResetClassState() {
    ResetResourceLists();
    rscGainMod = rscGainModCreepKilled = rscGainModWaveCleared = rscGainModRscTower = 0;
    rscGainMul = rscGainMulCreepKilled = rscGainMulWaveCleared = rscGainMulRscTower = 1.0f;
    pPIDList.clear();
    lifeGainOnWaveClearedMod = 0;
    lifeGainOnWaveClearedMul = 1.0f;
    abRscGainOnWaveClearedMod = 0;
    abRscGainOnWaveClearedMul = 1.0f;
    uPIDList.clear();
    aPIDList.clear();
    ePIDList.clear();
    DropCaches();
}

void PerkManager::Awake() {
    instance = this;
    // Each battle starts from neutral gains: perks bought in an earlier battle act again only when carried over.
    ResetClassState();
    if (carryOver && cached) {
        rsc = cachedRsc;
        purchasedPrefabIDList = cachedPurchasedIDList;  // a copy: this battle's purchases are not carried until won
    }
    perkList.clear();
    for (const Perk& p : PerkDB::Init()->perkList)
        if (!Holds(unavailablePrefabIDList, p.prefabID)) perkList.push_back(p.Clone());
}

void PerkManager::Start() {
    ResetResourceLists();
    for (Perk& p : perkList)
        if (Holds(purchasedPrefabIDList, p.prefabID)) p.Purchase(false);
    DropCaches();
    WaveCleared(0);
}

void PerkManager::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    ResetClassState();
}

void PerkManager::Visit(engine::FieldVisitor& v) {
    v.Field("inGameScene", inGameScene);
    v.Field("carryOver", carryOver);
    v.Field("useRscManagerForCost", useRscManagerForCost);
    v.Field("unavailablePrefabIDList", unavailablePrefabIDList);
}

void PerkManager::RegisterType() { engine::ComponentRegistry::Register<PerkManager>("PerkManager"); }

}  // namespace Dravik
