/*
 * Numbers the contextual game tips and registers their names, with None as the zero value that a
 * default-made tip record carries.
 */
#pragma once
// A contextual game tip.
#include <cstdint>

#include "engine/core/Field.h"

namespace Tarvel {

enum class GameTipEnum : int32_t {
    None = 0,
    TapAttack = 1,
    DragDropTower = 2,
    UpgradeTowerIngame = 3,
    CreepXacTrang = 4,
    CreepKiSu = 5,
};

}  // namespace Tarvel

ENGINE_ENUM_NAMES(Tarvel::GameTipEnum, "Tarvel.GameTipEnum",
    None, TapAttack, DragDropTower, UpgradeTowerIngame, CreepXacTrang, CreepKiSu);
