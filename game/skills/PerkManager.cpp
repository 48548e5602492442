/*
 * Keeps the running battle's perks, buys them and answers what the bought ones add to or multiply
 * into units, boosters, effects and resource gains. Awake clones the catalogue and takes over
 * carried progress, Start applies the perks already bought, and later purchases go through
 * PurchasePerkImpl. Four registries of perk ids decide which perks a query asks. Unit and effect
 * answers are folded once per id and cached, so a change to their registries must drop the caches;
 * booster answers are worked out on each call. This state belongs to the battle, while the carried
 * progress belongs to the game.
 */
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
#include "game/data/GameRoot.h"
#include "game/services/AudioManager.h"
#include "game/skills/PerkBattle.h"
#include "game/skills/PerkDB.h"

namespace Dravik {

namespace {

bool Holds(const std::vector<int32_t>& list, int32_t id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// Element-wise combination of per-resource lists; an answer of none, or of another length, changes nothing.
void AddInto(std::vector<float>& to, const std::vector<float>* list) {
    // A list of another length is skipped whole, never added in part: {5} into {0, 0} leaves {0,
    // 0}.
    if (list == nullptr || list->size() != to.size()) return;
    for (size_t i = 0; i < to.size(); ++i) to[i] += (*list)[i];
}
void MulInto(std::vector<float>& to, const std::vector<float>* list) {
    if (list == nullptr || list->size() != to.size()) return;
    for (size_t i = 0; i < to.size(); ++i) to[i] *= (*list)[i];
}

// The running battle's perk state, found through the root once and remembered while it lives and its root is the
// current one: units read their perk parts many times a step. A state that goes forgets itself here.
struct LiveState {
    const Tarvel::GameRoot* root = nullptr;
    PerkManagerState*       state = nullptr;
};
LiveState live;

[[gnu::noinline]] PerkManagerState& FindLive(const Tarvel::GameRoot* root) {
    PerkManagerState& st = Tarvel::BattleScope().State<PerkManagerState>();
    // Root and state are stored together, because St compares only the root and then trusts the
    // state pointer.
    live = {root, &st};
    return st;
}

inline PerkManagerState& St() {
    const Tarvel::GameRoot* root = &Tarvel::GameRoot::Current();
    return root == live.root ? *live.state : FindLive(root);
}

void DropCaches(PerkManagerState& st) { st.caches.Clear(); }
void DropCaches() { DropCaches(St()); }

// Visits perks in registry order, which decides the winner wherever the first or last answer
// counts. An id with no perk in the battle's list is skipped, and an id registered twice is
// visited twice.
template <class F>
void ForEachPerk(const std::vector<int32_t>& registry, F&& f) {
    for (int32_t id : registry)
        if (const Perk* p = PerkManager::GetPerk(id)) f(*p);
}

// Whether a unit perk speaks to the asking side.
bool ForSide(const Perk& p, PerkUnitType side) {
    switch (side) {
    case PerkUnitType::Tower: return p.type == PerkType::ModifyTower;
    // Creeps and bosses ask as the same side, so a boss perk also reaches this fold; its CheckID
    // still decides which ids it answers for.
    case PerkUnitType::Creep: return p.type == PerkType::ModifyCreep || p.type == PerkType::ModifyBoss;
    default: return true;
    }
}

template <class F>
void ForEachUnitPerk(const PerkManagerState& st, PerkUnitType side, F&& f) {
    ForEachPerk(st.uPIDList, [&](const Perk& p) {
        if (ForSide(p, side)) f(p);
    });
}

// Asks every unit perk of the side for both its added and its multiplied part. A perk answers
// neutrally for the kind it is not, so no test is needed here: modifiers of 2 and 3 and a
// multiplier of 1.5 give mod 5 and mul 1.5.
PerkUnitTotals FoldUnit(const PerkManagerState& st, int32_t prefabID, PerkUnitType side) {
    PerkUnitTotals t;
    t.mul.fill(1.0f);
    // The lists start with one neutral entry per resource, which fixes the length AddInto and
    // MulInto accept. They are therefore only right after ResetResourceLists has run.
    t.costMod = t.rscGainMod = st.defaultRsclistMod;
    t.costMul = t.rscGainMul = st.defaultRsclistMul;
    ForEachUnitPerk(st, side, [&](const Perk& p) {
        for (const UnitStatInfo& s : UnitStats) {
            // Statistics not open to perks keep their neutral total; SumInOrder and ProductInOrder
            // make the same test, so both paths agree.
            if (!s.perks) continue;
            t.mod[size_t(s.member)] += p.GetMod(s.member, prefabID);
            t.mul[size_t(s.member)] *= p.GetMul(s.member, prefabID);
        }
        t.aoeTargetCountMod += p.GetModAoeTargetCount(prefabID);
        t.aoeTargetCountMul *= p.GetMulAoeTargetCount(prefabID);
        t.upgradeIngameMod += p.GetModUpgradeIngame(prefabID);
        // The first perk with a skill id wins, while for the on-hit override below the last one
        // wins and appended ids of all perks are joined.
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

[[gnu::noinline]] const PerkUnitTotals& FoldInto(PerkManagerState& st, const PerkUnitTotals*& slot, int32_t prefabID,
                               PerkUnitType side) {
    // The slot keeps a pointer into units, so units must be a container whose push_back leaves
    // earlier elements where they are.
    st.caches.units.push_back(FoldUnit(st, prefabID, side));
    slot = &st.caches.units.back();
    return *slot;
}

[[gnu::noinline]] const PerkUnitTotals& OtherUnit(PerkManagerState& st, int32_t prefabID, PerkUnitType side) {
    // Four keys are set aside per id, one for each side value from 0 to 3: id -1 with side 1 gives
    // -3, id 0 with side 1 gives 1. The id is widened first so that the product cannot overflow.
    const PerkUnitTotals*& slot =
        st.caches.other.try_emplace(int64_t(prefabID) * 4 + int64_t(side), nullptr).first->second;
    return slot != nullptr ? *slot : FoldInto(st, slot, prefabID, side);
}

inline const PerkUnitTotals& Unit(PerkManagerState& st, int32_t prefabID, PerkUnitType side) {
    // The unsigned comparison catches both ends at once: -1 becomes 4294967295 and goes to the
    // map, as does an id of DirectIds or more. Other ids index the array directly.
    if (uint32_t(prefabID) >= uint32_t(PerkCaches::DirectIds)) return OtherUnit(st, prefabID, side);
    const PerkUnitTotals*& slot = st.caches.direct[size_t(side)][size_t(prefabID)];
    return slot != nullptr ? *slot : FoldInto(st, slot, prefabID, side);
}

// Walks the booster registry on each call and stores nothing, which is why registering a booster
// perk need not drop the caches.
float BoosterSum(UnitStat stat, int32_t prefabID, float value) {
    ForEachPerk(St().aPIDList, [&](const Perk& p) { value += p.GetMod(stat, prefabID); });
    return value;
}

float BoosterProduct(UnitStat stat, int32_t prefabID, float value) {
    ForEachPerk(St().aPIDList, [&](const Perk& p) { value *= p.GetMul(stat, prefabID); });
    return value;
}

using FloatQuery = float (Perk::*)(int32_t) const;
float BoosterSum(FloatQuery q, int32_t prefabID, float value) {
    ForEachPerk(St().aPIDList, [&](const Perk& p) { value += (p.*q)(prefabID); });
    return value;
}

float BoosterProduct(FloatQuery q, int32_t prefabID, float value) {
    ForEachPerk(St().aPIDList, [&](const Perk& p) { value *= (p.*q)(prefabID); });
    return value;
}

using ListQuery = const std::vector<float>* (Perk::*)(int32_t) const;
std::vector<float> BoosterList(ListQuery q, int32_t prefabID, bool multiply) {
    const PerkManagerState& st = St();
    // Starts from zeros for a sum and ones for a product, so the result is a list of bonuses or
    // factors and not a finished price.
    std::vector<float> list = multiply ? st.defaultRsclistMul : st.defaultRsclistMod;
    ForEachPerk(st.aPIDList, [&](const Perk& p) {
        if (multiply) MulInto(list, (p.*q)(prefabID));
        else AddInto(list, (p.*q)(prefabID));
    });
    return list;
}

using OnHitQuery = const std::vector<int32_t>* (Perk::*)(int32_t) const;
std::optional<std::vector<int32_t>> OverrideOnHit(const std::vector<int32_t>& registry, OnHitQuery q, int32_t id,
                                                  std::optional<std::vector<int32_t>> list) {
    ForEachPerk(registry, [&](const Perk& p) {
        // Each answer replaces the one before, so the perk registered last wins; with no answer
        // the caller's list comes back unchanged.
        if (const std::vector<int32_t>* o = (p.*q)(id)) list = *o;
    });
    return list;
}

std::optional<std::vector<int32_t>> AppendOnHit(const std::vector<int32_t>& registry, OnHitQuery q, int32_t id,
                                                std::optional<std::vector<int32_t>> list) {
    ForEachPerk(registry, [&](const Perk& p) {
        if (const std::vector<int32_t>* a = (p.*q)(id)) {
            // A list is made only when a perk answers, so "none" stays distinct from an empty
            // list.
            if (!list) list.emplace();
            list->insert(list->end(), a->begin(), a->end());
        }
    });
    return list;
}

// The neutral values of an effect fold: nothing added, every factor 1.
PerkEffect NeutralMod(int32_t resourceCount) {
    PerkEffect e;
    // The kind is set before Reset, which reads it to choose zeros.
    e.effType = Effect_EffType::Modifier;
    e.Reset(resourceCount);
    // Reset leaves this count and the crit factors at their defaults, and upgradeIngame defaults
    // to 1. In a sum they have to start at 0, or every fold would add them once without any perk.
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
// One half of the fold is the perk's effect and the other is neutral, so only the perk's values
// take part. The neutral half is built for 0 resources and its lists are empty.
void MulEffect(PerkEffect& to, const PerkEffect& e) { EffectPerkFold{NeutralMod(0), e}.ApplyTo(to); }

}  // namespace

// Without this, a new battle under the same root would match live.root and be handed the destroyed
// state. A state that is not the remembered one leaves the memory alone.
PerkManagerState::~PerkManagerState() {
    if (live.state == this) live = {};
}

// The totals vanish with the caches, so the stamp moves on here just as it does in Clear.
PerkCaches::~PerkCaches() { ++stamp; }

// Everything goes together, because the slots in direct and other point into units. It also gives
// direct its DirectIds slots per side, which Unit indexes without checking the size. References
// and pointers to totals or effect folds obtained earlier end here.
void PerkCaches::Clear() {
    ++stamp;
    for (auto& slots : direct) slots.assign(size_t(DirectIds), nullptr);
    other.clear();
    units.clear();
    effects.clear();
}

// Lifecycle and state.

PerkManagerState& PerkManager::S() { return St(); }

// Kept in the game scope, so it outlasts the battle whose state S returns.
PerkCarryOver& PerkManager::Carried() { return Tarvel::GameScope().State<PerkCarryOver>(); }

const std::vector<int32_t>& PerkManager::GetPurchasedPrefabIDList() {
    static const std::vector<int32_t> none;
    const PerkManager* p = S().instance;
    return p ? p->purchasedPrefabIDList : none;
}

std::vector<Perk>& PerkManager::GetPerkList() {
    // Shared by all calls made without a service, so callers must not add to the list they get.
    static std::vector<Perk> none;
    PerkManager* p = S().instance;
    return p ? p->perkList : none;
}

// Takes a position in this battle's list, not an id. Perks left out in Awake shift the later ones
// down: with id 2 unavailable, id 3 stands at position 2.
Perk* PerkManager::GetPerkFromList(int32_t index) {
    std::vector<Perk>& list = GetPerkList();
    if (index < 0 || size_t(index) >= list.size()) return nullptr;
    return &list[size_t(index)];
}

// Searches by id from the front and returns a pointer into perkList, which is good until Awake
// rebuilds that list.
Perk* PerkManager::GetPerk(int32_t id) {
    for (Perk& p : GetPerkList())
        if (p.prefabID == id) return &p;
    return nullptr;
}

void PerkManager::GainRsc(int32_t value) {
    PerkManagerState& st = S();
    if (st.instance == nullptr) return;
    st.instance->rsc += value;
    if (value != 0) st.onPerkRscChanged.Invoke(st.instance->rsc);
}

void PerkManager::SpendRsc(int32_t value) {
    PerkManagerState& st = S();
    if (st.instance == nullptr) return;
    // There is no floor: spending 5 out of 3 leaves -2, so the price has to be tested beforehand.
    // Listeners hear the new balance, and a value of 0 tells them nothing.
    st.instance->rsc -= value;
    if (value != 0) st.onPerkRscChanged.Invoke(st.instance->rsc);
}

// Edits the caller's list in place and returns the same one; what remains are the prerequisites
// still to be bought.
std::vector<int32_t>& PerkManager::VerifyPerkPrereq(std::vector<int32_t>& list) {
    const std::vector<int32_t>& bought = GetPurchasedPrefabIDList();
    std::erase_if(list, [&](int32_t id) { return Holds(bought, id); });
    return list;
}

void PerkManager::AddUnitPerkID(int32_t id) {
    PerkManagerState& st = S();
    st.uPIDList.push_back(id);
    // Totals folded before this perk joined would go on being served without it.
    DropCaches(st);
}

void PerkManager::AddAbilityPerkID(int32_t id) { S().aPIDList.push_back(id); }

void PerkManager::AddEffectPerkID(int32_t id) {
    PerkManagerState& st = S();
    st.ePIDList.push_back(id);
    DropCaches(st);
}

void PerkManager::AddPerkPerkID(int32_t id) { S().pPIDList.push_back(id); }

void PerkManager::AddModList(std::vector<int32_t>& to, const std::vector<float>& list) {
    if (list.size() != to.size()) return;
    // Fractions are cut toward zero before adding: 1.9 adds 1 and -1.9 adds -1.
    for (size_t i = 0; i < to.size(); ++i) to[i] += int32_t(std::trunc(list[i]));
}

void PerkManager::MulList(std::vector<float>& to, const std::vector<float>& list) {
    if (list.size() != to.size()) return;
    for (size_t i = 0; i < to.size(); ++i) to[i] *= list[i];
}

// Saves the balance and bought perks for the next battle, if the service carries over. The balance
// is replaced, while the ids are merged: {1, 4} carried and 4 and 7 bought gives {1, 4, 7}.
void PerkManager::CachedProgress() {
    const PerkManager* service = S().instance;
    if (service == nullptr || !service->carryOver) return;
    PerkCarryOver& carried = Carried();
    carried.cachedRsc = service->rsc;
    for (const Perk& p : service->perkList)
        if (p.IsPurchased() && !Holds(carried.cachedPurchasedIDList, p.prefabID))
            carried.cachedPurchasedIDList.push_back(p.prefabID);
    carried.cached = true;
}

// Resets the cached flag too, so the next Awake starts from the service's own balance and
// purchases.
void PerkManager::ClearCache() { Carried() = PerkCarryOver{}; }

// Purchase.

bool PerkManager::PurchasePerk(int32_t index, bool useRsc, bool emitSound) {
    PerkManager* service = S().instance;
    if (service == nullptr) {
        engine::Log::Error("A perk was bought with no perk service in the scene");
        return false;
    }
    return service->PurchasePerkImpl(index, useRsc, emitSound);
}

bool PerkManager::PurchasePerkImpl(int32_t index, bool useRsc, bool emitAudio) {
    if (index < 0 || size_t(index) >= perkList.size()) {
        engine::Log::Error("No perk at position " + std::to_string(index) + " of " + std::to_string(perkList.size()));
        return false;
    }
    Perk& perk = perkList[size_t(index)];
    // Only a paid purchase tests the price; an automatic unlock passes useRsc as false and skips
    // the test, the payment and the sound.
    if (useRsc && !perk.HasSufficientRsc()) {
        PerkBattle::Get().InvalidAction(InsufficientResourceText);
        return false;
    }
    if (Holds(purchasedPrefabIDList, perk.prefabID)) return false;
    perk.Purchase(useRsc);
    // Purchase changes the perk and may register it, so totals folded at any point before it
    // finished are dropped here, whatever the order of its steps.
    DropCaches();
    // Recorded after Purchase returns, so while it runs the perk does not yet count as bought in
    // GetPurchasedPrefabIDList.
    purchasedPrefabIDList.push_back(perk.prefabID);
    engine::Log::Info("_PurchasePerk   " + perk.name + "    " + std::to_string(perk.prefabID));
    if (useRsc && emitAudio) Tarvel::AudioManager::OnPerkPurchased();
    return true;
}

void PerkManager::WaveCleared(int32_t waveNumber) {
    PerkManager* service = S().instance;
    if (service == nullptr) return;
    for (size_t i = 0; i < service->perkList.size(); ++i) {
        const Perk& p = service->perkList[i];
        // Compares with "at or before", so a perk set for wave 3 is also unlocked by a first call
        // with wave 5. A value of 0 or below means no automatic unlock.
        if (!p.IsPurchased() && p.autoUnlockOnWave > 0 && p.autoUnlockOnWave <= waveNumber)
            service->PurchasePerkImpl(int32_t(i), false, true);
    }
}

// Prices of perks.

float PerkManager::GetPerkCostMul(int32_t perkId, float value) {
    ForEachPerk(S().pPIDList, [&](const Perk& p) { value *= p.GetCostMul(perkId); });
    return value;
}

std::vector<float> PerkManager::GetPerkCost(int32_t perkId, const std::vector<float>&) {
    const PerkManagerState& st = S();
    // Starts from ones, so the result is a list of factors, one per resource.
    std::vector<float> list = st.defaultRsclistMul;
    ForEachPerk(st.pPIDList, [&](const Perk& p) { MulInto(list, p.GetCost(perkId)); });
    return list;
}

// Gains.

float PerkManager::GetGlobalRscGainMod(int32_t i) {
    const PerkManagerState& st = S();
    // An index outside the list reads as neutral, leaving just the bonus shared by all resources.
    const float perResource =
        i >= 0 && size_t(i) < st.rscGainModList.size() ? float(st.rscGainModList[size_t(i)]) : 0.0f;
    return float(st.rscGainMod) + perResource;
}

float PerkManager::GetGlobalRscGainMul(int32_t i) {
    const PerkManagerState& st = S();
    const float perResource = i >= 0 && size_t(i) < st.rscGainMulList.size() ? st.rscGainMulList[size_t(i)] : 1.0f;
    return st.rscGainMul * perResource;
}

std::vector<float>& PerkManager::ApplyRscGain(std::vector<float>& list) {
    if (S().instance == nullptr) return list;
    // All bonuses are added before the factors apply: a gain of 10 with +2 and a factor of 1.5
    // becomes 18, not 17.
    for (size_t i = 0; i < list.size(); ++i) list[i] += GetGlobalRscGainMod(int32_t(i));
    for (size_t i = 0; i < list.size(); ++i) list[i] *= GetGlobalRscGainMul(int32_t(i));
    return list;
}

std::vector<float>& PerkManager::ApplyRscGainKind(std::vector<float>& list, int32_t mod,
                                                  const std::vector<int32_t>& modList, float mul,
                                                  const std::vector<float>& mulList) {
    if (S().instance == nullptr) return list;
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
    const PerkManagerState& st = S();
    return ApplyRscGainKind(list, st.rscGainModCreepKilled, st.rscGainModCreepKilledList, st.rscGainMulCreepKilled,
                            st.rscGainMulCreepKilledList);
}

std::vector<float>& PerkManager::ApplyRscGainWaveCleared(std::vector<float>& list) {
    const PerkManagerState& st = S();
    return ApplyRscGainKind(list, st.rscGainModWaveCleared, st.rscGainModWaveClearedList, st.rscGainMulWaveCleared,
                            st.rscGainMulWaveClearedList);
}

std::vector<float>& PerkManager::ApplyRscGainRscTower(std::vector<float>& list) {
    const PerkManagerState& st = S();
    return ApplyRscGainKind(list, st.rscGainModRscTower, st.rscGainModRscTowerList, st.rscGainMulRscTower,
                            st.rscGainMulRscTowerList);
}

int32_t PerkManager::GetLifeGainOnWaveCleared(int32_t gain) {
    const PerkManagerState& st = S();
    // Unlike resource gains, the factor comes first and the bonus is not multiplied: 3 lives with
    // a factor of 1.4 and +1 give 4.2, rounded to 4, then 5.
    return engine::Mathf::RoundToInt(st.lifeGainOnWaveClearedMul * float(gain)) + st.lifeGainOnWaveClearedMod;
}

int32_t PerkManager::GetAbRscGainOnWaveCleared(int32_t gain) {
    const PerkManagerState& st = S();
    return engine::Mathf::RoundToInt(st.abRscGainOnWaveClearedMul * float(gain)) + st.abRscGainOnWaveClearedMod;
}

// Unit perks.

namespace {
// A start other than 0 (or 1) takes the answers in purchase order.
[[gnu::noinline]] float SumInOrder(const PerkManagerState& st, UnitStat stat, int32_t id, float value,
                                   PerkUnitType u) {
    if (!UnitStats[size_t(stat)].perks) return value;
    // Float sums depend on their order, so adding a folded total to the start value could differ
    // in the last bits from adding perk by perk.
    ForEachUnitPerk(st, u, [&](const Perk& p) { value += p.GetMod(stat, id); });
    return value;
}

[[gnu::noinline]] float ProductInOrder(const PerkManagerState& st, UnitStat stat, int32_t id, float value,
                                       PerkUnitType u) {
    if (!UnitStats[size_t(stat)].perks) return value;
    ForEachUnitPerk(st, u, [&](const Perk& p) { value *= p.GetMul(stat, id); });
    return value;
}
}  // namespace

// A caller that starts from 0 (or 1), as units do, gets the folded total: neutral without unit perks and for a
// statistic they do not change.
float PerkManager::GetModUnit(UnitStat stat, int32_t id, float value, PerkUnitType u) {
    PerkManagerState& st = St();
    // Exactly 0 selects the cached total; any other start walks the registry on each call, which
    // costs more when asked often.
    if (value != 0.0f) return SumInOrder(st, stat, id, value, u);
    return Unit(st, id, u).mod[size_t(stat)];
}

float PerkManager::GetMulUnit(UnitStat stat, int32_t id, float value, PerkUnitType u) {
    PerkManagerState& st = St();
    if (value != 1.0f) return ProductInOrder(st, stat, id, value, u);
    return Unit(st, id, u).mul[size_t(stat)];
}

// Null means that no unit perk is registered, which the callers below read as "no change" and
// answer without folding. The pointer is good only until the caches are next cleared, so it must
// not be kept across a purchase.
const PerkUnitTotals* PerkManager::GetUnitTotals(int32_t id, PerkUnitType u) {
    PerkManagerState& st = S();
    return st.uPIDList.empty() ? nullptr : &Unit(st, id, u);
}

int32_t PerkManager::GetModAoeTargetCount(int32_t id, int32_t v, PerkUnitType u) {
    const PerkUnitTotals* t = GetUnitTotals(id, u);
    return t ? v + t->aoeTargetCountMod : v;
}

int32_t PerkManager::GetMulAoeTargetCount(int32_t id, int32_t v, PerkUnitType u) {
    const PerkUnitTotals* t = GetUnitTotals(id, u);
    return t ? v * t->aoeTargetCountMul : v;
}

int32_t PerkManager::GetModUpgradeIngame(int32_t id, int32_t v, PerkUnitType u) {
    const PerkUnitTotals* t = GetUnitTotals(id, u);
    return t ? v + t->upgradeIngameMod : v;
}

std::vector<float> PerkManager::GetModUnitCost(int32_t id, PerkUnitType u) {
    const PerkUnitTotals* t = GetUnitTotals(id, u);
    return t ? t->costMod : S().defaultRsclistMod;
}

std::vector<float> PerkManager::GetMulUnitCost(int32_t id, PerkUnitType u) {
    const PerkUnitTotals* t = GetUnitTotals(id, u);
    return t ? t->costMul : S().defaultRsclistMul;
}

std::vector<float> PerkManager::GetModUnitRscGain(int32_t id, PerkUnitType u) {
    const PerkUnitTotals* t = GetUnitTotals(id, u);
    return t ? t->rscGainMod : S().defaultRsclistMod;
}

std::vector<float> PerkManager::GetMulUnitRscGain(int32_t id, PerkUnitType u) {
    const PerkUnitTotals* t = GetUnitTotals(id, u);
    return t ? t->rscGainMul : S().defaultRsclistMul;
}

int32_t PerkManager::GetModSkillId(int32_t id, PerkUnitType u) {
    const PerkUnitTotals* t = GetUnitTotals(id, u);
    return t ? t->skillId : -1;
}

std::optional<std::vector<int32_t>> PerkManager::GetUnitOverrideOnHitEff(int32_t id,
                                                                         std::optional<std::vector<int32_t>> list,
                                                                         PerkUnitType u) {
    const PerkUnitTotals* t = GetUnitTotals(id, u);
    if (t == nullptr) return list;
    // A perk's list replaces the caller's whole list, even when the perk's list is empty.
    return t->overrideOnHit ? t->overrideOnHit : list;
}

std::optional<std::vector<int32_t>> PerkManager::GetUnitAppendOnHitEff(int32_t id,
                                                                       std::optional<std::vector<int32_t>> list,
                                                                       PerkUnitType u) {
    const PerkUnitTotals* t = GetUnitTotals(id, u);
    if (t == nullptr || !t->appendOnHit) return list;
    if (!list) return t->appendOnHit;
    // The caller's ids stay in front and duplicates are kept: {3} with {3, 8} appended gives {3,
    // 3, 8}.
    list->insert(list->end(), t->appendOnHit->begin(), t->appendOnHit->end());
    return list;
}

// Booster perks.

float PerkManager::GetModAbilityCost(int32_t id, float v) { return BoosterSum(&Perk::GetModCost, id, v); }
float PerkManager::GetMulAbilityCost(int32_t id, float v) { return BoosterProduct(&Perk::GetMulCost, id, v); }
std::vector<float> PerkManager::GetModAbilityCostRsc(int32_t id) { return BoosterList(&Perk::GetModCostRsc, id, false); }
std::vector<float> PerkManager::GetMulAbilityCostRsc(int32_t id) { return BoosterList(&Perk::GetMulCostRsc, id, true); }
// Reads the perk's gain field and has no multiplied form, so a multiplier perk leaves the use
// limit alone.
float PerkManager::GetModAbilityUseLimit(int32_t id, float v) { return BoosterSum(&Perk::GetModUseLimit, id, v); }
float PerkManager::GetModAbility(UnitStat stat, int32_t id, float v) { return BoosterSum(stat, id, v); }
float PerkManager::GetMulAbility(UnitStat stat, int32_t id, float v) { return BoosterProduct(stat, id, v); }

std::optional<std::vector<int32_t>> PerkManager::GetAbilityOverrideOnHitEff(int32_t id,
                                                                            std::optional<std::vector<int32_t>> list) {
    return OverrideOnHit(S().aPIDList, &Perk::GetOverrideOnHitEff, id, std::move(list));
}

std::optional<std::vector<int32_t>> PerkManager::GetAbilityAppendOnHitEff(int32_t id,
                                                                          std::optional<std::vector<int32_t>> list) {
    return AppendOnHit(S().aPIDList, &Perk::GetAppendOnHitEff, id, std::move(list));
}

// Effect perks.

const EffectPerkFold* PerkManager::GetEffectPerkFold(int32_t effectPrefabID) {
    PerkManagerState& st = S();
    if (st.ePIDList.empty()) return nullptr;
    // The entry is made before the result is known and stays null when no perk applies, so an
    // effect without perks is searched once and then answered from the map.
    auto [it, added] = st.caches.effects.try_emplace(effectPrefabID);
    if (added) {
        // Held by pointer, so the address handed out does not depend on where the map keeps its
        // entries; it ends with the next clearing of the caches.
        auto fold = std::make_unique<EffectPerkFold>();
        fold->mod = NeutralMod(PerkBattle::Get().ResourceCount());
        fold->mul = NeutralMul(PerkBattle::Get().ResourceCount());
        bool any = false;
        ForEachPerk(st.ePIDList, [&](const Perk& p) {
            // Tests the id directly and not through the perk's query methods, so this fold does
            // not depend on SetupCallback.
            if (!p.CheckID(effectPrefabID)) return;
            any = true;
            // The flags are joined across perks of both kinds: one perk with stun is enough, and
            // none can take it away.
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
    // Gives each per-resource list one neutral entry per resource of the battle. This wipes any
    // bonuses already in them, so it must run before perks are applied, never after.
    PerkManagerState& st = S();
    const int32_t n = std::max(PerkBattle::Get().ResourceCount(), 0);
    st.defaultRsclistMod.assign(size_t(n), 0.0f);
    st.defaultRsclistMul.assign(size_t(n), 1.0f);
    for (auto* l : {&st.rscGainModList, &st.rscGainModCreepKilledList, &st.rscGainModWaveClearedList,
                    &st.rscGainModRscTowerList})
        l->assign(size_t(n), 0);
    for (auto* l : {&st.rscGainMulList, &st.rscGainMulCreepKilledList, &st.rscGainMulWaveClearedList,
                    &st.rscGainMulRscTowerList})
        l->assign(size_t(n), 1.0f);
    DropCaches(st);
}

void PerkManager::ResetClassState() {
    ResetResourceLists();
    PerkManagerState& st = S();
    st.rscGainMod = st.rscGainModCreepKilled = st.rscGainModWaveCleared = st.rscGainModRscTower = 0;
    st.rscGainMul = st.rscGainMulCreepKilled = st.rscGainMulWaveCleared = st.rscGainMulRscTower = 1.0f;
    st.pPIDList.clear();
    st.lifeGainOnWaveClearedMod = 0;
    st.lifeGainOnWaveClearedMul = 1.0f;
    st.abRscGainOnWaveClearedMod = 0;
    st.abRscGainOnWaveClearedMul = 1.0f;
    st.uPIDList.clear();
    st.aPIDList.clear();
    st.ePIDList.clear();
    // ResetResourceLists dropped the caches before the registries were emptied; this second drop
    // covers the registries.
    DropCaches(st);
}

void PerkManager::Awake() {
    // Comes first, because the static methods reach the service through this pointer.
    S().instance = this;
    // Each battle starts from neutral gains: perks bought in an earlier battle act again only when carried over.
    ResetClassState();
    const PerkCarryOver& carried = Carried();
    if (carryOver && carried.cached) {
        rsc = carried.cachedRsc;
        // Only the ids are taken over here; their perks take effect in Start.
        purchasedPrefabIDList = carried.cachedPurchasedIDList;  // a copy: this battle's purchases are not carried until won
    }
    perkList.clear();
    // Works on clones, which start as Ready, so purchases in this battle never mark the
    // catalogue's own perks.
    for (const Perk& p : PerkDB::Init()->perkList)
        if (!Holds(unavailablePrefabIDList, p.prefabID)) perkList.push_back(p.Clone());
}

void PerkManager::Start() {
    // Sizes the lists by the resource count as it stands now, ahead of the purchases below, whose
    // bonuses it would otherwise erase.
    ResetResourceLists();
    for (Perk& p : perkList)
        if (Holds(purchasedPrefabIDList, p.prefabID)) p.Purchase(false);
    DropCaches();
    WaveCleared(0);
}

void PerkManager::OnDestroy() {
    // A service of an earlier battle (or game) that goes late leaves the running battle's state alone.
    PerkManagerState* st = Tarvel::BattleScope().FindState<PerkManagerState>();
    // Without this test, the late end of an old service would clear the registries and gains of
    // the one now running.
    if (st == nullptr || st->instance != this) return;
    st->instance = nullptr;
    ResetClassState();
}

// Only the scene's settings are listed; the balance, the bought ids and the perk list are filled
// while the battle runs.
void PerkManager::Visit(engine::FieldVisitor& v) {
    v.Field("inGameScene", inGameScene);
    v.Field("carryOver", carryOver);
    v.Field("useRscManagerForCost", useRscManagerForCost);
    v.Field("unavailablePrefabIDList", unavailablePrefabIDList);
}

void PerkManager::RegisterType() { engine::ComponentRegistry::Register<PerkManager>("PerkManager"); }

}  // namespace Dravik
