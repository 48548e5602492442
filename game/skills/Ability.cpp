/*
 * Holds one booster ability in battle: its base statistics, its cooldown and use count, and its
 * exchange with the ability table. Base values in stats stay unperked, and the getters apply the
 * current perks from PerkManager on each call. A copy from Clone gets its id and a fresh state
 * from Init; after that IsReady tells whether it can be used, Activate charges the cost and starts
 * the cooldown, and IterateCooldown runs it down. IsReady and Activate choose between the two cost
 * systems by the same AbilityManager switch.
 */
#include "game/skills/Ability.h"

#include <algorithm>
#include <cmath>

#include "game/data/AbilityTable.h"
#include "game/services/AudioManager.h"
#include "game/skills/AbilityManager.h"
#include "game/skills/PerkBattle.h"
#include "game/skills/PerkManager.h"

namespace Dravik {

namespace {
float Mod(UnitStat stat, int32_t prefabID) { return PerkManager::GetModAbility(stat, prefabID); }
float Mul(UnitStat stat, int32_t prefabID) { return PerkManager::GetMulAbility(stat, prefabID); }
// A booster statistic with the booster perks of the battle: (base + modifiers) x multipliers.
float WithPerks(UnitStat stat, float base, int32_t prefabID) {
    // The modifier is added before multiplying, so it is scaled too: base 10, modifier 2 and
    // multiplier 1.5 give 18, not 17.
    return (base + Mod(stat, prefabID)) * Mul(stat, prefabID);
}
}  // namespace

// The copy has no identity until Init gives it an index. It keeps useCount, which Init sets to
// zero, and with its sound cleared it activates silently.
Ability Ability::Clone() const {
    Ability copy = *this;
    copy.instanceID = -1;
    copy.currentCD = 0.0f;
    copy.soundOnActivate.clear();
    copy.rainOfFirePoints.clear();
    return copy;
}

// Prepares an ability for battle and repairs its base statistics in place. The limits apply to
// these base values, not to the results of the perk getters.
void Ability::Init(int32_t index) {
    instanceID = index;
    useCount = 0;
    currentCD = 0.0f;
    // Statistics a template cannot mean: a negative or unreadable cooldown or radius, a range upside down.
    stats.cooldown = std::isfinite(stats.cooldown) ? std::max(stats.cooldown, 0.0f) : 0.0f;
    // An inverted range collapses to its minimum: 50 to 30 becomes 50 to 50.
    stats.damageMax = std::max(stats.damageMin, stats.damageMax);
    stats.aoeRange = std::max(stats.aoeRange, 0.0f);
}

// Reports the first obstacle found, in the order cooldown, use limit, cost, so a booster that is
// both cooling down and too expensive reads as OnCooldown. Changes nothing.
Ability::Status Ability::IsReady() const {
    if (currentCD > 0) return Status::OnCooldown;
    if (UseLimitReached()) return Status::UseLimitReached;
    if (AbilityManager::UseRscManagerForCost()) {
        if (!PerkBattle::Get().HasSufficientRsc(GetCostRsc())) return Status::InsufficientRsc;
    } else if (!AbilityManager::HasSufficientRsc(GetCost())) {
        return Status::InsufficientRsc;
    }
    return Status::Ready;
}

// Share of the cooldown already over: with a cooldown of 10 and 4 left it is 0.6, and 1 means
// ready.
float Ability::GetCDRatio() const {
    const float cd = GetCooldown();
    // Avoids dividing by zero; an ability without a cooldown is shown as full.
    if (cd <= 0) return 1.0f;
    // The clamp is needed because currentCD can end below zero, and because a perk gained
    // meanwhile can make the cooldown shorter than the time left.
    return std::clamp(1.0f - currentCD / cd, 0.0f, 1.0f);
}

void Ability::IterateCooldown(float dt) {
    // Stops once the value is negative: 0.01 left and a step of 0.05 leave -0.04, which then
    // stays.
    if (currentCD >= 0) currentCD -= dt;
}

// Makes no check of its own, so callers ask IsReady first. The cooldown is fixed with the perks of
// this moment; a later perk does not change the one already running.
void Ability::Activate() {
    useCount += 1;
    currentCD = GetCooldown();
    if (AbilityManager::UseRscManagerForCost()) PerkBattle::Get().SpendRsc(GetCostRsc());
    else AbilityManager::SpendRsc(GetCost());
    if (!soundOnActivate.empty())
        if (Tarvel::AudioManager* audio = Tarvel::AudioManager::Instance()) audio->PlaySound(soundOnActivate);
}

// The perk's change is rounded to whole uses before it is added.
int32_t Ability::GetUseLimit() const {
    return useLimit + engine::Mathf::RoundToInt(PerkManager::GetModAbilityUseLimit(prefabID, 0.0f));
}

std::string Ability::GetUseLimitText() const {
    // The test is on the base limit, so an ability without one shows no text even if a perk adds
    // uses. With a base of 3, one extra use and one use spent the text is "3/4".
    if (useLimit <= 0) return "";
    const int32_t limit = GetUseLimit();
    return std::to_string(limit - useCount) + "/" + std::to_string(limit);
}

// The 0 here and the 1 below are the neutral defaults passed for a sum and a product.
float Ability::GetModCost() const { return PerkManager::GetModAbilityCost(prefabID, 0.0f); }
float Ability::GetMulCost() const { return PerkManager::GetMulAbilityCost(prefabID, 1.0f); }
// Rounded once, at the end: a cost of 10 with modifier -2 and multiplier 1.25 gives 10.
int32_t Ability::GetCost() const { return engine::Mathf::RoundToInt((cost + GetModCost()) * GetMulCost()); }

// The same formula for each resource by position. Where a perk list is shorter the value stays as
// it is, and surplus perk entries are ignored: costs 5 and 8 with modifiers {1} and multipliers
// {2, 0.5} give 12 and 4.
std::vector<float> Ability::GetCostRsc() const {
    std::vector<float> list = stats.cost;
    const std::vector<float> mod = PerkManager::GetModAbilityCostRsc(prefabID);
    const std::vector<float> mul = PerkManager::GetMulAbilityCostRsc(prefabID);
    for (size_t i = 0; i < list.size(); ++i) {
        if (i < mod.size()) list[i] += mod[i];
        if (i < mul.size()) list[i] *= mul[i];
    }
    return list;
}

float Ability::GetCooldown() const { return WithPerks(UnitStat::Cooldown, stats.cooldown, prefabID); }
float Ability::GetDamageMin() const { return WithPerks(UnitStat::DamageMin, stats.damageMin, prefabID); }
float Ability::GetDamageMax() const { return WithPerks(UnitStat::DamageMax, stats.damageMax, prefabID); }
float Ability::GetAOERange() const { return WithPerks(UnitStat::AOERange, stats.aoeRange, prefabID); }
float Ability::GetHit() const { return WithPerks(UnitStat::Hit, stats.hit, prefabID); }
float Ability::GetCrit() const { return WithPerks(UnitStat::CritChance, stats.critChance, prefabID); }
float Ability::GetCritMultiplier() const { return WithPerks(UnitStat::CritMultiplier, stats.critMultiplier, prefabID); }
float Ability::GetEffectOnHitChance() const {
    return WithPerks(UnitStat::EffectOnHitChance, stats.effectOnHitChance, prefabID);
}
// These getters return the separate parts of the formula: (stats.cooldown + GetModCD()) *
// GetMulCD() is what GetCooldown returns.
float Ability::GetModCD() const { return Mod(UnitStat::Cooldown, prefabID); }
float Ability::GetMulCD() const { return Mul(UnitStat::Cooldown, prefabID); }
float Ability::GetModDmgMin() const { return Mod(UnitStat::DamageMin, prefabID); }
float Ability::GetMulDmgMin() const { return Mul(UnitStat::DamageMin, prefabID); }
float Ability::GetModDmgMax() const { return Mod(UnitStat::DamageMax, prefabID); }
float Ability::GetMulDmgMax() const { return Mul(UnitStat::DamageMax, prefabID); }
float Ability::GetModAOE() const { return Mod(UnitStat::AOERange, prefabID); }
float Ability::GetMulAOE() const { return Mul(UnitStat::AOERange, prefabID); }
float Ability::GetModHit() const { return Mod(UnitStat::Hit, prefabID); }
float Ability::GetMulHit() const { return Mul(UnitStat::Hit, prefabID); }
float Ability::GetModCrit() const { return Mod(UnitStat::CritChance, prefabID); }
float Ability::GetMulCrit() const { return Mul(UnitStat::CritChance, prefabID); }
float Ability::GetModCritMul() const { return Mod(UnitStat::CritMultiplier, prefabID); }
float Ability::GetMulCritMul() const { return Mul(UnitStat::CritMultiplier, prefabID); }
float Ability::GetModEffOnHitChance() const { return Mod(UnitStat::EffectOnHitChance, prefabID); }
float Ability::GetMulEffOnHitChance() const { return Mul(UnitStat::EffectOnHitChance, prefabID); }

std::vector<int32_t> Ability::GetEffectOnHit() const {
    // An override replaces the whole list, so the ability's own effects and appended ones are then
    // left out, even if the override is empty.
    if (std::optional<std::vector<int32_t>> over = PerkManager::GetAbilityOverrideOnHitEff(prefabID)) return *over;
    std::vector<int32_t> ids;
    // Negative ids are skipped because -1 stands for no effect in the table. A base list of {-1}
    // with 7 appended gives {7}.
    for (int32_t id : stats.effectOnHitIDList)
        if (id >= 0) ids.push_back(id);
    if (std::optional<std::vector<int32_t>> more = PerkManager::GetAbilityAppendOnHitEff(prefabID))
        ids.insert(ids.end(), more->begin(), more->end());
    return ids;
}

// Builds the name of the matching ItemID member: "Air Strike" becomes "Booster_AirStrike". Letter
// case is kept, and only spaces and tabs are removed.
std::string Ability::BoosterItemName(std::string_view boosterName) {
    std::string out = "Booster_";
    for (char c : boosterName)
        if (c != ' ' && c != '\t') out += c;
    return out;
}

// The link to the inventory item rests on the ability's name, so renaming either the booster or
// the enum member breaks it. When nothing matches, out is left unchanged.
bool Ability::GetBoosterItem(Tarvel::ItemID& out) const {
    const std::string wanted = BoosterItemName(name);
    for (const auto& [member, value] : engine::EnumInfo<Tarvel::ItemID>::Names())
        if (member == wanted) {
            out = Tarvel::ItemID(value);
            return true;
        }
    return false;
}

// Overwrites only what the table has columns for; hit, critical values, costs and the use limit
// keep their earlier values. Numbers are taken as they are and are corrected later by Init.
void Ability::LoadCsv(const Tarvel::AbilityRecord& rec) {
    prefabID = rec.Id;
    name = rec.Name;
    desp = rec.Description;
    icon = rec.IconName;
    // Whether the booster is aimed stays the catalogue's: the table has no column for it.
    targetType = rec.TargetType;
    effectType = rec.EffectType;
    stats.cooldown = rec.Cooldown;
    stats.damageMin = rec.DamageMin;
    stats.damageMax = rec.DamageMax;
    stats.aoeRange = rec.AoeRadius;
    stats.effectOnHitIDList = rec.EffectOnHit.ToListInt();
    damageHpTargetPercent = rec.DamageHpTargetPercent;
    effectDelay = rec.EffectDelay;
}

// Not an exact reverse of LoadCsv: an empty icon is written as "default_ability_icon", and fields
// without a column are lost, so a record alone cannot rebuild the ability.
Tarvel::AbilityRecord Ability::ToAbilityRecord() const {
    Tarvel::AbilityRecord r;
    r.Id = prefabID;
    r.Name = name;
    r.Description = desp;
    r.IconName = icon.empty() ? "default_ability_icon" : icon;
    r.TargetType = targetType;
    r.EffectType = effectType;
    r.Cooldown = stats.cooldown;
    r.DamageMin = stats.damageMin;
    r.DamageMax = stats.damageMax;
    r.AoeRadius = stats.aoeRange;
    // The table writes -1 for a booster without on-hit effects.
    r.EffectOnHit = stats.effectOnHitIDList.empty() ? Tarvel::QuorValue("-1") : Tarvel::QuorValue(stats.effectOnHitIDList);
    r.DamageHpTargetPercent = damageHpTargetPercent;
    r.EffectDelay = effectDelay;
    r.OnActiveEffectUiAnimation = name + "_UiAnimation";
    // The effect columns hold the word "null" as text, not an empty string.
    r.OnActiveEffectGo = "null";
    r.OnTargetEffectGo = "null";
    r.OnActiveEffectDuration = 0.0f;
    r.OnTargetEffectDuration = 0.0f;
    return r;
}

// A new statistic stays unseen by visitors until it is added here.
void AbilityStats::Visit(engine::FieldVisitor& v) {
    v.Field("cooldown", cooldown);
    v.Field("damageMin", damageMin);
    v.Field("damageMax", damageMax);
    v.Field("aoeRange", aoeRange);
    v.Field("hit", hit);
    v.Field("critChance", critChance);
    v.Field("critMultiplier", critMultiplier);
    v.Field("effectOnHitChance", effectOnHitChance);
    v.Field("damageType", damageType);
    v.Field("effectOnHitIDList", effectOnHitIDList);
    v.Field("cost", cost);
}

// The running battle state, currentCD, useCount and rainOfFirePoints, is not visited.
void Ability::Visit(engine::FieldVisitor& v) {
    v.Field("prefabID", prefabID);
    v.Field("instanceID", instanceID);
    v.Field("name", name);
    v.Field("desp", desp);
    v.Field("icon", icon);
    v.Field("requireTargetSelection", requireTargetSelection);
    v.Field("requireUnitAsTarget", requireUnitAsTarget);
    v.Field("targetType", targetType);
    v.Field("useLimit", useLimit);
    v.Field("cost", cost);
    v.Field("effectType", effectType);
    v.Field("effectDelay", effectDelay);
    v.Field("stats", stats);
    v.Field("hideInInspector", hideInInspector);
    v.Field("damageHpTargetPercent", damageHpTargetPercent);
    v.Field("effectOnActivate", effectOnActivate);
    v.Field("effectOnTarget", effectOnTarget);
    v.Field("soundOnActivate", soundOnActivate);
}

}  // namespace Dravik
