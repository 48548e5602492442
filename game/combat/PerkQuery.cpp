#include "game/combat/PerkQuery.h"

namespace Dravik {

float PerkQuery::Mod(Stat, int, float start) { return start; }
float PerkQuery::Mul(Stat, int, float start) { return start; }
void PerkQuery::ModRscGain(int, std::vector<float>&) {}
void PerkQuery::MulRscGain(int, std::vector<float>&) {}
int PerkQuery::ModSkillId(int) { return -1; }
int PerkQuery::ModUpgradeIngame(int, int start) { return start; }
const std::vector<int>* PerkQuery::UnitOverrideOnHitEff(int) { return nullptr; }
const std::vector<int>* PerkQuery::UnitAppendOnHitEff(int) { return nullptr; }
void PerkQuery::ModifyEffect(Effect&) {}

}  // namespace Dravik
