/*
 * Draws a curve from a list, and evaluates one by converting its keys to the form QuorView takes,
 * the two trailing fields set to 0.
 */
#include "game/battle/LevelCurve.h"

#include "engine/core/Random.h"
#include "game/data/QuorView.h"

namespace Tarvel {

const LevelCurve* LevelCurve::Draw(const std::vector<LevelCurve>& curves) {
    if (curves.empty()) return nullptr;
    return &curves[size_t(engine::Random::Range(0, int(curves.size())))];
}

float LevelCurve::Evaluate(float time) const {
    // Rebuilt on each call, so changed keys count at once.
    std::vector<QuorView::CurveKey> curve;
    curve.reserve(keys.size());
    for (const Key& k : keys) curve.push_back({k.time, k.value, k.inSlope, k.outSlope, 0, 0});
    return QuorView::Evaluate(curve, time);
}

}  // namespace Tarvel
