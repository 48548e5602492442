#pragma once
// The menu's side of the game tips: the world map shown, the menu's panel and tower-group page changed, a tower's
// level-up done, handed to the tip manager as tip events.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/data/GameTipTriggerEnum.h"

namespace Tarvel {

class GameTipMenuSources : public engine::Component {
public:
    // The tip event of the menu's panel `panel` (the world map, the towers), none for the others.
    static GameTipTriggerEnum PanelEvent(int panel);
    // The tip event of the towers page's group page `page`, none past the five families.
    static GameTipTriggerEnum TowerTabEvent(int page);

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::EventToken mapShown_, panel_, turretPanel_, upgradeDone_;
};

}  // namespace Tarvel
