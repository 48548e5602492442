#include "game/combat/UnitCreep.h"

#include "engine/core/GameObject.h"
#include "game/combat/Dravik.h"
#include "game/combat/SpawnManager.h"
#include "game/combat/UnitDB.h"
#include "game/data/Formula.h"
#include "game/data/GameConfigTable.h"
#include "game/data/ObjectPoolManager.h"

namespace Dravik {

float UnitCreep::GetFullHP() const {
    float level = GetModHP() + Base().hp;
    return GetMulHP() * (Tarvel::GameConfigTable::TowerAtkToCreepHp() * float(Tarvel::Formula::GetHpEnemy(level)));
}

void UnitCreep::Awake() {
    Unit::Awake();
    rscGainOnDestroyed.resize(size_t(RscDB::GetCount()), 0);
}

void UnitCreep::Init() {
    hp = GetFullHP();
    sh = GetFullSH();
    cooldown = GetCooldown();
    SpawnManager::AddActiveUnit(this);
    Dravik::OnNewUnit(this);
}

void UnitCreep::OnEnable() { Init(); }

void UnitCreep::OnDisable() { SpawnManager::RemoveActiveUnit(this); }

void UnitCreep::Destroyed(bool, bool, bool) {
    NumberOfCastingSpells = 0;
    ClearAllEffect();
    SpawnManager::RemoveActiveUnit(this);
    if (animDieDuration > 0) Tarvel::ObjectPoolManager::Unspawn(gameObject(), animDieDuration);
    else Tarvel::ObjectPoolManager::Unspawn(gameObject());
}

void UnitCreep::Visit(engine::FieldVisitor& v) {
    Unit::Visit(v);
    v.Field("record", record);
    v.Field("creepType", creepType);
    v.Field("isBoss", isBoss);
    v.Field("flying", flying);
    v.Field("isMachine", isMachine);
    v.Field("isShowIntro", isShowIntro);
    v.Field("snapToDir", snapToDir);
    v.Field("skillIds", skillIds);
    v.Field("spawnOnDestroyed", spawnOnDestroyed);
    v.Field("sodCount", sodCount);
    v.Field("sodOverride", sodOverride);
    v.Field("rscGainOnDestroyed", rscGainOnDestroyed);
    v.Field("animDieDuration", animDieDuration);
}

}  // namespace Dravik
