#pragma once
// The shipped map table (30 levels per map: 0-29, 30-59, 60-89), a fresh engine and data folder per test, and the
// level and map progress on one object, wired to each other as the player-data root wires them.
#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/progress/LevelDataManager.h"
#include "game/progress/MapDataManager.h"
#include "tests/game/TestDataFolder.h"
#include "tests/game/TestResources.h"

namespace Tarvel {

class LevelsAndMapsFixture : public TestDataFolder {
protected:
    explicit LevelsAndMapsFixture(std::string_view prefix) : TestDataFolder(prefix) {}

    void SetUp() override {
        engine::Engine::Reset();
        TestDataFolder::SetUp();
        UseResourceRoots({TARVEL_RESOURCES_DIR});
    }
    void TearDown() override {
        engine::Engine::Reset();
        DropResourceRoots();
        TestDataFolder::TearDown();
    }

    // One start: both managers on a new object, wired, heard by the test, then loaded levels first.
    void Start() {
        engine::GameObject* go = engine::GameObject::Create("UserData");
        levels = go->AddComponent<LevelDataManager>();
        maps = go->AddComponent<MapDataManager>();
        levels->mapDataManager = maps;
        maps->levelDataManager = levels;
        Listen();
        levels->Load();
        maps->Load();
    }
    // What the test subscribes to before the managers load.
    virtual void Listen() {}

    engine::LogCapture log;
    LevelDataManager* levels = nullptr;
    MapDataManager* maps = nullptr;
};

}  // namespace Tarvel
