/*
 * Declares a plain data component with public members; the behaviour lies with the unit that wears
 * it. A Unit refers to its skin through currentSkin and takes the damage-number colour and the
 * cast clips directly from there.
 */
#pragma once
// The visual parts a unit takes over when it wears a skin: anchor points, shooting set-up, effects, sounds and
// animation clips (a clip with no name is not set).
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/combat/VisualObject.h"

namespace Dravik {

// A forward declaration is enough, as the header stores only a reference to the shot.
class ShootObject;
using ShootObjectRef = engine::Ref<ShootObject>;

using AnimClip = engine::AnimationClip;

class TowerSkinGameObject : public engine::Component {
public:
    void Visit(engine::FieldVisitor& v) override;

    engine::Color ToneColor = engine::Color::white();
    engine::Ref<engine::Transform> TargetPoint;
    engine::Ref<engine::Transform> HpBarPoint;
    engine::Ref<engine::Transform> BarrelPivot;
    engine::Ref<engine::Transform> TurretPivot;
    // Declared through the alias because the member bears the name of its own type, which it hides
    // inside the class.
    ShootObjectRef ShootObject;
    std::vector<engine::Ref<engine::Transform>> ShootPoint;
    std::vector<engine::Ref<engine::Transform>> FootPrint;
    float ShootPointSpacing = 0;
    bool AimX = false;
    bool AimSnap = false;
    VisualObject BuildingEffect, BuiltEffect, SoldEffect, DestroyedEffect, SpawnEffect, DestinationEffect;
    engine::Ref<engine::GameObject> PreviewHalo;
    std::string SoundBuilding, SoundBuilt, SoundUpgrading, SoundUpgraded, SoundSold, SoundDestination, SoundSpawn,
        SoundDestroyed;
    engine::Ref<engine::GameObject> AnimatorObject;
    // All start unset. For the cast clips, InitAnimation overrides a slot only when the clip is
    // set, so an unset one leaves the animator's own clip in place.
    AnimClip ClipIdle, ClipHit, ClipDestroyed, ClipDestroyedAIt, ClipAttack, ClipConstruct, ClipDeconstruct, ClipMove,
        ClipMoveAlt, ClipSpawn, ClipDestination, ClipDestinationAlt, ClipFullCast, ClipStartCast, ClipLoopCast,
        ClipEndCast;
    float AttackDelay = 0.5f;
    float ClipMoveSpeed = 1;
    float ClipMoveSpeedAlt = 1;
};

}  // namespace Dravik
