/*
 * Supplies particle systems with a plane transform in Awake, keeps that plane's rotation tied to
 * the object in Update, and lets callers re-parent it at any time.
 */
#include "game/battle/ParticleCollisionSetter.h"

#include "engine/core/Field.h"
#include "engine/core/Transform.h"

namespace Tarvel {

void ParticleCollisionSetter::MakePlane() {
    // A plane that is already set is kept and not marked as owned, so OnDestroy destroys only a
    // plane made here.
    if (plane) return;
    plane = engine::GameObject::Create("CollisionPlane", gameObject()->scene());
    ownsPlane_ = true;
}

void ParticleCollisionSetter::Awake() {
    MakePlane();
    for (auto& ps : particles)
        if (ps && ps->collisionEnabled) ps->SetCollisionPlane(0, plane->transform());
}

void ParticleCollisionSetter::Update() {
    if (!plane) return;
    engine::Vector3 own = transform()->eulerAngles();
    plane->transform()->SetEulerAngles({own.x - 90, own.y, own.z});
}

void ParticleCollisionSetter::SetCollisionPlane(engine::GameObject* go) {
    // Made here as well, so the call also works before Awake.
    MakePlane();
    if (!go) return;
    plane->transform()->SetParent(go->transform());
    plane->transform()->SetLocalPosition({});
}

void ParticleCollisionSetter::OnDestroy() {
    if (ownsPlane_ && plane) engine::Object::Destroy(plane.get());
}

void ParticleCollisionSetter::Visit(engine::FieldVisitor& v) {
    v.Field("particles", particles);
    v.Field("plane", plane);
}

}  // namespace Tarvel
