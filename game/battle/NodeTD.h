#pragma once
// One cell of a build platform's grid: where it lies, which cells it links to, the working state of the A* search
// that runs over the grid, and the tower that stands on it.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/combat/Unit.h"

namespace Dravik {

enum class NodeTD_ListStateTD : int32_t { Unassigned = 0, Open = 1, Close = 2 };

class NodeTD {
public:
    using ListStateTD = NodeTD_ListStateTD;

    NodeTD(engine::Vector3 position, int id) : ID(id), pos(position) {}

    engine::Vector3 GetPos() const { return pos; }
    Unit* GetTower() const { return occupiedTower.get(); }
    // Records the tower; a node that already holds one is warned about and keeps the new one.
    void SetTower(Unit* t);
    void ClearTower() { occupiedTower.Reset(); }
    void SetWalkable(bool flag) { walkable = flag; }
    bool IsWalkable() const { return walkable; }
    void SetBlockedForTower(bool flag) { blockedForTower = flag; }
    bool IsBlockedForTower() const { return !walkable || blockedForTower; }
    // Creeps cannot pass: the node is treated as blocked, or a tower that is not a mine stands on it.
    bool IsBlocked() const {
        if (!walkable) return true;
        Unit* t = occupiedTower.get();
        return t && !t->IsMine();
    }
    bool IsOccupied() const { return occupiedTower.get() != nullptr; }
    void SetNeighbour(std::vector<NodeTD*> arrNeighbour, std::vector<float> arrCost) {
        neighbourNode = std::move(arrNeighbour);
        neighbourCost = std::move(arrCost);
    }
    // Scores the neighbours from this node toward the goal at `goal`.
    void ProcessNeighbour(const NodeTD& node) { ProcessNeighbour(node.pos); }
    void ProcessNeighbour(engine::Vector3 goal);
    void UpdateScoreF() { scoreF = scoreG + scoreH; }

    int ID = 0;
    engine::Vector3 pos;
    std::vector<NodeTD*> neighbourNode;
    std::vector<float> neighbourCost;
    NodeTD* parent = nullptr;
    bool walkable = true;
    float scoreG = 0, scoreH = 0, scoreF = 0;
    ListStateTD listState = ListStateTD::Unassigned;
    float tempScoreG = 0;
    bool blockedForTower = false;
    engine::Ref<Unit> occupiedTower;
};

}  // namespace Dravik
