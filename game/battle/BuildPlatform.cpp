/*
 * Holds a build surface as a grid of nodes, records which tower stands on which node, and keeps
 * the creep paths crossing it up to date. Format or SingleNodePlatform must fill the grid before
 * nodes can be looked up or built on. Building and removing change the node at once, while the
 * paths are recalculated a frame later, and only on walkable platforms. CheckForNode asks
 * beforehand whether the paths could cope with a blocked node.
 */
#include "game/battle/BuildPlatform.h"

#include <algorithm>
#include <string>

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/battle/AStar.h"
#include "game/battle/BuildPlatformMoneyCheck.h"
#include "game/battle/Path.h"
#include "game/combat/Dravik.h"
#include "game/combat/Unit.h"
#include "game/data/GameRoot.h"

namespace Dravik {

using engine::Vector3;

// The list of platforms lives in the battle's scope, so each battle begins with an empty one.
BuildPlatform::State& BuildPlatform::S() { return Tarvel::BattleScope().State<State>(); }

void BuildPlatform::Awake() {
    gameObject()->SetLayer(Dravik::GetLayerPlatform());
    thisT = transform();
    S().all.push_back(this);
}

void BuildPlatform::OnDestroy() {
    std::erase(S().all, this);
    // The paths refer back to this platform, so each must drop it before it is gone.
    for (Path* p : pathList) p->ForgetPlatform(this);
    pathList.clear();
}

BuildPlatformMoneyCheck* BuildPlatform::buildChecker() {
    // The flag remembers a failed search too: a checker added after the first call is not found,
    // so it has to be on the object by then.
    if (!checkerLooked_) {
        checkerLooked_ = true;
        _buildChecker = GetComponent<BuildPlatformMoneyCheck>();
    }
    return _buildChecker.get();
}

Vector3 BuildPlatform::GetPos() const { return transform()->position(); }

engine::Quaternion BuildPlatform::GetRot() const { return transform()->rotation(); }

void BuildPlatform::AddPath(Path* path) {
    // Kept free of duplicates, so one change recalculates a path once.
    if (std::find(pathList.begin(), pathList.end(), path) == pathList.end()) pathList.push_back(path);
}

void BuildPlatform::Format(float gridSize, bool) {
    if (formatted) return;
    formatted = true;
    // Written as a negation so that NaN falls back to 1 as well as zero and negative sizes.
    if (!(gridSize > 0)) gridSize = 1;
    engine::Transform* t = transform();
    // Pitched flat with its yaw kept, so the platform's local y runs along the ground; size.y
    // therefore counts cells in depth.
    t->SetEulerAngles({90, t->eulerAngles().y, 0});
    Vector3 world = t->lossyScale();
    // The scale is rounded to whole cells, at least one each way. With a grid of 0.5, a width of
    // 3.4 gives 6.8, so 7 cells and a new width of 3.5.
    int nx = std::max(1, engine::Mathf::RoundToInt(world.x / gridSize));
    int ny = std::max(1, engine::Mathf::RoundToInt(world.y / gridSize));
    t->SetLocalScale({float(nx) * gridSize, float(ny) * gridSize, 1});
    size = {float(nx), float(ny)};
    AStar::GenerateNode(*t, gridSize, 0, nodeGraph);
}

void BuildPlatform::SingleNodePlatform() {
    nodeGraph.clear();
    nodeGraph.emplace_back(GetPos(), 0);
}

NodeTD* BuildPlatform::GetNode(int idx) {
    // The pointer goes into the vector, so it holds only until the grid is rebuilt.
    return idx >= 0 && idx < int(nodeGraph.size()) ? &nodeGraph[size_t(idx)] : nullptr;
}

NodeTD* BuildPlatform::GetNearestNode(Vector3 point, int searchMode) {
    return AStar::GetNearestNode(point, nodeGraph, searchMode);
}

// Snaps a point to the nearest cell centre. An even count has its centres half a cell off the
// middle: with a grid of 1 and 4 cells, an offset of 0.7 becomes round(1.2) - 0.5 = 0.5, while
// with 3 cells it becomes 1. The result isn't limited to the platform, so a point beyond the edge
// snaps to a cell outside it.
Vector3 BuildPlatform::GetTilePos(Vector3 point, float gridSize) const {
    engine::Transform* t = transform();
    float yaw = t->eulerAngles().y;
    Vector3 offset = engine::Quaternion::Euler(0, -yaw, 0) * (point - t->position());
    float hx = int(size.x) % 2 == 0 ? gridSize / 2 : 0;
    float hz = int(size.y) % 2 == 0 ? gridSize / 2 : 0;
    float x = engine::Mathf::Round((offset.x + hx) / gridSize) * gridSize - hx;
    float z = engine::Mathf::Round((offset.z + hz) / gridSize) * gridSize - hz;
    return t->position() + t->rotation() * Vector3{x, z, 0};
}

bool BuildPlatform::BuildTower(int nodeIdx, Unit* tower) {
    NodeTD* node = GetNode(nodeIdx);
    if (!node) {
        engine::Log::Error("BuildPlatform: no node " + std::to_string(nodeIdx) + " on " + gameObject()->name());
        return false;
    }
    // Placing the same tower on its own node again is accepted.
    if (node->IsOccupied() && node->GetTower() != tower) {
        engine::Log::Warning("Node has been occupied!");
        return false;
    }
    node->SetTower(tower);
    UpdatePath(tower);
    // The price was paid before the tower stood here, so the hologram goes now rather than at the next change
    // of gold; the tower keeps the large tap box.
    if (BuildPlatformMoneyCheck* checker = buildChecker()) {
        checker->DisableBuild();
        checker->EnableBigHitbox();
    }
    return true;
}

void BuildPlatform::RemoveTower(int nodeIdx) {
    NodeTD* node = GetNode(nodeIdx);
    if (!node) return;
    node->ClearTower();
    UpdatePath(nullptr);
}

void BuildPlatform::UpdatePath(Unit* tower) {
    if (!walkable) return;
    std::optional<Vector3> at;
    if (tower) {
        // The way lists hold node centres: compare with the node the tower stands on.
        for (NodeTD& n : nodeGraph)
            if (n.GetTower() == tower) at = n.pos;
        if (!at) at = tower->GetPos();
    }
    // The position is found now and passed by value, so the routine needs no tower a frame later.
    // It is a parameter, not a capture, because the lambda is gone once this statement ends, while
    // parameters are copied into the routine's frame.
    StartRoutine([](BuildPlatform* self, std::optional<Vector3> pos) -> engine::Routine {
        co_await engine::WaitNextFrame{};
        self->UpdatePathNow(pos);
    }(this, at));
}

void BuildPlatform::UpdatePathNow(std::optional<Vector3> towerPos) {
    // A copy, so the loop holds even if a path changes the platform's list while updating. The
    // distances to the end follow once every route here is renewed.
    std::vector<Path*> routes = pathList;
    for (Path* p : routes) p->UpdatePlatformPath(this, towerPos);
    Path::UpdateDistToEndOnAllPath();
}

bool BuildPlatform::CheckForNode(int nodeIdx) {
    if (!walkable) return true;
    // All failing paths are gathered first, because the search for an alternative is given the
    // whole list. One path without an alternative is enough to refuse the node.
    std::vector<Path*> failed;
    for (Path* p : pathList)
        if (!p->CheckForNode(this, nodeIdx)) failed.push_back(p);
    for (Path* p : failed)
        if (!p->CheckForNodeAltPath(this, nodeIdx, failed)) return false;
    return true;
}

std::vector<Vector3> BuildPlatform::searchPath(int entryID, int exitID, int blockIdx, bool smooth) {
    NodeTD* from = GetNode(entryID);
    NodeTD* to = GetNode(exitID);
    if (!from || !to) return {};
    // The search resets the grid's search state when it ends.
    return AStar::Search(from, to, nodeGraph, blockIdx >= 0 ? GetNode(blockIdx) : nullptr, smooth);
}

void BuildPlatform::Visit(engine::FieldVisitor& v) {
    v.Field("unavailablePrefabIDList", unavailablePrefabIDList);
    v.Field("walkable", walkable);
}

void BuildPlatform::RegisterType() { engine::ComponentRegistry::Register<BuildPlatform>("BuildPlatform"); }

}  // namespace Dravik
