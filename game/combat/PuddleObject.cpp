#include "game/combat/PuddleObject.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/combat/CombatField.h"
#include "game/combat/Unit.h"
#include "game/data/GameConfigTable.h"
#include "game/data/ObjectPoolManager.h"

namespace Dravik {

namespace {
// A tag per Init across the battle: the copies a puddle hands out carry it as their instance id.
struct PuddleTags {
    int32_t next = 1;
};
int32_t NextTag() { return Tarvel::BattleScope().State<PuddleTags>().next++; }
}  // namespace

void PuddleObject::Init(Unit* sourceUnit, UnitTower_TargetGroup group, std::vector<EffectPtr> effects, float rad,
                        float life) {
    CheckOutAll();  // a puddle taken again from the pool starts with nobody inside
    updateInterval = currentUpdate = Tarvel::GameConfigTable::PuddleUpdateInterval();
    targetGroup = group;
    radius = std::max(0.0f, rad);
    lifeTime = life;
    srcUnit = sourceUnit;
    tag_ = NextTag();
    effectsOnHit.clear();
    for (const EffectPtr& e : effects) {
        if (!e) continue;
        EffectPtr m = e->ModifyWithPerk();
        m->SetType(e->prefabID, sourceUnit);
        m->instanceID = tag_;
        effectsOnHit.push_back(std::move(m));
    }
    transform()->SetLocalScale(engine::Vector3::one() * radius);
    live_ = true;
}

bool PuddleObject::IsInside(const Unit* unit) const {
    if (!unit) return false;
    if (targetGroup == UnitTower_TargetGroup::Air && !unit->IsFlying()) return false;
    if (targetGroup == UnitTower_TargetGroup::Ground && unit->IsFlying()) return false;
    engine::Vector3 d = unit->GetPos() - transform()->position();
    return d.x * d.x + d.z * d.z <= radius * radius;
}

void PuddleObject::CheckIn(Unit* unit) {
    for (const engine::Ref<Unit>& u : unitsInside)
        if (u.get() == unit) return;
    unitsInside.emplace_back(unit);
    for (const EffectPtr& e : effectsOnHit) unit->ApplyEffect(e->Clone());
}

void PuddleObject::CheckOut(Unit* unit) {
    auto it = std::find_if(unitsInside.begin(), unitsInside.end(),
                           [unit](const engine::Ref<Unit>& u) { return u.get() == unit; });
    if (it == unitsInside.end()) return;
    unitsInside.erase(it);
    const size_t before = unit->allEffectList.size();
    std::erase_if(unit->allEffectList, [this](const EffectPtr& held) {
        if (!held || held->instanceID != tag_) return false;
        for (const EffectPtr& e : effectsOnHit)
            if (Effect::FromSimilarSource(*held, *e)) return true;
        return false;
    });
    if (unit->allEffectList.size() != before) unit->UpdateActiveEffect();
}

void PuddleObject::CheckOutAll() {
    std::vector<engine::Ref<Unit>> inside;
    inside.swap(unitsInside);
    for (const engine::Ref<Unit>& u : inside) {
        Unit* unit = u.get();
        if (!unit || unit->IsDestroyed()) continue;
        unitsInside.emplace_back(unit);
        CheckOut(unit);
    }
    unitsInside.clear();
}

void PuddleObject::Update() {
    if (!live_) return;
    // A creep killed or gone back to its pool is no longer counted: its next life starts clean.
    std::erase_if(unitsInside, [](const engine::Ref<Unit>& u) { return !u || u->IsDestroyed(); });
    const float dt = engine::Time::deltaTime();
    lifeTime -= dt;
    if (lifeTime < 0) {
        CheckOutAll();
        live_ = false;
        Tarvel::ObjectPoolManager::Unspawn(gameObject());
        return;
    }
    currentUpdate -= dt;
    if (!(currentUpdate < 0)) return;
    currentUpdate = updateInterval;
    // A copy of the list: applying an effect may kill a creep and change the battle's list.
    std::vector<Unit*> creeps = CombatField::ActiveUnits();
    for (Unit* c : creeps) {
        if (!c || c->IsDestroyed()) continue;
        if (IsInside(c)) CheckIn(c);
        else CheckOut(c);
    }
}

void PuddleObject::OnDisable() {
    // Returned to its pool by anyone (its end, the battle's end): nobody keeps its effects.
    CheckOutAll();
    live_ = false;
}

void PuddleObject::Visit(engine::FieldVisitor& v) {
    v.Field("radius", radius);
    v.Field("lifeTime", lifeTime);
    v.Field("updateInterval", updateInterval);
}

}  // namespace Dravik
