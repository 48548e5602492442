#include "game/combat/UnitCreep.h"
#include "game/combat/UnitStatusMark.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "game/combat/AttackInfo.h"
#include "game/combat/CombatField.h"
#include "game/combat/Dravik.h"
#include "game/combat/Scratch.h"
#include "game/combat/SkinAssetManager.h"
#include "game/combat/UnitDB.h"
#include "game/combat/UnitMainBase.h"
#include "game/combat/UnitSkin.h"
#include "game/data/Formula.h"
#include "game/data/GameConfigTable.h"
#include "game/data/ObjectPoolManager.h"
#include "game/progress/LevelDataManager.h"
#include "game/progress/MissionManager.h"
#include "game/skills/SkillCreep.h"
#include "game/startup/UserData.h"

namespace Dravik {

namespace {

CombatField* Field() { return CombatField::Current(); }

// The gate the creeps walk to, when the battle has one.
UnitMainBase* Gate() {
    CombatField* f = Field();
    return f ? f->Gate() : nullptr;
}

bool IsGamePlaying() {
    CombatField* f = Field();
    return f && f->IsGamePlaying();
}

// The config's creep hit points per tower attack, read once a battle (the table does not change within one): a
// creep's full hit points are read every frame, for its bar.
struct CreepHpScaleState {
    bool read = false;
    float towerAtkToCreepHp = 0;
};
float TowerAtkToCreepHp(Tarvel::RootScope& battle) {
    CreepHpScaleState& s = battle.State<CreepHpScaleState>();
    if (!s.read) {
        s.towerAtkToCreepHp = Tarvel::GameConfigTable::TowerAtkToCreepHp();
        s.read = true;
    }
    return s.towerAtkToCreepHp;
}

void SetCollider(engine::GameObject* go, bool on) {
    if (engine::Collider* c = go->GetComponent<engine::Collider>()) c->SetEnabled(on);
}

}  // namespace

UnitCreep::UnitCreep() {
    effectSpawn = VisualObject(nullptr, true, 1.5f);
    effectDestroyed = VisualObject(nullptr, true, 1.5f);
    effectDestination = VisualObject(nullptr, true, 1.5f);
}
UnitCreep::~UnitCreep() = default;

float UnitCreep::SubUnitOverride::GetHP(const UnitCreep& unit) const { return mulHP < 0 ? -1 : unit.Base().hp * mulHP; }
float UnitCreep::SubUnitOverride::GetSH(const UnitCreep& unit) const { return mulSH < 0 ? -1 : unit.Base().sh * mulSH; }
float UnitCreep::SubUnitOverride::GetSpd(const UnitCreep& unit) const {
    return mulSpd < 0 ? -1 : unit.Base().speed * mulSpd;
}
int UnitCreep::SubUnitOverride::GetExp(const UnitCreep& unit) const {
    return mulExp < 0 ? -1 : RscList::Round(float(unit.expGainOnDestroyed) * mulExp);
}
std::vector<int32_t> UnitCreep::SubUnitOverride::GetRsc(const UnitCreep&, const std::vector<int32_t>& overrideList) const {
    if (mulRsc < 0) return overrideList;
    std::vector<int32_t> out;
    out.reserve(overrideList.size());
    for (int32_t r : overrideList) out.push_back(RscList::Round(float(r) * mulRsc));
    return out;
}

float UnitCreep::GetFullHP() const {
    // The battle's scope found once for both the field and the scale.
    Tarvel::RootScope& battle = Tarvel::BattleScope();
    CombatField* field = battle.Find<CombatField>();
    float f = field ? field->WaveIdxOffsetCreepHpLevel() : 0.0f;
    if (IsBoss()) f *= 0.5f;
    // Without hit points per wave the wave's part is a zero times the row's hit points, whichever wave it is: its
    // index is not asked. The level may then differ in the sign of a zero, which gives the same hit points.
    const float wave = field && f != 0 ? float(field->GetCurrentWaveIndex()) : 0.0f;
    const float scale = TowerAtkToCreepHp(battle);
    const void* root = &Tarvel::GameRoot::Current();
    const FullHpMemo& m = fullHp_;
    if (fullHpKnown_ && m.perks == PerkQuery::answersStamp && m.root == root && m.prefab == prefabID &&
        m.level == this->level && engine::SameBits(m.perWave, f) &&
        engine::SameBits(m.wave, wave) && engine::SameBits(m.scale, scale)) {
#ifdef TARVEL_DEBUG
        float level = 0;
        const float fresh = FullHPOf(f, wave, scale, level);
        if (!engine::SameBits(fresh, m.value)) {
            engine::Log::Error("A creep's kept full hit points no longer follow from its statistics: its level's "
                               "statistics, effects, row or boss flag were written without ForgetFullHP");
            std::abort();
        }
#endif
        return m.value;
    }
    float level = 0;
    const float full = FullHPOf(f, wave, scale, level);
    // A level that is not a number is reported at each read: its hit points are not kept.
    if (keepsFullHp_ && level == level) {
        fullHp_ = {PerkQuery::answersStamp, root, prefabID, this->level, f, wave, scale, full};
        fullHpKnown_ = true;
    }
    return full;
}

float UnitCreep::FullHPOf(float perWave, float wave, float scale, float& level) const {
    const PerkQuery::StatParts parts = GetParts(UnitStat::HP);
    level = parts.mod + Base().hp + perWave * wave * record.hp;
    return parts.mul * (scale * float(HpEnemyOfLevel(level)));
}

int UnitCreep::HpEnemyOfLevel(float level) const {
    // A level that is not a number is not kept: the formula reports each such read.
    if (!(level == level)) return Tarvel::Formula::GetHpEnemy(level);
    return hpOfLevel_.Of(level, [](float l) { return Tarvel::Formula::GetHpEnemy(l); });
}

void UnitCreep::Awake() {
    Unit::Awake();
    UnitStatusMark::Attach(gameObject());
    rscGainOnDestroyed.resize(size_t(RscDB::GetCount()), 0);
}

void UnitCreep::LoadQuorAttribute() {
    Unit::LoadQuorAttribute();
    levelAttribute = 0;
    if (Tarvel::UserData::HasInstance())
        if (Tarvel::LevelDataManager* levels = Tarvel::UserData::Instance()->levelDataManager.get())
            levelAttribute = levels->playingLevel();
    // Skills made afresh while the creep lives (a teleport back to its route's start) first end what they run:
    // a cast left counted would hold the creep still for good.
    for (auto& skill : skillCreepInstances)
        if (skill) skill->Interrupt();
    skillCreepInstances.clear();
    if (auto skills = Tarvel::SkillCreep::GetInstances(this, skillIds)) skillCreepInstances = std::move(*skills);
    hasSkills_ = !skillCreepInstances.empty();
    // Without skills a creep's Update has nothing to do: the frame loop passes it over, keeping its place for when
    // skills are made for it again (a kind of creep of its own may update more).
    if (typeid(*this) == typeid(UnitCreep)) engine::Engine::SetHookIdle(this, engine::Component::kUpdate, !hasSkills_);
}

void UnitCreep::Init() {
    // Nothing of a previous life of this pooled object carries over.
    arrived = false;
    supportTgtList.clear();
    supportSrcList.clear();
    attackLimitPerStopCounter = 0;
    stopToAttackCD = 0;
    lastAttackTime = -1000;
    speedMultiplier = 1;
    NumberOfCastingSpells = 0;
    resetingAim = false;
    ClearAllEffect();  // a slow or freeze of its last life
    const std::vector<std::string>& skins = statsList[0].skinList;
    if (!skins.empty()) ChangeSkin(skins.size() == 1 ? skins[0] : skins[size_t(engine::Random::Range(0, int(skins.size())))]);
    LoadQuorAttribute();
    hp = GetFullHP();
    sh = GetFullSH();
    cooldown = GetCooldown();
    effectSpawn.Spawn(GetPos());
    PlayUnitSound(soundSpawn);
    AnimReset();
    spawningTime = AnimPlaySpawn();
    SetCollider(gameObject(), true);
    if (CombatField* f = Field()) f->AddActiveUnit(this);
    Dravik::OnNewUnit(this);
}

void UnitCreep::Init(int wave, Path* p, int wpIndex, int subWpIndex, bool resetPos, bool reverse,
                     const std::vector<Path*>* prevPath, const std::vector<engine::Vector3>* subPath,
                     float offsetOverride) {
    // The object was readied when the pool handed it out (Init on enable); here it learns its wave and route, and
    // its hit points follow the overrides the spawner set since.
    waveIdx = wave;
    path = p;
    hp = GetFullHP();
    sh = GetFullSH();
    cooldown = GetCooldown();
    if (!p) return;
    if (CombatField* f = Field())
        f->PutOnRoute(this, p, wpIndex, subWpIndex, resetPos, reverse, prevPath, subPath, offsetOverride);
}

void UnitCreep::FixedUpdate() {
    Unit::FixedUpdate();
    if (IsPreview()) return;
    const float dt = engine::Time::fixedDeltaTime();
    const bool stunned = IsStunned();
    if (spawningTime > 0) spawningTime -= dt;
    if (!stunned && !IsDestroyed() && NumberOfCastingSpells == 0 && spawningTime <= 0)
        if (CombatField* f = Field()) f->StepRoute(this, dt);
    if (engine::Animator* a = animator.get()) a->SetSpeed(stunned ? 0.0f : 1.0f);
    // `lastAttackTime` is the battle time of the last attack, so it is not counted down with the stop cooldown:
    // the hold after an attack lasts its full half second.
    stopToAttackCD -= dt;
    if (IsTurret()) {
        bool held = false;
        if (stopToAttack) {
            held = (attackTarget && !CreepIsOnAttackCD()) || Now() - lastAttackTime < 0.5f;
            speedMultiplier = held ? 0.0f : 1.0f;
        }
        if (!held && !attackTarget && !resetingAim && turretShifted && turretPivot) StartRoutine(ResetAim());
    }
    CreepFunction();
    // Most creeps have no skill: the battle is asked only for those that do.
    if (hasSkills_ && IsGamePlaying())
        for (size_t i = 0; i < skillCreepInstances.size(); ++i)
            if (skillCreepInstances[i]) skillCreepInstances[i]->FixedUpdate(dt);
}

void UnitCreep::Update() {
    if (!hasSkills_ || !IsGamePlaying()) return;
    for (size_t i = 0; i < skillCreepInstances.size(); ++i)
        if (skillCreepInstances[i]) skillCreepInstances[i]->Update();
}

void UnitCreep::CreepAttackCount() {
    lastAttackTime = Now();
    attackLimitPerStopCounter += 1;
    if (attackLimitPerStop > 0 && attackLimitPerStopCounter >= attackLimitPerStop) {
        attackTarget.Reset();
        attackLimitPerStopCounter = 0;
        stopToAttackCD = stopToAttackCooldown;
    }
}

void UnitCreep::DropGate(std::vector<Unit*>& towers) {
    std::erase_if(towers, [](Unit* u) { return dynamic_cast<UnitMainBase*>(u) != nullptr; });
}

void UnitCreep::CreepFunction() {
    if (cooldown > 0 || IsStunned()) return;
    // Most creeps are of no kind with work of its own: the battle is not asked for them.
    if (creepType != CreepType::AOE && creepType != CreepType::Support && creepType != CreepType::Spawner) return;
    CombatField* field = Field();
    if (!field || !field->HasGameStarted()) return;
    switch (creepType) {
        case CreepType::AOE: {
            ScratchList<Unit*> found;
            field->GetTowersWithinRange(this, GetAttackRange(), *found);
            DropGate(*found);
            StrikeAll(*found);
            break;
        }
        case CreepType::Support:
            SupportFunction();
            cooldown = 0.1f;
            break;
        case CreepType::Spawner:
            if (spawnerCount <= 0 || !spawnerPrefab) return;
            {
                const SubUnitOverride& o = spawnerOverride;
                const std::vector<int32_t> rsc = o.GetRsc(*this, rscGainOnDestroyed);
                UnitCreep* prefab = spawnerPrefab.get();
                for (int i = 0; i < spawnerCount; ++i)
                    SpawnSubCreep(prefab, o.GetHP(*this), o.GetSH(*this), o.GetSpd(*this), o.GetExp(*this), &rsc);
            }
            cooldown = GetCooldown();
            break;
        default:
            break;
    }
}

void UnitCreep::SupportFunction() {
    const float r = GetAttackRange();
    const engine::Vector3 pos = GetPos();
    // Those that left the range are released; those gone from the battle took their effects with them.
    for (size_t i = 0; i < supportTgtList.size();) {
        UnitCreep* t = supportTgtList[i].get();
        if (t && engine::Vector3::HorizontalDistance(pos, t->GetPos()) < r + t->unitRadius) {
            ++i;
            continue;
        }
        if (t) ClearBuffOnTarget(t);
        supportTgtList.erase(supportTgtList.begin() + std::ptrdiff_t(i));
    }
    ScratchList<Unit*> found;
    if (CombatField* f = Field()) f->GetUnitsWithinRange(this, r, UnitTower_TargetGroup::All, 0, *found);
    std::vector<EffectPtr> effects;
    for (Unit* u : *found) {
        UnitCreep* c = u->GetCreep();
        if (!c || c == this || c->IsSupport()) continue;
        if (std::any_of(supportTgtList.begin(), supportTgtList.end(), [c](const engine::Ref<UnitCreep>& t) { return t.get() == c; }))
            continue;
        effects.clear();
        GetEffectOnHit(effects);
        for (EffectPtr& e : effects) {
            e->duration = std::numeric_limits<float>::infinity();
            c->ApplyEffect(std::move(e));
        }
        c->supportSrcList.emplace_back(this);
        supportTgtList.emplace_back(c);
    }
}

void UnitCreep::ClearBuffOnTarget(UnitCreep* tgtCreep) {
    if (!tgtCreep) return;
    std::erase_if(tgtCreep->supportSrcList, [this](const engine::Ref<UnitCreep>& s) { return !s || s.get() == this; });
    for (const engine::Ref<UnitCreep>& other : tgtCreep->supportSrcList)
        if (other && other->prefabID == prefabID) return;
    for (EffectPtr& e : tgtCreep->allEffectList)
        if (e && e->FromCreep() && e->srcPrefabID == prefabID) {
            e->durationRemain = 0;
            break;
        }
}

void UnitCreep::SupportClearAllTarget() {
    for (const engine::Ref<UnitCreep>& t : std::vector<engine::Ref<UnitCreep>>(supportTgtList))
        if (UnitCreep* c = t.get()) ClearBuffOnTarget(c);
    supportTgtList.clear();
}

void UnitCreep::ReachDestination() {
    if (arrived) return;
    effectDestination.Spawn(GetPos());
    PlayUnitSound(soundDestination);
    CombatField* field = Field();
    const bool boss = field && field->IsBossCreep(this);
    if (!boss && field) field->LostLife(lifeLostOnDestination);
    if (field && path && field->RouteLoops(path)) {
        field->ClearCleanWaveFlag(waveIdx);
        field->RestartRoute(this);
        return;
    }
    arrived = true;
    if (field) field->LeaveRoute(this, Gate());
    path = nullptr;
    if (boss) {
        StartRoutine(BossAttackBaseRoutine());
        return;
    }
    AnimPlayMove(0);
    const float t = AnimPlayDestination();
    if (field) field->CreepDestroyed(this, true);
    Tarvel::ObjectPoolManager::Unspawn(gameObject(), t);
}

engine::Routine UnitCreep::BossAttackBaseRoutine() {
    const int damage = Tarvel::GameConfigTable::BossAttackBaseDamage();
    const float cycle = clipAttack ? clipAttack.length : GetCooldown();
    const float release = cycle * animationAttackDelay;
    const float interval = Tarvel::GameConfigTable::BossAttackBaseInterval();
    while (true) {
        AnimPlayAttack(false);
        co_await engine::WaitSeconds{release};
        if (UnitMainBase* gate = Gate()) ShootBullet(gate);
        co_await engine::WaitSeconds{cycle - release};
        AnimPlayIdle();
        co_await engine::WaitSeconds{interval};
        if (CombatField* f = Field()) f->LostLife(damage);
    }
}

UnitCreep* UnitCreep::SpawnSubCreep(UnitCreep* prefab, float orHP, float orSH, float orSpd, int orRscExp,
                                    const std::vector<int32_t>* orRsc) {
    if (!prefab) return nullptr;
    CombatField* field = Field();
    const engine::Vector3 at = field ? field->SubCreepSpawnPoint(this) : GetPos();
    engine::GameObject* go = Tarvel::ObjectPoolManager::Spawn(prefab->gameObject(), at, transform()->rotation());
    UnitCreep* sub = go ? go->GetComponent<UnitCreep>() : nullptr;
    if (!sub) return nullptr;
    sub->SetHP(orHP);
    sub->SetSH(orSH);
    sub->SetSpeed(orSpd);
    sub->SetExpGainOnDestroy(orRscExp);
    if (orRsc) sub->rscGainOnDestroyed = *orRsc;
    if (field) {
        field->ContinueRoute(this, sub);
        field->SubUnitSpawned(sub);
    } else sub->Init(waveIdx, path, 0, 0, false, false, nullptr, nullptr, -1);
    return sub;
}

void UnitCreep::Destroyed(bool spawnEffDestroyed, bool isGettingRsc, bool isPlayAnim) {
    CombatField* field = Field();
    if (field && field->IsBossCreep(this)) Tarvel::MissionManager::Achieve(Tarvel::MissionID::Kill_Boss, 1);
    if (record.deadCameraShake > 0 && field) field->ShakeCamera(record.deadCameraShake, 1.0f);
    SetCollider(gameObject(), false);
    if (field) field->DropRoute(this);
    if (spawnEffDestroyed) {
        if (engine::GameObject* fx = effectDestroyed.Spawn(GetTargetPoint()))
            fx->transform()->SetLocalScale(engine::Vector3::one());
        PlayUnitSound(soundDestroyed);
    }
    if (IsSupport()) SupportClearAllTarget();
    if (path && spawnOnDestroyed && sodCount > 0) {
        const SubUnitOverride& o = sodOverride;
        const std::vector<int32_t> orRsc = o.GetRsc(*this, rscGainOnDestroyed);
        UnitCreep* prefab = spawnOnDestroyed.get();
        for (int i = 0; i < sodCount; ++i)
            SpawnSubCreep(prefab, o.GetHP(*this), o.GetSH(*this), o.GetSpd(*this), o.GetExp(*this), &orRsc);
    }
    ClearAllEffect();
    if (isGettingRsc) {
        const bool lifeGained = engine::Random::value() < lifeGainedOnDestroyedChance;
        if (field) {
            if (lifeGained) field->GainLife(lifeGainedOnDestroyed);
            field->GainRsc(rscGainOnDestroyed, CombatGain::CreepKilled);
            field->CountCreepKill();
            field->GainGauntletExp(expGainOnDestroyed);
        }
    }
    animDieDuration = isPlayAnim ? AnimPlayDestroyed() : 0;
    NumberOfCastingSpells = 0;
    for (size_t i = 0; i < skillCreepInstances.size(); ++i)
        if (skillCreepInstances[i]) skillCreepInstances[i]->CasterDie();
    if (field) field->CreepDestroyed(this, false);
    path = nullptr;
    // Back to the pool after the death animation, and never within this call: the kill is announced after
    // Destroyed, and a creep already returned would read as none to everyone who hears it.
    Tarvel::ObjectPoolManager::Unspawn(gameObject(), animDieDuration);
}

void UnitCreep::CasterDestroyed() {
    for (size_t i = 0; i < skillCreepInstances.size(); ++i)
        if (skillCreepInstances[i]) skillCreepInstances[i]->CasterDestroyed();
}

void UnitCreep::ChangeSkin(const std::string& skinId) {
    if (engine::Transform* parent = _skinParent.get()) parent->SetLocalScale(engine::Vector3::one());
    if (skinId.empty()) return;
    Unit::ChangeSkin(skinId);
    SkinAssetManager* skins = SkinAssetManager::Instance();
    TowerSkinGameObject* tpl = skins ? skins->GetTowerSkin(skinId) : nullptr;
    // An id the catalogue does not know keeps the look in place rather than leave the creep without one.
    if (!tpl) return;
    engine::Transform* parent = skinParent();
    parent->SetLocalScale(engine::Vector3::one());
    WearSkin(*this, tpl, parent);  // which plays the construct animation of a skin that has one
}

void UnitCreep::OnEnable() {
    keepsFullHp_ = true;
    fullHpKnown_ = false;
    Init();
}

void UnitCreep::OnDisable() {
    // Put away, the creep may be reset from its template: its full hit points are worked out at each read.
    keepsFullHp_ = false;
    fullHpKnown_ = false;
    StopAllRoutines();
    if (CombatField* f = Field()) f->RemoveActiveUnit(this);
}

void UnitCreep::SetHP(float value) {
    Stats& s = statsList[size_t(level)];
    if (cachedHP < 0) cachedHP = s.hp;
    s.hp = value > 0 ? value : cachedHP;
    fullHpKnown_ = false;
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
    fullHpKnown_ = false;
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
    v.Field("stopToAttack", stopToAttack);
    v.Field("attackLimitPerStop", attackLimitPerStop);
    v.Field("stopToAttackCooldown", stopToAttackCooldown);
    v.Field("spawnerPrefab", spawnerPrefab);
    v.Field("spawnerCount", spawnerCount);
    v.Field("spawnerOverride", spawnerOverride);
    v.Field("effectSpawn", effectSpawn);
    v.Field("effectDestroyed", effectDestroyed);
    v.Field("effectDestination", effectDestination);
    v.Field("soundSpawn", soundSpawn);
    v.Field("soundDestroyed", soundDestroyed);
    v.Field("soundDestination", soundDestination);
}

}  // namespace Dravik
