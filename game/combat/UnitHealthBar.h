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
};

}  // namespace Dravik
