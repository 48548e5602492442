#pragma once
// The battle framework's enumerations that the data tables store. The stream names them as members of their
// owner classes ("Dravik.Unit+_TargetMode"); here they live at namespace level so the tables need none of the
// framework's classes, and the owner classes alias them (e.g. `using TargetMode = Unit_TargetMode;`).
#include <cstdint>

#include "engine/core/Field.h"

namespace Dravik {

// How a unit picks its target.
enum class Unit_TargetMode : int32_t {
    NearestToDestination = 0,
    NearestToSelf = 1,
    MostHP = 2,
    LeastHP = 3,
    Random = 4,
};

// Which creeps a tower's skill may target.
enum class UnitTower_TargetGroup : int32_t {
    All = 0,
    Ground = 1,
    Air = 2,
};

// Whether an effect adds to a statistic or multiplies it.
enum class Effect_EffType : int32_t {
    Modifier = 0,
    Multiplier = 1,
};

// Whom a booster affects.
enum class Ability_TargetType : int32_t {
    Hostile = 0,
    Friendly = 1,
    All = 2,
};

// The behaviour of a booster.
enum class Ability_EffectType : int32_t {
    Default = 0,
    Custom = 1,
    Teleport = 2,
    ThunderBall = 3,
    Meteor = 4,
    Scan = 5,
    RainOfFire = 6,
    MainBaseClear = 7,
};

// What a perk changes.
enum class PerkType : int32_t {
    NewTower = 0,
    NewAbility = 1,
    ModifyTower = 2,
    ModifyAbility = 3,
    ModifyEffect = 4,
    ModifyPerkCost = 5,
    GainLife = 6,
    LifeCap = 7,
    LifeRegen = 8,
    LifeGainWaveCleared = 9,
    GainRsc = 10,
    RscRegen = 11,
    RscGain = 12,
    RscGainCreepDestroyed = 13,
    RscGainWaveCleared = 14,
    RscGainResourceTower = 15,
    AbilityRscCap = 16,
    AbilityRscRegen = 17,
    AbilityRscGainWaveCleared = 18,
    ModifyCreep = 19,
    ModifyBoss = 20,
};

}  // namespace Dravik

ENGINE_ENUM_NAMES(Dravik::Unit_TargetMode, "Dravik.Unit+_TargetMode",
    NearestToDestination, NearestToSelf, MostHP, LeastHP, Random);
ENGINE_ENUM_NAMES(Dravik::UnitTower_TargetGroup, "Dravik.UnitTower+_TargetGroup", All, Ground, Air);
ENGINE_ENUM_NAMES(Dravik::Effect_EffType, "Dravik.Effect+_EffType", Modifier, Multiplier);
ENGINE_ENUM_NAMES(Dravik::Ability_TargetType, "Dravik.Ability+_TargetType", Hostile, Friendly, All);
ENGINE_ENUM_NAMES(Dravik::Ability_EffectType, "Dravik.Ability+_EffectType",
    Default, Custom, Teleport, ThunderBall, Meteor, Scan, RainOfFire, MainBaseClear);
ENGINE_ENUM_NAMES(Dravik::PerkType, "Dravik._PerkType",
    NewTower, NewAbility, ModifyTower, ModifyAbility, ModifyEffect, ModifyPerkCost, GainLife, LifeCap, LifeRegen,
    LifeGainWaveCleared, GainRsc, RscRegen, RscGain, RscGainCreepDestroyed, RscGainWaveCleared, RscGainResourceTower,
    AbilityRscCap, AbilityRscRegen, AbilityRscGainWaveCleared, ModifyCreep, ModifyBoss);
