#include "game/combat/UnitHealthBar.h"

#include "engine/core/GameObject.h"
#include "engine/render/BarRenderer.h"
#include "game/combat/Unit.h"

namespace Dravik {

void UnitHealthBar::Refresh() {
    bool lookedUp = false;
    auto* bar = bar_.Of(*this, lookedUp);
    auto* unit = unit_.Of(*this);
    if (!bar || !unit) return;
    const float ratio = unit->GetHPRatio();
    // A bar found again (another bar, or the same one back from its pool with its template's fill) is filled anew.
    if (filledKnown_ && !lookedUp && engine::SameBits(ratio, filled_)) return;
    bar->SetFill(ratio);
    filled_ = ratio;
    filledKnown_ = true;
}

}  // namespace Dravik
