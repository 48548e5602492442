#pragma once
// What the battle scene adds around the framework so that the player can build: the selection with its range
// disc and node marker, each platform's tap box and build display, the supply drop with its crate and marker,
// and the creeps' hooks into the battle controller.
namespace engine {
class GameObject;
}

namespace Tarvel {
class AirDrop;
}

namespace Dravik {

class BuildPlatform;

namespace BattleFieldSetup {

// A selection control on `group` with a range disc and a node marker, both hidden.
void AddSelection(engine::GameObject* group);

// A platform without a tap box gets one (a thin 1 x 1 box in its own space, on its layer); one without a build
// display gets it. A platform that brings its own keeps it.
void EquipPlatform(BuildPlatform* platform);

// The supply drop with a crate template and a hidden marker over an area of the reference screen size.
Tarvel::AirDrop* AddAirDrop();

}  // namespace BattleFieldSetup

}  // namespace Dravik
