#pragma once
// A headless battle: the combat field of the shipped tables and templates, with the resource manager, the game
// state and the spawn manager on one framework object, and a straight route of its own to the gate.
#include "game/battle/CreepMover.h"
#include "game/battle/GameControl.h"
#include "game/battle/RscManager.h"
#include "engine/time/TimeScaleArbiter.h"
#include "tests/game/battle/RouteScene.h"
#include "tests/game/combat/CombatScene.h"

namespace Dravik {

class BattleScene : public CombatScene {
protected:
    void SetUp() override {
        CombatScene::SetUp();
        ResetBattle();
    }
    void TearDown() override {
        CombatScene::TearDown();
        ResetBattle();
    }
    static void ResetBattle() {
        engine::TimeScaleArbiter::Reset();
    }
    // The framework with `gold` and `life`, on a route from (0, 0, 0) to (length, 0, 0) when `length` is above 0.
    void Framework(int gold, int life, float length = 0) {
        if (length > 0) route = RouteMap::Route("Route", {RouteMap::Point({0, 0, 0}), RouteMap::Point({length, 0, 0})});
        engine::GameObject* go = engine::GameObject::Create("Framework");
        go->SetActive(false);
        rsc = go->AddComponent<RscManager>();
        rsc->rscList = {gold, 0};
        spawner = go->AddComponent<SpawnManager>();
        spawner->spawnCDType = SpawnManager::SpawnCDType::Cleared;
        game = go->AddComponent<GameControl>();
        game->life = game->lifeCap = life;
        framework = go;
    }
    // Starts the framework once its waves are set.
    void Begin() {
        framework->SetActive(true);
        Frames(1);
    }
    UnitCreep* CreepTemplate(std::string_view name) {
        for (auto& c : *CreepDB::GetList())
            if (c && c->unitName == name) return c.get();
        ADD_FAILURE() << "no creep template " << name;
        return nullptr;
    }
    // A wave of `count` creeps of `name`, `spacing` seconds apart, `wait` seconds to the next wave.
    Wave MakeWave(std::string_view name, int count, float spacing, float wait) {
        Wave w;
        w.subWaveList[0].prefab = CreepTemplate(name);
        w.subWaveList[0].spawnCount = count;
        w.subWaveList[0].spacing = spacing;
        w.subWaveList[0].path = route;
        w.timeToNextWave = wait;
        return w;
    }

    engine::GameObject* framework = nullptr;
    RscManager* rsc = nullptr;
    SpawnManager* spawner = nullptr;
    GameControl* game = nullptr;
    Path* route = nullptr;
};

}  // namespace Dravik
