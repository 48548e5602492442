/*
 * Runs the droid as a state machine and creates droids for the battle. CreateNewDroid spawns the
 * template and calls Init, which loads the statistics and enters Idle; from then on FixedUpdate
 * steps UpdateState, and each change of state goes through SetState, which prepares the new
 * state's counters. Idle leads to Move or Skill, Move ends in a scan that leads to Attack or back
 * to Idle, and a finished burst leads to Move again. IsAuto decides whether moving and scanning
 * work from the active creeps or from the player's last tap.
 */
#include "game/combat/UnitPet.h"

#include <algorithm>

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "game/combat/CombatField.h"
#include "game/combat/Scratch.h"
#include "game/combat/SkinAssetManager.h"
#include "game/combat/UnitMainBase.h"
#include "game/combat/UnitSkin.h"
#include "game/data/Formula.h"
#include "game/data/ObjectPoolManager.h"
#include "game/data/Tables.h"
#include "game/progress/TowerDataManager.h"
#include "game/skills/Skill.h"
#include "game/startup/UserData.h"

namespace Dravik {

using engine::Vector3;

UnitPet::UnitPet() = default;
UnitPet::~UnitPet() = default;

// The order matters: the id is needed for the table and progress lookups in LoadQuorAttribute, and
// LoadCsv creates the statsList entry that the skin lookup below indexes.
void UnitPet::Init(const Tarvel::TowerRecord& rc, Tarvel::ItemID iD) {
    towerId = iD;
    LoadCsv(rc);
    LoadQuorAttribute();
    currentSpeed = GetSpeed();
    hp = GetFullHP();
    sh = GetFullSH();
    const std::vector<std::string>& skins = statsList[0].skinList;
    ChangeSkin(skins.empty() ? std::string() : skins.front());
    SetState(State::Idle);
}

void UnitPet::LoadCsv(const Tarvel::TowerRecord& rc) {
    prefabID = rc.prefabId;
    targetMode = TargetMode::NearestToSelf;
    waitIdle = rc.WaitIdle;
    attackCountMin = rc.AttackCountMin;
    attackCountMax = rc.AttackCountMax;
    currentAttackCooldown = rc.AttackCooldown;
    moveNearEnemy = rc.MoveNearEnemy;
    Stats s;
    // Reset comes before the assignments, so fields the row does not supply keep their reset
    // values.
    s.Reset(false);
    s.damageType = int32_t(rc.DamageType);
    s.hp = 1;
    s.speed = rc.Speed;
    s.cooldown = rc.AttackCooldown;
    s.attackRange = rc.AttackRange;
    s.aoeRange = rc.AoeRadius;
    s.aoeTargetCount = rc.AoeTargetCount;
    s.critChance = rc.CriticalChance;
    s.critMultiplier = rc.CritMultiplier;
    s.effectOnHitIDList = rc.EffectOnHitId.ToListInt();
    s.hit = 1;
    // A row with on-hit effects gets a chance of 1; one without keeps the chance left by Reset.
    if (!s.effectOnHitIDList.empty()) s.effectOnHitChance = 1;
    s.skinList = rc.SkinList.ToListString();
    statsList.assign(1, std::move(s));
    level = 0;
}

// Takes a copy of the player's tower data, so a level gained afterwards shows in the damage only
// once this runs again. Assigning skill_ also frees the skill held before.
void UnitPet::LoadQuorAttribute() {
    Unit::LoadQuorAttribute();
    towerRecordData = Tarvel::Tables::Instance().Tower().Get(towerId);
    // Emptied first, so that a droid without progress counts as level 0 instead of keeping old
    // data.
    userTowerData.reset();
    if (Tarvel::UserData::HasInstance())
        if (Tarvel::TowerDataManager* m = Tarvel::UserData::Instance()->towerDataManager.get())
            if (Tarvel::TowerData* d = m->GetTowerDataById(towerId)) userTowerData = *d;
    skill_ = Tarvel::Skill::GetInstance(this, GetSkillId());
}

float UnitPet::GetDamageMin() const {
    if (!towerRecordData) return 0;
    int lvl = userTowerData ? userTowerData->_level : 0;
    // Each player level adds 5 attack levels: AttackLevel 10 and _level 3 feed 25 to the formula.
    // Without a table row the damage is 0.
    return GetMul(UnitStat::DamageMin) *
           float(Tarvel::Formula::GetDamageTower(float(towerRecordData->AttackLevel + lvl * 5)));
}

float UnitPet::GetDamageMax() const {
    if (!towerRecordData) return 0;
    int lvl = userTowerData ? userTowerData->_level : 0;
    // The formula's input is the same as for the minimum; the two ends differ only through their
    // multipliers.
    return GetMul(UnitStat::DamageMax) *
           float(Tarvel::Formula::GetDamageTower(float(towerRecordData->AttackLevel + lvl * 5)));
}

void UnitPet::ChangeSkin(const std::string& skinId) {
    Unit::ChangeSkin(skinId);
    // With an empty id or an unknown skin, only the base class's change takes effect.
    if (skinId.empty()) return;
    SkinAssetManager* skins = SkinAssetManager::Instance();
    TowerSkinGameObject* tpl = skins ? skins->GetTowerSkin(skinId) : nullptr;
    if (!tpl) return;
    WearSkin(*this, tpl, SkinPlace ? SkinPlace.get() : transform());
}

// The flag and the tap position must be set before SetState, because entering Move picks the
// destination from them at once.
void UnitPet::OnTapScreen(Vector3 hitPoint) {
    IsAuto = false;
    currentTapPos = hitPoint;
    SetState(State::Move);
}

// Entering a state again restarts it, since its timers and counters are set on every call.
void UnitPet::SetState(State state) {
    CurrentState = state;
    switch (state) {
        case State::Idle:
            attackTarget.Reset();
            currentIdleMoveDir = Vector3(engine::Random::Range(0.f, 1.f), 0, engine::Random::Range(0.f, 1.f)).normalized();
            currentWaitIdle = waitIdle;
            break;
        case State::Move:
            InitStateMove();
            break;
        case State::Attack:
            // The + 1 makes room for attackCountMax itself: with 2 and 4 the bounds passed are 2
            // and 5.
            attackCount = engine::Random::Range(attackCountMin, attackCountMax + 1);
            currentAttackCount = 0;
            // The burst begins with a full cooldown, so the first shot comes one cooldown after
            // entering Attack.
            currentAttackCooldown = statsList.empty() ? 1 : statsList[0].cooldown;
            break;
        case State::Skill:
            if (skill_) {
                // Cleared before the start, because UpdateState leaves the Skill state as soon as
                // it sees isDone set.
                skill_->isDone = false;
                skill_->StartSkill();
            }
            break;
    }
}

Vector3 UnitPet::GetNextTargetPos() {
    // The offset falls in a square around the goal: range 6 and moveNearEnemy 0.5 allow up to 3
    // either way on x and z. It is kept in append so that LateUpdate can hold the same offset
    // while the creep moves.
    float r = GetAttackRange() * moveNearEnemy;
    append = Vector3(engine::Random::Range(-r, r), 0, engine::Random::Range(-r, r));
    if (!IsAuto) return currentTapPos + append;
    const std::vector<Unit*>& active = CombatField::ActiveUnits();
    if (active.empty()) {
        targetPosUnit.Reset();
        // With no creep to go to, the droid's own position makes the move end on its next step.
        return GetPos();
    }
    targetPosUnit = active.front();
    return active.front()->GetPos() + append;
}

void UnitPet::TurnToward(Vector3 dir, float speedFactor) {
    dir.y = 0;
    // A direction this short gives no usable heading, as when the droid already stands on its
    // target.
    if (dir.sqrMagnitude() < 1e-8f) return;
    float step = aimSpeed * engine::Time::deltaTime() * speedFactor;
    engine::Quaternion want = engine::Quaternion::LookRotation(dir.normalized());
    if (engine::Transform* t = turretPivot.get()) t->SetRotation(engine::Quaternion::RotateTowards(t->rotation(), want, step));
    // The barrel turns twice as fast as the turret, and only at full speed factor.
    if (engine::Transform* b = barrelPivot.get(); b && speedFactor == 1)
        b->SetRotation(engine::Quaternion::RotateTowards(b->rotation(), want, step * 2));
}

void UnitPet::Move(float dt) {
    Vector3 pos = GetPos();
    Vector3 to = targetPos - pos;
    float d = to.magnitude();
    // The d > 0 test also guards the division. When something blocks the next 2 units, the target
    // becomes the droid's own position, so the arrival check that follows in UpdateState ends the
    // move in the same step.
    if (d > 0 && engine::Physics::Raycast(pos, to / d, 2, layerCheckMove)) {
        targetPos = pos;
        return;
    }
    GetT()->SetPosition(Vector3::MoveTowards(pos, targetPos, std::min(currentSpeed * dt, d)));
    TurnToward(to, 1);
}

void UnitPet::UpdateState(float dt) {
    switch (CurrentState) {
        case State::Idle: {
            currentWaitIdle -= dt;
            // An obstacle within 1 unit turns the slow drift, a tenth of the normal speed, the
            // opposite way.
            if (engine::Physics::Raycast(GetPos(), currentIdleMoveDir, 1, layerCheckMove))
                currentIdleMoveDir = currentIdleMoveDir * -1.f;
            GetT()->SetPosition(GetPos() + currentIdleMoveDir * (currentSpeed * dt * 0.1f));
            TurnToward(currentIdleMoveDir, 1);
            if (currentWaitIdle <= 0) {
                // Only every second idle period may end in a skill: idleCount 0 always leads to
                // Move, 1 may lead to Skill if the roll is at most 70.
                bool oddPhase = idleCount % 2 == 1;
                ++idleCount;
                // A finished idle wait ends the hold of the player's tap, and the droid picks its
                // own goals again.
                IsAuto = true;
                currentWaitIdle = waitIdle;
                bool useSkill = oddPhase && skill_ && engine::Random::Range(0, 100) <= 70;
                SetState(useSkill ? State::Skill : State::Move);
            }
            break;
        }
        case State::Move:
            Move(dt);
            // Compares squares: 0.0025 is 0.05 squared, so arrival means within 0.05 units.
            if (Vector3::SqrDistance(GetPos(), targetPos) <= 0.0025f) {
                ScanForTarget();
                SetState(attackTarget ? State::Attack : State::Idle);
            }
            break;
        case State::Attack: {
            GetT()->SetPosition(GetPos() + currentIdleMoveDir * (currentSpeed * 0.5f * dt * 0.1f));
            Unit* t = attackTarget.get();
            if (!t || t->IsDestroyed() || IsAttackDone()) {
                // A target lost in mid-burst is replaced without calling SetState, so the shots
                // already fired still count and the cooldown carries on. A finished burst moves on
                // instead.
                if (!IsAttackDone()) {
                    ScanForTarget();
                    if (!attackTarget) SetState(State::Idle);
                } else {
                    SetState(State::Move);
                }
                break;
            }
            currentAttackCooldown -= dt;
            if (currentAttackCooldown <= 0) {
                currentAttackCooldown = statsList[0].cooldown;
                ++currentAttackCount;
                DoShoot();
            }
            break;
        }
        case State::Skill:
            if (!skill_ || skill_->isDone) SetState(State::Idle);
            break;
    }
}

void UnitPet::FixedUpdate() {
    if (IsPreview()) return;
    // Outside a battle the droid runs whenever it is stepped; in one, only while the battle plays.
    if (const CombatField* f = CombatField::Current(); f && !f->IsGamePlaying()) return;
    const float dt = engine::Time::fixedDeltaTime();
    UpdateState(dt);
    // Runs after UpdateState, so a skill begun in this step gets its first update in the same
    // step.
    if (CurrentState == State::Skill && skill_) skill_->FixedUpdate(dt);
    IterateEffect();
    cooldownRegen -= dt;
    if (updatingAttack) UpdateAttackTime();
}

void UnitPet::LateUpdate() {
    // Keeps the destination on a moving creep; after a tap the destination stays where it was
    // chosen.
    if (IsAuto && targetPosUnit) targetPos = targetPosUnit->GetPos() + append;
}

void UnitPet::ScanForTarget() {
    attackTarget.Reset();
    if (IsAuto) {
        Unit::ScanForTarget();
        return;
    }
    ScratchList<Unit*> found;
    for (Unit* u : CombatField::ActiveUnits()) {
        if (!u || u->IsDestroyed()) continue;
        UnitTower_TargetGroup g = GetTargetGroup();
        if (g == UnitTower_TargetGroup::Ground && u->IsFlying()) continue;
        if (g == UnitTower_TargetGroup::Air && !u->IsFlying()) continue;
        // Range is measured from the tapped point to the creep's edge: range 5 and radius 0.5
        // accept a centre up to 5.5 away.
        if (Vector3::Distance(u->GetPos(), currentTapPos) <= GetAttackRange() + u->GetRadius()) found->push_back(u);
    }
    // Nearest to the tap comes first, and that creep becomes the target.
    std::sort(found->begin(), found->end(), [this](Unit* a, Unit* b) {
        return Vector3::SqrDistance(a->GetPos(), currentTapPos) < Vector3::SqrDistance(b->GetPos(), currentTapPos);
    });
    int limit = GetAoeTargetCount();
    if (limit > 0 && int(found->size()) > limit) found->resize(size_t(limit));
    if (found->empty()) return;
    attackTarget = found->front();
    if (snapAiming) SetAim(true);
}

void UnitPet::DoShoot() {
    Unit::DoShoot();
    ScratchList<Unit*> found;
    if (const CombatField* f = CombatField::Current())
        f->GetUnitsWithinRange(this, GetAttackRange(), GetTargetGroup(), GetAoeTargetCount(), *found);
    // The list is rebuilt for each shot, and ends up empty when there is no current battle.
    _targets.clear();
    for (Unit* u : *found)
        if (!u->IsDestroyed()) _targets.emplace_back(u);
}

void UnitPet::Visit(engine::FieldVisitor& v) {
    Unit::Visit(v);
    v.Field("layerCheckMove", layerCheckMove.value);
    v.Field("SkinPlace", SkinPlace);
}

PetManager& PetManager::Instance() { return Tarvel::BattleScope().State<PetManager>(); }

UnitPet* PetManager::CreateNewDroid(Tarvel::ItemID id) {
    const Tarvel::TowerRecord* row = Tarvel::Tables::Instance().Tower().Get(id);
    if (!row) {
        engine::Log::Warning("Không có pet nào có id = " + std::to_string(int32_t(id)));
        return nullptr;
    }
    std::string_view name;
    // The template is found by the id's name in the enum, so that name has to match the template's
    // name under Pet/.
    for (auto& [n, v] : engine::EnumInfo<Tarvel::ItemID>::Names())
        if (v == int32_t(id)) name = n;
    engine::GameObject* tpl = engine::Templates::Load("Pet/" + std::string(name));
    if (!tpl) {
        engine::Log::Warning("The droid template Pet/" + std::string(name) + " is missing");
        return nullptr;
    }
    const CombatField* field = CombatField::Current();
    const UnitMainBase* gateUnit = field ? field->Gate() : nullptr;
    // Without a battle or a gate the droid appears around the world origin.
    Vector3 gate = gateUnit ? gateUnit->transform()->position() : Vector3::zero();
    Vector3 pos = gate + Vector3(engine::Random::Range(-3.f, 3.f), 0, engine::Random::Range(-3.f, 3.f));
    engine::GameObject* go = Tarvel::ObjectPoolManager::Spawn(tpl, pos, engine::Quaternion::identity());
    UnitPet* pet = go ? go->GetComponent<UnitPet>() : nullptr;
    if (!pet) return nullptr;
    // Init comes before listing, so activePetList receives a droid whose statistics and state are
    // ready.
    pet->Init(*row, id);
    activePetList.emplace_back(pet);
    return pet;
}

}  // namespace Dravik
