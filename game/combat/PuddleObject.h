#pragma once
// A lingering circular area on the ground (an acid puddle, the thunder ball's field): for its lifetime it keeps
// its effects on every creep of its target group standing in it. It scans the battle's creeps every
// `updateInterval` seconds: a creep that stepped in gets its own copy of each effect, one that stepped out (or
// the puddle ending) loses them. Pooled: spawn the template, then Init; it returns itself when its time is up.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/combat/Effect.h"
#include "game/data/FrameworkEnums.h"

namespace Dravik {

class Unit;

class PuddleObject : public engine::Component {
public:
    // Takes the effects (each passed through the effect perks, its id kept and its source set to `sourceUnit`),
    // the ground radius (also the object's scale) and the lifetime in seconds.
    void Init(Unit* sourceUnit, UnitTower_TargetGroup group, std::vector<EffectPtr> effects, float rad, float life);

    // Whether `unit` counts as standing in the puddle: in the target group and within `radius` on the ground
    // plane (the creep's own radius is not added).
    bool IsInside(const Unit* unit) const;
    void CheckIn(Unit* unit);
    void CheckOut(Unit* unit);

    void Update() override;
    void OnDisable() override;
    void Visit(engine::FieldVisitor& v) override;

    float radius = 1;
    float lifeTime = 0;
    engine::Ref<Unit> srcUnit;
    UnitTower_TargetGroup targetGroup = UnitTower_TargetGroup::All;
    std::vector<EffectPtr> effectsOnHit;  // what every creep inside carries (each its own copy)
    std::vector<engine::Ref<Unit>> unitsInside;
    float updateInterval = 0.1f;
    float currentUpdate = 0;

private:
    // Every creep still counted inside loses the puddle's effects.
    void CheckOutAll();
    // Tells the copies this puddle handed out from like ones of other puddles.
    int32_t tag_ = -1;
    bool live_ = false;
};

}  // namespace Dravik
