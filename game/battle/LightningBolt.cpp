#include "game/battle/LightningBolt.h"

#include <cmath>
#include <vector>

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/PolylineRenderer.h"

namespace Dravik {

void LightningBolt::Refresh() {
    auto* band = gameObject()->GetComponent<engine::PolylineRenderer>();
    if (!band) return;
    // The band's points are in the object's space: the object sits at the source, unturned.
    transform()->SetPosition(Source);
    transform()->SetRotation(engine::Quaternion::identity());
    const engine::Vector3 span = Destination - Source;
    const float length = std::sqrt(span.x * span.x + span.z * span.z);
    // Kinks to either side of the bolt, across it on the ground.
    const engine::Vector3 across = length > 1e-4f ? engine::Vector3{-span.z / length, 0, span.x / length}
                                                  : engine::Vector3{};
    // The kinks move on each frame without drawing on the battle's random numbers, so a drag changes no roll.
    phase_ += 1.7f;
    std::vector<engine::Vector3> points;
    points.reserve(Segments + 1);
    for (int i = 0; i <= Segments; ++i) {
        const float t = float(i) / float(Segments);
        const float kink = i == 0 || i == Segments ? 0 : Jitter * length * std::sin(float(i) * 2.3f + phase_);
        points.push_back(span * t + across * kink);
    }
    band->points = std::move(points);
}

void LightningBolt::Visit(engine::FieldVisitor& v) {
    v.Field("Source", Source);
    v.Field("Destination", Destination);
}

void LightningBolt::RegisterType() { engine::ComponentRegistry::Register<LightningBolt>("LightningBolt"); }

}  // namespace Dravik
