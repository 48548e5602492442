#pragma once
// The root of a map template: the gate and its point, the routes (ground routes first, then flying ones: a path
// index anywhere in the battle is a position in this list), the build platforms in hierarchy order and the
// camera's size.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine { class GameObject; class Transform; }

namespace Dravik {

class BuildPlatform;
class Path;

class LevelPrefab : public engine::Component {
public:
    // Every route of the map: the route list when it holds one, else the ground routes followed by the flying
    // ones, each once, in first-seen order (kept as the route list from then on).
    const std::vector<engine::Ref<Path>>& Paths() const;
    // Whether `p` is one of the map's flying routes.
    bool IsFlyingPath(const Path* p) const;
    // The active build platforms under the template, in hierarchy order.
    std::vector<BuildPlatform*> Platforms() const;

    // Problems of a map that the game cannot play, one line each: routes that do not reach the gate, routes
    // without waypoints or with links that cycle, platforms that no route can reach, missing gate or camera size.
    std::vector<std::string> Check() const;

    void Visit(engine::FieldVisitor& v) override;

    float CameraSize169 = 10;
    engine::Ref<engine::GameObject> GameBase;
    engine::Ref<engine::Transform> Tr_Gate;
    mutable std::vector<engine::Ref<Path>> pathsField;
    std::vector<engine::Ref<Path>> GroundPath;
    std::vector<engine::Ref<Path>> FlyingPath;
};

// Names the route, platform and path-finder components for templates.
void RegisterRouteTypes();

}  // namespace Dravik
