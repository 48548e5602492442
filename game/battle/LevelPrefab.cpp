/*
 * Gives the battle a map's routes and platforms, and checks that the map can be played. Paths
 * settles the route order on which path indexes rest, and Check starts from that same list. Check
 * works in two stages: missing parts and broken links first, then, only if none were found,
 * distances measured on the initialised routes.
 */
#include "game/battle/LevelPrefab.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/battle/AirDrop.h"
#include "game/battle/BuildPlatformMoneyCheck.h"
#include "game/battle/SelectControl.h"
#include "game/battle/TowerManager.h"
#include "engine/render/RenderComponents.h"
#include "game/battle/AStar.h"
#include "game/battle/BuildPlatform.h"
#include "game/battle/CreepMover.h"
#include "game/battle/GateLifeBar.h"
#include "game/battle/Path.h"
#include "game/battle/PathIndicator.h"

namespace Dravik {

const std::vector<engine::Ref<Path>>& LevelPrefab::Paths() const {
    // A list that already holds entries is returned as it stands, empty references included; Check
    // reports those.
    if (!pathsField.empty()) return pathsField;
    // Ground routes go first because the position in this list is the path index. Ground {A, B}
    // and flying {B, C} give A, B, C, so B keeps index 1. Empty references are skipped. The field
    // is mutable so that this const method can fill it.
    for (const auto* list : {&GroundPath, &FlyingPath})
        for (const auto& p : *list)
            if (p && std::none_of(pathsField.begin(), pathsField.end(), [&](const auto& q) { return q.get() == p.get(); }))
                pathsField.push_back(p);
    return pathsField;
}

bool LevelPrefab::IsFlyingPath(const Path* p) const {
    return std::any_of(FlyingPath.begin(), FlyingPath.end(), [&](const auto& q) { return q.get() == p; });
}

std::vector<BuildPlatform*> LevelPrefab::Platforms() const {
    std::vector<BuildPlatform*> out;
    for (BuildPlatform* p : gameObject()->GetComponentsInChildren<BuildPlatform>(false)) out.push_back(p);
    return out;
}

std::vector<std::string> LevelPrefab::Check() const {
    std::vector<std::string> problems;
    if (!Tr_Gate) problems.push_back("no gate point");
    if (!GameBase) problems.push_back("no gate");
    // Written as a negated comparison so that NaN is reported along with zero and negative sizes.
    if (!(CameraSize169 > 0)) problems.push_back("no camera size");
    std::vector<Path*> paths;
    for (auto& p : Paths()) {
        if (!p) problems.push_back("a route of the route list does not exist");
        else paths.push_back(p.get());
    }
    if (paths.empty()) problems.push_back("no route");
    for (const std::string& line : Path::ValidateGraph(paths)) problems.push_back(line);
    // The steps below initialise and follow the routes, so they run only once the gate, the routes
    // and their links have passed.
    if (!problems.empty()) return problems;

    // Every chain of routes must end at the gate (or loop) and every platform be crossed or lie beside a route.
    Path::Init(paths);
    for (Path* p : paths) {
        if (!p->hasValidDestination) problems.push_back("route " + p->gameObject()->name() + " has no way to the gate");
        if (!std::isfinite(p->cachedDistToEnd))
            problems.push_back("route " + p->gameObject()->name() + " has no distance to the gate");
    }
    // The chains are read after Path::Init above has run on this map's routes.
    for (auto& chain : Path::GetCompletePathList()) {
        Path* last = chain.back();
        // A looping last route has no end to compare with the gate.
        if (last->loop || !Tr_Gate) continue;
        // Height is ignored, so a flying route may end above the gate. A distance of exactly 3
        // still passes.
        float d = engine::Vector3::HorizontalDistance(last->GetLastWP(0), Tr_Gate->position());
        if (d > 3) problems.push_back("route " + last->gameObject()->name() + " ends away from the gate");
    }
    for (BuildPlatform* bp : Platforms()) {
        if (bp->walkable && bp->pathList.empty())
            problems.push_back("walkable platform " + bp->gameObject()->name() + " is crossed by no route");
        // The large start value means that routes without any section entries leave the platform
        // reported as out of reach.
        float nearest = 1e9f;
        // Measured to the `wpPos` of each section, not to the line between two of them; exactly 8
        // still passes.
        for (Path* p : paths)
            for (auto& sec : p->wpSecList)
                nearest = std::min(nearest, engine::Vector3::HorizontalDistance(sec.wpPos, bp->GetPos()));
        if (nearest > 8) problems.push_back("platform " + bp->gameObject()->name() + " is out of reach of every route");
    }
    return problems;
}

void LevelPrefab::Visit(engine::FieldVisitor& v) {
    v.Field("CameraSize169", CameraSize169);
    v.Field("GameBase", GameBase);
    v.Field("Tr_Gate", Tr_Gate);
    // Visited under the name "_Paths", which differs from the member's name. After Paths has
    // filled the field, a visitor sees the derived list as well.
    v.Field("_Paths", pathsField);
    v.Field("GroundPath", GroundPath);
    v.Field("FlyingPath", FlyingPath);
}

// Call this before loading a map template, since components are registered here under the names
// templates use.
void RegisterRouteTypes() {
    engine::ComponentRegistry::Register<LevelPrefab>("LevelPrefab");
    AStar::RegisterType();
    Path::RegisterType();
    BuildPlatform::RegisterType();
    BuildPlatformMoneyCheck::RegisterType();
    SelectControl::RegisterType();
    TowerManager::RegisterType();
    Tarvel::AirDrop::RegisterType();
    CreepMover::RegisterType();
    GateLifeBar::RegisterType();
    engine::ComponentRegistry::Register<PathIndicator>("PathIndicator");
    engine::RegisterRenderComponents();
}

}  // namespace Dravik
