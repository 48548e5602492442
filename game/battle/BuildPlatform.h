#pragma once
// A flat rectangle of the map on which towers are built: its grid of nodes (the graph the A* search crosses), the
// routes that cross it, and the tower standing on each node. Building or removing a tower re-plans the routes one
// frame later; whether a tower may go on a node without sealing the creeps' way is asked here too.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/battle/NodeTD.h"

namespace engine { class Transform; }

namespace Dravik {

class BuildPlatformMoneyCheck;
class Path;
class Unit;

class BuildPlatform : public engine::Component {
public:
    // The live platforms of the battle, in the order they were created.
    static const std::vector<BuildPlatform*>& GetAll() { return S().all; }
    // The build display on the same object, looked up once; none without one.
    BuildPlatformMoneyCheck* buildChecker();

    engine::Vector3 GetPos() const;
    engine::Quaternion GetRot() const;
    void AddPath(Path* path);

    // Lays the platform flat, rounds its scale to whole cells and generates the node grid; once.
    void Format(float gridSize, bool autoAdjustTextureToGrid);
    // The grid becomes one node at the platform's position.
    void SingleNodePlatform();
    NodeTD* GetNode(int idx);
    int GetNodeCount() const { return int(nodeGraph.size()); }
    NodeTD* GetNearestNode(engine::Vector3 point, int searchMode);
    // The centre of the grid cell under `point`.
    engine::Vector3 GetTilePos(engine::Vector3 point, float gridSize) const;
    static engine::Vector3 GetTilePos(const BuildPlatform& platform, engine::Vector3 point, float gridSize) {
        return platform.GetTilePos(point, gridSize);
    }

    // The tower stands on the node, and the routes re-plan one frame later. Refused (false, logged) when the node
    // does not exist or another tower already stands there: two towers never share a node.
    bool BuildTower(int nodeIdx, Unit* tower);
    // The node is free again and the routes re-plan one frame later.
    void RemoveTower(int nodeIdx);
    // Re-plans every route across this walkable platform one frame later; `tower` is the tower just built, none
    // for a removal.
    void UpdatePath(Unit* tower);
    // Whether a tower on the node still leaves every creep a way to the gate (routes with another branch that
    // leads there and no creep trapped count as open).
    bool CheckForNode(int nodeIdx);
    // The A* way from node entryID to node exitID, treating blockIdx as blocked when it is 0 or more.
    std::vector<engine::Vector3> searchPath(int entryID, int exitID, int blockIdx, bool smooth);

    // Re-plans the routes at once (what UpdatePath does after its frame).
    void UpdatePathNow(std::optional<engine::Vector3> towerPos);

    void Awake() override;
    void OnDestroy() override;
    void Visit(engine::FieldVisitor& v) override;
    static void RegisterType();

    std::vector<int32_t> unavailablePrefabIDList;
    engine::Vector2 size;
    bool walkable = false;
    std::vector<Path*> pathList;
    engine::Transform* thisT = nullptr;
    bool formatted = false;
    std::vector<NodeTD> nodeGraph;
    bool isPreview = false;

private:
    // Every platform of the battle.
    struct State {
        std::vector<BuildPlatform*> all;
    };
    static State& S();
    engine::Ref<BuildPlatformMoneyCheck> _buildChecker;
    bool checkerLooked_ = false;
};

}  // namespace Dravik
