// The whole field of the first authored map in battle: 300 creeps walking its routes from endless waves, towers
// bought on its platforms, every platform with its build display and tap box, the tower manager with its
// previews and the selection. One fixed step of it, and one tap's build-point query on a platform in the middle
// of it. Heap allocations are counted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/battle/BuildPlatform.h"
#include "game/battle/BuildPlatformMoneyCheck.h"
#include "game/battle/GameControl.h"
#include "game/battle/LevelPrefab.h"
#include "game/battle/NodeTD.h"
#include "game/battle/Path.h"
#include "game/battle/RscManager.h"
#include "game/battle/SelectControl.h"
#include "game/battle/SelectInfo.h"
#include "game/combat/Dravik.h"
#include "game/battle/SpawnManager.h"
#include "game/battle/TowerManager.h"
#include "game/combat/UnitCreep.h"
#include "game/combat/UnitDB.h"
#include "game/combat/UnitTower.h"
#include "game/data/ObjectPoolManager.h"

#include "bench/AllocationCounter.h"
#include "bench/MapField.h"

namespace {

using namespace engine;
namespace D = Dravik;

constexpr int kCreeps = 300;

struct Battle {
    D::SpawnManager* spawner = nullptr;
    D::LevelPrefab* level = nullptr;
    Camera* cam = nullptr;
    Vector3 tapPoint;  // a free node of a platform that creeps cross
};

Battle& BuildBattle() {
    static Battle b;
    if (b.spawner) return b;
    b.level = mapfield::LoadMap();
    for (D::BuildPlatform* bp : b.level->Platforms()) {
        bp->gameObject()->AddComponent<BoxCollider>()->SetSize({1, 1, 0.1f});
        bp->gameObject()->AddComponent<D::BuildPlatformMoneyCheck>();
    }
    GameObject* camGo = GameObject::Create("Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 30, 0});
    camGo->transform()->SetEulerAngles({90, 0, 0});
    b.cam = camGo->AddComponent<Camera>();
    b.cam->orthographic = true;
    b.cam->orthographicSize = b.level->CameraSize169;

    GameObject* framework = mapfield::Framework(b.spawner);
    framework->AddComponent<D::TowerManager>();
    framework->AddComponent<D::SelectControl>();
    mapfield::EndlessWaves(b.spawner, b.level, kCreeps);
    mapfield::Start(framework, b.level);
    for (D::BuildPlatform* bp : b.level->Platforms())
        if (bp->walkable && b.tapPoint == Vector3{})
            for (int n = 0; n < bp->GetNodeCount(); ++n)
                if (!bp->GetNode(n)->IsOccupied()) {
                    b.tapPoint = bp->GetNode(n)->GetPos();
                    break;
                }
    return b;
}

void BM_FieldStep300Creeps(benchmark::State& state) {
    Battle& b = BuildBattle();
    size_t most = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t start = gAllocations.load(std::memory_order_relaxed);
        Engine::Frame(Time::fixedDeltaTime());
        allocations += gAllocations.load(std::memory_order_relaxed) - start;
        most = std::max(most, D::SpawnManager::GetActiveUnitList().size());
    }
    state.counters["allocs_per_step"] = double(allocations) / double(state.iterations());
    state.counters["most_creeps"] = double(most);
    state.counters["towers"] = double(D::TowerManager::GetActiveTowerList().size());
    state.counters["platforms"] = double(b.level->Platforms().size());
}
BENCHMARK(BM_FieldStep300Creeps)->Unit(benchmark::kMillisecond);

// A tap on a free node of a walkable platform while the creeps walk: the sphere cast, the node and whether a
// tower there would cut a route.
void BM_TapBuildPointQuery(benchmark::State& state) {
    Battle& b = BuildBattle();
    const Vector3 screen = b.cam->WorldToScreenPoint(b.tapPoint);
    uint64_t allocations = 0;
    int valid = 0;
    for (auto _ : state) {
        const uint64_t start = gAllocations.load(std::memory_order_relaxed);
        auto info = D::TowerManager::GetSelectInfo(screen, -1, 1, 1);
        allocations += gAllocations.load(std::memory_order_relaxed) - start;
        valid += info->HasValidPoint() ? 1 : 0;
        benchmark::DoNotOptimize(info);
    }
    state.counters["allocs_per_query"] = double(allocations) / double(state.iterations());
    state.counters["valid"] = double(valid) / double(state.iterations());
    state.counters["creeps"] = double(D::SpawnManager::GetActiveUnitList().size());
    auto info = D::TowerManager::GetSelectInfo(screen, -1, 1, 1);
    state.counters["walkable"] = info->platform && info->platform->walkable ? 1 : 0;
    state.counters["routes_across"] = info->platform ? double(info->platform->pathList.size()) : 0;
}
BENCHMARK(BM_TapBuildPointQuery)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
