#pragma once
// A box of `size` around the collider's centre, turned and scaled with the object.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    Vector3 size() const { return size_; }
    void SetSize(Vector3 s);

    LocalShape localShape() const override;
    void Visit(FieldVisitor& v) override;

private:
    Vector3 size_ = Vector3::one();
};

}  // namespace engine
