#pragma once
// One waypoint of a route as the creeps walk it: a plain point, a crossing of a build platform (its way found on
// the platform's grid), or a branching crossing at the end of a route, one way per next route.
#include <vector>

#include "engine/core/Math.h"

namespace engine { class Transform; }

namespace Dravik {

class BuildPlatform;
class CreepMover;
class Path;

class WPSection {
public:
    engine::Vector3 GetEntryPoint() const;
    engine::Vector3 GetExitPoint(int i) const;
    // The points to walk: the waypoint alone, the flying line, the way toward next route `nextPathIdx` of a
    // branching crossing, or the way across. An index that names no way gives an empty list.
    const std::vector<engine::Vector3>& GetWaypointList(int nextPathIdx, bool bypass) const;

    // Searches the ways again; a crossing with no way is a blocked section of the route.
    void UpdatePlatformPath();
    // The platform node nearer to the creep of those nearest its target point and its last target point.
    int GetUnitNearestNodeID(const CreepMover& unit);
    // The grid way from the creep's nearest node to the exit (toward the route's branch) or back to the entry,
    // treating node `avoidIdx` as blocked (-1 for none), smoothed.
    std::vector<engine::Vector3> GetPathForUnit(const CreepMover& unit, bool toExit, int avoidIdx);
    bool HasExitPath(const CreepMover& unit, int blockIdx);
    // Whether the crossing keeps a way with a tower on node `nodeIdx`.
    bool CheckForNode(int nodeIdx);
    // Whether the creeps on the route can still move when this crossing closes (another branch leads on).
    bool CheckForNodeAlt(int nodeIdx, const std::vector<Path*>& ignoreList);

    Path* parentPath = nullptr;
    int index = 0;
    engine::Transform* wpT = nullptr;
    engine::Vector3 wpPos;
    bool isPlatform = false;
    BuildPlatform* platform = nullptr;
    std::vector<engine::Vector3> wpList;
    std::vector<engine::Vector3> wpListBypass;
    int entryNodeID = 0;
    int exitNodeID = 0;
    std::vector<std::vector<engine::Vector3>> wpListList;
    std::vector<int> exitNodeIDList;
    bool branch = false;
};

}  // namespace Dravik
