#include "game/battle/GateLifeBar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/BarRenderer.h"
#include "game/battle/GameControl.h"

namespace Dravik {

void GateLifeBar::RegisterType() { engine::ComponentRegistry::Register<GateLifeBar>("GateLifeBar"); }

void GateLifeBar::Refresh() {
    auto* bar = GetComponent<engine::BarRenderer>();
    if (!bar) return;
    const int cap = GameControl::GetLifeCap(), life = GameControl::GetLife();
    // No battle running (a template looked at alone): the bar reads full.
    bar->SetFill(cap > 0 ? std::clamp(float(life) / float(cap), 0.0f, 1.0f) : 1.0f);
    bar->segments = cap > 1 && cap <= 20 ? cap : 0;
}

}  // namespace Dravik
