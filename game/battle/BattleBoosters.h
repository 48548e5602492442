#pragma once
// The battle's side of the boosters: aiming at the field under the pointer and the effect routines that strike
// its creeps (freeze, teleport, thunder ball with its ground area, meteor, scan, rain of fire, gate clear).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/combat/Effect.h"
#include "game/skills/BoosterField.h"

namespace Dravik {

class Unit;

class BattleBoosters : public BoosterField {
public:
    BattleBoosters();
    ~BattleBoosters() override;
    AbilityTargeting Aim(const Ability& ability, engine::Vector3 screenPoint) override;
    void StartEffect(AbilityManager& host, Ability& ability, engine::Vector3 pos) override;

    static void RegisterTypes();

private:
    engine::EventToken rscToken_, newToken_, activateToken_;
};

// The thunder ball's ground area: every half second each creep inside it takes a copy of the area's effects,
// until its lifetime ends and it goes back to its pool.
class BoosterGroundArea : public engine::Component {
public:
    void Init(const std::vector<int>& effectIDs, const Ability* source, float radius, float lifetime);
    void Update() override;
    void OnDisable() override { effects.clear(); }
    void Visit(engine::FieldVisitor& v) override;

    std::vector<EffectPtr> effects;
    float radius = 1;
    float lifeRemain = 0;
    float tickRemain = 0;

private:
    std::vector<Unit*> inside;  // kept between ticks, so a tick allocates nothing
};

}  // namespace Dravik
