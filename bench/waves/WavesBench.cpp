// One fixed step of a whole battle on the first authored map: 300 creeps walking its routes from the spawn
// manager's waves, towers bought on its platforms shooting them, kills paying gold and the waves clearing.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/MapField.h"

namespace {

using namespace engine;
namespace D = Dravik;

constexpr int kCreeps = 300;

D::SpawnManager* BuildBattle() {
    static D::SpawnManager* spawner = nullptr;
    if (spawner) return spawner;
    D::LevelPrefab* level = mapfield::LoadMap();
    GameObject* framework = mapfield::Framework(spawner);
    mapfield::EndlessWaves(spawner, level, kCreeps);
    mapfield::Start(framework, level);
    return spawner;
}

void BM_BattleStep300Creeps(benchmark::State& state) {
    D::SpawnManager* spawner = BuildBattle();
    size_t most = 0;
    for (auto _ : state) {
        Engine::Frame(Time::fixedDeltaTime());
        most = std::max(most, D::SpawnManager::GetActiveUnitList().size());
    }
    state.counters["creeps"] = double(D::SpawnManager::GetActiveUnitList().size());
    state.counters["most_creeps"] = double(most);
    state.counters["towers"] = double(D::TowerManager::GetActiveTowerList().size());
    state.counters["wave"] = double(spawner->currentWaveIdx);
}
BENCHMARK(BM_BattleStep300Creeps)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
