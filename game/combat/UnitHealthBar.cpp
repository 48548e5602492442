#include "game/combat/UnitHealthBar.h"

#include "engine/core/GameObject.h"
#include "engine/render/BarRenderer.h"
#include "game/combat/Unit.h"

namespace Dravik {

void UnitHealthBar::Refresh() {
    auto* bar = GetComponent<engine::BarRenderer>();
    auto* unit = GetComponent<Unit>();
    if (bar && unit) bar->SetFill(unit->GetHPRatio());
}

}  // namespace Dravik
