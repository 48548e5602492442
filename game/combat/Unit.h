#pragma once
// The base of every combat actor of a battle: towers, creeps, droid pets and the gate. A unit has statistics
// per level, live hit points and shield, its active effects and their two aggregates, its target and attack
// cycle. Every statistic combat uses is read through a getter here: (base + effect and perk modifiers) x
// effect and perk multipliers, then clamped where the statistic needs it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Sprite.h"
#include "game/combat/Effect.h"
#include "game/combat/PerkQuery.h"
#include "game/combat/Stats.h"
#include "game/combat/UnitList.h"
#include "game/data/FrameworkEnums.h"

namespace Dravik {

class AttackInfo;
class ShootObject;
class UnitTower;
class UnitCreep;
class UnitPet;
class TowerSkinGameObject;

enum class Unit_UnitType : int32_t { Tower = 0, Creep = 1 };
enum class UnitCreep_CreepType : int32_t { Default = 0, Turret = 1, AOE = 2, Support = 3, Spawner = 4 };

struct HealInfo {
    Unit* scrUnit = nullptr;
    Unit* tgtUnit = nullptr;
    float heal = 0;
};

// An aimed point of a booster: a position, a unit, or nothing valid.
struct TargetingInfo {
    TargetingInfo() = default;
    TargetingInfo(engine::Vector3 p, bool isValid) : valid(isValid), pos(p) {}
    explicit TargetingInfo(Unit* unit);
    bool valid = false;
    engine::Vector3 pos;
    engine::Ref<Unit> tgtUnit;
};

class alignas(64) Unit : public engine::Component {
public:
    using TargetMode = Unit_TargetMode;
    using UnitType = Unit_UnitType;

    Unit();

    // Kinds and questions the subclasses answer.
    virtual UnitType GetUnitType() const { return UnitType::Tower; }
    virtual bool IsTower() const { return false; }
    virtual bool IsCreep() const { return false; }
    virtual bool IsPet() const { return false; }
    virtual UnitTower* GetTower() { return nullptr; }
    virtual UnitCreep* GetCreep() { return nullptr; }
    virtual UnitPet* GetPet() { return nullptr; }
    virtual void CreepAttackCount() {}
    virtual bool CreepIsOnAttackCD() const { return false; }
    virtual float GetCreepSpeedMul() const { return 1; }
    virtual bool IsPreview() const { return false; }
    virtual bool InConstruction() const { return false; }
    virtual void Destroyed(bool spawnEffDestroyed, bool isGettingRsc, bool isPlayAnim);
    virtual bool IsTurret() const { return false; }
    virtual bool IsAOE() const { return false; }
    virtual bool IsSupport() const { return false; }
    virtual bool IsResource() const { return false; }
    virtual bool IsMine() const { return false; }
    virtual bool IsSpawner() const { return false; }
    virtual UnitTower_TargetGroup GetTargetGroup() const { return UnitTower_TargetGroup::All; }
    virtual bool IsFlying() const { return false; }
    virtual bool IsBoss() const { return false; }
    virtual float GetPathDist() const { return 0; }
    virtual int GetWPIdx() const { return 0; }
    virtual int GetSubWPIdx() const { return 0; }
    virtual float GetDistToNextWP() const { return 0; }
    virtual float GetDistToTargetPos() const { return 0; }
    virtual void OnGameOver(bool win);

    // Targeting and the attack cycle.
    virtual void Aim();
    virtual void ScanForTarget();
    virtual void Attack();
    virtual void UpdateAttackTime();
    virtual void DoShoot();
    // Releases one pooled projectile per shoot point at `tgt`; the last carries the attack. Fills `out` with the
    // projectiles spawned when given.
    void ShootBullet(Unit* tgt, std::vector<ShootObject*>* out = nullptr);
    void SetAim(bool flag);
    void CycleTargetMode() { targetMode = TargetMode((int(targetMode) + 1) % 5); }
    bool UseDirectionalTargeting() const { return targetingFov > 0 && targetingFov < 360; }
    float GetDetectionRange(const Unit* tgtUnit) const;
    // Turns a shifted turret back to its rest, frame by frame, while the unit has no target.
    engine::Routine ResetAim();

    // Statistics.
    virtual float GetFullHP() const;
    float GetFullSH() const;
    float GetSHRegen() const;
    float GetSHStagger() const;
    virtual float GetDamageMin() const;
    virtual float GetDamageMax() const;
    float GetAttackRange() const;
    float GetAOERange() const;
    float GetCooldown() const;
    float GetHit() const;
    float GetCritChance() const;
    float GetCritMultiplier() const;
    float GetDodge() const;
    float GetDmgReduction() const;
    float GetCritReduction() const;
    float GetEffectOnHitChance() const;
    float GetCreepCrit() const;
    float GetBossCrit() const;
    float GetFlyingCreepCrit() const;
    float GetSpeed() const;
    int GetAoeTargetCount() const;
    std::vector<float> GetRscGain() const;
    int GetArmorType() const { return Base().armorType; }
    int GetDamageType() const { return Base().damageType; }
    bool GetImmunedToCrit() const;
    float GetEffHPRate() const { return activeEffectMod.stats.hpRate * activeEffectMul.stats.hpRate; }
    float GetEffSHRate() const { return activeEffectMod.stats.shRate * activeEffectMul.stats.shRate; }
    float GetEffHPPercentRate() const {
        return activeEffectMod.stats.hpPercentRate * activeEffectMul.stats.hpPercentRate;
    }
    bool GetEffStun() const { return activeEffectMod.stun; }
    // The active effects' stun, as kept beside the unit's vitals.
    bool IsStunned() const { return stunned_; }
    // Slowed by the active effects (their speed multiplier below 0.999 or their speed modifier below 0), as kept
    // beside the unit's vitals.
    bool IsSlowed() const { return slowed_; }
    virtual int GetSkillId() const;
    int GetUpgradeIngameMaxLevel() const;
    // A creep's full hit points are kept between reads while what they follow from stays as it is: code that writes
    // its level's statistics, its effects' aggregates, its row or boss flag directly (not through the effects
    // or SetHP) calls this after.
    void ForgetFullHP() { fullHpKnown_ = false; }
    float GetHP() const { return hp; }
    float GetSH() const { return sh; }
    // Read every frame by each unit's health bar: inline.
    float GetHPRatio() const {
        const float full = GetFullHP();
        return full > 0 ? hp / full : 0;
    }
    float GetSHRatio() const;

    // A statistic of the shared table: (the level's base + its modifier part) x its multiplier part. The parts
    // are the unit's active effects and, for the statistics perks change, the bought unit perks of its id.
    float GetStat(UnitStat stat) const;
    PerkQuery::StatParts GetParts(UnitStat stat) const;
    float GetMod(UnitStat stat) const { return GetParts(stat).mod; }
    float GetMul(UnitStat stat) const { return GetParts(stat).mul; }
    int GetModAoeTargetCount() const;
    float GetMulAoeTargetCount() const;

    // Positions.
    engine::Vector3 GetPos() const { return thisT ? thisT->position() : transform()->position(); }
    // Read every frame by each shot flying at the unit: inline. A target point right under the unit's root object
    // is placed from the root's pose, by the very sums its own world pose is kept from, without keeping it: a unit
    // that walks every step would have it worked out anew at each first read anyway, and a point whose world pose
    // is not kept is not marked stale again by the next step.
    engine::Vector3 GetTargetPoint() const {
        if (engine::Transform* t = targetPoint.get()) {
            engine::Transform* up = t->parent();
            if (up && up == thisT && !up->parent()) return up->ToParentSpace(t->localPosition());
            return t->position();
        }
        return GetPos();
    }
    engine::Vector3 GetPosHpBar() const;
    float GetRadius() const { return unitRadius; }
    engine::GameObject* GetObj() const { return thisObj; }
    engine::Transform* GetT() const { return thisT; }
    Unit* GetUnit() { return this; }
    engine::Transform* skinParent();

    // Damage, healing, effects.
    void ApplyHeal(const HealInfo& info);
    float ApplyShieldDamage(float dmg);
    // Applies a rolled attack (splash, shield, hit points, numbers, death, effects). The units the attack hit go
    // to `hitUnits` when given (the receiver alone without splash).
    void ApplyAttack(AttackInfo& aInfo, std::vector<Unit*>* hitUnits = nullptr);
    // The unit's status mark, passed over by the frame loop while it shows nothing and nothing holds the unit: the
    // unit's next stun or slow, or its end, wakes it.
    void WakeMarkOnHold(engine::Component* mark) { markOnHold_ = mark; }
    // Read every step by every unit and its marks: inline.
    bool IsDestroyed() const { return hp <= 0 || !gameObject()->activeInHierarchy(); }
    // Takes one effect; callers hand over a copy of their own.
    void ApplyEffect(EffectPtr effect);
    // One step of the active effects' time; those run out leave. Most units carry none.
    void IterateEffect() {
        if (!allEffectList.empty()) CountDownEffects();
    }
    void UpdateActiveEffect();
    void ClearAllEffect();
    // The effects an attack of this unit carries, appended to `out` (fresh copies).
    void GetEffectOnHit(std::vector<EffectPtr>& out);

    // Animation hooks; nothing happens without an animation state machine.
    void InitAnimation();
    void AnimPlayIdle();
    void AnimPlayHit();
    float AnimPlayAttack(bool settingSpeed);
    void AnimPlayMove(float speed);
    float AnimPlayDestroyed();
    float AnimPlaySpawn();
    float AnimPlayDestination();
    void AnimPlayConstruct();
    void AnimPlayDeconstruct();
    void AnimPlayStartSkill(bool isFullCast, bool isChanneling, float speedMul);
    void AnimPlayEndSkill();
    void AnimReset();

    virtual void IncreaseLevel() {}
    virtual void LoadQuorAttribute() {}
    virtual void ChangeSkin(const std::string&) {}

    // Engine hooks.
    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void Visit(engine::FieldVisitor& v) override;

    const Stats& Base() const { return statsList[size_t(level)]; }

    // A creep's kind and boss flag (fields of UnitCreep's), kept on the unit's first line, whose flags the frame loop
    // reads before each hook: every step and late update of a creep asks the kind, and its bar's full hit points
    // the flag.
    UnitCreep_CreepType creepType = UnitCreep_CreepType::Default;
    // Targeting switches.
    bool resetTargetOnAttack = false;
    bool targetReset = true;

protected:
    // Whether a creep has skills to step, kept by the creep whenever it makes them: its update pass asks only this,
    // on the line of the object the pass reads anyway.
    bool hasSkills_ = false;

public:
    bool isBoss = false;
    // The aim's cooldown, read by every late update next to the unit's stun.
    float aimCD = 0;
    float unitRadius = 0.25f;
    // Vitals.
    float hp = 0;
    float sh = 0;
    // Identity, read with the level by every statistic.
    int32_t prefabID = -1;
    float cooldown = 0;
    int32_t level = 0;

protected:
    // `activeEffectMod.stun` and the aggregates' slow, set with them wherever the aggregates are worked out: most
    // steps and the status marks ask only these of them, next to the hit points.
    bool stunned_ = false;
    bool slowed_ = false;
    // Whether a creep's kept full hit points still follow from its own statistics, effects and row, and whether it
    // keeps them at all (while enabled): both beside the hit points its bar reads them with.
    mutable bool fullHpKnown_ = false;
    bool keepsFullHp_ = false;

public:
    engine::Ref<engine::Transform> targetPoint;
    // What every step reads of a unit, beside its vitals: its object, its timers, its effects and its animator.
    engine::GameObject* thisObj = nullptr;
    engine::Transform* thisT = nullptr;
    float cooldownRegen = 1;
    float shStagger = 0;
    int32_t NumberOfCastingSpells = 0;
    bool updatingAttack = false;
    EffectList allEffectList;
    engine::Ref<engine::Animator> animator;
    // Statistics.
    std::vector<Stats> statsList;
    std::vector<int32_t> effectImmunityList;
    // Attack.
    engine::Ref<Unit> attackTarget;
    engine::Ref<ShootObject> shootObject;
    std::vector<engine::Ref<engine::Transform>> shootPoint;
    float shootPointSpacing = 0.2f;
    int32_t instanceID = -1;
    // Aiming.
    engine::Ref<engine::Transform> tr_HpBar;
    // What every aim reads, a turret's idle one too, on one line of its own: the pivots, how the turret aims and
    // whether it is aimed.
    alignas(64) engine::Ref<engine::Transform> turretPivot;
    engine::Ref<engine::Transform> barrelPivot;
    bool aimInXAxis = true;
    bool snapAiming = true;
    bool aimed = false;
    float aimSpeed = 20;
    engine::Quaternion turretDefaultRot;
    engine::Quaternion barrelDefaultRot;
    // Attack events: an attack started; a turret lost its aim.
    engine::Event<> OnUnitDoShoot;
    engine::Event<> OnTowerStopAim;
    float PathOffsetRandom = 0;
    engine::Ref<engine::Transform> _skinParent;
    // Timers.
    bool turretShifted = false;
    bool resetingAim = false;
    // Targeting.
    TargetMode targetMode = TargetMode::NearestToDestination;
    float targetingFov = 360;
    float targetingDir = 0;
    // Attack cycle.
    std::function<void(AttackInfo&)> OnShootAttackInfo;
    std::function<void()> OnShootDone;
    float timeReleaseBullet = 0;
    float timeEndShoot = 0;
    bool attackReleased = false;
    std::vector<engine::Ref<Unit>> _targets;
    int32_t attackCount = 0;
    // Effects.
    std::vector<int32_t> cachedEffOnHitList;
    Effect activeEffectMod;
    Effect activeEffectMul;
    // Animation.
    engine::Ref<engine::Transform> animatorT;
    engine::AnimationClip clipIdle, clipHit, clipDestroyed, clipDestroyedAlt, clipAttack;
    float animationAttackDelay = 0.5f;  // share of the cooldown at which the shot leaves
    engine::AnimationClip clipMove, clipMoveAlt;
    float clipMoveSpeed = 1;
    float clipMoveSpeedAlt = 1;
    engine::AnimationClip clipSpawn, clipDestination, clipDestinationAlt, clipConstruct, clipDeconstruct;
    // Names and looks for the menus; other.
    std::string unitName;
    engine::Sprite icon;
    std::string desp = "unit description";
    int32_t levelAttribute = 0;
    // The unit's positions in the battle's lists of living creeps, -1 outside them; kept by those lists.
    int32_t listSlot[UnitList::KindCount] = {-1, -1};
    engine::Ref<TowerSkinGameObject> currentSkin;

protected:
    // The turret's and the barrel's last aim, remembered: a unit aiming at a still target asks the same again.
    engine::LookRotationMemo turretLook_, barrelLook_;
    engine::SlerpMemo turretTurn_, barrelTurn_;
    // Battle time in seconds (scaled).
    static float Now();
    // One regeneration tick: shield regeneration, shield and hit-point rates.
    void RegenTick();
    void CountDownEffects();
    // The stun and the slow kept beside the vitals, read again from the aggregates; a hold wakes the status mark.
    void KeepHolds();
    void WakeMark();
    // A tower's own damage over time grows with its level (the effects from `first` on are this attack's).
    virtual void ScaleOwnDamageOverTime(std::vector<EffectPtr>& effects, size_t first);
    // An area strike: every one of `targets` takes its own unit roll with splash, and the full cooldown starts;
    // with none the unit looks again 0.1 s later.
    void StrikeAll(const std::vector<Unit*>& targets);
    // Gives back to their pools the shots and effects left attached to the shoot points.
    void ReturnShootPointAttachments();
    // Candidates of the target scan, kept between steps.
    std::vector<Unit*> scanBuffer_;
    // Units the splash of an attack reaches, kept between hits.
    std::vector<Unit*> splashBuffer_;
    engine::EventToken gameOverToken_;
    engine::Ref<engine::Component> markOnHold_;  // the status mark passed over until the next hold
    bool created_ = false;
    // The perk totals of the unit's id, read on almost every step.
    mutable PerkQuery::KeptTotals perks_;
};

}  // namespace Dravik
