#pragma once
// Gives particle systems that collide a plane to collide with: its own plane object, turned to lie flat under the
// object every frame, which a shot can move onto the unit it hit.
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Tarvel {

class ParticleCollisionSetter : public engine::Component {
public:
    // Puts the plane (made if missing) under `go`, at its origin.
    void SetCollisionPlane(engine::GameObject* go);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Visit(engine::FieldVisitor& v) override;

    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    engine::Ref<engine::GameObject> plane;

private:
    void MakePlane();
    bool ownsPlane_ = false;
};

}  // namespace Tarvel
