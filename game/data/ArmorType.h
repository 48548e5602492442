/*
 * Numbers the armour kinds and gives the engine their names.
 */
#pragma once
// Armour kind of a creep.
#include <cstdint>

#include "engine/core/Field.h"

namespace Tarvel {

// From Anti_MG on, each value is one above its DamageType counterpart (Anti_Ice 4, Ice 3), so the
// numbers cannot be compared directly.
enum class ArmorType : int32_t {
    Flesh = 0,
    Metal = 1,
    Anti_MG = 2,
    Anti_Acid = 3,
    Anti_Ice = 4,
    Anti_Cannon = 5,
    Anti_Thunder = 6,
};

}  // namespace Tarvel

// A new kind must be added here too.
ENGINE_ENUM_NAMES(Tarvel::ArmorType, "Tarvel.ArmorType",
    Flesh, Metal, Anti_MG, Anti_Acid, Anti_Ice, Anti_Cannon, Anti_Thunder);
