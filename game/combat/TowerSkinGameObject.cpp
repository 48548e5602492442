/*
 * Hands the parts of a skin to a field visitor, each under the name of its member and in one fixed
 * sequence: anchors and shooting set-up, effects, sounds, clips, timings. Nothing is computed or
 * checked here, so whoever reads a skin has to allow for empty references and unset clips.
 */
#include "game/combat/TowerSkinGameObject.h"

#include "game/combat/ShootObject.h"

namespace Dravik {

void TowerSkinGameObject::Visit(engine::FieldVisitor& v) {
    // Unit::ApplyAttack colours its damage numbers with this when the attacker wears the skin.
    v.Field("ToneColor", ToneColor);
    v.Field("TargetPoint", TargetPoint);
    v.Field("HpBarPoint", HpBarPoint);
    v.Field("BarrelPivot", BarrelPivot);
    v.Field("TurretPivot", TurretPivot);
    // The visitor needs the full type behind this reference, which is why the shot's header is
    // included above.
    v.Field("ShootObject", ShootObject);
    v.Field("ShootPoint", ShootPoint);
    v.Field("FootPrint", FootPrint);
    v.Field("ShootPointSpacing", ShootPointSpacing);
    v.Field("AimX", AimX);
    v.Field("AimSnap", AimSnap);
    v.Field("BuildingEffect", BuildingEffect);
    v.Field("BuiltEffect", BuiltEffect);
    v.Field("SoldEffect", SoldEffect);
    v.Field("DestroyedEffect", DestroyedEffect);
    v.Field("SpawnEffect", SpawnEffect);
    v.Field("DestinationEffect", DestinationEffect);
    v.Field("PreviewHalo", PreviewHalo);
    v.Field("SoundBuilding", SoundBuilding);
    v.Field("SoundBuilt", SoundBuilt);
    v.Field("SoundUpgrading", SoundUpgrading);
    v.Field("SoundUpgraded", SoundUpgraded);
    v.Field("SoundSold", SoundSold);
    v.Field("SoundDestination", SoundDestination);
    v.Field("SoundSpawn", SoundSpawn);
    v.Field("SoundDestroyed", SoundDestroyed);
    v.Field("AnimatorObject", AnimatorObject);
    v.Field("ClipIdle", ClipIdle);
    v.Field("ClipHit", ClipHit);
    v.Field("ClipDestroyed", ClipDestroyed);
    v.Field("ClipDestroyedAIt", ClipDestroyedAIt);
    v.Field("ClipAttack", ClipAttack);
    v.Field("ClipConstruct", ClipConstruct);
    v.Field("ClipDeconstruct", ClipDeconstruct);
    v.Field("ClipMove", ClipMove);
    v.Field("ClipMoveAlt", ClipMoveAlt);
    v.Field("ClipSpawn", ClipSpawn);
    v.Field("ClipDestination", ClipDestination);
    v.Field("ClipDestinationAlt", ClipDestinationAlt);
    // Unit::InitAnimation reads the four cast clips straight from the worn skin and puts them on
    // the animator's skill slots; a field left out of this function would keep its default there.
    v.Field("ClipFullCast", ClipFullCast);
    v.Field("ClipStartCast", ClipStartCast);
    v.Field("ClipLoopCast", ClipLoopCast);
    v.Field("ClipEndCast", ClipEndCast);
    v.Field("AttackDelay", AttackDelay);
    v.Field("ClipMoveSpeed", ClipMoveSpeed);
    v.Field("ClipMoveSpeedAlt", ClipMoveSpeedAlt);
}

}  // namespace Dravik
