#pragma once
// The managers that live for the whole run: the player's data, schedules, missions and rewards, and the
// service facades, built once under one object that survives scene loads, and tied to each other.
namespace engine {
class GameObject;
}

namespace Tarvel {

class GameManagers {
public:
    static constexpr const char* ObjectName = "GameManagers";
    // Builds the managers (once per run; a second call returns the same object). Their designer values come
    // from the "Managers/..." templates where those exist.
    static engine::GameObject* Build();
    // Names of the component types that templates may name.
    static void RegisterComponentTypes();
};

}  // namespace Tarvel
