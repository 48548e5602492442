#pragma once
// Small route maps built in code for the route, platform and movement tests: points, platforms of whole cells
// lying flat at y 0, and routes through them; the path finder's settings chosen per test.
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/battle/AStar.h"
#include "game/battle/BuildPlatform.h"
#include "game/battle/LevelPrefab.h"
#include "game/battle/Path.h"
#include "game/combat/Dravik.h"

namespace Dravik {

inline std::string Str(engine::Vector3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

inline bool Near(engine::Vector3 a, engine::Vector3 b, float eps = 1e-3f) {
    return engine::Vector3::Distance(a, b) < eps;
}
#define EXPECT_NEAR3(a, b) EXPECT_TRUE(::Dravik::Near((a), (b))) << Str(a) << " vs " << Str(b)

struct RouteMap {
    AStar* astar = nullptr;

    void Settings(bool diagonal, AStar::Smoothing smoothing, bool flyingBypass = true) {
        if (!astar) astar = engine::GameObject::Create("AStar")->AddComponent<AStar>();
        astar->diagonalNeighbour = diagonal;
        astar->pSmoothing = smoothing;
        astar->flyingBypass = flyingBypass;
    }
    static engine::Transform* Point(engine::Vector3 p, const std::string& name = "WP") {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(p);
        return go->transform();
    }
    // A platform of nx x ny cells of size 1 centred at `centre`; its node (c, r) lies at
    // centre + (c - (nx - 1) / 2, 0, r - (ny - 1) / 2).
    static BuildPlatform* Platform(engine::Vector3 centre, int nx, int ny, const std::string& name = "Platform") {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(centre);
        go->transform()->SetEulerAngles({90, 0, 0});
        go->transform()->SetLocalScale({float(nx), float(ny), 1});
        auto* bp = go->AddComponent<BuildPlatform>();
        bp->Format(1, false);
        return bp;
    }
    static Path* Route(const std::string& name, std::initializer_list<engine::Transform*> wps,
                       std::initializer_list<Path*> next = {}) {
        auto* p = engine::GameObject::Create(name)->AddComponent<Path>();
        for (auto* t : wps) p->waypointTList.emplace_back(t);
        for (auto* n : next) p->nextPath.emplace_back(n);
        return p;
    }
};

// Node index of cell (c, r) on a platform `nx` cells wide.
inline int Cell(int c, int r, int nx) { return r * nx + c; }

}  // namespace Dravik
