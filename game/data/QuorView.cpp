/*
 * Computes view values without holding state of its own. A jump starts in JumpTo, which hands a
 * coroutine to the shared runner; each frame that coroutine blends start and end linearly and adds
 * the height read from jumpingCurve through Evaluate. The viewport rectangle is separate: it
 * projects the corners of a box and keeps the extremes.
 */
#include "game/data/QuorView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/data/CoroutineRunner.h"

namespace Tarvel {

using engine::Vector3;

// The weights shape the engine's weighted curves; our cubic keeps the keys and slopes, which draws the same arch.
const std::vector<QuorView::CurveKey> QuorView::jumpingCurve = {
    {0.0f, 0.0f, 6.2f, 6.2f, 0.333f, 0.17f},
    {0.5f, 1.0f, 0.0f, 0.0f, 0.5f, 0.5f},
    {1.0f, 0.0f, -6.2f, -6.2f, 0.17f, 0.333f},
};

// Covers levels 0 to 2, the same keys as frameByLevel.
const std::map<int, engine::Color> QuorView::colorByLevel = {
    {0, {1.0f, 1.0f, 1.0f, 1.0f}},
    {1, {0.25f, 1.0f, 0.3f, 1.0f}},
    {2, {0.9f, 0.25f, 1.0f, 1.0f}},
};

const std::map<int, std::string> QuorView::frameByLevel = {{0, "frame_0"}, {1, "frame_1"}, {2, "frame_2"}};

// Expects keys in ascending time; the weights are not read.
float QuorView::Evaluate(const std::vector<CurveKey>& curve, float time) {
    if (curve.empty()) return 0;
    if (time <= curve.front().time) return curve.front().value;
    if (time >= curve.back().time) return curve.back().value;
    // The returns above leave a time strictly between the first and last key, so the search stops
    // at the last key at the latest and curve[i - 1] exists.
    size_t i = 1;
    while (curve[i].time < time) ++i;
    const CurveKey& a = curve[i - 1];
    const CurveKey& b = curve[i];
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    float s = (time - a.time) / span;
    float s2 = s * s, s3 = s2 * s;
    // Slopes are per unit of time, so they are multiplied by the span. On jumpingCurve at 0.25, s
    // is 0.5 and the result is 0.125 * 0.5 * 6.2 + 0.5 * 1 = 0.8875.
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outSlope + (-2 * s3 + 3 * s2) * b.value +
           (s3 - s2) * span * b.inSlope;
}

namespace {

engine::Routine JumpRoutine(engine::Ref<engine::Transform> jumper, Vector3 endPos, float height, float jumpTime,
                            std::function<void()> actionEnd, std::optional<Vector3> startPos) {
    // The end callback runs even with no jumper, so a caller waiting for it is not left hanging.
    if (!jumper) {
        if (actionEnd) actionEnd();
        co_return;
    }
    float elapsed = 0;
    // Without a start position, a jump from y 1 to y 4 with height 2 gets an arc of 5.
    float arc = height + std::fabs(jumper->position().y - endPos.y);
    Vector3 start = startPos.value_or(jumper->position());
    jumper->SetPosition(start);
    while (elapsed < jumpTime) {
        // The object may have been destroyed during the wait, so the handle is tested again before
        // each use. With a jumpTime of 0 or less the loop is skipped, which also avoids the
        // division by it.
        if (!jumper) {
            if (actionEnd) actionEnd();
            co_return;
        }
        float t = elapsed / jumpTime;
        Vector3 at = Vector3::LerpUnclamped(start, endPos, t);
        at.y += QuorView::Evaluate(QuorView::jumpingCurve, t) * arc;
        jumper->SetPosition(at);
        elapsed += engine::Time::deltaTime();
        co_await engine::WaitNextFrame{};
    }
    // The callback runs before the final placement and may destroy the jumper, hence the test
    // after it. The last step usually falls short of the end, so the exact end position is set
    // here.
    if (actionEnd) actionEnd();
    if (jumper) jumper->SetPosition(endPos);
}

}  // namespace

// The raw pointer becomes a Ref held by the coroutine, which is how it notices a jumper destroyed
// between frames.
engine::RoutineHandle QuorView::JumpTo(engine::Transform* jumper, Vector3 endPos, float height, float jumpTime,
                                       std::function<void()> actionEnd, std::optional<Vector3> startPos) {
    return CoroutineRunner::Run(JumpRoutine(jumper, endPos, height, jumpTime, std::move(actionEnd), startPos));
}

engine::Rect QuorView::GetViewportRect(Vector3 center, Vector3 extents, const engine::Camera& cam) {
    float inf = std::numeric_limits<float>::infinity();
    // Starting from inverted infinities lets the first corner set all four sides.
    float left = inf, bottom = inf, right = -inf, top = -inf;
    // Bits 0, 1 and 2 of the counter choose the sign on x, y and z: corner 5 is +x, -y, +z.
    for (int corner = 0; corner < 8; ++corner) {
        Vector3 offset{corner & 1 ? extents.x : -extents.x, corner & 2 ? extents.y : -extents.y,
                       corner & 4 ? extents.z : -extents.z};
        Vector3 vp = cam.WorldToViewportPoint(center + offset);
        left = std::min(left, vp.x);
        right = std::max(right, vp.x);
        bottom = std::min(bottom, vp.y);
        top = std::max(top, vp.y);
    }
    return {left, bottom, right - left, top - bottom};
}

}  // namespace Tarvel
