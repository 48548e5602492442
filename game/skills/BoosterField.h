#pragma once
// What the boosters ask of the battle they are fired in: the map point or unit under the pointer by a booster's
// aiming rules, and the booster's effect routine (freeze, teleport, thunder ball, meteor, scan, rain of fire,
// gate clear) run on the booster manager. The battle implements it and wires it into each battle's scope;
// without it a booster cannot be aimed and fires no effect.
#include "engine/core/Math.h"

namespace Dravik {

class Ability;
class AbilityManager;

// The answer to an aim: whether the point may be fired at, where, and whether a unit stands there.
struct AbilityTargeting {
    bool            valid = false;
    engine::Vector3 pos{};
    bool            onUnit = false;
};

struct BoosterField {
    static constexpr const char* SeamName = "BoosterField";
    virtual ~BoosterField() = default;

    // The ground point or the unit under the screen point, for a booster's targets and whether it needs a unit.
    virtual AbilityTargeting Aim(const Ability& ability, engine::Vector3 screenPoint) = 0;
    // Starts the effect routine of the booster's effect type at `pos`, hosted by `host`.
    virtual void StartEffect(AbilityManager& host, Ability& ability, engine::Vector3 pos) = 0;
};

}  // namespace Dravik
