#pragma once
// The pooled shot that carries an attack from its shooter to its target: a homing projectile, a beam, an
// effect at the target, a lightning bolt, an arcing shot, a carried shot, or an arcing charge that waits for a
// creep. It hits once, applies the attack it carries (if any) and goes back to its pool.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/combat/AttackInfo.h"
#include "game/combat/VisualObject.h"

namespace Dravik {

class Unit;

enum class ShootObject_Type : int32_t {
    Projectile = 0, Beam = 1, Effect = 2, Lightning = 3, Gravity = 4, Carry = 5, GravityDynamite = 6,
};

// A keyframed curve with Hermite segments (weights are kept for the record; the tangents shape it).
struct CurveKey {
    float time, value, inTangent, outTangent, inWeight, outWeight;
};
float EvaluateCurve(const CurveKey* keys, int count, float t);

class alignas(64) ShootObject : public engine::Component {
public:
    using Type = ShootObject_Type;
    using OnHit = std::function<void(Unit*, engine::Vector3)>;

    // The attack store this shot carries; the shooter rolls the attack into it before the launch.
    AttackInfo& TakeAttackInfo();
    // Launches at the carried attack's target; with none, the shot goes straight back to its pool.
    void InitShootCarried(engine::Transform* shootP, OnHit onhit = nullptr);
    void InitShoot(AttackInfo&& aInfo, engine::Transform* shootP, OnHit onhit);
    // Launches at a unit; a visual shot without `aInfo`.
    void InitShoot(Unit* tUnit, engine::Transform* shootP, OnHit onhit, AttackInfo* aInfo);
    // Launches at a point (skills and boosters).
    void InitShoot(engine::Vector3 _startPos, engine::Vector3 _endPos, OnHit onhit, AttackInfo* aInfo);
    void SetTower(Unit* _tower);
    void OnTowerStopAim();
    // Once only: effects, the attack, the callback, back to the pool.
    void Hit(engine::Vector3 hitPos);
    // The pitch in degrees (negative upward) a shot of this kind needs from `sPos` to `tPos`.
    float GetElevationAngle(engine::Vector3 sPos, engine::Vector3 tPos) const;
    engine::Vector3 GetPos() const;
    engine::Quaternion GetRot() const;
    void PlayEffectOnTarget(Unit* tgt);

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void Visit(engine::FieldVisitor& v) override;

    // What a flight reads every frame, a line for each part: the kind and state of every shot, beside the
    // component's own flags; the shot's transform with the target of a shot that follows one, and a bolt's and a
    // beam's timers; what a beam and a bolt follow; a beam's drawn line; an arcing shot's flight with the transform
    // again, so that an arcing shot reads two lines of its own a frame.
    Type type = Type::Projectile;
    bool shot = false;
    bool hit = false;

private:
    engine::Transform* thisT_ = nullptr;  // the shot's transform

public:
    float speed = 10;
    float eta = 1;
    float effElevation = 1;
    float shootTime = 0;
    float tgtRadius = 0.1f;
    engine::Vector3 targetPos;
    engine::Ref<Unit> tgtUnit;
    float zapTimer = 0;
    float beamDuration = 0.5f;

    engine::Ref<engine::Transform> ShootParent;
    engine::Ref<engine::Transform> lightningBolt;  // the bolt's destination object
    engine::Ref<engine::Transform> startBeam;
    engine::Ref<engine::Transform> endBeam;

    engine::Vector3 beamPoints[2];
    engine::Vector2 beamTextureScale{1, 1};
    engine::Vector2 beamTextureOffset;
    float effectDuration = 0.5f;
    float elevation = 2;
    float falloffRange = 1;
    float beamWidth = 0;
    float startWidth = 0.25f;
    float timeOfZap = 0.25f;

    float height = 1;
    float timeFly = 0;
    float totalTimeFly = 0;
    engine::Vector3 startPos;
    engine::Vector3 endPos;
    float gravityScale = 1;
    static const CurveKey flyingCurve[3];

private:
    engine::Transform* arcT_ = nullptr;  // the shot's transform, on the line of an arcing shot's flight

public:
    AttackInfo* attackInfo = nullptr;
    OnHit OnHitCallback;
    engine::Ref<engine::GameObject> beam;  // the drawn line
    bool attachToShootPoint = false;
    float aimCooldown = 0;
    VisualObject effectShoot;
    VisualObject effectHitOnAir;
    VisualObject effectHit;
    VisualObject effectOnTarget;
    std::string shootSound;
    std::string hitSound;
    engine::Ref<Unit> tower;

private:
    void TargetLaunch(engine::Transform* shootP);
    void LaunchByKind(engine::Transform* shootP);
    void SpawnShootEffect(engine::Transform* shootP);
    void ShowBeam(bool on);
    void Fly(float dt);
    // Turns the shot's transform `t` (when it turns) and moves it, as world poses: a shot at the root takes both at
    // once.
    void TurnAndMove(engine::Transform* t, bool turns, engine::Quaternion turn, engine::Vector3 pos);
    bool TargetIsFlyingCreep() const;

    AttackInfo attackStore_;
    engine::EventToken stopAimToken_;
    engine::Ref<Unit> stopAimSource_;
};

}  // namespace Dravik

ENGINE_ENUM_NAMES(Dravik::ShootObject_Type, "Dravik.ShootObject+_Type",
    Projectile, Beam, Effect, Lightning, Gravity, Carry, GravityDynamite);
