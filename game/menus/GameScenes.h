#pragma once
// The game's scenes by name, for the scene manager.
namespace Tarvel {

class GameScenes {
public:
    static void Register();
};

}  // namespace Tarvel
