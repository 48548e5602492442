// One fixed step of a whole battle on the first authored map: 300 creeps walking its routes from the spawn
// manager's waves, towers bought on its platforms shooting them, kills paying gold and the waves clearing.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "game/battle/BuildPlatform.h"
#include "game/battle/GameControl.h"
#include "game/battle/LevelPrefab.h"
#include "game/battle/Path.h"
#include "game/battle/RscManager.h"
#include "game/combat/Dravik.h"
#include "game/combat/SpawnManager.h"
#include "game/combat/UnitCreep.h"
#include "game/combat/UnitDB.h"
#include "game/combat/UnitTower.h"
#include "game/data/ObjectPoolManager.h"

namespace {

using namespace engine;
namespace D = Dravik;

constexpr int kCreeps = 300;

D::SpawnManager* BuildBattle() {
    static D::SpawnManager* spawner = nullptr;
    if (spawner) return spawner;
    Log::SetSink([](LogLevel, std::string_view) {});
    Resources::AddRoot(TARVEL_RESOURCES_DIR);
    D::RegisterCombatTypes();
    D::RegisterRouteTypes();
    Random::InitState(5);
    GameObject::Create("PoolManager")->AddComponent<Tarvel::ObjectPoolManager>();
    GameObject::Create("Hub")->AddComponent<D::Dravik>();
    auto* level = Instantiate(Templates::Load("Levels/Map_0_0"))->GetComponent<D::LevelPrefab>();

    GameObject* framework = GameObject::Create("Framework");
    framework->SetActive(false);
    framework->AddComponent<D::RscManager>()->rscList = {1000000, 0};
    spawner = framework->AddComponent<D::SpawnManager>();
    spawner->spawnCDType = D::SpawnManager::SpawnCDType::Cleared;
    framework->AddComponent<D::GameControl>();
    D::GameControl::NeverDie = true;

    D::UnitCreep* walker = nullptr;
    for (auto& c : *D::CreepDB::GetList())
        if (c && c->unitName == "LinhCoBan") walker = c.get();
    D::UnitTower* mg = nullptr;
    for (auto& t : *D::TowerDB::GetList())
        if (t && t->unitName == "Mg_1") mg = t.get();
    // Endless waves of the field's size, on every ground route in turn.
    std::vector<D::Path*> paths;
    for (auto& p : level->Paths()) paths.push_back(p.get());
    for (int w = 0; w < 1000; ++w) {
        D::Wave wave(w);
        wave.subWaveList[0].prefab = walker;
        wave.subWaveList[0].spawnCount = kCreeps;
        wave.subWaveList[0].spacing = 0.02f;
        wave.subWaveList[0].path = paths[size_t(w) % 3];
        wave.subWaveList[0].HP = 1000;
        wave.timeToNextWave = 0.1f;
        spawner->waveList.push_back(wave);
    }
    framework->SetActive(true);
    Engine::Frame(Time::fixedDeltaTime());
    for (D::BuildPlatform* bp : level->Platforms())
        for (int n = 0; n < bp->GetNodeCount() && n < 6; ++n)
            if (bp->CheckForNode(n)) D::TowerManager::BuildTower(mg, bp, n, true);
    D::SpawnManager::Spawn();
    for (int i = 0; i < 50 * 8; ++i) Engine::Frame(Time::fixedDeltaTime());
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
