#pragma once
// A sphere around the collider's centre; its radius scales with the largest axis of the object's scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float r);

    LocalShape localShape() const override;
    void Visit(FieldVisitor& v) override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
