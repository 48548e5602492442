#include "game/combat/UnitHealthBar.h"

#include "engine/core/GameObject.h"
#include "engine/render/BarRenderer.h"
#include "game/combat/Unit.h"

namespace Dravik {

void UnitHealthBar::Refresh() {
    auto* bar = bar_.Of(*this);
    auto* unit = unit_.Of(*this);
    if (bar && unit) bar->SetFill(unit->GetHPRatio());
}

}  // namespace Dravik
