#pragma once
// The player's settings that units read in battle.
namespace Dravik {

struct UnitSettings {
    // The floating damage numbers switch; on when the player's settings are not loaded.
    static bool DamageNumbersOn();
};

}  // namespace Dravik
