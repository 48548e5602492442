#include "game/battle_ui/BattleHud.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/menus/MenuUi.h"

namespace Tarvel {

engine::GameObject* BattleHud::Build(engine::GameObject* canvas) {
    if (!canvas) return nullptr;
    return MenuUi::Node(canvas->transform(), "HUD", {683, 384}, MenuUi::ScreenSize);
}

}  // namespace Tarvel
