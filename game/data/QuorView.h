#pragma once
// View helpers of the menus and the battle: the colours and frames of perk levels, the arc of dropped items and
// droids jumping to their place, and the viewport rectangle a box covers.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace Tarvel {

class QuorView {
public:
    // One key of a curve: its time and value and the slopes on either side.
    struct CurveKey {
        float time = 0;
        float value = 0;
        float inSlope = 0;
        float outSlope = 0;
        float inWeight = 0;
        float outWeight = 0;
    };

    // The curve through its keys, a cubic between each two with the keys' slopes; outside them the end values.
    static float Evaluate(const std::vector<CurveKey>& curve, float time);

    // Moves the jumper along an arc from its position (or `startPos`) to `endPos`, stepped once per frame in game
    // time on the shared routine host; the arc rises `height` above the higher end at half time. `actionEnd`
    // runs when the jump ends, also when the jumper is destroyed on the way; a time of 0 or less ends at once.
    static engine::RoutineHandle JumpTo(engine::Transform* jumper, engine::Vector3 endPos, float height,
                                        float jumpTime, std::function<void()> actionEnd,
                                        std::optional<engine::Vector3> startPos = std::nullopt);

    // The viewport rectangle enclosing the eight corners of the box (centre +- extents) seen by `cam`.
    static engine::Rect GetViewportRect(engine::Vector3 center, engine::Vector3 extents, const engine::Camera& cam);

    // An arch from 0 through 1 at half time back to 0.
    static const std::vector<CurveKey> jumpingCurve;
    // The text colour and the frame of a perk by its level.
    static const std::map<int, engine::Color> colorByLevel;
    static const std::map<int, std::string> frameByLevel;
};

}  // namespace Tarvel
