#pragma once
// The battle field the step benchmarks share: the first authored map with the pool manager and the hub, the
// battle's framework (resources, spawns and game state on one object, inactive until started), an endless supply
// of walker waves over the map's first three routes, and towers bought on the platforms once it runs.
#include <memory>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "game/battle/BattleCombatField.h"
#include "game/battle/BuildPlatform.h"
#include "game/battle/GameControl.h"
#include "game/battle/LevelPrefab.h"
#include "game/battle/Path.h"
#include "game/battle/RscManager.h"
#include "game/combat/Dravik.h"
#include "game/battle/SpawnManager.h"
#include "game/battle/TowerManager.h"
#include "game/combat/UnitCreep.h"
#include "game/combat/UnitDB.h"
#include "game/combat/UnitTower.h"
#include "game/data/GameRoot.h"
#include "game/data/ObjectPoolManager.h"

namespace mapfield {

// The map, with the engine, the databases, the pool manager and the hub ready; logging silenced.
inline Dravik::LevelPrefab* LoadMap() {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    engine::Resources::AddRoot(TARVEL_RESOURCES_DIR);
    Dravik::RegisterCombatTypes();
    Dravik::RegisterRouteTypes();
    engine::Random::InitState(5);
    engine::GameObject::Create("PoolManager")->AddComponent<Tarvel::ObjectPoolManager>();
    engine::GameObject::Create("Hub")->AddComponent<Dravik::Dravik>();
    return engine::Instantiate(engine::Templates::Load("Levels/Map_0_0"))->GetComponent<Dravik::LevelPrefab>();
}

// The framework object, inactive, with a million gold and a gate that never falls; `spawner` its spawn manager.
inline engine::GameObject* Framework(Dravik::SpawnManager*& spawner) {
    // The units find the battle through its field, as the game wires it for each battle.
    Tarvel::BattleScope().Wire<Dravik::CombatField>(std::make_unique<Dravik::BattleCombatField>());
    engine::GameObject* framework = engine::GameObject::Create("Framework");
    framework->SetActive(false);
    framework->AddComponent<Dravik::RscManager>()->rscList = {1000000, 0};
    spawner = framework->AddComponent<Dravik::SpawnManager>();
    spawner->spawnCDType = Dravik::SpawnManager::SpawnCDType::Cleared;
    framework->AddComponent<Dravik::GameControl>();
    Dravik::GameControl::Run().NeverDie = true;
    return framework;
}

// The database template named `name`, or none.
template <class List>
auto* Named(List* list, std::string_view name) {
    decltype(list->front().get()) found = nullptr;
    for (auto& u : *list)
        if (u && u->unitName == name) found = u.get();
    return found;
}

// A thousand waves of `creeps` tough walkers, 0.1 s apart, on the map's first three routes in turn.
inline void EndlessWaves(Dravik::SpawnManager* spawner, Dravik::LevelPrefab* level, int creeps) {
    Dravik::UnitCreep* walker = Named(Dravik::CreepDB::GetList(), "LinhCoBan");
    std::vector<Dravik::Path*> paths;
    for (auto& p : level->Paths()) paths.push_back(p.get());
    for (int w = 0; w < 1000; ++w) {
        Dravik::Wave wave(w);
        wave.subWaveList[0].prefab = walker;
        wave.subWaveList[0].spawnCount = creeps;
        wave.subWaveList[0].spacing = 0.02f;
        wave.subWaveList[0].path = paths[size_t(w) % 3];
        wave.subWaveList[0].HP = 1000;
        wave.timeToNextWave = 0.1f;
        spawner->waveList.push_back(wave);
    }
}

// Switches the framework on, buys machine-gun towers on up to six free nodes of every platform, spawns the
// first wave and runs eight seconds so the field fills.
inline void Start(engine::GameObject* framework, Dravik::LevelPrefab* level) {
    framework->SetActive(true);
    engine::Engine::Frame(engine::Time::fixedDeltaTime());
    Dravik::UnitTower* mg = Named(Dravik::TowerDB::GetList(), "Mg_1");
    for (Dravik::BuildPlatform* bp : level->Platforms())
        for (int n = 0; n < bp->GetNodeCount() && n < 6; ++n)
            if (bp->CheckForNode(n)) Dravik::TowerManager::BuildTower(mg, bp, n, true);
    Dravik::SpawnManager::Spawn();
    for (int i = 0; i < 50 * 8; ++i) engine::Engine::Frame(engine::Time::fixedDeltaTime());
}

}  // namespace mapfield
