#pragma once
// What lies under a tap or a drag on the field: the platform and grid node there, whether a tower may be built
// and which tower templates may (not those at their limit in the battle, not those the platform excludes, and
// only mines where a tower would cut the creeps' way); or why the point is not usable.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/battle/BuildPlatform.h"

namespace Dravik {

class NodeTD;
class UnitTower;

class SelectInfo {
public:
    SelectInfo() = default;
    // No usable build point, and why.
    explicit SelectInfo(std::string text);
    // No usable build point, and why; the point that was hit all the same.
    SelectInfo(std::string text, engine::Vector3 point);
    // A free point of the terrain (free-form building).
    explicit SelectInfo(engine::Vector3 point);
    // A node of a platform; the templates that may be built there when it is free.
    SelectInfo(BuildPlatform* p, int ID);

    bool HasValidPoint() const { return !invalidPoint; }
    bool HasWorldPoint() const { return !invalidPoint || hasWorldPoint; }
    engine::Vector3 GetPos() const;
    engine::Quaternion GetRot() const;
    UnitTower* GetTower() const;
    NodeTD* GetNode() const;
    bool AvailableForBuild() const;
    // A tower on the node would leave some creep no way to the gate.
    bool PathBlocked() const;
    bool CanBuildTower(int towerPID) const;
    const std::vector<UnitTower*>& GetBuildableList() const { return buildableList; }

    engine::Ref<BuildPlatform> platform;
    int nodeID = -1;
    bool invalidPoint = false;
    bool hasWorldPoint = false;
    std::string invalidText;
    std::vector<UnitTower*> buildableList;
    engine::Vector3 buildPoint;
};

}  // namespace Dravik
