#pragma once
// The layer the game tips are drawn on, over the screen and under its popups: a hand, a speech bubble with its
// text and close button, and a blocker that takes every pointer for a moment after a pausing tip shows. Build adds
// the layer and its GameTipManager to a scene.
namespace engine {
class Scene;
}

namespace Tarvel {

class GameTipManager;

class GameTipLayer {
public:
    static constexpr int SortingOrder = 12;  // over the battle and the menu, under every popup

    static GameTipManager* Build(engine::Scene& scene);
};

}  // namespace Tarvel
