#pragma once
// A unit whose kind and route position a test sets directly.
#include "engine/core/GameObject.h"
#include "game/combat/Unit.h"

namespace Dravik {

class FakeUnit : public Unit {
public:
    bool IsTower() const override { return tower; }
    bool IsCreep() const override { return creep; }
    bool IsBoss() const override { return boss; }
    bool IsFlying() const override { return flying; }
    bool IsTurret() const override { return turret; }
    float GetPathDist() const override { return pathDist; }
    int GetWPIdx() const override { return wpIdx; }
    int GetSubWPIdx() const override { return subWpIdx; }
    float GetDistToTargetPos() const override { return distToTarget; }
    void Destroyed(bool, bool, bool) override { ++destroyedCount; }

    bool tower = false, creep = false, boss = false, flying = false, turret = false;
    float pathDist = 0, distToTarget = 0;
    int wpIdx = 0, subWpIdx = 0;
    int destroyedCount = 0;
};

// A unit at `pos` with `hp` hit points; a creep unless told otherwise.
inline FakeUnit* MakeUnit(engine::Vector3 pos, float hp = 100, bool creep = true) {
    auto* go = engine::GameObject::Create("Unit");
    go->transform()->SetPosition(pos);
    auto* u = go->AddComponent<FakeUnit>();
    u->creep = creep;
    u->hp = hp;
    return u;
}

// A modifier or multiplier effect of `duration` seconds, changed by `edit`.
template <class Edit>
EffectPtr MakeEffect(bool multiplier, float duration, Edit edit) {
    Effect e;
    if (multiplier) e.SetAsMultiplier(true);
    else e.SetAsModifier(true);
    e.duration = duration;
    edit(e);
    return Effect::New(e);
}

}  // namespace Dravik
