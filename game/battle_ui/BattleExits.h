#pragma once
// The ways out of a battle that the battle's screens offer: the same level again, the next level, the menu.
namespace Dravik {

class BattleExits {
public:
    static void RestartLevel();
    static void NextLevel();
    static void MainMenu();
};

}  // namespace Dravik
