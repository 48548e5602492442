/*
 * Describes one picked point and works out, on construction, which tower templates fit there. The
 * platform constructor takes the templates under their limit, removes the platform's exclusions
 * and then reduces the rest to mines if the path would be cut. The list is a snapshot that
 * CanBuildTower consults later, while the node queries look at the platform afresh.
 */
#include "game/battle/SelectInfo.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "game/battle/NodeTD.h"
#include "game/battle/TowerManager.h"
#include "game/combat/UnitTower.h"

namespace Dravik {

SelectInfo::SelectInfo(std::string text) : invalidPoint(true), invalidText(std::move(text)) {}

SelectInfo::SelectInfo(std::string text, engine::Vector3 point)
    : invalidPoint(true), hasWorldPoint(true), invalidText(std::move(text)), buildPoint(point) {}

SelectInfo::SelectInfo(engine::Vector3 point) : buildPoint(point) {}

SelectInfo::SelectInfo(BuildPlatform* p, int ID) : platform(p), nodeID(ID) {
    // A node that is taken or blocked leaves the list empty, so CanBuildTower refuses every id
    // there outside free-form mode.
    if (!AvailableForBuild()) return;
    for (UnitTower* t : TowerManager::GetBuildableList())
        if (t && TowerManager::CheckTowerCounterLimit(t->prefabID, t->limitInScene)) buildableList.push_back(t);
    // One template per excluded id: an id listed twice takes two.
    for (int32_t id : p->unavailablePrefabIDList) {
        auto it = std::find_if(buildableList.begin(), buildableList.end(),
                               [id](const UnitTower* t) { return t->prefabID == id; });
        if (it != buildableList.end()) buildableList.erase(it);
    }
    // Tested last and only when templates remain, which spares the path check when its result
    // could not matter.
    if (!buildableList.empty() && PathBlocked())
        std::erase_if(buildableList, [](const UnitTower* t) { return !t->IsMine(); });
}

NodeTD* SelectInfo::GetNode() const {
    BuildPlatform* p = platform.get();
    return p ? p->GetNode(nodeID) : nullptr;
}

engine::Vector3 SelectInfo::GetPos() const {
    // In these cases no node decides the position; buildPoint is also the fallback when the
    // platform or node is gone.
    if (TowerManager::UseFreeFormMode() || invalidPoint) return buildPoint;
    NodeTD* node = GetNode();
    return node ? node->GetPos() : buildPoint;
}

engine::Quaternion SelectInfo::GetRot() const {
    BuildPlatform* p = platform.get();
    if (TowerManager::UseFreeFormMode() || !p) return engine::Quaternion::identity();
    // Takes over just the platform's turn about the vertical axis, so a tilted platform still gets
    // upright towers.
    return engine::Quaternion::Euler(0, p->transform()->eulerAngles().y, 0);
}

UnitTower* SelectInfo::GetTower() const {
    NodeTD* node = GetNode();
    Unit* u = node ? node->GetTower() : nullptr;
    return u ? u->GetTower() : nullptr;
}

bool SelectInfo::AvailableForBuild() const {
    if (TowerManager::UseFreeFormMode()) return !invalidPoint;
    NodeTD* node = GetNode();
    return node && !node->GetTower() && !node->IsBlockedForTower() && !node->IsOccupied();
}

// A missing platform counts as not blocked.
bool SelectInfo::PathBlocked() const {
    BuildPlatform* p = platform.get();
    return p && !p->CheckForNode(nodeID);
}

bool SelectInfo::CanBuildTower(int towerPID) const {
    // Free-form building does not consult the list, so any id passes.
    if (TowerManager::UseFreeFormMode()) return true;
    return std::any_of(buildableList.begin(), buildableList.end(),
                       [towerPID](const UnitTower* t) { return t->prefabID == towerPID; });
}

}  // namespace Dravik
