#include "game/combat/PerkQuery.h"

#include "game/combat/Effect.h"
#include "game/skills/PerkManager.h"

namespace Dravik {

float PerkQuery::Mod(Stat stat, int id, float start) {
    switch (stat) {
    case Stat::HP: return PerkManager::GetModUnitHP(id, start);
    case Stat::SH: return PerkManager::GetModUnitSH(id, start);
    case Stat::SHRegen: return PerkManager::GetModUnitSHRegen(id, start);
    case Stat::SHStagger: return PerkManager::GetModUnitSHStagger(id, start);
    case Stat::DmgMin: return PerkManager::GetModUnitDmgMin(id, start);
    case Stat::DmgMax: return PerkManager::GetModUnitDmgMax(id, start);
    case Stat::AttackRange: return PerkManager::GetModUnitAttackRange(id, start);
    case Stat::AOE: return PerkManager::GetModUnitAOE(id, start);
    case Stat::CD: return PerkManager::GetModUnitCD(id, start);
    case Stat::Hit: return PerkManager::GetModUnitHit(id, start);
    case Stat::Crit: return PerkManager::GetModUnitCrit(id, start);
    case Stat::CritMul: return PerkManager::GetModUnitCritMul(id, start);
    case Stat::Dodge: return PerkManager::GetModUnitDodge(id, start);
    case Stat::DmgReduc: return PerkManager::GetModUnitDmgReduc(id, start);
    case Stat::CritReduc: return PerkManager::GetModUnitCritReduc(id, start);
    case Stat::EffOnHitChance: return PerkManager::GetModUnitEffOnHitChance(id, start);
    case Stat::CreepCrit: return PerkManager::GetModCreepCrit(id, start);
    case Stat::BossCrit: return PerkManager::GetModBossCrit(id, start);
    case Stat::FlyingCreepCrit: return PerkManager::GetModFlyingCreepCrit(id, start);
    case Stat::AoeTargetCount: return float(PerkManager::GetModAoeTargetCount(id, int32_t(start)));
    }
    return start;
}

float PerkQuery::Mul(Stat stat, int id, float start) {
    switch (stat) {
    case Stat::HP: return PerkManager::GetMulUnitHP(id, start);
    case Stat::SH: return PerkManager::GetMulUnitSH(id, start);
    case Stat::SHRegen: return PerkManager::GetMulUnitSHRegen(id, start);
    case Stat::SHStagger: return PerkManager::GetMulUnitSHStagger(id, start);
    case Stat::DmgMin: return PerkManager::GetMulUnitDmgMin(id, start);
    case Stat::DmgMax: return PerkManager::GetMulUnitDmgMax(id, start);
    case Stat::AttackRange: return PerkManager::GetMulUnitAttackRange(id, start);
    case Stat::AOE: return PerkManager::GetMulUnitAOE(id, start);
    case Stat::CD: return PerkManager::GetMulUnitCD(id, start);
    case Stat::Hit: return PerkManager::GetMulUnitHit(id, start);
    case Stat::Crit: return PerkManager::GetMulUnitCrit(id, start);
    case Stat::CritMul: return PerkManager::GetMulUnitCritMul(id, start);
    case Stat::Dodge: return PerkManager::GetMulUnitDodge(id, start);
    case Stat::DmgReduc: return PerkManager::GetMulUnitDmgReduc(id, start);
    case Stat::CritReduc: return PerkManager::GetMulUnitCritReduc(id, start);
    case Stat::EffOnHitChance: return PerkManager::GetMulUnitEffOnHitChance(id, start);
    case Stat::CreepCrit: return PerkManager::GetMulCreepCrit(id, start);
    case Stat::BossCrit: return PerkManager::GetMulBossCrit(id, start);
    case Stat::FlyingCreepCrit: return PerkManager::GetMulFlyingCreepCrit(id, start);
    case Stat::AoeTargetCount: return float(PerkManager::GetMulAoeTargetCount(id, int32_t(start)));
    }
    return start;
}

void PerkQuery::ModRscGain(int id, std::vector<float>& list) {
    if (!PerkManager::IsEnabled()) return;
    std::vector<float> mod = PerkManager::GetModUnitRscGain(id);
    for (size_t i = 0; i < list.size() && i < mod.size(); ++i) list[i] += mod[i];
}

void PerkQuery::MulRscGain(int id, std::vector<float>& list) {
    if (!PerkManager::IsEnabled()) return;
    std::vector<float> mul = PerkManager::GetMulUnitRscGain(id);
    for (size_t i = 0; i < list.size() && i < mul.size(); ++i) list[i] *= mul[i];
}

int PerkQuery::ModSkillId(int id) { return PerkManager::GetModSkillId(id); }
int PerkQuery::ModUpgradeIngame(int id, int start) { return PerkManager::GetModUpgradeIngame(id, start); }

namespace {
// The lists answered last, kept so callers can hold a pointer for the length of their call.
const std::vector<int>* Keep(std::optional<std::vector<int32_t>> list, std::vector<int>& store) {
    if (!list) return nullptr;
    store = std::move(*list);
    return &store;
}
}  // namespace

const std::vector<int>* PerkQuery::UnitOverrideOnHitEff(int id) {
    static std::vector<int> store;
    return Keep(PerkManager::GetUnitOverrideOnHitEff(id), store);
}

const std::vector<int>* PerkQuery::UnitAppendOnHitEff(int id) {
    static std::vector<int> store;
    return Keep(PerkManager::GetUnitAppendOnHitEff(id), store);
}

void PerkQuery::ModifyEffect(Effect& effect) { PerkManager::ModifyEffect(effect); }

}  // namespace Dravik
