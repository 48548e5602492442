/*
 * Runs a battle unit from Awake to OnDestroy: statistics, effects, damage, regeneration,
 * targeting, aiming, firing and animation. A physics step handles effects, regenerates once a
 * second and lets a turret scan and start an attack; the bullets leave later in the cycle through
 * UpdateAttackTime, while LateUpdate turns the turret. Active effects are folded into two
 * aggregates, one added and one multiplied, which GetStat combines with the level's values and the
 * perks. Damage, effects and regeneration can each destroy the unit midway, so the code after them
 * tests for that before going on.
 */
#include "game/combat/Unit.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/combat/AttackInfo.h"
#include "game/combat/CombatField.h"
#include "game/combat/Dravik.h"
#include "game/combat/GdAgent.h"
#include "game/combat/PerkQuery.h"
#include "game/combat/Scratch.h"
#include "game/combat/ShootObject.h"
#include "game/combat/TowerSkinGameObject.h"
#include "game/combat/UnitMainBase.h"
#include "game/combat/UnitSettings.h"
#include "game/data/ObjectPoolManager.h"
#include "game/data/QuorFormat.h"

namespace Dravik {

using engine::Vector3;

namespace {
// The attack a splash rolls for each unit it reaches, one per nesting depth, kept with its effect list's room.
class SplashRoll {
public:
    // A splash that sets off another takes the next slot, so the outer roll is not overwritten.
    // The rolls live on the heap: growing the vector moves the pointers but not the objects, and
    // roll_ stays valid. The depth is shared and unguarded, so rolls must end in reverse order of
    // their start, on one thread.
    SplashRoll() {
        if (depth_ == rolls().size()) rolls().push_back(std::make_unique<AttackInfo>());
        roll_ = rolls()[depth_++].get();
    }
    ~SplashRoll() {
        // Releases the effects the last unit did not take, while the list keeps its capacity for
        // the next splash.
        roll_->effectList.clear();
        --depth_;
    }
    AttackInfo* operator->() { return roll_; }
    AttackInfo& operator*() { return *roll_; }

private:
    static std::vector<std::unique_ptr<AttackInfo>>& rolls() {
        static auto* list = new std::vector<std::unique_ptr<AttackInfo>>();  // kept for the whole run
        return *list;
    }
    static inline size_t depth_ = 0;
    AttackInfo* roll_;
};
}  // namespace

// Null is accepted: the position is then the origin and `valid` is still true.
TargetingInfo::TargetingInfo(Unit* unit) : valid(true), pos(unit ? unit->GetPos() : Vector3{}), tgtUnit(unit) {}

Unit::Unit() {
    // Gives a new unit one default level to read; Awake adds one again if the list is empty by
    // then.
    statsList.emplace_back();
    activeEffectMod.SetAsModifier(true);
    activeEffectMul.SetAsMultiplier(true);
    KeepHolds();
}

float Unit::Now() { return float(engine::Time::time()); }

void Unit::Destroyed(bool, bool, bool) {}

void Unit::OnGameOver(bool) {
    StopAllRoutines();
    AnimPlayIdle();
}

// Statistics.

// One perk lookup for both parts: statistics are read on every step.
PerkQuery::StatParts Unit::GetParts(UnitStat stat) const {
    PerkQuery::StatParts parts{activeEffectMod.stats[stat], activeEffectMul.stats[stat]};
    // The table flags which statistics perks can change; the others skip the lookup. Perk
    // additions join the effects' sum and perk factors their product.
    if (UnitStats[size_t(stat)].perks) {
        const PerkQuery::StatParts perk = PerkQuery::Parts(stat, prefabID, perks_);
        parts.mod += perk.mod;
        parts.mul *= perk.mul;
    }
    return parts;
}

float Unit::GetStat(UnitStat stat) const {
    const PerkQuery::StatParts parts = GetParts(stat);
    // Additions come before factors: a base of 10, +2 from effects, an effect factor of 1.5 and a
    // perk factor of 1.2 give (10 + 2) * 1.8 = 21.6.
    return (Base()[stat] + parts.mod) * parts.mul;
}

float Unit::GetFullHP() const { return GetStat(UnitStat::HP); }
float Unit::GetFullSH() const { return GetStat(UnitStat::SH); }
float Unit::GetSHRegen() const { return GetStat(UnitStat::SHRegen); }
float Unit::GetSHStagger() const { return GetStat(UnitStat::SHStagger); }
float Unit::GetDamageMin() const { return GetStat(UnitStat::DamageMin); }
float Unit::GetDamageMax() const { return GetStat(UnitStat::DamageMax); }
float Unit::GetAttackRange() const { return GetStat(UnitStat::AttackRange); }
float Unit::GetAOERange() const { return GetStat(UnitStat::AOERange); }
float Unit::GetCooldown() const { return GetStat(UnitStat::Cooldown); }
float Unit::GetHit() const { return GetStat(UnitStat::Hit); }
float Unit::GetCritChance() const { return GetStat(UnitStat::CritChance); }
float Unit::GetCritMultiplier() const { return GetStat(UnitStat::CritMultiplier); }
float Unit::GetEffectOnHitChance() const { return GetStat(UnitStat::EffectOnHitChance); }
float Unit::GetCreepCrit() const { return GetStat(UnitStat::CreepCrit); }
float Unit::GetBossCrit() const { return GetStat(UnitStat::BossCrit); }
float Unit::GetFlyingCreepCrit() const { return GetStat(UnitStat::FlyingCreepCrit); }
// Dodge and crit reduction are floored at 0 with no upper bound, whereas damage reduction is held
// within 0 to 1 so that it cannot turn damage into healing.
float Unit::GetDodge() const { return std::max(0.0f, GetStat(UnitStat::Dodge)); }
float Unit::GetDmgReduction() const { return engine::Mathf::Clamp(GetStat(UnitStat::DmgReduc), 0.0f, 1.0f); }
float Unit::GetCritReduction() const { return std::max(0.0f, GetStat(UnitStat::CritReduc)); }
float Unit::GetSpeed() const { return GetStat(UnitStat::Speed) * GetCreepSpeedMul(); }

int Unit::GetModAoeTargetCount() const {
    return activeEffectMod.stats.aoeTargetCount + PerkQuery::ModAoeTargetCount(prefabID, 0);
}
float Unit::GetMulAoeTargetCount() const {
    return float(activeEffectMul.stats.aoeTargetCount) * float(PerkQuery::MulAoeTargetCount(prefabID, 1));
}
int Unit::GetAoeTargetCount() const {
    // Cut to a whole number. A level left at the default of -1 with nothing added gives -1, which
    // UpdateAttackTime treats as a single target.
    return int(GetMulAoeTargetCount() * float(GetModAoeTargetCount() + Base().aoeTargetCount));
}

std::vector<float> Unit::GetRscGain() const {
    // Works on a copy padded to one entry per resource. Effect and perk additions both go in
    // before the first factor, as in GetStat; swapping the steps would change the result.
    std::vector<float> list = Base().rscGain;
    MatchRscList(list, 0);
    const auto& mod = activeEffectMod.stats.rscGain;
    for (size_t i = 0; i < list.size() && i < mod.size(); ++i) list[i] += mod[i];
    PerkQuery::ModRscGain(prefabID, list);
    const auto& mul = activeEffectMul.stats.rscGain;
    for (size_t i = 0; i < list.size() && i < mul.size(); ++i) list[i] *= mul[i];
    PerkQuery::MulRscGain(prefabID, list);
    return list;
}

// An infinite base value is the mark of immunity. Effects and perks are not consulted, and a
// merely large reduction does not count.
bool Unit::GetImmunedToCrit() const { return Base().critReduc == std::numeric_limits<float>::infinity(); }
int Unit::GetSkillId() const { return PerkQuery::ModSkillId(prefabID); }
int Unit::GetUpgradeIngameMaxLevel() const { return PerkQuery::ModUpgradeIngame(prefabID, 1); }

float Unit::GetSHRatio() const {
    float full = GetFullSH();
    // A unit without a shield reports 0 instead of dividing by it.
    return full > 0 ? sh / full : 0;
}

// Positions.

Vector3 Unit::GetPosHpBar() const {
    if (engine::Transform* t = tr_HpBar.get()) return t->position();
    return GetPos() + Vector3(0, 2, 0);
}

engine::Transform* Unit::skinParent() {
    // Created on first use and again if the reference is found empty. The local pose is set to
    // neutral so that a skin placed under it lines up with the unit.
    if (!_skinParent) {
        engine::GameObject* go = engine::GameObject::Create("SkinParent", gameObject()->scene());
        go->transform()->SetParent(GetT() ? GetT() : transform(), false);
        go->transform()->SetLocalPosition(Vector3::zero());
        go->transform()->SetLocalRotation(engine::Quaternion::identity());
        _skinParent = go->transform();
    }
    return _skinParent.get();
}

// Damage and healing.

void Unit::ApplyHeal(const HealInfo& info) {
    // Amounts of 0 or less do nothing, and the result is capped: 95 + 10 with 100 full gives 100.
    if (info.heal > 0) hp = std::min(hp + info.heal, GetFullHP());
}

// Returns the damage the shield did not absorb: 50 against a shield of 30 empties it and returns
// 20, while 10 leaves 20 of shield and returns 0.
float Unit::ApplyShieldDamage(float dmg) {
    if (sh <= 0) return dmg;
    float old = sh;
    sh = dmg >= sh ? 0 : sh - dmg;
    return dmg >= old ? dmg - old : 0;
}

void Unit::ApplyAttack(AttackInfo& aInfo, std::vector<Unit*>* hitUnits) {
    ScratchList<Unit*> struck;
    struck->push_back(this);
    Unit* src = aInfo.srcUnit.get();
    // Only an attack from a tower splashes. The query's result then replaces the list of struck
    // units; this unit is skipped in the loop because its own roll is `aInfo`, applied further
    // down.
    if (aInfo.aoeRange > 0 && src && src->IsTower()) {
        struck->clear();
        if (CombatField* f = CombatField::Current())
            f->GetUnitsWithinRange(this, aInfo.aoeRange, UnitTower_TargetGroup::All, src->GetAoeTargetCount(),
                                   *struck);
        SplashRoll roll;
        for (Unit* unit : *struck) {
            if (unit == this) continue;
            roll->Roll(src, unit, false);
            unit->ApplyAttack(*roll);
        }
    }
    // Filled before the test below, so the caller learns who was struck even if this unit is
    // already destroyed. Without a splash it holds just this unit.
    if (hitUnits) hitUnits->assign(struck->begin(), struck->end());
    // A destroyed target still lets the splash reach its neighbours, but takes no damage or
    // effects itself.
    if (IsDestroyed()) return;

    if (aInfo.damage > 0 && hp > 0) {
        if (aInfo.hit) {
            // The tower is credited with the full damage, before the shield takes its share.
            if (src && src->IsTower()) Dravik::OnTowerDealDamage(src->GetTower(), aInfo.damage);
            // The number is formatted only when someone listens for it.
            if (UnitSettings::DamageNumbersOn() && Dravik::onTextOverlayE.Count() > 0) {
                engine::Color col = engine::Color::clear();
                if (src)
                    if (TowerSkinGameObject* skin = src->currentSkin.get()) col = skin->ToneColor;
                Dravik::TextOverlay(Tarvel::QuorFormat::ToShortString(aInfo.damage), GetTargetPoint(), col);
            }
            AnimPlayHit();
            float rest = aInfo.damage;
            // The shield pays first: 50 damage on a shield of 20 leaves 0 shield and costs 30 hit
            // points. `aInfo.damage` is then 30, the part that got through, and that is what the
            // later calls see.
            if (sh > rest) {
                sh -= rest;
                rest = 0;
            } else {
                rest -= sh;
                sh = 0;
            }
            aInfo.damage = rest;
            // A hit restarts the delay before the shield regrows; RegenTick counts it down.
            shStagger = GetSHStagger();
            hp -= rest;
            GdAgent::OnDamageInstance(aInfo, hp <= 0);
        } else if (Dravik::onTextOverlayE.Count() > 0) {
            Dravik::TextOverlay("missed", GetTargetPoint(), engine::Color{0.5f, 0.5f, 0.5f, 1});
        }
        if (hp <= 0) {
            Destroyed(true, true, true);
            Dravik::OnUnitKilled(&aInfo);
            // A unit killed by the damage does not receive the attack's effects.
            return;
        }
    }
    // Ownership of each effect moves to the unit. The list is emptied afterwards because it holds
    // only null pointers by then.
    for (EffectPtr& e : aInfo.effectList)
        if (e) ApplyEffect(std::move(e));
    aInfo.effectList.clear();
}

// Effects.

void Unit::ApplyEffect(EffectPtr effect) {
    if (!effect) return;
    if (std::find(effectImmunityList.begin(), effectImmunityList.end(), effect->prefabID) != effectImmunityList.end())
        return;
    if (!effect->stackable) {
        for (EffectPtr& active : allEffectList)
            if (Effect::FromSimilarSource(*active, *effect)) {
                active->durationRemain = effect->duration;
                return;
            }
    }
    // The countdown starts here, whatever the effect carried before. The list has to hold the
    // effect before the rebuild, which reads it.
    effect->durationRemain = effect->duration;
    allEffectList.push_back(std::move(effect));
    UpdateActiveEffect();
}

void Unit::CountDownEffects() {
    const float dt = engine::Time::fixedDeltaTime();
    bool removed = false;
    for (EffectPtr& e : allEffectList) {
        e->durationRemain -= dt;
        if (e->durationRemain <= 0) removed = true;
    }
    // Rebuilding walks all effects, so it happens only when one has run out, and after the erase
    // so that expired ones no longer count.
    if (!removed) return;
    std::erase_if(allEffectList, [](const EffectPtr& e) { return e->durationRemain <= 0; });
    UpdateActiveEffect();
}

namespace {
// The aggregates back at their neutral values, in place.
void ResetAggregates(Effect& mod, Effect& mul) {
    mod.SetAsModifier(true);
    mul.SetAsMultiplier(true);
    // Stats::Reset leaves these three as they are, hence the explicit values.
    for (Effect* e : {&mod, &mul}) e->stats.creepCrit = e->stats.bossCrit = e->stats.flyingCreepCrit = 1;
}

// The statistics a unit's active effects combine into its aggregates; the shield's regeneration and stagger and
// the crit factors against creeps are the unit's own. The hit-point rate follows separately, weighed by armour.
constexpr UnitStat AggregateStats[] = {
    UnitStat::HP,          UnitStat::SH,       UnitStat::SHRate,   UnitStat::HPPercentRate,  UnitStat::Speed,
    UnitStat::DamageMin,   UnitStat::DamageMax, UnitStat::AttackRange, UnitStat::AOERange,    UnitStat::Cooldown,
    UnitStat::Hit,         UnitStat::Dodge,    UnitStat::CritChance, UnitStat::CritMultiplier, UnitStat::DmgReduc,
    UnitStat::CritReduc,   UnitStat::EffectOnHitChance,
};

template <class Op>
void FoldAggregate(Stats& a, const Stats& b, float hpRateFactor, Op op) {
    for (UnitStat s : AggregateStats) a[s] = op(a[s], b[s]);
    // Only the flat hit-point rate is weighed by armour: a loss of 10 per tick with a factor of
    // 0.5 is folded in as 5.
    a.hpRate = op(a.hpRate, b.hpRate * hpRateFactor);
    for (size_t i = 0; i < a.rscGain.size() && i < b.rscGain.size(); ++i) a.rscGain[i] = op(a.rscGain[i], b.rscGain[i]);
}
}  // namespace

void Unit::UpdateActiveEffect() {
    ResetAggregates(activeEffectMod, activeEffectMul);
    // Nothing the folding calls reads the kept stun and slow: they are kept from the aggregates once the folding
    // ends, or before a kill cuts it short.
    for (size_t i = 0; i < allEffectList.size(); ++i) {
        const Effect& e = *allEffectList[i];
        if (e.stun) activeEffectMod.stun = true;
        if (e.instantKill) activeEffectMod.instantKill = true;
        // Boss creeps are exempt from an instant kill, and their effects go on being folded. For
        // the others the kill runs through ApplyAttack, where a death is announced in the usual
        // way.
        if (activeEffectMod.instantKill && !(IsCreep() && IsBoss())) {
            KeepHolds();  // the aggregates folded so far, as the kill finds them
            AttackInfo kill(hp + 1);
            kill.tgtUnit = this;
            ApplyAttack(kill);
            return;  // the kill may have cleared the list
        }
        if (e.IsMultiplier()) {
            FoldAggregate(activeEffectMul.stats, e.stats, 1.0f, [](float a, float b) { return a * b; });
        } else {
            // The targets an effect adds per shot (a statistic of its own, outside the shared table).
            activeEffectMod.stats.aoeTargetCount += std::max(0, e.stats.aoeTargetCount);
            activeEffectMod.stats.towerSkillId = e.stats.towerSkillId;
            // The factor comes from the unit's armour type against the effect's damage type.
            // Multipliers pass 1 instead, as they carry a ratio and not an amount of damage.
            float factor = DamageTable::GetModifier(GetArmorType(), e.stats.damageType);
            FoldAggregate(activeEffectMod.stats, e.stats, factor, [](float a, float b) { return a + b; });
        }
    }
    KeepHolds();
}

// Derives the kept stun and slow from the aggregates, so it has to run after any change to them;
// otherwise the unit would go on with an outdated hold.
void Unit::KeepHolds() {
    fullHpKnown_ = false;
    stunned_ = activeEffectMod.stun;
    // The margin below 1 keeps a rounding remainder such as 0.9999 from counting as a slow; a
    // factor of 0.95 or any negative addition does count.
    slowed_ = activeEffectMul.stats.speed < 0.999f || activeEffectMod.stats.speed < 0;
    if ((stunned_ || slowed_) && markOnHold_.HeldTarget()) WakeMark();
}

void Unit::WakeMark() {
    if (engine::Component* mark = markOnHold_.get())
        engine::Engine::SetHookIdle(mark, engine::Component::kLateUpdate, false);
    // Forgotten once woken, so further calls do nothing until another mark waits on this unit.
    markOnHold_.Reset();
}

void Unit::ClearAllEffect() {
    ResetAggregates(activeEffectMod, activeEffectMul);
    KeepHolds();
    allEffectList.clear();
}

void Unit::GetEffectOnHit(std::vector<EffectPtr>& out) {
    // Effects are appended: entries the caller already had lie before `first` and stay untouched.
    const size_t first = out.size();
    if (IsTower()) {
        // A perk's override replaces the level's own effects and the perk-appended ones alike, and
        // skips the damage-over-time scaling below.
        if (const std::vector<int>* over = PerkQuery::UnitOverrideOnHitEff(prefabID)) {
            for (int id : *over)
                if (Effect* e = EffectDB::GetPrefab(id)) out.push_back(e->ModifyWithPerk());
            for (size_t i = first; i < out.size(); ++i) out[i]->SetType(out[i]->prefabID, this);
            return;
        }
        for (int id : Base().effectOnHitIDList)
            if (Effect* e = EffectDB::GetPrefab(id)) out.push_back(e->ModifyWithPerk());
        if (const std::vector<int>* append = PerkQuery::UnitAppendOnHitEff(prefabID))
            for (int id : *append)
                if (Effect* e = EffectDB::GetPrefab(id)) out.push_back(e->ModifyWithPerk());
        // Runs after the base and appended effects are both in, so the scaling can cover them all.
        ScaleOwnDamageOverTime(out, first);
        for (size_t i = first; i < out.size(); ++i) out[i]->SetType(out[i]->prefabID, this);
        return;
    }
    const auto& ids = Base().effectOnHitIDList;
    // Units other than towers look their ids up once and keep the indices. The cache is refilled
    // when the number of ids differs, so the ids are expected to stay the same while their number
    // does.
    if (cachedEffOnHitList.size() != ids.size()) {
        cachedEffOnHitList.clear();
        for (int id : ids) cachedEffOnHitList.push_back(EffectDB::GetPrefabIndex(id));
    }
    for (int index : cachedEffOnHitList)
        if (Effect* e = EffectDB::GetItem(index)) out.push_back(e->Clone());
    for (size_t i = first; i < out.size(); ++i) out[i]->SetType(out[i]->prefabID, this);
}

// Does nothing in this class; GetEffectOnHit calls it for towers with the index of the first
// effect it added.
void Unit::ScaleOwnDamageOverTime(std::vector<EffectPtr>&, size_t) {}

// Regeneration.

void Unit::RegenTick() {
    // Counts in ticks: a stagger of 3 holds the shield back for two ticks and lets it regrow on
    // the third.
    shStagger -= 1;
    if (shStagger <= 0 && sh < GetFullSH()) sh += GetSHRegen();
    sh += GetEffSHRate();
    // The percent rate is taken from full hit points: 2 percent of 500 adds 10 to the flat rate. A
    // negative sum is damage over time, dealt with below.
    float rate = GetEffHPRate() + GetEffHPPercentRate() * 0.01f * GetFullHP();
    if (rate > 0) {
        hp += rate;
        return;
    }
    if (rate >= 0) return;
    float d = -rate;
    // Loss goes to the shield first: 30 against a shield of 20 empties it and leaves 10 for the
    // hit points. If the shield holds, there is no number and no hit animation.
    if (sh > 0) {
        if (sh > d) {
            sh -= d;
            return;
        }
        d -= sh;
        sh = 0;
    }
    if (d <= 0) return;
    hp -= d;
    if (UnitSettings::DamageNumbersOn() && Dravik::onTextOverlayE.Count() > 0)
        Dravik::TextOverlay(Tarvel::QuorFormat::ToShortString(d), GetTargetPoint(), engine::Color::white());
    AnimPlayHit();
    // No attack stands behind this death, so it goes straight to Destroyed and raises no
    // OnUnitKilled from here.
    if (hp <= 0) Destroyed(true, true, true);
}

// Life in the scene.

void Unit::Awake() {
    thisT = transform();
    thisObj = gameObject();
    // A zero cooldown or hit chance is repaired only on kinds of unit that use it; on others it is
    // left alone without a warning.
    const bool checkCD = IsTurret() || IsAOE() || IsResource() || IsSpawner();
    const bool checkHit = IsTurret() || IsAOE() || IsMine();
    if (statsList.empty()) statsList.emplace_back();
    for (Stats& s : statsList) s.VerifyBaseStats(true, checkCD, checkHit);
    std::erase_if(shootPoint, [](const engine::Ref<engine::Transform>& t) { return !t; });
    // The unit itself serves as the shoot point when none is set, so that ShootBullet has a place
    // to fire from. ReturnShootPointAttachments skips it for that reason.
    if (shootPoint.empty()) shootPoint.emplace_back(thisT);
    activeEffectMod = Effect();
    activeEffectMod.SetAsModifier(true);
    activeEffectMul = Effect();
    activeEffectMul.SetAsMultiplier(true);
    KeepHolds();
    // With no pivot to turn, or with snapping, a unit is ready to fire from the start.
    aimed = snapAiming || !turretPivot;
    // The rest poses are recorded before any aiming; ResetAim turns back to them.
    if (turretPivot) turretDefaultRot = turretPivot->localRotation();
    if (barrelPivot) barrelDefaultRot = barrelPivot->localRotation();
    InitAnimation();
    // Subscribed once even if Awake runs again. The handler captures this unit, so OnDestroy has
    // to unsubscribe it or the event would call into a destroyed object.
    if (!gameOverToken_) gameOverToken_ = Dravik::onGameOverE.Subscribe([this](bool win) { OnGameOver(win); });
    created_ = true;
}

void Unit::OnDestroy() {
    if (gameOverToken_) Dravik::onGameOverE.Unsubscribe(gameOverToken_);
    // A mark left waiting for this unit's holds looks for its unit again.
    WakeMark();
    // A unit that goes is never left in a list that others iterate.
    if (CombatField* f = Tarvel::GameRoot::Current().HasBattle() ? CombatField::Current() : nullptr) f->Forget(this);
}

void Unit::FixedUpdate() {
    if (IsPreview()) return;
    const float dt = engine::Time::fixedDeltaTime();
    cooldown -= dt;
    IterateEffect();
    cooldownRegen -= dt;
    if (cooldownRegen <= 0) {
        cooldownRegen = 1;
        if (!InConstruction() && !IsDestroyed()) {
            RegenTick();
            // The tick may have killed the unit, which must not go on to scan or shoot in the same
            // step.
            if (IsDestroyed()) return;
        }
    }
    if (IsTurret() && !IsStunned() && !InConstruction() && !IsDestroyed()) {
        // Scanning comes first, so that a target found now can be attacked in this very step if
        // the unit is already aimed.
        ScanForTarget();
        Attack();
    }
    // Stands outside the stun test: a shot already begun is still released and its cycle still
    // ends.
    if (updatingAttack) UpdateAttackTime();
}

void Unit::LateUpdate() {
    aimCD -= engine::Time::deltaTime();
    // ShootBullet sets aimCD from the shot's own value, which keeps the turret still for that long
    // after firing.
    if (aimCD < 0 && !IsStunned() && IsTurret() && !IsPreview() && !InConstruction()) Aim();
}

// Targeting.

float Unit::GetDetectionRange(const Unit* tgtUnit) const {
    return GetAttackRange() + (tgtUnit ? tgtUnit->unitRadius : 0);
}

void Unit::ScanForTarget() {
    if (Unit* t = attackTarget.get()) {
        // A living target in range is kept, even when the target mode would now prefer another.
        // The target's radius is added, so a range of 5 and a radius of 0.5 hold it up to 5.5
        // away.
        if (!t->IsDestroyed() && Vector3::Distance(GetPos(), t->GetPos()) <= GetAttackRange() + t->unitRadius) return;
        attackTarget.Reset();
    }
    if (CreepIsOnAttackCD()) return;
    ScratchList<Unit*> candidates;
    CombatField* field = CombatField::Current();
    if (!field) return;
    if (IsTower()) {
        // The count of targets a shot strikes reads the perks; most scans find no creep in range, and then it is
        // not asked: the same draw follows the query once some are.
        field->GetUnitsWithinRange(this, GetAttackRange(), GetTargetGroup(), 0, *candidates);
        if (!candidates->empty()) CombatField::KeepRandom(*candidates, GetAoeTargetCount());
    } else {
        field->GetTowersWithinRange(this, GetAttackRange(), *candidates);
        // The gate is no tower to shoot at: its life is the battle's, and a boss at the gate takes it its own way.
        std::erase_if(*candidates, [](Unit* u) { return dynamic_cast<UnitMainBase*>(u) != nullptr; });
    }
    // With none in range there is nothing for a field of view to narrow: its fields are not read.
    if (candidates->empty()) return;
    if (UseDirectionalTargeting()) {
        Vector3 facing = engine::Quaternion::Euler(0, targetingDir, 0) * (GetT()->rotation() * Vector3::forward());
        Vector3 pos = GetPos();
        // The angle is measured from the facing line, so half the field lies on either side: a
        // field of 90 keeps units within 45 degrees.
        std::erase_if(*candidates, [&](Unit* u) { return Vector3::Angle(facing, u->GetPos() - pos) > targetingFov / 2; });
        if (candidates->empty()) return;
    }
    // Creeps choose among towers, for which progress along a path is no measure. The field itself
    // is changed, so the mode stays Random from then on.
    if (IsCreep() && targetMode == TargetMode::NearestToDestination) targetMode = TargetMode::Random;
    Unit* chosen = nullptr;
    auto& list = *candidates;
    if (list.size() == 1) {
        chosen = list[0];
    } else {
        switch (targetMode) {
        case TargetMode::NearestToDestination:
            // Compares by path distance left, then by waypoint, then by sub-waypoint, then by
            // distance to the next position, each deciding only when those before it are equal.
            // With 12 left for both, a creep at waypoint 4 beats one at waypoint 3.
            chosen = list[0];
            for (size_t i = 1; i < list.size(); ++i) {
                Unit* c = list[i];
                if (c->GetPathDist() != chosen->GetPathDist()) {
                    if (c->GetPathDist() < chosen->GetPathDist()) chosen = c;
                } else if (c->GetWPIdx() != chosen->GetWPIdx()) {
                    if (c->GetWPIdx() > chosen->GetWPIdx()) chosen = c;
                } else if (c->GetSubWPIdx() != chosen->GetSubWPIdx()) {
                    if (c->GetSubWPIdx() > chosen->GetSubWPIdx()) chosen = c;
                } else if (c->GetDistToTargetPos() < chosen->GetDistToTargetPos()) {
                    chosen = c;
                }
            }
            break;
        case TargetMode::NearestToSelf: {
            float best = std::numeric_limits<float>::infinity();
            Vector3 pos = GetPos();
            for (Unit* c : list) {
                float d = Vector3::Distance(pos, c->GetPos());
                if (d < best) { best = d; chosen = c; }
            }
            break;
        }
        case TargetMode::MostHP: {
            // Starting from 0 means that a unit whose hit points and shield sum to 0 is not
            // chosen; if none exceeds 0, the null test below ends the scan without a target.
            float best = 0;
            for (Unit* c : list)
                if (c->hp + c->sh > best) { best = c->hp + c->sh; chosen = c; }
            break;
        }
        case TargetMode::LeastHP: {
            float best = std::numeric_limits<float>::infinity();
            for (Unit* c : list)
                if (c->hp + c->sh < best) { best = c->hp + c->sh; chosen = c; }
            break;
        }
        case TargetMode::Random:
            chosen = list[size_t(engine::Random::Range(0, int(list.size())))];
            break;
        }
    }
    if (!chosen) return;
    attackTarget = chosen;
    // A snapping turret faces the new target at once, before the shot that may follow in the same
    // step; other turrets turn in LateUpdate.
    if (snapAiming) Aim();
}

engine::Routine Unit::ResetAim() {
    // Nothing to do unless Aim has moved the turret since the last reset.
    if (!turretShifted || !turretPivot) co_return;
    engine::Log::Info("ResetAim");
    turretShifted = false;
    resetingAim = true;
    // Eases back a little each frame and gives up as soon as a target appears, leaving the turret
    // to Aim.
    while (!attackTarget) {
        // Fetched anew on each pass, as the pivot may be gone after the wait.
        engine::Transform* turret = turretPivot.get();
        if (!turret) break;
        const float dt = engine::Time::deltaTime();
        bool done = true;
        // When the pivot is the unit's own transform it is left alone; turning it would turn the
        // whole unit.
        if (turret != thisT) {
            turret->SetLocalRotation(engine::Quaternion::Slerp(turret->localRotation(), turretDefaultRot, aimSpeed * dt * 0.5f));
            done = engine::Quaternion::Angle(turret->localRotation(), turretDefaultRot) < 1;
        }
        if (engine::Transform* barrel = barrelPivot.get()) {
            barrel->SetLocalRotation(engine::Quaternion::Slerp(barrel->localRotation(), barrelDefaultRot, aimSpeed * dt * 0.25f));
            // Both parts must be within 1 degree of rest. The barrel eases at half the turret's
            // rate, so it can be the one that prolongs the loop.
            done = done && engine::Quaternion::Angle(barrel->localRotation(), barrelDefaultRot) < 1;
        }
        if (done) break;
        co_await engine::WaitNextFrame{};
    }
    resetingAim = false;
}

void Unit::SetAim(bool flag) {
    bool was = aimed;
    aimed = flag || snapAiming || !turretPivot;
    // Fires only on the change from aimed to not aimed, not on each frame without a target. A unit
    // that snaps or has no pivot never makes that change here.
    if (was && !aimed) OnTowerStopAim.Invoke();
}

void Unit::Aim() {
    Unit* target = attackTarget.get();
    if (!target) { SetAim(false); return; }
    engine::Transform* turret = turretPivot.get();
    if (!turret) { SetAim(true); return; }
    turretShifted = true;
    Vector3 aimPoint = target->GetTargetPoint();
    engine::Transform* firstShoot = shootPoint.empty() ? nullptr : shootPoint[0].get();
    Vector3 shootPos = firstShoot ? firstShoot->position() : GetPos();
    ShootObject* so = shootObject.get();
    float elevation = so ? so->GetElevationAngle(shootPos, aimPoint) : 0;
    engine::Transform* barrel = barrelPivot.get();
    Vector3 pivotPos = turret->position();
    Vector3 lookPoint = aimPoint;
    // Levelling the point keeps the turret turning about the vertical only. A turret that aims up
    // and down without a separate barrel has to pitch itself, so it keeps the true height.
    if (!(aimInXAxis && !barrel)) lookPoint.y = pivotPos.y;
    engine::Quaternion wanted = turretLook_(lookPoint - pivotPos);
    // Multiplied on the right, so the elevation tilts about the turret's own side axis after it
    // has turned to the target.
    if (elevation != 0 && aimInXAxis && !barrel) wanted = wanted * engine::Quaternion::Euler(elevation, 0, 0);
    if (snapAiming) {
        turret->SetRotation(wanted);
    } else {
        engine::Quaternion next = turretTurn_(turret->rotation(), wanted, aimSpeed * engine::Time::deltaTime());
        turret->SetRotation(next);
        // Judged after this frame's turn: the unit may fire within 5 degrees of the wanted
        // direction, or within 20 when it also aims up and down.
        SetAim(engine::Quaternion::Angle(next, wanted) < (aimInXAxis ? 20.0f : 5.0f));
    }
    if (aimInXAxis && barrel) {
        Vector3 barrelPos = barrel->position();
        // Lowers the aim by the height of the shoot point over the barrel pivot, so that the line
        // of fire and not the pivot meets the target: at 1.5 and 1.2 the point drops by 0.3.
        Vector3 point = aimPoint - Vector3(0, shootPos.y - barrelPos.y, 0);
        engine::Quaternion look = barrelLook_(point - barrelPos);
        if (elevation != 0) look = look * engine::Quaternion::Euler(elevation, 0, 0);
        barrel->SetRotation(snapAiming ? look
                                       : barrelTurn_(barrel->rotation(), look, aimSpeed * engine::Time::deltaTime() * 2));
    }
}

// The attack cycle.

void Unit::Attack() {
    if (cooldown > 0) return;
    // Takes one fresh target per shot. targetReset stays set while the turret turns to it, since
    // dropping the target on each step would keep the turret from settling; firing clears the
    // flag.
    if (resetTargetOnAttack && !targetReset) {
        attackTarget.Reset();
        targetReset = true;
        ScanForTarget();
    }
    if (!aimed || !attackTarget) return;
    targetReset = false;
    // Set before the shot begins, and read anew for each one, so a changed cooldown counts from
    // the next attack.
    cooldown = GetCooldown();
    DoShoot();
    OnUnitDoShoot.Invoke();
    CreepAttackCount();
}

void Unit::DoShoot() {
    float cd = GetCooldown();
    float now = Now();
    // The delay is a fraction of the cooldown: with 2 s and 0.25 the bullet leaves after 0.5 s and
    // the cycle ends after 2 s.
    timeReleaseBullet = now + cd * animationAttackDelay;
    timeEndShoot = now + cd;
    updatingAttack = true;
    attackReleased = false;
    AnimPlayAttack(true);
}


void Unit::UpdateAttackTime() {
    float now = Now();
    // Releases once per cycle, and only before its end, so the delay fraction has to be below 1
    // for a shot to leave.
    if (!attackReleased && now < timeEndShoot && now >= timeReleaseBullet) {
        attackReleased = true;
        ++attackCount;
        if (GetAoeTargetCount() > 1) {
            // The living targets are copied first, so that launching shots does not walk
            // `_targets` itself.
            ScratchList<Unit*> targets;
            for (auto& t : _targets)
                if (t && !t->IsDestroyed()) targets->push_back(t.get());
            for (Unit* t : *targets) ShootBullet(t);
        } else if (Unit* t = attackTarget.get(); t && !t->IsDestroyed()) {
            ShootBullet(t);
        }
        // Called even if the target died in the meantime and no bullet left; the attack count has
        // risen as well.
        if (OnShootDone) OnShootDone();
    }
    if (now >= timeEndShoot) {
        updatingAttack = false;
        ReturnShootPointAttachments();
        AnimPlayIdle();
    }
}

void Unit::StrikeAll(const std::vector<Unit*>& targets) {
    if (targets.empty()) {
        // With nobody to strike, the unit tries again after a tenth of a second instead of waiting
        // out a full cooldown.
        cooldown = 0.1f;
        return;
    }
    cooldown = GetCooldown();
    for (Unit* u : targets) {
        // An earlier strike in this loop can have destroyed a unit further down the list.
        if (u->IsDestroyed()) continue;
        AttackInfo a(this, u, true);
        u->ApplyAttack(a);
    }
}

void Unit::ReturnShootPointAttachments() {
    // Only dedicated shoot points hold pooled attachments; the unit's own children (its skin, its pivots) stay.
    for (auto& sp : shootPoint) {
        engine::Transform* t = sp.get();
        if (!t || t == thisT) continue;
        // A copy is walked because returning an object to the pool may take it out of the children
        // being iterated.
        ScratchList<engine::GameObject*> children;
        for (engine::Transform* c : t->children()) children->push_back(c->gameObject());
        for (engine::GameObject* c : *children) Tarvel::ObjectPoolManager::Unspawn(c);
    }
}

void Unit::ShootBullet(Unit* tgt, std::vector<ShootObject*>* out) {
    ShootObject* tpl = shootObject.get();
    if (!tpl) return;
    // Ends one past the last shoot point that still exists: for {A, null, B, null} it is 3, so B
    // at index 2 is the last to fire.
    size_t last = shootPoint.size();
    while (last > 0 && !shootPoint[last - 1]) --last;
    for (size_t i = 0; i < shootPoint.size(); ++i) {
        engine::Transform* sp = shootPoint[i].get();
        if (!sp) continue;
        engine::GameObject* go =
            Tarvel::ObjectPoolManager::Spawn(tpl->gameObject(), sp->position(), engine::Quaternion::identity());
        ShootObject* so = go ? go->GetComponent<ShootObject>() : nullptr;
        if (!so) continue;
        aimCD = so->aimCooldown;
        // Only the last bullet of a volley carries the rolled attack; the others are launched
        // without one, so several barrels do not multiply the damage.
        if (i + 1 == last) {
            AttackInfo& a = so->TakeAttackInfo();
            a.Roll(this, tgt, true);
            // The hook sees the attack after the roll and before launch, the moment at which it
            // can still change what the bullet carries.
            if (OnShootAttackInfo) OnShootAttackInfo(a);
            so->InitShootCarried(sp);
        } else {
            so->InitShoot(tgt, sp, nullptr, nullptr);
        }
        so->SetTower(this);
        if (out) out->push_back(so);
    }
}

// Animation.

namespace {
// Plays "Empty State" from its start on the layer that holds it.
void PlayEmptyState(engine::Animator& a) {
    const int32_t hash = engine::Animator::StringToHash("Empty State");
    for (int l = 0; l < a.layerCount(); ++l)
        if (a.HasState(l, hash)) {
            a.Play(hash, l, 0);
            return;
        }
}
}  // namespace

void Unit::InitAnimation() {
    if (engine::Transform* t = animatorT.get()) animator = t->gameObject()->GetComponent<engine::Animator>();
    engine::Animator* a = animator.get();
    if (!a) return;
    // About half the units trade their move clip for the alternative, for variety, and its speed
    // comes along. This has to precede the slot overrides below, which read the swapped clips.
    if (clipMove && clipMoveAlt && engine::Random::value() < 0.5f) {
        std::swap(clipMove, clipMoveAlt);
        clipMoveSpeed = clipMoveSpeedAlt;
    }
    if (clipDestination && clipDestinationAlt && engine::Random::value() < 0.5f) std::swap(clipDestination, clipDestinationAlt);
    const std::pair<const char*, const engine::AnimationClip*> slots[] = {
        {"DummyIdle", &clipIdle}, {"DummyHit", &clipHit}, {"DummyAttack", &clipAttack},
        {"DummyDestroyed", &clipDestroyed}, {"DummyDestroyedAlt", &clipDestroyedAlt}, {"DummyMove", &clipMove},
        {"DummySpawn", &clipSpawn}, {"DummyDestination", &clipDestination}, {"DummyConstruct", &clipConstruct},
        {"DummyDeconstruct", &clipDeconstruct}};
    // A slot whose clip is not set keeps what the animator already has there.
    for (auto [slot, clip] : slots)
        if (*clip) a->SetClipOverride(slot, *clip);
    if (TowerSkinGameObject* skin = currentSkin.get()) {
        const std::pair<const char*, const engine::AnimationClip*> cast[] = {
            {"DummySkillFull", &skin->ClipFullCast}, {"DummySkillStart", &skin->ClipStartCast},
            {"DummySkillLoop", &skin->ClipLoopCast}, {"DummySkillEnd", &skin->ClipEndCast}};
        for (auto [slot, clip] : cast)
            if (*clip) a->SetClipOverride(slot, *clip);
    }
}

void Unit::AnimPlayIdle() {
    if (engine::Animator* a = animator.get()) {
        a->CrossFadeInFixedTime("Idle", 0.15f, 0);
        // Also puts the layer with the empty state back to it, so that what it was playing does
        // not go on over the idle pose.
        PlayEmptyState(*a);
    }
}

void Unit::AnimPlayHit() {
    if (engine::Animator* a = animator.get(); a && clipHit) a->SetTrigger("Hit");
}

float Unit::AnimPlayAttack(bool settingSpeed) {
    engine::Animator* a = animator.get();
    if (!a) return 0;
    if (clipAttack) {
        // Fits one play of the clip to the cooldown: a 1.5 s clip with a cooldown of 0.5 s gets a
        // speed of 3.
        if (settingSpeed) a->SetFloat("AttackSpeedClip", clipAttack.length / GetCooldown());
        a->CrossFadeInFixedTime("Attack", 0.15f, 0);
    }
    return animationAttackDelay;
}

void Unit::AnimPlayMove(float speed) {
    if (engine::Animator* a = animator.get()) {
        a->SetFloat("Speed", speed);
        // A standing unit uses a neutral 1 instead of the move clip's own speed.
        a->SetFloat("MovementSpeedClip", speed == 0 ? 1.0f : clipMoveSpeed);
    }
}

float Unit::AnimPlayDestroyed() {
    engine::Animator* a = animator.get();
    if (!a) return 0;
    if (clipDestroyed || clipDestroyedAlt) a->SetBool("Destroyed", true);
    a->SetFloat("RandomDestroyed", float(engine::Random::Range(0, 2)));
    // This and the two methods below return the clip's length in seconds, or 0 when there is no
    // clip to wait for.
    return clipDestroyed ? clipDestroyed.length : 0;
}

float Unit::AnimPlaySpawn() {
    engine::Animator* a = animator.get();
    if (!a || !clipSpawn) return 0;
    a->SetTrigger("Spawn");
    return clipSpawn.length;
}

float Unit::AnimPlayDestination() {
    engine::Animator* a = animator.get();
    if (!a || !clipDestination) return 0;
    a->SetBool("Destination", true);
    return clipDestination.length;
}

void Unit::AnimPlayConstruct() {
    if (engine::Animator* a = animator.get(); a && clipConstruct) a->SetTrigger("Construct");
}

void Unit::AnimPlayDeconstruct() {
    if (engine::Animator* a = animator.get(); a && clipDeconstruct) a->SetTrigger("Deconstruct");
}

void Unit::AnimPlayStartSkill(bool isFullCast, bool isChanneling, float speedMul) {
    engine::Animator* a = animator.get();
    if (!a) return;
    // Clears the layer before the new cast, so that it does not start on top of an earlier one.
    PlayEmptyState(*a);
    if (isFullCast) {
        // A full cast is a single clip: the channelling flag and the speed factor are not used for
        // it.
        a->SetTrigger("StartFullCast");
        return;
    }
    a->SetTrigger("StartCast");
    a->SetBool("IsLoopCast", isChanneling);
    a->SetFloat("CastSpellSpeed", speedMul);
}

void Unit::AnimPlayEndSkill() {
    // Dropping the flag is what lets a channelled cast leave its loop.
    if (engine::Animator* a = animator.get()) a->SetBool("IsLoopCast", false);
}

void Unit::AnimReset() {
    if (engine::Animator* a = animator.get())
        for (const char* b : {"Destroyed", "Destination", "IsLoopCast"}) a->SetBool(b, false);
}

void Unit::Visit(engine::FieldVisitor& v) {
    // Current targets, active effects and their aggregates are not visited: Awake rebuilds the
    // aggregates, and the rest arises in battle.
    v.Field("resetTargetOnAttack", resetTargetOnAttack);
    v.Field("targetReset", targetReset);
    v.Field("prefabID", prefabID);
    v.Field("instanceID", instanceID);
    v.Field("unitName", unitName);
    v.Field("iconName", icon.name);
    v.Field("desp", desp);
    v.Field("unitRadius", unitRadius);
    v.Field("targetPoint", targetPoint);
    v.Field("hp", hp);
    v.Field("sh", sh);
    v.Field("shStagger", shStagger);
    v.Field("cooldown", cooldown);
    v.Field("level", level);
    v.Field("statsList", statsList);
    v.Field("effectImmunityList", effectImmunityList);
    v.Field("shootObject", shootObject);
    v.Field("shootPoint", shootPoint);
    v.Field("shootPointSpacing", shootPointSpacing);
    v.Field("tr_HpBar", tr_HpBar);
    v.Field("turretPivot", turretPivot);
    v.Field("barrelPivot", barrelPivot);
    v.Field("aimInXAxis", aimInXAxis);
    v.Field("snapAiming", snapAiming);
    v.Field("aimSpeed", aimSpeed);
    v.Field("PathOffsetRandom", PathOffsetRandom);
    v.Field("targetMode", targetMode);
    v.Field("targetingFov", targetingFov);
    v.Field("targetingDir", targetingDir);
    v.Field("animatorT", animatorT);
    v.Field("clipIdle", clipIdle);
    v.Field("clipHit", clipHit);
    v.Field("clipDestroyed", clipDestroyed);
    v.Field("clipDestroyedAlt", clipDestroyedAlt);
    v.Field("clipAttack", clipAttack);
    v.Field("animationAttackDelay", animationAttackDelay);
    v.Field("clipMove", clipMove);
    v.Field("clipMoveAlt", clipMoveAlt);
    v.Field("clipMoveSpeed", clipMoveSpeed);
    v.Field("clipMoveSpeedAlt", clipMoveSpeedAlt);
    v.Field("clipSpawn", clipSpawn);
    v.Field("clipDestination", clipDestination);
    v.Field("clipDestinationAlt", clipDestinationAlt);
    v.Field("clipConstruct", clipConstruct);
    v.Field("clipDeconstruct", clipDeconstruct);
    v.Field("levelAttribute", levelAttribute);
}

}  // namespace Dravik
