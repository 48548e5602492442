#include "game/combat/UnitSkin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/combat/TowerSkinGameObject.h"
#include "game/combat/Unit.h"
#include "game/data/ObjectPoolManager.h"

namespace Dravik {

TowerSkinGameObject* WearSkin(Unit& unit, TowerSkinGameObject* tpl, engine::Transform* parent) {
    if (!tpl) return nullptr;
    if (TowerSkinGameObject* old = unit.currentSkin.get()) Tarvel::ObjectPoolManager::Unspawn(old->gameObject());
    unit.currentSkin.Reset();
    engine::GameObject* go = Tarvel::ObjectPoolManager::Spawn(tpl->gameObject(), engine::Vector3::zero(),
                                                              engine::Quaternion::identity());
    if (!go) return nullptr;
    go->SetActive(false);
    go->transform()->SetParent(parent, false);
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
    if (skin->AnimatorObject) {
        unit.animatorT = skin->AnimatorObject->transform();
        unit.animator = skin->AnimatorObject->GetComponent<engine::Animator>();
    }
    skin->gameObject()->SetActive(true);
    unit.InitAnimation();
    unit.AnimPlayConstruct();
}

}  // namespace Dravik
