/*
 * While a beam or lightning shot is under way, its visual children are placed anew in each
 * LateUpdate from the fields of the ShootObject beside it. The start point is latched on the first
 * such frame, and OnEnable clears that latch, so a reused shot measures from its new position.
 */
#include "game/combat/ShotLook.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/PolylineRenderer.h"
#include "engine/time/Time.h"
#include "game/combat/ShootObject.h"

namespace Dravik {

using engine::Vector3;

// A failed search leaves the reference empty, so the next call searches again. The flag is only
// ever set to true; callers start it at false.
engine::Transform* ShotLook::Child(engine::Ref<engine::Transform>& found, const char* name, bool* lookedUp) {
    if (engine::Transform* t = found.get()) return t;
    if (lookedUp) *lookedUp = true;
    engine::Transform* t = transform()->Find(name);
    found = t;
    return t;
}

void ShotLook::LateUpdate() {
    auto* shot = shot_.Of(*this);
    if (!shot || !shot->shot || shot->hit) return;
    if (!launched_) {
        launched_ = true;
        elapsed_ = 0;
        from_ = transform()->position();
    }
    elapsed_ += engine::Time::deltaTime();
    const Vector3 to = shot->targetPos;
    if (shot->type == ShootObject::Type::Beam) {
        if (engine::Transform* look = Child(look_, LookName)) {
            // 0.2 s into a 0.5 s beam gives 0.4; a zero duration puts the look at the target at
            // once.
            const float p = shot->beamDuration > 0 ? std::min(elapsed_ / shot->beamDuration, 1.0f) : 1.0f;
            const Vector3 at = Vector3::Lerp(from_, to, p);
            if ((to - from_).sqrMagnitude() > 0)
                look->SetPositionAndRotation(at, engine::Quaternion::LookRotation(to - from_));
            else
                look->SetPosition(at);
        }
    } else if (shot->type == ShootObject::Type::Lightning) {
        bool boltLookedUp = false;
        engine::Transform* bolt = Child(bolt_, BoltName, &boltLookedUp);
        // Sibling returns its kept component without comparing holders, so a newly found bolt must
        // clear it.
        if (boltLookedUp) band_ = {};
        auto* band = bolt ? band_.Of(*bolt) : nullptr;
        if (!band) return;
        // The band in world space: its object at the origin, unturned, its points a fixed zigzag.
        bolt->SetPositionAndRotation(Vector3::zero(), engine::Quaternion::identity());
        const Vector3 from = transform()->position(), d = to - from;
        Vector3 side = Vector3::Cross(d, Vector3::up());
        // A vertical bolt's cross product with up vanishes, so it sways along world right.
        side = side.sqrMagnitude() > 1e-6f ? side.normalized() * 0.18f : Vector3::right() * 0.18f;
        constexpr int Steps = 6;
        band->points.resize(Steps + 1);
        for (int i = 0; i <= Steps; ++i) {
            const float k = float(i) / Steps;
            // Points 0 and 6 stay on the line; 1, 3 and 5 sway one way, 2 and 4 the other.
            const float sway = i == 0 || i == Steps ? 0.0f : i % 2 ? 1.0f : -1.0f;
            band->points[size_t(i)] = from + d * k + side * sway;
        }
        if (engine::Transform* look = Child(look_, LookName)) look->SetPosition(to);
    }
}

}  // namespace Dravik
