/*
 * Flies pooled shots from launch to a single hit, choosing the motion by `type`. A launch stores
 * the attack, the callback and the target, arms `shot` and `hit`, and sets up the timers or end
 * points of its kind. Update then calls Fly once a frame, which moves or times the shot and calls
 * Hit when it arrives or its time runs out. Hit applies the carried attack, runs the callback and
 * gives the object back to its pool. Since objects are reused, whatever a flight leaves behind
 * must be reset by the next launch, by Hit or by OnDisable.
 */
#include "game/combat/ShootObject.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/combat/CombatField.h"
#include "game/combat/Scratch.h"
#include "game/combat/ShotTurn.h"
#include "game/combat/Unit.h"
#include "game/data/ObjectPoolManager.h"

namespace Dravik {

using engine::Vector3;

// An arch from 0 up to 1 at mid-flight and back to 0.
const CurveKey ShootObject::flyingCurve[3] = {
    {0, 0, 6.2f, 6.2f, 0.333f, 0.17f}, {0.5f, 1, 0, 0, 0.5f, 0.5f}, {1, 0, -6.2f, -6.2f, 0.17f, 0.333f}};

// Cubic Hermite interpolation between the two keys around `t`; outside the keys the end values
// hold, and no keys give 0. On `flyingCurve` at t = 0.25 the segment is 0 to 0.5, so s = 0.5 and
// the result is 0.125 * 0.5 * 6.2 + 0.5 * 1 = 0.8875.
float EvaluateCurve(const CurveKey* keys, int count, float t) {
    if (count <= 0) return 0;
    if (t <= keys[0].time) return keys[0].value;
    if (t >= keys[count - 1].time) return keys[count - 1].value;
    // `t` is now below the last key's time, so the search stops with a key still to the right and
    // `keys[i + 1]` exists.
    int i = 0;
    while (i + 1 < count && t > keys[i + 1].time) ++i;
    const CurveKey& a = keys[i];
    const CurveKey& b = keys[i + 1];
    float dt = b.time - a.time;
    float s = (t - a.time) / dt;
    // Tangents are slopes per unit of time, so they are scaled by `dt` to fit a segment measured
    // from 0 to 1.
    float s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * dt * a.outTangent + (-2 * s3 + 3 * s2) * b.value +
           (s3 - s2) * dt * b.inTangent;
}

static float Now() { return float(engine::Time::time()); }

// Both pointers name the same transform. Launches and Fly use them without a null check, so this
// has to run first.
void ShootObject::Awake() { thisT_ = arcT_ = transform(); }

// Points `attackInfo` at the shot's own member, so the attack lives as long as the shot and nobody
// frees it. A non-null `attackInfo` is what tells Hit that there is an attack to apply.
AttackInfo& ShootObject::TakeAttackInfo() {
    attackStore_.SetFixed(0);
    attackStore_.hit = false;
    attackInfo = &attackStore_;
    return attackStore_;
}

// Expects the attack to be in the store already, by way of TakeAttackInfo. Without a target the
// launch is dropped: `onhit` is never stored or called, and the attack is let go before the object
// returns to its pool.
void ShootObject::InitShootCarried(engine::Transform* shootP, OnHit onhit) {
    Unit* target = attackInfo ? attackInfo->tgtUnit.get() : nullptr;
    if (!target) {
        attackInfo = nullptr;
        Tarvel::ObjectPoolManager::Unspawn(gameObject());
        return;
    }
    OnHitCallback = std::move(onhit);
    tgtUnit = target;
    TargetLaunch(shootP);
    if (attachToShootPoint && shootP) thisT_->SetParent(shootP);
}

void ShootObject::InitShoot(AttackInfo&& aInfo, engine::Transform* shootP, OnHit onhit) {
    TakeAttackInfo() = std::move(aInfo);
    InitShootCarried(shootP, std::move(onhit));
}

// The shot follows and strikes `tUnit`; the target named inside `aInfo` is not consulted here.
// `*aInfo` is moved from, so the caller should not go on using its contents. A null `aInfo` clears
// any earlier attack, and Hit then only plays effects and runs the callback.
void ShootObject::InitShoot(Unit* tUnit, engine::Transform* shootP, OnHit onhit, AttackInfo* aInfo) {
    if (aInfo) TakeAttackInfo() = std::move(*aInfo);
    else attackInfo = nullptr;
    OnHitCallback = std::move(onhit);
    tgtUnit = tUnit;
    TargetLaunch(shootP);
}

void ShootObject::TargetLaunch(engine::Transform* shootP) {
    ShootParent = shootP;
    if (shootP) {
        // Shots and effects left on a dedicated shoot point go back first; the shooter's own children stay.
        Unit* owner = shootP->gameObject()->GetComponent<Unit>();
        // A shoot point that is itself a Unit has that unit's own parts as children, so it is not
        // cleared. The children are gathered first and unspawned afterwards, so that changes to
        // the child list cannot upset the loop over it.
        if (!owner) {
            ScratchList<engine::GameObject*> children;
            for (engine::Transform* c : shootP->children())
                if (c != thisT_) children->push_back(c->gameObject());
            for (engine::GameObject* c : *children) Tarvel::ObjectPoolManager::Unspawn(c);
        }
        if (attachToShootPoint) thisT_->SetParent(shootP);
    }
    Unit* target = tgtUnit.get();
    // With no target the shot aims at its own place, so a projectile gets a distance and an `eta`
    // of 0 and arrives on its first frame.
    targetPos = target ? target->GetTargetPoint() : thisT_->position();
    thisT_->SetUp(targetPos - thisT_->position());
    shot = true;
    hit = false;
    shootTime = Now();
    LaunchByKind(shootP);
    SpawnShootEffect(shootP);
}

// Prepares the state that Fly reads for this kind. It relies on `targetPos` and `tgtUnit`, so
// TargetLaunch sets both beforehand.
void ShootObject::LaunchByKind(engine::Transform* shootP) {
    switch (type) {
    case Type::Projectile: {
        float d = Vector3::Distance(thisT_->position(), targetPos);
        eta = d / speed;
        // Short shots fly flat and longer ones arch fully. With `elevation` 2 and `falloffRange`
        // 1, a distance of 0.5 or less gives 0, a distance of 1 gives 1, and 1.5 or more gives 2.
        effElevation = elevation * engine::Mathf::Clamp01((d - falloffRange / 2) / falloffRange);
        break;
    }
    case Type::Beam:
        if (shootP) thisT_->SetPosition(shootP->position());
        beamWidth = startWidth;
        // A reused beam still has its ends where the last flight left them; they are brought back
        // before `beamPoints` reads their positions.
        if (startBeam) startBeam->SetLocalPosition(Vector3::zero());
        if (endBeam) endBeam->SetLocalPosition(Vector3::zero());
        beamPoints[0] = startBeam ? startBeam->position() : thisT_->position();
        beamPoints[1] = endBeam ? endBeam->position() : thisT_->position();
        ShowBeam(true);
        break;
    case Type::Lightning:
        if (shootP) thisT_->SetPosition(shootP->position());
        zapTimer = timeOfZap;
        if (lightningBolt) lightningBolt->SetPosition(targetPos);
        break;
    case Type::Gravity:
    case Type::GravityDynamite: {
        startPos = shootP ? shootP->position() : thisT_->position();
        Unit* target = tgtUnit.get();
        // Fixed for the whole flight: a flying creep is met at its target point, any other unit at
        // its position.
        endPos = target ? (TargetIsFlyingCreep() ? target->GetTargetPoint() : target->GetPos()) : targetPos;
        if (speed <= 0) speed = 1;
        timeFly = 0;
        // Flight time depends on `height` and not on distance: height 1 at speed 10 takes 0.1
        // seconds however far the end point is. The check on `speed` above keeps this from
        // dividing by zero.
        totalTimeFly = height / speed;
        break;
    }
    case Type::Effect:
    case Type::Carry:
        break;
    }
}

// With a shoot point the effect is pinned to it at zero offset and takes its template's local
// scale; without one it stays at the shot's own pose.
void ShootObject::SpawnShootEffect(engine::Transform* shootP) {
    engine::GameObject* fx = effectShoot.Spawn(thisT_->position(), thisT_->rotation());
    if (fx && shootP) {
        fx->transform()->SetLocalScale(effectShoot.obj->transform()->localScale());
        fx->transform()->SetParent(shootP, false);
        fx->transform()->SetLocalPosition(Vector3::zero());
        fx->transform()->SetLocalRotation(engine::Quaternion::identity());
    }
}

void ShootObject::InitShoot(Vector3 _startPos, Vector3 _endPos, OnHit onhit, AttackInfo* aInfo) {
    if (aInfo) TakeAttackInfo() = std::move(*aInfo);
    else attackInfo = nullptr;
    OnHitCallback = std::move(onhit);
    thisT_->SetUp(targetPos - thisT_->position());
    shot = true;
    hit = false;
    shootTime = Now();
    switch (type) {
    case Type::Beam:
    case Type::Lightning:
        thisT_->SetPosition(_startPos);
        if (type == Type::Lightning) {
            zapTimer = timeOfZap;
            if (lightningBolt) lightningBolt->SetPosition(targetPos);
        } else {
            beamWidth = startWidth;
            beamPoints[0] = _startPos;
            beamPoints[1] = _endPos;
            ShowBeam(true);
        }
        break;
    case Type::Gravity:
    case Type::GravityDynamite:
        startPos = _startPos;
        endPos = _endPos;
        if (speed <= 0) speed = 1;
        timeFly = 0;
        totalTimeFly = height / speed;
        break;
    default:
        LaunchByKind(nullptr);
        break;
    }
    // The effect spawns where the shot stands, so this comes after the switch, which moves a beam
    // or a bolt to `_startPos`.
    SpawnShootEffect(nullptr);
}

void ShootObject::SetTower(Unit* _tower) {
    tower = _tower;
    // Only a beam has anything to do when its shooter loses its aim.
    if (type != Type::Beam || !_tower) return;
    // Drops the subscription from an earlier launch, or the shot would be called back by both
    // shooters.
    if (stopAimToken_ && stopAimSource_) stopAimSource_->OnTowerStopAim.Unsubscribe(stopAimToken_);
    stopAimSource_ = _tower;
    stopAimToken_ = _tower->OnTowerStopAim.Subscribe([this] { OnTowerStopAim(); });
}

// Only hides the line. `shot` and `hit` stay as they are, so the attack is not cancelled here.
void ShootObject::OnTowerStopAim() {
    if (type == Type::Beam) ShowBeam(false);
}

void ShootObject::ShowBeam(bool on) {
    if (beam) beam->SetActive(on);
    if (startBeam) startBeam->gameObject()->SetActive(on);
    if (endBeam) endBeam->gameObject()->SetActive(on);
}

// The subscribed callback captures `this`, so it is removed here to keep a former shooter from
// reaching a pooled or relaunched shot. Clearing the token marks the shot as unsubscribed, which
// makes a second call harmless.
void ShootObject::OnDisable() {
    if (stopAimToken_) {
        if (stopAimSource_) stopAimSource_->OnTowerStopAim.Unsubscribe(stopAimToken_);
        stopAimToken_ = {};
        stopAimSource_.Reset();
    }
    if (type == Type::Beam) ShowBeam(false);
}

bool ShootObject::TargetIsFlyingCreep() const {
    Unit* t = tgtUnit.get();
    return t && t->IsCreep() && t->IsFlying();
}

// `hit` is what ends a flight; `shot` stays set after the hit and only holds back an object that
// has never been launched.
void ShootObject::Update() {
    if (!shot || hit) return;
    Fly(engine::Time::deltaTime());
}

// Every flying shot's frame ends here: inline, so that the turn and the place stay in registers.
[[gnu::always_inline]] inline void ShootObject::TurnAndMove(engine::Transform* t, bool turns, engine::Quaternion turn,
                                                          Vector3 pos) {
    // At the root, local and world poses are the same, so one write sets everything. When `turns`
    // is false the present rotation is kept, because there was no direction to turn to.
    if (!t->parent()) {
        t->SetLocalPose(pos, turns ? turn : t->localRotation(), t->localScale());
        return;
    }
    if (turns) t->SetRotation(turn);
    t->SetPosition(pos);
}

// If the target goes away, `targetPos` keeps its last value and the shot finishes there; Hit then
// finds no unit and applies no attack.
void ShootObject::Fly(float dt) {
    // An arcing shot flies to the point it was launched at, and nothing reads its target point meanwhile: only
    // the other kinds follow their target's point.
    if (type != Type::Gravity && type != Type::GravityDynamite)
        if (Unit* t = tgtUnit.get()) targetPos = t->GetTargetPoint();
    const float now = Now();
    switch (type) {
    case Type::Projectile: {
        // `p` runs from 0 to 1 over `eta`, and the lift shrinks with it: with `effElevation` 2 the
        // aim is 1.5 above the target at p = 0.25 and level with it from p = 1. A target that
        // outruns `eta` is still chased, without lift.
        float p = eta > 0 ? std::min((now - shootTime) / eta, 1.0f) : 1.0f;
        // The arch's lift above the target point, worked out afresh each frame.
        const Vector3 lift(0, (1 - p) * effElevation, 0);
        Vector3 aim = targetPos + lift;
        // Turning the shot leaves it where it stands: its position is read once.
        const Vector3 at = thisT_->position();
        Vector3 to = aim - at;
        const bool turns = to.sqrMagnitude() > 0;
        const engine::Quaternion turn = turns ? ShotTurn(to) : engine::Quaternion::identity();
        float dist = to.magnitude();
        // Tested before the move, so a shot that gets within `tgtRadius` in this frame hits in the
        // next one. It also keeps a zero distance away from the division below.
        if (dist <= tgtRadius) {
            if (turns) thisT_->SetRotation(turn);
            Hit(at);
            return;
        }
        // The step is capped at the remaining distance, so a long frame cannot carry the shot past
        // its aim.
        TurnAndMove(thisT_, turns, turn, at + to / dist * std::min(speed * dt, dist));
        break;
    }
    case Type::Beam:
        // The beam follows both ends while it lasts, and its attack lands once, when
        // `beamDuration` has passed.
        if (now - shootTime <= beamDuration) {
            if (ShootParent && startBeam) startBeam->SetPosition(ShootParent->position());
            if (endBeam) endBeam->SetPosition(targetPos);
            Vector3 a = startBeam ? startBeam->position() : thisT_->position();
            Vector3 b = endBeam ? endBeam->position() : targetPos;
            if (startBeam) startBeam->LookAt(b);
            if (endBeam) endBeam->LookAt(a);
            beamPoints[0] = a;
            beamPoints[1] = b;
            beamTextureScale = {Vector3::Distance(a, b) / 3, 1};
            beamTextureOffset.x -= 8 * dt;
        } else {
            Hit(targetPos);
        }
        break;
    case Type::Effect:
        if (now - shootTime > effectDuration) {
            Vector3 toShot = thisT_->position() - targetPos;
            // Places the hit on the side of the target that faces the shot, at most `tgtRadius`
            // from its point. With a radius of 0.1 and a shot 5 away it lies 0.1 from the target;
            // a shot closer than the radius gives its own position.
            Hit(targetPos + toShot.normalized() * std::min(tgtRadius, toShot.magnitude()));
        }
        break;
    case Type::Lightning:
        if (zapTimer > 0) {
            if (ShootParent) thisT_->SetPosition(ShootParent->position());
            if (lightningBolt) lightningBolt->SetPosition(targetPos);
            zapTimer -= dt;
        }
        // Checked after the countdown, so the bolt strikes in the same frame its timer runs out,
        // and a `timeOfZap` of 0 strikes on the first frame.
        if (zapTimer <= 0) Hit(targetPos);
        break;
    case Type::Gravity:
    case Type::GravityDynamite: {
        timeFly += dt;
        float t = timeFly / totalTimeFly;
        Vector3 pos = Vector3::Lerp(startPos, endPos, t);
        pos.y += EvaluateCurve(flyingCurve, 3, t) * height;
        Vector3 to = pos - arcT_->position();
        const bool turns = to.sqrMagnitude() > 0;
        TurnAndMove(arcT_, turns, turns ? ShotTurn(to) : engine::Quaternion::identity(), pos);
        // Compares squares: 0.0025 is a distance of 0.05 from the end point.
        if (Vector3::SqrDistance(pos, endPos) <= 0.0025f) {
            if (type == Type::Gravity) {
                Hit(pos);
            } else {
                // Holds one unit at most, since the first match ends the scan. A unit with radius
                // 0.3 sets the charge off from less than 0.8 away, with height ignored. Hit runs
                // after the loop, so its effects on units cannot disturb the scan.
                ScratchList<Unit*> near;
                // A charge lands and waits until a creep comes within 0.5 of it.
                for (Unit* u : CombatField::ActiveUnits())
                    if (u->hp > 0 && Vector3::HorizontalDistance(pos, u->GetPos()) < 0.5f + u->unitRadius) {
                        near->push_back(u);
                        break;
                    }
                if (!near->empty()) Hit(pos);
            }
        }
        break;
    }
    case Type::Carry:
        break;
    }
}

void ShootObject::Hit(Vector3 hitPos) {
    if (hit) return;
    // Set before anything else, so a further Hit raised by the attack or the callback returns at
    // once.
    hit = true;
    // An air hit without its own effect falls back to the ordinary one. This is chosen before the
    // attack runs, while the target is as the shot found it.
    if (TargetIsFlyingCreep() && effectHitOnAir.obj) effectHitOnAir.Spawn(hitPos);
    else effectHit.Spawn(hitPos);
    Unit* target = tgtUnit.get();
    if (attackInfo && target) {
        // ApplyAttack gets this list to report the units it struck, so the effect can play on more
        // than the target itself.
        ScratchList<Unit*> struck;
        target->ApplyAttack(*attackInfo, struck.get());
        for (Unit* u : *struck) PlayEffectOnTarget(u);
    }
    attackInfo = nullptr;
    attackStore_.effectList.clear();
    if (OnHitCallback) {
        // The callback is moved out and the member emptied before the call, so the callback may
        // set a new one without destroying the function that is running. A moved-from
        // std::function has no specified content, hence the explicit null.
        OnHit cb = std::move(OnHitCallback);
        OnHitCallback = nullptr;
        cb(target, hitPos);
    }
    Tarvel::ObjectPoolManager::Unspawn(gameObject());
}

// The effect is parented to the unit's target point, or to the unit's own transform if it has
// none, so it moves along with the unit.
void ShootObject::PlayEffectOnTarget(Unit* tgt) {
    if (!tgt || !effectOnTarget.obj) return;
    engine::GameObject* fx = effectOnTarget.Spawn(tgt->GetTargetPoint());
    if (!fx) return;
    engine::Transform* parent = tgt->targetPoint ? tgt->targetPoint.get() : tgt->GetT();
    fx->transform()->SetLocalScale(effectOnTarget.obj->transform()->localScale());
    fx->transform()->SetParent(parent, false);
    fx->transform()->SetLocalPosition(Vector3::zero());
    fx->transform()->SetLocalRotation(engine::Quaternion::identity());
}

// Kinds that fly straight give 0; the factor turns radians into degrees and flips the sign.
float ShootObject::GetElevationAngle(Vector3 sPos, Vector3 tPos) const {
    float d = Vector3::Distance(sPos, tPos);
    float rad = 0;
    if (type == Type::Gravity || type == Type::GravityDynamite) {
        // The arch peaks halfway, so the slope is taken over half the distance: height 1 over a
        // distance of 2 gives atan(1), returned as -45.
        rad = std::atan(height / (d / 2));
    } else if (type == Type::Projectile) {
        // Same falloff as in LaunchByKind, and the two must stay alike for the aim to match the
        // flight. With `elevation` 2, `falloffRange` 1 and a distance of 4, the result is
        // atan(0.5), about -26.6 degrees.
        float e = elevation * engine::Mathf::Clamp01((d - falloffRange / 2) / falloffRange);
        rad = std::atan(e / d);
    }
    return rad * -57.29578f;
}

Vector3 ShootObject::GetPos() const { return transform()->position(); }
engine::Quaternion ShootObject::GetRot() const { return transform()->rotation(); }

// Exposes the configured settings by name. Flight state such as `shot`, `hit` and `shootTime` is
// left out, because a launch sets it.
void ShootObject::Visit(engine::FieldVisitor& v) {
    v.Field("type", type);
    v.Field("speed", speed);
    v.Field("elevation", elevation);
    v.Field("falloffRange", falloffRange);
    v.Field("lightningBolt", lightningBolt);
    v.Field("timeOfZap", timeOfZap);
    v.Field("gravityScale", gravityScale);
    v.Field("height", height);
    v.Field("beam", beam);
    v.Field("startBeam", startBeam);
    v.Field("endBeam", endBeam);
    v.Field("beamDuration", beamDuration);
    v.Field("startWidth", startWidth);
    v.Field("effectDuration", effectDuration);
    v.Field("attachToShootPoint", attachToShootPoint);
    v.Field("aimCooldown", aimCooldown);
    v.Field("effectShoot", effectShoot);
    v.Field("effectHitOnAir", effectHitOnAir);
    v.Field("effectHit", effectHit);
    v.Field("effectOnTarget", effectOnTarget);
    v.Field("shootSound", shootSound);
    v.Field("hitSound", hitSound);
    v.Field("tgtRadius", tgtRadius);
}

}  // namespace Dravik
