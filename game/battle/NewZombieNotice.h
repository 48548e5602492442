#pragma once
// The notice the spawner opens the first time the player meets a kind of creep that has an introduction.
namespace Dravik {

class UnitCreep;

struct NewZombieNotice {
    static constexpr const char* SeamName = "NewZombieNotice";
    virtual ~NewZombieNotice() = default;
    virtual void ShowNewZombie(UnitCreep* unit) = 0;
};

}  // namespace Dravik
