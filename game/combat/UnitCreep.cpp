#include "game/combat/UnitCreep.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/battle/CreepMover.h"
#include "game/battle/GameControl.h"
#include "game/battle/Path.h"
#include "game/battle/RscManager.h"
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
    arrived = false;
    hp = GetFullHP();
    sh = GetFullSH();
    cooldown = GetCooldown();
    SpawnManager::AddActiveUnit(this);
    Dravik::OnNewUnit(this);
}

void UnitCreep::Init(int wave, Path* p, int wpIndex, int subWpIndex, bool resetPos, bool reverse,
                     const std::vector<Path*>* prevPath, const std::vector<engine::Vector3>* subPath,
                     float offsetOverride) {
    waveIdx = wave;
    path = p;
    Init();
    if (!p) return;
    CreepMover* mover = CreepMover::Of(this);
    mover->onReachDestination = [this](CreepMover&) { ReachDestination(); };
    mover->InitRoute(p, wpIndex, subWpIndex, resetPos, reverse, prevPath, subPath, offsetOverride);
}

void UnitCreep::ReachDestination() {
    if (arrived) return;
    const bool boss = IsBoss();
    if (!boss) GameControl::LostLife(lifeLostOnDestination);
    CreepMover* mover = GetComponent<CreepMover>();
    if (path && path->loop) {
        SpawnManager::ClearCleanWaveFlag(waveIdx);
        if (mover) mover->RestartLoop();
        return;
    }
    arrived = true;
    if (mover) mover->LeaveRoute(mover->GetPos());
    path = nullptr;
    if (boss) {
        StartRoutine(BossAttackBaseRoutine());
        return;
    }
    SpawnManager::CreepDestroyed(this, true);
    Tarvel::ObjectPoolManager::Unspawn(gameObject(), AnimPlayDestination());
}

engine::Routine UnitCreep::BossAttackBaseRoutine() {
    const int damage = Tarvel::GameConfigTable::BossAttackBaseDamage();
    const float cycle = GetCooldown();
    const float release = cycle * animationAttackDelay;
    const float interval = Tarvel::GameConfigTable::BossAttackBaseInterval();
    while (true) {
        co_await engine::WaitSeconds{release};
        co_await engine::WaitSeconds{cycle - release};
        AnimPlayIdle();
        co_await engine::WaitSeconds{interval};
        GameControl::LostLife(damage);
    }
}

UnitCreep* UnitCreep::SpawnSubCreep(UnitCreep* prefab, float orHP, float orSH, float orSpd, int orRscExp,
                                    const std::vector<int32_t>* orRsc) {
    if (!prefab) return nullptr;
    engine::Vector3 at = GetPos();
    if (auto* mover = GetComponent<CreepMover>(); mover && !mover->subPath.empty()) {
        const size_t i = size_t(std::min<int>(mover->subWpIdx, int(mover->subPath.size()) - 1));
        engine::Vector3 dir = mover->subPath[i] - at;
        if (dir.magnitude() > 1e-5f) at = at + dir.normalized() * engine::Random::Range(-1.0f, 1.0f);
    }
    engine::GameObject* go = Tarvel::ObjectPoolManager::Spawn(prefab->gameObject(), at, transform()->rotation());
    UnitCreep* sub = go ? go->GetComponent<UnitCreep>() : nullptr;
    if (!sub) return nullptr;
    sub->SetHP(orHP);
    sub->SetSH(orSH);
    sub->SetSpeed(orSpd);
    sub->SetExpGainOnDestroy(orRscExp);
    if (orRsc) sub->rscGainOnDestroyed = *orRsc;
    const CreepMover* mover = GetComponent<CreepMover>();
    if (mover && path)
        sub->Init(waveIdx, path, mover->wpIdx, mover->subWpIdx, false, mover->reverse, &mover->prevPathList,
                  &mover->subPath, -1);
    else sub->Init(waveIdx, path, 0, 0, false, false, nullptr, nullptr, -1);
    SpawnManager::SubUnitSpawned(sub);
    return sub;
}

void UnitCreep::Destroyed(bool, bool isGettingRsc, bool isPlayAnim) {
    if (path && spawnOnDestroyed && sodCount > 0) {
        const SubUnitOverride& o = sodOverride;
        const Stats& s = Base();
        const float orHP = o.mulHP < 0 ? -1 : s.hp * o.mulHP;
        const float orSH = o.mulSH < 0 ? -1 : s.sh * o.mulSH;
        const float orSpd = o.mulSpd < 0 ? -1 : s.speed * o.mulSpd;
        const int orExp = o.mulExp < 0 ? -1 : RscManager::Round(float(expGainOnDestroyed) * o.mulExp);
        std::vector<int32_t> orRsc = rscGainOnDestroyed;
        if (o.mulRsc >= 0)
            for (int32_t& r : orRsc) r = RscManager::Round(float(r) * o.mulRsc);
        UnitCreep* prefab = spawnOnDestroyed.get();
        for (int i = 0; i < sodCount; ++i) SpawnSubCreep(prefab, orHP, orSH, orSpd, orExp, &orRsc);
    }
    ClearAllEffect();
    if (isGettingRsc) {
        if (engine::Random::value() < lifeGainedOnDestroyedChance) GameControl::GainLife(lifeGainedOnDestroyed);
        RscManager::GainRsc(rscGainOnDestroyed, RscManager::GainType::CreepKilled);
        if (SpawnManager* sm = SpawnManager::GetInstance()) sm->creepKillCount += 1;
    }
    animDieDuration = isPlayAnim ? AnimPlayDestroyed() : 0;
    NumberOfCastingSpells = 0;
    SpawnManager::CreepDestroyed(this, false);
    path = nullptr;
    // Back to the pool after the death animation, and never within this call: the kill is announced after
    // Destroyed, and a creep already returned would read as none to everyone who hears it.
    Tarvel::ObjectPoolManager::Unspawn(gameObject(), animDieDuration);
}

void UnitCreep::OnEnable() { Init(); }

void UnitCreep::OnDisable() {
    StopAllRoutines();
    SpawnManager::RemoveActiveUnit(this);
}

void UnitCreep::SetHP(float value) {
    Stats& s = statsList[size_t(level)];
    if (cachedHP < 0) cachedHP = s.hp;
    s.hp = value > 0 ? value : cachedHP;
}
void UnitCreep::SetSH(float value) {
    Stats& s = statsList[size_t(level)];
    if (cachedSH < 0) cachedSH = s.sh;
    s.sh = value > 0 ? value : cachedSH;
}
void UnitCreep::SetSpeed(float value) {
    Stats& s = statsList[size_t(level)];
    if (cachedSpd < 0) cachedSpd = s.speed;
    s.speed = value > 0 ? value : cachedSpd;
}
void UnitCreep::SetExpGainOnDestroy(int value) {
    if (cachedExp < 0) cachedExp = expGainOnDestroyed;
    expGainOnDestroyed = value >= 1 ? value : cachedExp;
}
void UnitCreep::SetRscGainOnDestroy(const std::vector<int32_t>* list) {
    if (cachedRscOnDestroy.empty()) cachedRscOnDestroy = rscGainOnDestroyed;
    rscGainOnDestroyed = list ? *list : cachedRscOnDestroy;
}
void UnitCreep::ResetHP() {
    if (cachedHP >= 0) statsList[size_t(level)].hp = cachedHP;
}
void UnitCreep::ResetSH() {
    if (cachedSH >= 0) statsList[size_t(level)].sh = cachedSH;
}
void UnitCreep::ResetSpeed() {
    if (cachedSpd >= 0) statsList[size_t(level)].speed = cachedSpd;
}
void UnitCreep::ResetExpGainOnDestroy() {
    if (cachedExp >= 0) expGainOnDestroyed = cachedExp;
}
void UnitCreep::ResetRscGainOnDestroy() {
    if (!cachedRscOnDestroy.empty()) rscGainOnDestroyed = cachedRscOnDestroy;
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
    v.Field("lifeGainedOnDestroyedChance", lifeGainedOnDestroyedChance);
    v.Field("lifeGainedOnDestroyed", lifeGainedOnDestroyed);
    v.Field("expGainOnDestroyed", expGainOnDestroyed);
    v.Field("lifeLostOnDestination", lifeLostOnDestination);
    v.Field("animDieDuration", animDieDuration);
}

}  // namespace Dravik
