#pragma once
// Path finding across build platforms: the battle's settings (diagonal links, smoothing, the flying bypass), the
// layout of a platform's node grid, nearest-node queries and the A* search with its corner rule and smoothing.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/battle/NodeTD.h"

namespace engine { class Transform; }

namespace Dravik {

enum class AStar_Smoothing : int32_t { None = 0, Diagonal = 1, Free = 2 };

class AStar : public engine::Component {
public:
    using Smoothing = AStar_Smoothing;

    static bool EnableFlyingBypass() { return !Instance() || Instance()->flyingBypass; }
    static bool EnableDiagonal() { return Instance() && Instance()->diagonalNeighbour; }
    static bool EnableSmoothing() { return Instance() && Instance()->pSmoothing != Smoothing::None; }
    static bool EnableDiagonalSmoothing() { return Instance() && Instance()->pSmoothing == Smoothing::Diagonal; }
    static bool EnableFreeSmoothing() { return Instance() && Instance()->pSmoothing == Smoothing::Free; }
    // Registers a path finder: the one that registered itself, else a new object "AStar".
    static void Init();
    static AStar* Instance() { return S().instance; }

    // The tower grid's cell size; the tower manager sets it when it starts (1 until then).
    static float GetGridSize() { return S().gridSize; }
    static void SetGridSize(float size) { S().gridSize = size > 0 ? size : 1; }

    // The node grid over a platform rectangle (its local x-y plane, sized by its local scale), row by row.
    static void GenerateNode(const engine::Transform& platform, float gridSize, float heightOffset,
                             std::vector<NodeTD>& graph);
    // Links each node to its grid neighbours (orthogonal, and diagonal when enabled) with their step costs.
    static void LinkNeighbours(std::vector<NodeTD>& graph, int columns, float gridSize);
    static float GetHorizontalDistance(engine::Vector3 p1, engine::Vector3 p2) {
        return engine::Vector3::HorizontalDistance(p1, p2);
    }
    // Mode 0 every node, 1 walkable nodes, 2 the others; the nearest in three dimensions, first on ties.
    static NodeTD* GetNearestNode(engine::Vector3 point, std::vector<NodeTD>& graph, int searchMode);
    // The way from startN to endN through unblocked nodes (blockN counts as blocked), start first; empty when
    // there is none. The graph's search state is left for ResetGraph.
    static std::vector<engine::Vector3> Search(NodeTD* startN, NodeTD* endN, std::vector<NodeTD>& graph,
                                               NodeTD* blockN, bool smoothing, float footprint = 0);
    // Line-of-sight pulling against towers and obstacles, from both ends; the result resampled to grid steps.
    static std::vector<engine::Vector3> PathSmoothingFree(std::vector<engine::Vector3> srcPath, bool reverse);
    // Drops the middle node of a diagonal corner whose two shared neighbours are free.
    static std::vector<engine::Vector3> PathSmoothing(const std::vector<NodeTD*>& srcPath);
    // Cuts every segment of at least one grid size into grid-size steps, in place.
    static void ResamplePath(std::vector<engine::Vector3>& path);
    static void ResetGraph(std::vector<NodeTD>& nodeGraph);

    void Awake() override;
    void OnDestroy() override;
    void Visit(engine::FieldVisitor& v) override;

    bool flyingBypass = false;
    bool diagonalNeighbour = false;
    Smoothing pSmoothing = Smoothing::None;

    static void RegisterType();

private:
    // The battle's path finder and the grid size of its platforms.
    struct State {
        AStar* instance = nullptr;
        float  gridSize = 1;
    };
    static State& S();
};

}  // namespace Dravik

ENGINE_ENUM_NAMES(Dravik::AStar_Smoothing, "Dravik.AStar+_Smoothing", None, Diagonal, Free);
