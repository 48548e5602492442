/*
 * Answers the units' perk questions from the totals PerkManager holds per definition id. An id
 * without totals gets a neutral answer: 0 to add, 1 to multiply, or a null list. Keep fills the
 * small cache through which the inline Parts avoids repeated lookups.
 */
#include "game/combat/PerkQuery.h"

#include "game/combat/Effect.h"
#include "game/skills/PerkManager.h"

namespace Dravik {

PerkQuery::StatParts PerkQuery::Parts(UnitStat stat, int id) {
    const PerkUnitTotals* t = PerkManager::GetUnitTotals(id);
    if (t == nullptr) return {};
    return {t->mod[size_t(stat)], t->mul[size_t(stat)]};
}

// Bound as a reference, so the inline Parts compares against the live stamp without a call.
const uint64_t& PerkQuery::answersStamp = PerkCaches::stamp;

void PerkQuery::Keep(KeptTotals& kept, int id) {
    // Null totals are kept as well, so an id without perks is not looked up again on each read.
    const PerkUnitTotals* t = PerkManager::GetUnitTotals(id);
    // Read after the lookup, which may make the battle's perk state (and so raise the stamp).
    kept = {answersStamp, &Tarvel::GameRoot::Current(), id, t ? t->mod.data() : nullptr, t ? t->mul.data() : nullptr};
}

int PerkQuery::ModAoeTargetCount(int id, int start) { return PerkManager::GetModAoeTargetCount(id, start); }
int PerkQuery::MulAoeTargetCount(int id, int start) { return PerkManager::GetMulAoeTargetCount(id, start); }

void PerkQuery::ModRscGain(int id, std::vector<float>& list) {
    if (!PerkManager::IsEnabled()) return;
    const PerkUnitTotals* t = PerkManager::GetUnitTotals(id);
    if (t == nullptr) return;
    // Stops at the shorter list: gains 10 and 5 with a single modifier of 2 become 12 and 5.
    for (size_t i = 0; i < list.size() && i < t->rscGainMod.size(); ++i) list[i] += t->rscGainMod[i];
}

void PerkQuery::MulRscGain(int id, std::vector<float>& list) {
    if (!PerkManager::IsEnabled()) return;
    const PerkUnitTotals* t = PerkManager::GetUnitTotals(id);
    if (t == nullptr) return;
    for (size_t i = 0; i < list.size() && i < t->rscGainMul.size(); ++i) list[i] *= t->rscGainMul[i];
}

int PerkQuery::ModSkillId(int id) { return PerkManager::GetModSkillId(id); }
int PerkQuery::ModUpgradeIngame(int id, int start) { return PerkManager::GetModUpgradeIngame(id, start); }

const std::vector<int>* PerkQuery::UnitOverrideOnHitEff(int id) {
    const PerkUnitTotals* t = PerkManager::GetUnitTotals(id);
    // An override that is present but empty still returns a list, which differs from null, meaning
    // no override.
    return t != nullptr && t->overrideOnHit ? &*t->overrideOnHit : nullptr;
}

const std::vector<int>* PerkQuery::UnitAppendOnHitEff(int id) {
    const PerkUnitTotals* t = PerkManager::GetUnitTotals(id);
    return t != nullptr && t->appendOnHit ? &*t->appendOnHit : nullptr;
}

void PerkQuery::ModifyEffect(Effect& effect) { PerkManager::ModifyEffect(effect); }

}  // namespace Dravik
