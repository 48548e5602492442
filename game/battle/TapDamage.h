#pragma once
// The player's taps on the battlefield and the double-damage boost. A tap that counts (its cooldown run out)
// casts a ray from the battle camera; a hit on the tap layer makes the gate shoot one creep chosen by the tap
// priority, or every creep near it, with the damage the gate rolls from the towers on the field. The boost puts
// a timed effect on every tower and droid, and on every tower built while it lasts.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "game/combat/Effect.h"

namespace Dravik {

class Unit;
class UnitMainBase;
class UnitTower;
class ShootObject;

class TapDamage : public engine::Component {
public:
    enum class TapDamageStyle : int32_t { Single = 0, Aoe = 1 };
    enum class TapDamagePriority : int32_t { MostHp = 0, LeastHp = 1, NearestGoal = 2, NearestTapPoint = 3 };

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;

    // A tap at the pointer's position: counts only once the cooldown has run out, and restarts it.
    // A creep is drawn under the screen point: the tap is the gate's shot, not a tap on the field below.
    static bool CreepAt(engine::Vector3 pointer);
    void OnCursorDown();
    void PerformTapDamage(const engine::RaycastHit& hit);
    static Unit* GetEnemyByPriority(const std::vector<Unit*>& enemies, TapDamagePriority priority,
                                    engine::Vector3 tapWorldPos);
    void TapDamageShoot(Unit* enemy, const std::vector<Unit*>& towers);
    void OnClickX2Damage();
    void OnEndX2Damage() { isX2 = false; }
    void OnNewTower(UnitTower* tower);

    float TapCheckRadius = 1;
    TapDamageStyle tapStyle = TapDamageStyle::Single;
    TapDamagePriority tapPriority = TapDamagePriority::NearestTapPoint;
    engine::LayerMask layerTap = engine::LayerMask::All();
    engine::Ref<ShootObject> shootObject;
    engine::Ref<ShootObject> shootObjectCrit;
    engine::Ref<ShootObject> shootObjectStun;
    float tapCooldown = 0;
    float tapCurrentCooldown = 0;
    engine::Event<const engine::RaycastHit&> OnPerformTapDamage;
    Effect buffX2AllTower;
    bool hasX2Buff = false;
    bool isX2 = false;
    float timeEndx2 = 0;

    // The battle's gate, which shoots the tapped creeps; none without a battle controller (taps deal no damage).
    static UnitMainBase* Gate();

private:
    engine::EventToken newTowerToken_;
};

}  // namespace Dravik
