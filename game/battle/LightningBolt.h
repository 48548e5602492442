#pragma once
// A lightning bolt between two world points: a jagged band from `Source` to `Destination`, redrawn each frame
// with its kinks moved so it flickers, drawn by the object's band renderer. The drag of a tower shows one from the
// tower under the finger to the platform it would land on.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Dravik {

class LightningBolt : public engine::Component {
public:
    static constexpr int Segments = 8;
    // The kinks' largest offset, as a share of the bolt's length.
    static constexpr float Jitter = 0.08f;

    void Update() override { Refresh(); }
    // Lays the band from the source to the destination.
    void Refresh();
    void Visit(engine::FieldVisitor& v) override;
    static void RegisterType();

    engine::Vector3 Source;
    engine::Vector3 Destination;

private:
    float phase_ = 0;
};

}  // namespace Dravik
