/*
 * Turns a tap into a shot from the gate and runs the timed double-damage boost. OnCursorDown
 * filters a tap by cooldown, camera and raycast, then PerformTapDamage picks the creeps and
 * TapDamageShoot fires at each. The gate rolls the damage first, and the rolled attack travels
 * with a projectile or lands at once. OnClickX2Damage keeps one effect as a template, which
 * OnNewTower copies for later towers.
 */
#include "game/battle/TapDamage.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/battle/CameraControl.h"
#include "game/battle/GameControl.h"
#include "game/battle/QuorGameControl.h"
#include "game/combat/AttackInfo.h"
#include "game/combat/Dravik.h"
#include "game/combat/Scratch.h"
#include "game/combat/ShootObject.h"
#include "game/battle/SpawnManager.h"
#include "game/battle/TowerManager.h"
#include "game/combat/UnitMainBase.h"
#include "game/combat/UnitPet.h"
#include "game/data/GameConfigTable.h"
#include "game/progress/MissionManager.h"

namespace Dravik {

using engine::Vector3;

void TapDamage::Awake() { tapCooldown = Tarvel::GameConfigTable::TapDamageCooldown(); }

// The subscription's callback holds this object, so it must end with it.
void TapDamage::OnDestroy() { Dravik::onNewTowerE.Unsubscribe(newTowerToken_); }

// The cooldown runs down in both Update and FixedUpdate, as designed: it runs out about twice as fast as its
// configured seconds, and a tap's pace follows both the frame rate and the fixed step.
void TapDamage::Update() { tapCurrentCooldown -= engine::Time::deltaTime(); }

void TapDamage::FixedUpdate() { tapCurrentCooldown -= engine::Time::fixedDeltaTime(); }

UnitMainBase* TapDamage::Gate() {
    // Only a registered controller: a field without one looks for none.
    QuorGameControl* c = QuorGameControl::HasInstance() ? QuorGameControl::Instance() : nullptr;
    return c ? c->MainBase.get() : nullptr;
}

void TapDamage::OnCursorDown() {
    if (tapCurrentCooldown > 0) return;
    // The cooldown restarts before the camera and the ray are checked, so a tap that hits nothing
    // uses it up too.
    tapCurrentCooldown = tapCooldown;
    engine::Camera* cam = CameraControl::GetMainCam();
    if (!cam) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(cam->ScreenPointToRay(engine::Input::mousePosition()), hit,
                                  engine::Physics::Infinity, layerTap))
        return;
    PerformTapDamage(hit);
    // Listeners hear each tap that hit the layer, even when PerformTapDamage returned early
    // because of a pause or an empty field.
    OnPerformTapDamage.Invoke(hit);
}

bool TapDamage::CreepAt(Vector3 pointer) {
    engine::Camera* cam = CameraControl::GetMainCam();
    if (!cam) return false;
    // The camera's own ray, met at each creep's height: what the player sees under the finger.
    const engine::Ray ray = cam->ScreenPointToRay(pointer);
    // A ray almost level with the ground would make the division below blow up, so it counts as no
    // creep.
    if (std::fabs(ray.direction.y) < 1e-5f) return false;
    const float reach = std::max(0.5f, 0.6f * TowerManager::GetGridSize());
    for (Unit* u : SpawnManager::GetActiveUnitList()) {
        if (!u) continue;
        const Vector3 at = u->GetPos();
        // Distance along the ray to the creep's height: from y 10 with direction y -0.5 to a creep
        // at y 1 it is (1 - 10) / -0.5 = 18. Zero or less is not in front of the ray's start.
        const float d = (at.y - ray.origin.y) / ray.direction.y;
        if (d <= 0) continue;
        const Vector3 p = ray.GetPoint(d);
        const float r = std::max(reach, u->GetRadius());
        if ((p.x - at.x) * (p.x - at.x) + (p.z - at.z) * (p.z - at.z) <= r * r) return true;
    }
    return false;
}

void TapDamage::PerformTapDamage(const engine::RaycastHit& hit) {
    if (GameControl::IsGamePaused()) return;
    // The mission counts the tap before creeps are looked for, so a tap on an empty field counts,
    // but one during a pause does not.
    Tarvel::MissionManager::Achieve(Tarvel::MissionID::Tap_Damage, 1);
    std::vector<Unit*> enemies = SpawnManager::GetActiveUnitList();
    if (enemies.empty()) return;
    Unit* target = GetEnemyByPriority(enemies, tapPriority, hit.point);
    if (!target) return;
    std::vector<Unit*> towers = TowerManager::GetActiveTowerList();
    if (tapStyle == TapDamageStyle::Single) {
        TapDamageShoot(target, towers);
        return;
    }
    ScratchList<Unit*> near;
    SpawnManager::GetUnitsWithinRange(target, TapCheckRadius, UnitTower_TargetGroup::All, 0, *near);
    // Copied into references and checked again before each shot, since an earlier shot may land at
    // once and change which creeps are left.
    std::vector<engine::Ref<Unit>> hitList(near->begin(), near->end());
    for (auto& u : hitList)
        if (Unit* creep = u.get()) TapDamageShoot(creep, towers);
}

// The smallest key wins, so MostHp negates: 80 and 30 hit points become -80 and -30, and the 80 is
// chosen. On a tie the earlier creep in the list stays, and an unknown priority or a list without
// creeps gives null.
Unit* TapDamage::GetEnemyByPriority(const std::vector<Unit*>& enemies, TapDamagePriority priority,
                                    Vector3 tapWorldPos) {
    std::function<float(const Unit*)> key;
    switch (priority) {
        case TapDamagePriority::MostHp: key = [](const Unit* u) { return -u->hp; }; break;
        case TapDamagePriority::LeastHp: key = [](const Unit* u) { return u->hp; }; break;
        case TapDamagePriority::NearestGoal: key = [](const Unit* u) { return u->GetPathDist(); }; break;
        case TapDamagePriority::NearestTapPoint:
            key = [tapWorldPos](const Unit* u) { return Vector3::SqrDistance(u->GetPos(), tapWorldPos); };
            break;
        default: return nullptr;
    }
    Unit* best = nullptr;
    float bestKey = 0;
    for (Unit* u : enemies) {
        if (!u) continue;
        float k = key(u);
        if (!best || k < bestKey) {
            best = u;
            bestKey = k;
        }
    }
    return best;
}

void TapDamage::TapDamageShoot(Unit* enemy, const std::vector<Unit*>& towers) {
    if (!enemy) return;
    UnitMainBase* gate = Gate();
    if (!gate) return;
    engine::Log::Info("Tap shot: the gate fires at " + enemy->unitName);
    AttackInfo attack(gate, enemy, true);
    gate->ModifyTapDamage(attack, towers);
    attack.hit = true;
    // A critical wins over a stun. A missing template is not replaced by another one: the attack
    // then lands directly.
    ShootObject* tpl = attack.critical ? shootObjectCrit.get() : attack.tapStun ? shootObjectStun.get() : shootObject.get();
    bool canFire = tpl && std::any_of(gate->shootPoint.begin(), gate->shootPoint.end(), [](auto& p) { return bool(p); });
    if (!canFire) {
        // A gate without a projectile or a shoot point still lands the tap, at once.
        enemy->ApplyAttack(attack);
        return;
    }
    // The gate's own projectile is swapped for the tap's one just for this shot.
    engine::Ref<ShootObject> own = gate->shootObject;
    gate->shootObject = tpl;
    // Shared because the hook is a std::function, which must be copyable; the hook puts this
    // rolled attack in place of the one it is handed.
    auto carried = std::make_shared<AttackInfo>(std::move(attack));
    std::function<void(AttackInfo&)> ownHook = gate->OnShootAttackInfo;
    gate->OnShootAttackInfo = [carried](AttackInfo& a) { a = std::move(*carried); };
    gate->ShootBullet(enemy);
    // Without these two lines the gate's own later shots would carry the tap's hook and
    // projectile.
    gate->OnShootAttackInfo = ownHook;
    gate->shootObject = own;
}

void TapDamage::OnClickX2Damage() {
    float duration = Tarvel::GameConfigTable::X2DamageDuration();
    isX2 = true;
    timeEndx2 = float(engine::Time::time()) + duration;
    if (!hasX2Buff) {
        Effect* def = EffectDB::GetPrefab(Tarvel::GameConfigTable::x2DamageEffectId());
        if (!def) {
            engine::Log::Warning("The double-damage effect is missing from the effect table");
            return;
        }
        buffX2AllTower = *def;
        if (duration > 0) buffX2AllTower.duration = buffX2AllTower.durationRemain = duration;
        hasX2Buff = true;
    }
    for (Unit* t : TowerManager::GetActiveTowerList())
        if (t) t->ApplyEffect(Effect::New(buffX2AllTower));
    // Dropping the former subscription first keeps a second click from handling each new tower
    // twice.
    Dravik::onNewTowerE.Unsubscribe(newTowerToken_);
    newTowerToken_ = Dravik::onNewTowerE.Subscribe([this](UnitTower* tower) { OnNewTower(tower); });
    for (auto& pet : PetManager::Instance().activePetList)
        if (UnitPet* p = pet.get()) p->ApplyEffect(Effect::New(buffX2AllTower));
}

void TapDamage::OnNewTower(UnitTower* tower) {
    if (!tower || !isX2) return;
    // A boost of 30 seconds started at 100 leaves 18 for a tower built at 112, so it ends with the
    // others.
    float left = timeEndx2 - float(engine::Time::time());
    if (left <= 0) return;
    EffectPtr e = Effect::New(buffX2AllTower);
    e->duration = e->durationRemain = left;
    tower->ApplyEffect(std::move(e));
}

}  // namespace Dravik
