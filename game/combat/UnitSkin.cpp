/*
 * Moves a unit from one skin object to another. WearSkin first takes away the parts the unit still
 * holds in its old skin and returns that object to the pool. It then spawns the new one hidden,
 * sets its pose under the parent and hands it to LoadSkin. LoadSkin copies anchors, shooting
 * values, clips, effects and sounds onto the unit, shows the skin and restarts the animation. It
 * does not release an earlier skin, so a caller that replaces one goes through WearSkin.
 */
#include "game/combat/UnitSkin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/combat/TowerSkinGameObject.h"
#include "game/combat/Unit.h"
#include "game/combat/UnitCreep.h"
#include "game/combat/UnitTower.h"
#include "game/data/ObjectPoolManager.h"
#include "game/services/AudioManager.h"

namespace Dravik {

namespace {

// Forgets every part the unit took from `old`, so that nothing aims, fires or animates through a skin object that
// went back to its pool and may dress another unit next.
void DropSkinParts(Unit& unit, const TowerSkinGameObject& old) {
    const engine::Transform* root = old.transform();
    // A reference that already reads as none counts as outside the old skin. Anchors from the
    // unit's own object also stay, because only parts at or below the skin's root are dropped.
    auto inOld = [root](const engine::Transform* t) { return t && (t == root || t->IsChildOf(root)); };
    for (engine::Ref<engine::Transform>* r : {&unit.targetPoint, &unit.tr_HpBar, &unit.turretPivot, &unit.barrelPivot})
        if (inOld(r->get())) r->Reset();
    std::erase_if(unit.shootPoint, [&](const engine::Ref<engine::Transform>& t) { return !t || inOld(t.get()); });
    // The list is never left empty: with every muzzle gone, the unit shoots from its own body
    // until a skin brings new points.
    if (unit.shootPoint.empty()) unit.shootPoint.emplace_back(unit.thisT ? unit.thisT : unit.transform());
    if (inOld(unit.animatorT.get())) {
        unit.animatorT.Reset();
        unit.animator.Reset();
    }
}

}  // namespace

void PlayUnitSound(const std::string& clip) {
    if (clip.empty() || !Tarvel::AudioManager::HasInstance()) return;
    Tarvel::AudioManager::Instance()->PlaySound(clip);
}

TowerSkinGameObject* WearSkin(Unit& unit, TowerSkinGameObject* tpl, engine::Transform* parent) {
    if (!tpl) return nullptr;
    // The parts are dropped before the object goes back to the pool, while the unit's references
    // can still be compared with the old skin's hierarchy.
    if (TowerSkinGameObject* old = unit.currentSkin.get()) {
        DropSkinParts(unit, *old);
        Tarvel::ObjectPoolManager::Unspawn(old->gameObject());
    }
    // Cleared before the spawn, so if the pool gives nothing the unit holds no skin rather than
    // the one just returned.
    unit.currentSkin.Reset();
    engine::GameObject* go = Tarvel::ObjectPoolManager::Spawn(tpl->gameObject(), engine::Vector3::zero(),
                                                              engine::Quaternion::identity());
    if (!go) return nullptr;
    // Kept inactive while it is parented and loaded; LoadSkin switches it on once the unit has its
    // new parts.
    go->SetActive(false);
    go->transform()->SetParent(parent, false);
    // The local pose is written in full, so nothing left from an earlier wearer shifts, turns or
    // scales the skin.
    go->transform()->SetLocalPosition(engine::Vector3::zero());
    go->transform()->SetLocalRotation(engine::Quaternion::identity());
    go->transform()->SetLocalScale(engine::Vector3::one());
    TowerSkinGameObject* skin = go->GetComponent<TowerSkinGameObject>();
    LoadSkin(unit, skin);
    return skin;
}

void LoadSkin(Unit& unit, TowerSkinGameObject* skin) {
    if (!skin) {
        engine::Log::Error("cannot load null skin");
        return;
    }
    unit.currentSkin = skin;
    // An anchor, projectile or muzzle list the skin lacks leaves the unit's present one in place.
    // The values from the spacing on are copied as they are, so an empty clip in the skin clears
    // the unit's clip.
    if (skin->TargetPoint) unit.targetPoint = skin->TargetPoint;
    if (skin->HpBarPoint) unit.tr_HpBar = skin->HpBarPoint;
    if (skin->TurretPivot) unit.turretPivot = skin->TurretPivot;
    if (skin->BarrelPivot) unit.barrelPivot = skin->BarrelPivot;
    if (skin->ShootObject) unit.shootObject = skin->ShootObject;
    if (!skin->ShootPoint.empty()) unit.shootPoint = skin->ShootPoint;
    unit.shootPointSpacing = skin->ShootPointSpacing;
    unit.aimInXAxis = skin->AimX;
    unit.snapAiming = skin->AimSnap;
    unit.clipIdle = skin->ClipIdle;
    unit.clipHit = skin->ClipHit;
    unit.clipDestroyed = skin->ClipDestroyed;
    unit.clipDestroyedAlt = skin->ClipDestroyedAIt;
    unit.clipAttack = skin->ClipAttack;
    unit.clipMove = skin->ClipMove;
    unit.clipMoveAlt = skin->ClipMoveAlt;
    unit.clipConstruct = skin->ClipConstruct;
    unit.clipDeconstruct = skin->ClipDeconstruct;
    unit.animationAttackDelay = skin->AttackDelay;
    if (UnitTower* tower = unit.GetTower()) {
        tower->effectBuilding = skin->BuildingEffect;
        tower->effectBuilt = skin->BuiltEffect;
        tower->effectSold = skin->SoldEffect;
        tower->effectDestroyed = skin->DestroyedEffect;
        tower->soundBuilding = skin->SoundBuilding;
        tower->soundBuilt = skin->SoundBuilt;
        tower->soundUpgrading = skin->SoundUpgrading;
        tower->soundUpgraded = skin->SoundUpgraded;
        tower->soundSold = skin->SoundSold;
        tower->soundDestroyed = skin->SoundDestroyed;
        tower->soundDestination = skin->SoundDestination;
        unit.clipDestination = skin->ClipDestination;
        unit.clipDestinationAlt = skin->ClipDestinationAlt;
    } else if (UnitCreep* creep = unit.GetCreep()) {
        unit.clipSpawn = skin->ClipSpawn;
        unit.clipDestination = skin->ClipDestination;
        unit.clipDestinationAlt = skin->ClipDestinationAlt;
        unit.clipMoveSpeed = skin->ClipMoveSpeed;
        unit.clipMoveSpeedAlt = skin->ClipMoveSpeedAlt;
        creep->effectSpawn = skin->SpawnEffect;
        creep->effectDestroyed = skin->DestroyedEffect;
        creep->effectDestination = skin->DestinationEffect;
        creep->soundSpawn = skin->SoundSpawn;
        creep->soundDestroyed = skin->SoundDestroyed;
        creep->soundDestination = skin->SoundDestination;
    }
    // A skin without an animator object leaves the unit's animator as it was.
    if (skin->AnimatorObject) {
        unit.animatorT = skin->AnimatorObject->transform();
        unit.animator = skin->AnimatorObject->GetComponent<engine::Animator>();
    }
    // The order matters: the object is active and all clips are copied before the animation is set
    // up, and the construct clip plays on that set-up.
    skin->gameObject()->SetActive(true);
    unit.InitAnimation();
    unit.AnimPlayConstruct();
}

}  // namespace Dravik
