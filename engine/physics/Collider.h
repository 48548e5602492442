#pragma once
// A shape on its object's layer that physics queries find. An enabled collider on an active object is in the
// query world; it follows its transform's world position, rotation and scale (see Physics for when a moved
// object is seen). Sizes are in the object's local space and scale with it.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Shape.h"
#include "engine/render/Camera.h"

namespace engine {

// A collider's shape in its object's space: the query world keeps it, and works out the world shape from the
// transform's pose alone.
struct LocalShape {
    WorldShape::Kind kind = WorldShape::Kind::Sphere;
    Vector3 center;
    float radius = 0;  // sphere
    Vector3 size;      // box
    // The shape where `t` stands now.
    WorldShape At(const Transform& t) const;
    // The same for a root object, with what a move alone keeps: the centre's offset from the object's position
    // (zero for a shape centred on it) and half the size of the world box around the shape.
    WorldShape AtRoot(const Transform& t, Vector3& offset, Vector3& reach) const;
};

class Collider : public Component {
public:
    ~Collider() override;

    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c);

    virtual LocalShape localShape() const = 0;
    // The collider's shape where its transform stands now.
    WorldShape ComputeWorldShape() const { return localShape().At(*transform()); }
    Bounds bounds() const { return ComputeWorldShape().bounds; }
    // This collider alone, at its transform's current pose; false when it is not in the query world.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
    // Whether this collider is in the query world (enabled, on an active object of a live scene).
    bool inWorld() const { return proxy_ >= 0; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Visit(FieldVisitor& v) override;

protected:
    // A shape field changed (set, or written by a visit): the query world takes the new shape at once.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    Vector3 center_;
    int32_t proxy_ = -1;  // the slot in the query world, or -1
};

}  // namespace engine
