#pragma once
// The battle's interface, added to the battle scene once its world is built: the interface root, the
// heads-up display, the scene controller with its ultimate, shield and currency bar, the input hub, and the
// popups of the battle. Register() makes the battle's popups known and hands the battle the builder.
namespace engine {
class Scene;
}

namespace Tarvel {

class BattleUi {
public:
    static void Register();
    // Adds the interface to a battle scene whose world is built.
    static void Build(engine::Scene& scene);
};

}  // namespace Tarvel
