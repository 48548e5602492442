#pragma once
// What the battle world asks of the layers above it when a battle scene is built: the battle's seams wired into
// its fresh scope before the world exists, and the battle's interface added once the world is built.
namespace engine {
class Scene;
}
namespace Tarvel {
class RootScope;
}

namespace Dravik {

struct BattleAssembly {
    static constexpr const char* SeamName = "BattleAssembly";
    virtual ~BattleAssembly() = default;
    // Wires the seams of one battle into `battle`, its fresh scope.
    virtual void WireBattle(Tarvel::RootScope& battle) = 0;
    // Adds what sits above the battle world (its interface) to `scene`, whose world is built.
    virtual void OnWorldBuilt(engine::Scene& scene) = 0;
};

}  // namespace Dravik
