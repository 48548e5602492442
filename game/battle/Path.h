#pragma once
// A creep route of the map: its waypoints in order and its links to next and previous routes, which make the
// route graph (branches that split and join). Keeps the waypoint sections, the lengths and the distance to the
// gate, the branch the creeps take, and tells the creeps on the route when their way across a platform changed.
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/battle/WPSection.h"

namespace engine { class Transform; }

namespace Dravik {

class BuildPlatform;
class CreepMover;

class Path : public engine::Component {
public:
    // Builds the graph of every route of the live scenes: links, sections, chains, distances. Links that would
    // close a cycle without a loop route are dropped with an error.
    static void Init();
    static void Init(const std::vector<Path*>& paths);
    // The start of every chain (a start with several chains is listed once per chain).
    static std::vector<Path*> GetAllStartingPath();
    static const std::vector<std::vector<Path*>>& GetCompletePathList() { return S().completePathList; }
    static const std::vector<Path*>& GetIndividualPathList() { return S().individualPathList; }
    static void GetAllStartingPathOfPath(Path* path, std::vector<Path*>& list);
    // The route after `path` on the shortest chain that can be walked (any chain for flying creeps); none.
    static Path* GetNextShortestPath(Path* path, bool bypass);
    static bool HasValidDestination(Path* path, const std::vector<Path*>* ignoreList);
    static bool HasAlternatePath(Path* path, const std::vector<Path*>* ignoreList);
    static void UpdateDistToEndOnAllPath();
    static void UpdateBypassRouteOnAllPath();
    // Problems of a route graph that the game cannot walk (cycles without a loop route, missing links, routes
    // without waypoints), one line each; empty when the graph is sound.
    static std::vector<std::string> ValidateGraph(const std::vector<Path*>& paths);

    bool IsStart() const { return prevPath.empty(); }
    bool IsEnd() const { return loop || nextPath.empty(); }
    bool IsBlocked() const { return !blockedSec.empty(); }
    bool IsEntryBlocked(const Path* prevP) const;
    void AddBlockedEntry(const Path* prevP);
    void RemoveBlockedEntry(const Path* prevP);
    void AddBlockSec(int idx);
    void RemoveBlockSec(int idx);
    bool IsSecBlocked(int idx) const;
    void OnCreepEnter(CreepMover* unit);
    void OnCreepExit(CreepMover* unit);
    bool HasBranchingPlatformEnd() const;
    int GetWPCount() const { return int(wpSecList.size()); }
    WPSection* GetWpSec(int idx);
    // Section idx's way toward the route's branch; empty for an index out of range.
    const std::vector<engine::Vector3>& GetWP(int idx, bool bypass) const;
    engine::Vector3 GetSpawnPoint() const;
    engine::Vector3 GetFirstWP() const;
    // The position of the first waypoint as authored (before the sections exist).
    engine::Vector3 GetFirstWPOfWaypoints() const;
    engine::Vector3 GetLastWP(int idx) const;
    // The branch walking (or flying) creeps take; none while every branch is closed.
    Path* GetNextShortestPath() const;
    Path* GetNextShortestPathFlying() const;
    float GetDistance(bool recalculate, int nextPathIdx, bool bypass);
    void UpdateDistance(bool bypass);
    float GetDistanceToEnd(bool recalculate);
    void UpdateDistToEnd() { cachedDistToEnd = CalculateDistToEnd(0); }
    float CalculateDistToEnd(float dist);
    // Re-plans the sections on `platform` after a build (the tower's node position) or a removal (none).
    void UpdatePlatformPath(BuildPlatform* platform, std::optional<engine::Vector3> towerPos);
    void UpdateCreepPathInBranchingPlatformEnd();
    bool CheckForNode(BuildPlatform* platform, int nodeIdx);
    bool CheckForNodeAltPath(BuildPlatform* platform, int nodeIdx, const std::vector<Path*>& ignoreList);
    std::vector<engine::Vector3> GetAllWaypointList();
    // The platform is going away: its sections become plain points.
    void ForgetPlatform(const BuildPlatform* platform);
    int IndexOfNext(const Path* n) const;
    int IndexOfPrev(const Path* p) const;

    void OnDestroy() override;
    void Visit(engine::FieldVisitor& v) override;
    static void RegisterType();

    float cachedDistToEnd = 0;
    int nextShortestIdx = 0;
    int nextShortestIdxBypass = 0;
    std::vector<bool> blockedEntryPoint;
    std::vector<int> blockedSec;
    bool hasValidDestination = true;
    bool loop = false;
    bool warpToStart = false;
    std::vector<engine::Ref<engine::Transform>> waypointTList;
    std::vector<WPSection> wpSecList;
    std::vector<Path*> prevPath;
    std::vector<engine::Ref<Path>> nextPath;
    std::vector<float> cachedDistList;
    float cachedDistance = 0;
    float cachedDistanceBypass = 0;
    std::vector<CreepMover*> creepOnPath;

private:
    void InitImpl();
    Path* Next(int i) const { return i >= 0 && i < int(nextPath.size()) ? nextPath[size_t(i)].get() : nullptr; }

    // The battle's route graph: every route, every chain from a start to an end, and whether it is built.
    struct State {
        std::vector<Path*>              individualPathList;
        std::vector<std::vector<Path*>> completePathList;
        bool                            playing = false;
    };
    static State& S();
};

}  // namespace Dravik
