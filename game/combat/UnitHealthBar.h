#pragma once
// Keeps the bar on a unit's object at the unit's share of its full hit points, every frame after the fight's
// updates, so what the player sees is what the unit has.
#include "engine/core/Component.h"
#include "game/combat/Sibling.h"

namespace engine {
class BarRenderer;
}

namespace Dravik {

class Unit;

class alignas(64) UnitHealthBar : public engine::Component {
public:
    void Start() override { Refresh(); }
    void LateUpdate() override { Refresh(); }
    void Refresh();

private:
    Sibling<engine::BarRenderer> bar_;
    Sibling<Unit> unit_;
    // The ratio this component last gave the bar it keeps, while that bar has not been looked up again since: only
    // this component fills it, so the same ratio leaves the bar untouched.
    float filled_ = 0;
    bool filledKnown_ = false;
};

}  // namespace Dravik
