#pragma once
// A line through a list of points (in world space, or in the object's own space), with a width at each end and
// its material's texture placement, which scrolls beams and route lines. The renderer reads it; nothing draws here.
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class LineRenderer : public Component {
public:
    int positionCount() const { return int(positions_.size()); }
    // New points start at the origin; fewer points drop the last ones.
    void SetPositionCount(int count);
    // Points outside the list are ignored (and read as the origin).
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::span<const Vector3> positions);
    const std::vector<Vector3>& positions() const { return positions_; }

    void Visit(FieldVisitor& v) override;

    bool useWorldSpace = true;
    float startWidth = 1;
    float endWidth = 1;
    Color startColor = Color::white();
    Color endColor = Color::white();
    std::string material;
    Vector2 mainTextureScale{1, 1};
    Vector2 mainTextureOffset{0, 0};

private:
    std::vector<Vector3> positions_;
};

}  // namespace engine
