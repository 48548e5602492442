/*
 * Implements four tower skills built from effect copies, direct strikes and a volley.
 * SkillThunder1 puts an effect on the tower, and SkillThunder2 picks a centre and strikes around
 * it at once. SkillThunder3 waits for its shot to land before it builds and strikes a chain, and
 * SkillThunder4 adds a killing effect to shots once it is listening. SetData must run first,
 * because it makes the effect copies; a skill whose effect is absent from the database goes
 * without it.
 */
#include "game/combat/SkillThunder.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/PolylineRenderer.h"
#include "game/combat/AttackInfo.h"
#include "game/combat/CombatField.h"
#include "game/combat/SkillGuard.h"
#include "game/combat/Unit.h"
#include "game/data/PrefabDictionary.h"
#include "game/data/QuorCollections.h"

namespace Dravik {

namespace {

constexpr int TargetCountEffectId = 110;
constexpr int StunEffectId = 113;
constexpr int InstantKillEffectId = 18;
constexpr float BoltLifetime = 3.0f;
constexpr float LinkLifetime = 0.35f;

// The link visual drawn as a zigzag band from the creep before it in the chain to where it stands.
void DrawLink(engine::GameObject* link, engine::Vector3 from, engine::Vector3 to) {
    if (!link) return;
    engine::PolylineRenderer* line = link->GetComponent<engine::PolylineRenderer>();
    if (!line) return;
    // Points are relative to the link object, which the caller spawns at `to`: the band starts at
    // `d`, the previous creep, and ends at zero. For d = (5, 0, 0), x runs 5, 4, 3, 2, 1, 0 while
    // z runs 0, -0.18, 0.18, -0.18, 0.18, 0. The two ends are not shifted, so the band meets both
    // creeps.
    const engine::Vector3 d = from - to;
    const engine::Vector3 side = engine::Vector3(-d.z, 0, d.x).normalized() * 0.18f;
    line->points.clear();
    constexpr int Kinks = 5;
    for (int i = 0; i <= Kinks; ++i) {
        const float t = float(i) / float(Kinks);
        engine::Vector3 p = d * (1 - t);
        if (i > 0 && i < Kinks) p = p + side * (i % 2 == 0 ? 1.0f : -1.0f);
        line->points.push_back(p);
    }
}

}  // namespace

// More targets per shot.

void SkillThunder1::SetData(const Tarvel::SkillRecord& row, Unit* srcUnit) {
    UnitSkill::SetData(row, srcUnit);
    bonusAttackTargetCount = row.Value1.ToInt();
    effBonusATC = EffectCopy(TargetCountEffectId);
    // Without the effect there is nothing to lend, and StartSkill then does nothing.
    if (!effBonusATC) return;
    effBonusATC->stats.aoeTargetCount = bonusAttackTargetCount;
    effBonusATC->SetType(TargetCountEffectId, srcUnit);
}

// The tower gets a clone so that the skill's own copy stays unchanged for the next use.
void SkillThunder1::StartSkill() {
    if (unit && effBonusATC) unit->ApplyEffect(effBonusATC->Clone());
}

// The lightning strike.

void SkillThunder2::SetData(const Tarvel::SkillRecord& row, Unit* srcUnit) {
    UnitSkill::SetData(row, srcUnit);
    DamagePercent = row.Value1.ToFloat();
    Radius = std::max(0.0f, row.Value2.ToFloat());
    chanceToStun = row.Value3.ToFloat();
    StunDuration = std::max(0.0f, row.Value4.ToFloat());
    effBolt = VisualObject(Tarvel::PrefabDictionary::Get(Tarvel::PrefabDictionary::PrefabId::SkillThunder2Bolt), true,
                           BoltLifetime);
    effStun = EffectCopy(StunEffectId);
    if (effStun) {
        // The row's duration replaces the database's, on this skill's copy.
        effStun->duration = StunDuration;
        effStun->SetType(StunEffectId, srcUnit);
    }
}

// Compares every live creep with every other, so the cost grows with the square of the list: 40
// creeps mean 1600 distances. A neighbour counts when its edge is inside: with a Radius of 2 and a
// unitRadius of 0.5, it must be nearer than 2.5. On a tie the earlier creep stays, because a later
// one needs a higher count.
Unit* SkillThunder2::FindTargetCenter() const {
    const std::vector<Unit*>& creeps = CombatField::ActiveUnits();
    Unit* best = nullptr;
    int bestCount = 0;
    for (Unit* c : creeps) {
        if (!c || c->IsDestroyed()) continue;
        int count = 0;
        for (Unit* o : creeps)
            if (o && !o->IsDestroyed() &&
                engine::Vector3::Distance(c->GetPos(), o->GetPos()) < Radius + o->unitRadius)
                ++count;
        if (count > bestCount) {
            bestCount = count;
            best = c;
        }
    }
    return best;
}

void SkillThunder2::StartSkill() {
    if (!unit) return;
    Unit* centre = FindTargetCenter();
    if (!centre) return;
    std::vector<Unit*> struck;
    CreepsWithinRange(centre->GetPos(), Radius, struck);
    if (struck.empty()) return;
    // Drawn once before the loop, so the whole group shares the result; a draw inside would stun
    // creeps one by one.
    const int draw = engine::Random::Range(0, 100);
    for (Unit* creep : struck) {
        if (creep->IsDestroyed()) continue;  // killed by this strike already
        // Read before the attack, which may destroy the creep; the bolt still appears where it
        // stood.
        const engine::Vector3 at = creep->GetPos();
        // The strike reaches every creep of the group itself: it does not splash on top.
        AttackInfo a(unit, creep, false);
        a.damage *= DamagePercent * 0.01f;
        if (effStun && chanceToStun >= float(draw)) {
            // Each attack owns its effects, so every struck creep gets its own clone of the stun.
            EffectPtr stun = effStun->Clone();
            stun->SetType(StunEffectId, unit);
            a.effectList.push_back(std::move(stun));
        }
        creep->ApplyAttack(a);
        effBolt.Spawn(at);
    }
}

// The chain lightning.

void SkillThunder3::SetData(const Tarvel::SkillRecord& row, Unit* srcUnit) {
    UnitSkill::SetData(row, srcUnit);
    shootObject = LoadShootObject(row.Value1);
    // A percentage in the row: 150 gives 1.5 times the attack's damage.
    Multiple = row.Value2.ToInt() * 0.01f;
    // At least 1, since the creep that was hit counts as the first of the chain.
    TargetsCount = std::max(1, row.Value3.ToInt());
    effectLink = VisualObject(LoadTemplate("Misc/", row.Value4), true, LinkLifetime);
    LinkDistance = std::max(0.0f, row.Value5.ToFloat());
}

// Returns one creep at most. The empty check must come before min_element, whose result is
// dereferenced at once. Squared distances give the same order without a square root.
std::vector<Unit*> SkillThunder3::GetTargets() {
    if (!unit) return {};
    std::vector<Unit*> near;
    CreepsWithinRange(unit->GetPos(), unit->GetAttackRange(), near);
    if (near.empty()) return {};
    const engine::Vector3 pos = unit->GetPos();
    Unit* nearest = *std::min_element(near.begin(), near.end(), [pos](Unit* a, Unit* b) {
        return engine::Vector3::SqrDistance(a->GetPos(), pos) < engine::Vector3::SqrDistance(b->GetPos(), pos);
    });
    return {nearest};
}

// A missing tower needs no check of its own here, because GetTargets returns nothing for it.
void SkillThunder3::StartSkill() {
    std::vector<Unit*> targets = GetTargets();
    if (targets.empty()) return;
    const SkillGuard guard{engine::Ref<Unit>(unit), this};
    StartVolley(targets, shootObject.get(), VolleyKind{true, true, true},
                [guard, self = this](Unit* target, engine::Vector3 hitPos) {
                    if (guard.Alive()) self->OnShootObjectHit(target, hitPos);
                });
}

// With a TargetsCount of 4 the loop adds up to three creeps to `first`. Each search starts from
// the last creep added, so the chain can wander well beyond LinkDistance of the first.
std::vector<Unit*> SkillThunder3::BuildChain(Unit* first) const {
    std::vector<Unit*> chain;
    if (!first) return chain;
    chain.push_back(first);
    std::vector<Unit*> near;
    for (int i = 1; i < TargetsCount; ++i) {
        CreepsWithinRange(chain.back()->GetPos(), LinkDistance, near);
        // Removes creeps already struck, including the one the search is centred on; without this
        // the chain could jump back or onto itself.
        std::erase_if(near, [&chain](Unit* u) { return std::find(chain.begin(), chain.end(), u) != chain.end(); });
        if (near.empty()) break;
        // Shuffling before taking the front makes the next link a random neighbour, not the
        // nearest.
        Tarvel::QuorCollections::Shuffle(near);
        chain.push_back(near.front());
    }
    return chain;
}

// The whole chain is fixed before the first attack, so a kill on the way does not break it. A
// creep destroyed meanwhile takes no damage, but its link is still drawn. A null target gives an
// empty chain and nothing happens.
void SkillThunder3::OnShootObjectHit(Unit* target, engine::Vector3) {
    if (!unit) return;
    const std::vector<Unit*> chain = BuildChain(target);
    for (size_t i = 0; i < chain.size(); ++i) {
        Unit* creep = chain[i];
        const engine::Vector3 aim = creep->GetTargetPoint();
        if (!creep->IsDestroyed()) {
            AttackInfo a(unit, creep, true);
            a.damage *= Multiple;
            creep->ApplyAttack(a);
        }
        if (i > 0) DrawLink(effectLink.Spawn(aim), chain[i - 1]->GetTargetPoint(), aim);
    }
}

// The execution.

void SkillThunder4::SetData(const Tarvel::SkillRecord& row, Unit* srcUnit) {
    UnitSkill::SetData(row, srcUnit);
    HpPercentToKill = row.Value1.ToFloat() * 0.01f;
    effInstantKill = EffectCopy(InstantKillEffectId);
    if (effInstantKill) effInstantKill->SetType(InstantKillEffectId, srcUnit);
}

std::vector<Unit*> SkillThunder4::GetTargets() {
    if (Unit* t = AttackTarget()) return {t};
    return {};
}

void SkillThunder4::OnShootAttackInfo(AttackInfo& a) {
    if (!listening || !effInstantKill) return;
    Unit* t = a.tgtUnit.get();
    if (!t || !t->IsCreep()) return;
    // The ratio is taken before this shot's damage. With 15 in the row the limit is 0.15: a creep
    // with 20 of 200 hit points (0.1) gets the killing effect, one with 40 (0.2) does not.
    if (t->GetHPRatio() <= HpPercentToKill) {
        EffectPtr kill = effInstantKill->Clone();
        kill->SetType(InstantKillEffectId, unit);
        a.effectList.push_back(std::move(kill));
    }
}

void RegisterThunderSkills() {
    Tarvel::Skill::Register("Tarvel.SkillThunder1", [] { return std::make_unique<SkillThunder1>(); });
    Tarvel::Skill::Register("Tarvel.SkillThunder2", [] { return std::make_unique<SkillThunder2>(); });
    Tarvel::Skill::Register("Tarvel.SkillThunder3", [] { return std::make_unique<SkillThunder3>(); });
    Tarvel::Skill::Register("Tarvel.SkillThunder4", [] { return std::make_unique<SkillThunder4>(); });
}

}  // namespace Dravik
