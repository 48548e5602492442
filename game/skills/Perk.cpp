/*
 * Decides whether a perk can be bought and carries out what it does once bought. UpdateStatus
 * checks the conditions; Purchase pays if asked, marks the perk and, inside the game scene, passes
 * its gain to the battle, the booster manager or the perk manager according to its type. Perks
 * that modify units, boosters or effects change no statistic at that moment: Purchase registers
 * their id, and they later answer queries for the ids that CheckID accepts. LoadCsv fills a perk
 * from its table row, and ToPerkRecord makes a row from a perk.
 */
#include "game/skills/Perk.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "game/data/PerkTable.h"
#include "game/data/QuorValue.h"
#include "game/data/Tables.h"
#include "game/skills/AbilityManager.h"
#include "game/skills/PerkBattle.h"
#include "game/skills/PerkDB.h"
#include "game/skills/PerkManager.h"

namespace Dravik {

namespace {

bool Holds(const std::vector<int32_t>& list, int32_t id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// A perk's gain handed to an integer operation is cut toward zero.
int32_t Cut(float v) { return int32_t(std::trunc(v)); }

}  // namespace

// Handed out by reference, so the empty list is static and outlives the call.
const std::vector<float>& Perk::NoCost() {
    static const std::vector<float> none;
    return none;
}

// Keeps the definition and drops the progress. With callbacksInstalled false the copy offers no
// on-hit effects, whatever the source had already set up.
Perk Perk::Clone() const {
    Perk copy = *this;
    copy.status = Status::Ready;
    copy.purchasedCount = 0;
    copy.callbacksInstalled = false;
    return copy;
}

// Tells whether the perk targets the prefab id, which is looked up in the list belonging to the
// perk's type.
bool Perk::CheckID(int32_t id) const {
    switch (type) {
    case PerkType::ModifyCreep:
    case PerkType::ModifyBoss: {
        const bool boss = type == PerkType::ModifyBoss;
        if (!applyToAll) return Holds(boss ? bossPIDList : creepPIDList, id);
        // Creeps and bosses share one table, so even a perk for all of them needs the record to
        // tell them apart: a creep perk with applyToAll refuses a boss, and an id without a record
        // is refused by both.
        const Tarvel::CreepRecord* creep = Tarvel::Tables::Instance().Creep().GetRecordById(id);
        return creep != nullptr && creep->isBoss == boss;
    }
    default:
        break;
    }
    // Other types need no lookup here, so any id passes, even one that no table knows.
    if (applyToAll) return true;
    switch (type) {
    case PerkType::ModifyTower: return Holds(towerPIDList, id);
    case PerkType::ModifyAbility: return Holds(abilityPIDList, id);
    case PerkType::ModifyEffect: return Holds(effectPIDList, id);
    case PerkType::ModifyPerkCost: return Holds(perkPIDList, id);
    default: return false;
    }
}

// Each failed test overwrites the one before, so the last failure is reported: prerequisites
// before perk count, wave and level. With minWave 5 at wave index 2, wave 3 is too early and gives
// InsufficientWave, unless a prerequisite is open as well. A purchased perk is never judged again.
// Level and wave tests are off at 0, the perk count test at a negative value.
Perk::Status Perk::UpdateStatus() {
    if (status == Status::Purchased) return status;
    status = Status::Ready;
    if (minLevel > 0 && PerkBattle::Get().HighestLevelID() < minLevel) status = Status::InsufficientLvl;
    if (minWave > 0 && PerkBattle::Get().CurrentWaveIndex() + 1 < minWave) status = Status::InsufficientWave;
    if (minPerkCount >= 0 && PerkManager::GetPurchasedPerkCount() < minPerkCount) status = Status::InsufficientPP;
    VerifyPrereq();
    if (!prereq.empty()) status = Status::PrereqNoMet;
    return status;
}

// UpdateStatus takes a list that is empty after this call as met, and GetDespUnavailable names
// whatever is still in it.
void Perk::VerifyPrereq() { PerkManager::VerifyPerkPrereq(prereq); }

// Words the status as last stored and does not refresh it, so UpdateStatus has to run first. Ready
// and Purchased give an empty text.
std::string Perk::GetDespUnavailable() const {
    switch (status) {
    case Status::PrereqNoMet: {
        std::string text = "require ";
        for (size_t i = 0; i < prereq.size(); ++i) {
            if (i > 0) text += ", ";
            const Perk* p = PerkDB::GetItem(PerkDB::GetPrefabIndex(prereq[i]));
            // A prerequisite the catalogue does not list is named by its id.
            text += p != nullptr ? p->name : "perk " + std::to_string(prereq[i]);
        }
        return text;
    }
    case Status::InsufficientPP:
        return "available after " + std::to_string(minPerkCount) + " perks has been purchased";
    case Status::InsufficientWave: return "available after wave " + std::to_string(minWave);
    case Status::InsufficientLvl: return "available in later game";
    default: return "";
    }
}

bool Perk::HasSufficientRsc() const {
    if (PerkManager::UseRscManagerForCost())
        return PerkBattle::Get().HasSufficientRsc(costRsc);
    return PerkManager::HasSufficientRsc(cost);
}

int32_t Perk::GetPurchaseCost() const {
    // Rounded to a whole price: a cost of 12 with a factor of 0.9 is 10.8 and is charged as 11.
    return engine::Mathf::RoundToInt(float(cost) * PerkManager::GetPerkCostMul(prefabID, 1.0f));
}

std::vector<float> Perk::GetPurchaseCostRsc() const {
    std::vector<float> result = costRsc;
    const std::vector<float> factors = PerkManager::GetPerkCost(prefabID);
    // Factors apply position by position, {10, 20} with {0.5, 1} giving {5, 20}. A list of another
    // length is ignored and the base prices stand, which also keeps the index inside both lists.
    if (factors.size() == result.size())
        for (size_t i = 0; i < result.size(); ++i) result[i] *= factors[i];
    return result;
}

// Tests neither status nor funds, so the caller checks both beforehand. With useRsc false the perk
// is granted without payment.
Perk::Status Perk::Purchase(bool useRsc) {
    if (useRsc) {
        if (PerkManager::UseRscManagerForCost()) {
            PerkBattle::Get().SpendRsc(GetPurchaseCostRsc());
        } else {
            PerkManager::SpendRsc(GetPurchaseCost());
        }
    }
    status = Status::Purchased;
    // Outside the game scene the perk is only marked as purchased; none of the effects below run.
    if (!PerkManager::InGameScene()) return status;

    // Chooses between the adding and the multiplying call in the cases that have both. Cases
    // without that choice, such as GainLife, ignore it.
    const bool mul = IsMultiplier();
    switch (type) {
    case PerkType::NewTower:
        PerkBattle::Get().AddBuildable(newTowerPID, replaceTowerPID);
        break;
    case PerkType::NewAbility: AbilityManager::AddAbility(newAbilityPID, replaceAbilityPID); break;
    case PerkType::ModifyTower:
    case PerkType::ModifyCreep:
    case PerkType::ModifyBoss:
        PerkManager::AddUnitPerkID(prefabID);
        SetupCallback();
        break;
    case PerkType::ModifyAbility:
        PerkManager::AddAbilityPerkID(prefabID);
        SetupCallback();
        break;
    case PerkType::ModifyEffect:
        PerkManager::AddEffectPerkID(prefabID);
        SetupCallback();
        break;
    // Registered like the modifying types but without SetupCallback; the price methods above ask
    // the perk manager for the resulting factors.
    case PerkType::ModifyPerkCost: PerkManager::AddPerkPerkID(prefabID); break;
    case PerkType::GainLife:
        // Cutting drops the fraction on either side of zero: 2.9 gives 2 and -2.9 gives -2.
        PerkBattle::Get().GainLife(Cut(gain));
        break;
    case PerkType::LifeCap:
        PerkBattle::Get().ModifyLifeCap(Cut(gain));
        break;
    case PerkType::LifeRegen:
        if (mul) PerkBattle::Get().ModifyLifeRegenMultiplier(gain);
        else PerkBattle::Get().ModifyLifeRegen(gain);
        break;
    case PerkType::LifeGainWaveCleared:
        if (mul) PerkManager::AddLifeGainOnWaveClearedMul(gain);
        else PerkManager::AddLifeGainOnWaveClearedMod(engine::Mathf::RoundToInt(gain));
        break;
    case PerkType::GainRsc:
        PerkBattle::Get().GainRsc(gainList);
        break;
    case PerkType::RscRegen:
        if (mul) PerkBattle::Get().ModifyRegenMulRate(gainList);
        else PerkBattle::Get().ModifyRegenModRate(gainList);
        break;
    // Passes on both the single gain and the list. Only the added single gain is cut to a whole
    // number; a multiplier keeps its fraction, as 0.5 would otherwise become 0. The next three
    // cases follow the same pattern.
    case PerkType::RscGain:
        if (mul) {
            PerkManager::AddRscGainMul(gain);
            PerkManager::AddRscGainMulList(gainList);
        } else {
            PerkManager::AddRscGainMod(Cut(gain));
            PerkManager::AddRscGainModList(gainList);
        }
        break;
    case PerkType::RscGainCreepDestroyed:
        if (mul) {
            PerkManager::AddRscGainMulCreepKilled(gain);
            PerkManager::AddRscGainMulCreepKilledList(gainList);
        } else {
            PerkManager::AddRscGainModCreepKilled(Cut(gain));
            PerkManager::AddRscGainModCreepKilledList(gainList);
        }
        break;
    case PerkType::RscGainWaveCleared:
        if (mul) {
            PerkManager::AddRscGainMulWaveCleared(gain);
            PerkManager::AddRscGainMulWaveClearedList(gainList);
        } else {
            PerkManager::AddRscGainModWaveCleared(Cut(gain));
            PerkManager::AddRscGainModWaveClearedList(gainList);
        }
        break;
    case PerkType::RscGainResourceTower:
        if (mul) {
            PerkManager::AddRscGainMulRscTower(gain);
            PerkManager::AddRscGainMulRscTowerList(gainList);
        } else {
            PerkManager::AddRscGainModRscTower(Cut(gain));
            PerkManager::AddRscGainModRscTowerList(gainList);
        }
        break;
    case PerkType::AbilityRscCap:
        if (mul) AbilityManager::MultiplyRscCap(gain);
        else AbilityManager::ModifyRscCap(engine::Mathf::RoundToInt(gain));
        break;
    case PerkType::AbilityRscRegen:
        // This gain is added to the multiplier, while the one for the cap is a factor: 1.5 turns a
        // cap of 100 into 150, but a regeneration multiplier of 1.0 into 2.5.
        if (mul) AbilityManager::ModifyRscRegenMultiplier(gain);
        else AbilityManager::ModifyRscRegen(gain);
        break;
    case PerkType::AbilityRscGainWaveCleared:
        if (mul) PerkManager::AddAbRscGainOnWaveClearedMul(gain);
        else PerkManager::AddAbRscGainOnWaveClearedMod(engine::Mathf::RoundToInt(gain));
        break;
    }
    return status;
}

// The types whose effect statistics matter; ToPerkRecord writes an effect id for these alone.
bool Perk::UseStats() const {
    switch (type) {
    case PerkType::ModifyTower:
    case PerkType::ModifyAbility:
    case PerkType::ModifyEffect:
    case PerkType::ModifyCreep:
    case PerkType::ModifyBoss: return true;
    default: return false;
    }
}

// Compares the enum's numbers, as do the two tests below, so inserting or reordering perk types
// shifts which ones match. The two types excluded by name read only the list in Purchase.
bool Perk::UseGainValue() const {
    const int32_t t = int32_t(type);
    return t >= 6 && t <= 18 && type != PerkType::GainRsc && type != PerkType::RscRegen;
}

bool Perk::IsRscGain() const { return int32_t(type) >= 12 && int32_t(type) <= 15; }

// Includes the whole range of IsRscGain; 10 and 11 take a list without counting as a resource gain
// there.
bool Perk::UseGainList() const { return int32_t(type) >= 10 && int32_t(type) <= 15; }

bool Perk::SupportModNMul() const {
    return type != PerkType::NewTower && type != PerkType::NewAbility && type != PerkType::GainLife &&
           type != PerkType::GainRsc;
}

// Null means the perk adds nothing: its callbacks are not set up, its list is empty, it works in
// the other mode, or the id is not its target. The pointer leads into the perk's own effect, so it
// holds only while the perk stays in place and its list is unchanged.
const std::vector<int32_t>* Perk::OnHitList(bool override, int32_t id) const {
    if (!callbacksInstalled || effect.stats.effectOnHitIDList.empty()) return nullptr;
    if (effect.stats.overrideExistingEffect != override || !CheckID(id)) return nullptr;
    return &effect.stats.effectOnHitIDList;
}

int32_t Perk::GetModSkillId(int32_t id) const { return Answers(false, id) ? effect.stats.towerSkillId : -1; }
int32_t Perk::GetModUpgradeIngame(int32_t id) const { return Answers(false, id) ? effect.stats.upgradeIngame : 0; }
// The fallback leaves a total as it was: 0 where values are added, 1 in the multiplying form
// below.
int32_t Perk::GetModAoeTargetCount(int32_t id) const { return Answers(false, id) ? effect.stats.aoeTargetCount : 0; }
int32_t Perk::GetMulAoeTargetCount(int32_t id) const { return Answers(true, id) ? effect.stats.aoeTargetCount : 1; }

// Overwrites only what the row carries. Level and wave limits, the repeatable flag and the booster
// ids are not in it and keep their values.
void Perk::LoadCsv(const Tarvel::PerkRecord& record) {
    prefabID = record.Id;
    name = record.Name;
    desp = record.Description;
    icon = record.IconName;
    type = record.PerkType;
    cost = record.Cost;
    costRsc = record.CostRsc.ToListFloat();
    minPerkCount = record.MinPerkCountRequired;
    prereq = record.PrePerksRequiredList.ToListInt();
    applyToAll = record.ApplyToAll;
    towerPIDList = record.TowerPIdList.ToListInt();
    effectPIDList = record.EffectPIdList.ToListInt();
    creepPIDList = record.CreepPIdList.ToListInt();
    bossPIDList = record.BossPIdList.ToListInt();
    const Tarvel::EffectTable& effects = Tarvel::Tables::Instance().Effect();
    const Tarvel::EffectRecord* row = effects.Get(record.EffectId);
    // An id without a row, such as the -1 that ToPerkRecord writes, falls back to the shared
    // effect row.
    if (row == nullptr) row = effects.Get(PerkDB::FallbackEffectId);
    // Starts from a blank effect, so nothing of an earlier load survives in it.
    effect = PerkEffect{};
    if (row != nullptr) {
        effType = row->effType == Effect_EffType::Multiplier ? EffType::Multiplier : EffType::Modifier;
        // The battle's resource count is read while loading, so PerkBattle has to be available by
        // then.
        effect.LoadCsv(*row, PerkBattle::Get().ResourceCount());
    } else {
        engine::Log::Error("The perk " + std::to_string(record.Id) + " has no effect row and there is no row " +
                           std::to_string(PerkDB::FallbackEffectId) + "; it changes no statistic");
        effType = EffType::Modifier;
        effect.effType = Effect_EffType::Modifier;
        effect.Reset(PerkBattle::Get().ResourceCount());
    }
    gain = record.Gain;
    gainList = record.GainList.ToListFloat();
    newTowerPID = record.NewTowerId;
    replaceTowerPID = record.ReplaceTowerId;
}

Tarvel::PerkRecord Perk::ToPerkRecord() const {
    Tarvel::PerkRecord r;
    r.Id = prefabID;
    r.Name = name;
    r.Description = desp;
    // An empty icon leaves as the default name, so loading the exported row does not bring the
    // empty one back.
    r.IconName = icon.empty() ? "default_perk_icon" : icon;
    r.PerkType = type;
    r.Cost = cost;
    r.CostRsc = Tarvel::QuorValue(costRsc);
    r.MinPerkCountRequired = minPerkCount;
    r.PrePerksRequiredList = Tarvel::QuorValue(prereq);
    r.ApplyToAll = applyToAll;
    r.EffectId = UseStats() ? effect.prefabID : -1;
    r.TowerPIdList = Tarvel::QuorValue(towerPIDList);
    r.EffectPIdList = Tarvel::QuorValue(effectPIDList);
    r.CreepPIdList = Tarvel::QuorValue(creepPIDList);
    r.BossPIdList = Tarvel::QuorValue(bossPIDList);
    r.Gain = gain;
    r.GainList = Tarvel::QuorValue(gainList);
    r.NewTowerId = newTowerPID;
    r.ReplaceTowerId = replaceTowerPID;
    return r;
}

void Perk::Visit(engine::FieldVisitor& v) {
    v.Field("prefabID", prefabID);
    v.Field("instanceID", instanceID);
    v.Field("icon", icon);
    v.Field("name", name);
    v.Field("desp", desp);
    v.Field("type", type);
    v.Field("groupID", groupID);
    v.Field("hideInInspector", hideInInspector);
    v.Field("autoUnlockOnLevel", autoUnlockOnLevel);
    v.Field("autoUnlockOnWave", autoUnlockOnWave);
    v.Field("cost", cost);
    v.Field("costRsc", costRsc);
    v.Field("minLevel", minLevel);
    v.Field("minWave", minWave);
    v.Field("minPerkCount", minPerkCount);
    v.Field("prereq", prereq);
    v.Field("repeatable", repeatable);
    v.Field("effType", effType);
    v.Field("newTowerPID", newTowerPID);
    v.Field("newAbilityPID", newAbilityPID);
    v.Field("replaceTowerPID", replaceTowerPID);
    v.Field("replaceAbilityPID", replaceAbilityPID);
    v.Field("applyToAll", applyToAll);
    v.Field("towerPIDList", towerPIDList);
    v.Field("abilityPIDList", abilityPIDList);
    v.Field("perkPIDList", perkPIDList);
    v.Field("effectPIDList", effectPIDList);
    v.Field("creepPIDList", creepPIDList);
    v.Field("bossPIDList", bossPIDList);
    v.Field("effect", effect);
    v.Field("costMul", costMul);
    v.Field("gain", gain);
    v.Field("gainList", gainList);
    // Progress is visited but flagged as not stored, and callbacksInstalled is not visited at all.
    v.Field("status", status, engine::FieldFlags::NotStored);
    v.Field("purchasedCount", purchasedCount, engine::FieldFlags::NotStored);
}

}  // namespace Dravik
