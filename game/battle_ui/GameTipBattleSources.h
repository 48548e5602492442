#pragma once
// The battle's side of the game tips: hears the battle's events (its own listeners, made with each battle, so the
// tips hear every battle and not only the first) and hands them to the tip manager as tip events, and marks what
// the tips point at (the gate, the first machine-gun tower, the build menu's Upgrade button).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Scene;
}

namespace Tarvel {

class GameTipBattleSources : public engine::Component {
public:
    // Adds the sources to a battle scene whose interface is built.
    static void Build(engine::Scene& scene);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::EventToken newWave_, rsc_, life_, dragDrop_, newTower_, countdown_, lastWave_, ultimate_, camera_;
};

}  // namespace Tarvel
