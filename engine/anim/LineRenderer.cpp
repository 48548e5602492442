/*
 * Holds a line's points and names them, with its look, to field visitors; single points are read
 * and written behind a range check, so a bad index does not reach the vector.
 */
#include "engine/anim/LineRenderer.h"

#include <algorithm>

#include "engine/core/Field.h"

namespace engine {

// The clamp comes before the cast: -1 turned straight into size_t would be a huge size, and the
// resize would throw.
void LineRenderer::SetPositionCount(int count) { positions_.resize(size_t(std::max(0, count))); }

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index >= 0 && index < positionCount()) positions_[size_t(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[size_t(index)] : Vector3::zero();
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    positions_.assign(positions.begin(), positions.end());
}

void LineRenderer::Visit(FieldVisitor& v) {
    v.Field("positions", positions_);
    v.Field("useWorldSpace", useWorldSpace);
    v.Field("startWidth", startWidth);
    v.Field("endWidth", endWidth);
    v.Field("startColor", startColor);
    v.Field("endColor", endColor);
    v.Field("material", material);
    v.Field("mainTextureScale", mainTextureScale);
    v.Field("mainTextureOffset", mainTextureOffset);
}

}  // namespace engine
