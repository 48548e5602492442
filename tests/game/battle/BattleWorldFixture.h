#pragma once
// A battle opened the way the game opens one: a fresh data folder, the managers as the splash builds them, the
// play context in the level data, and "GameScene" loaded through the scene manager.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Settings.h"
#include "engine/time/Time.h"
#include "engine/time/TimeScaleArbiter.h"
#include "game/battle/AStar.h"
#include "game/battle/BattleAssembly.h"
#include "game/composition/Composition.h"
#include "game/battle/BattleScenes.h"
#include "game/battle/BattleWorld.h"
#include "game/battle/GameControl.h"
#include "game/battle/Path.h"
#include "game/battle/QuorGameControl.h"
#include "game/battle/RscManager.h"
#include "game/combat/Dravik.h"
#include "game/battle/CameraControl.h"
#include "game/battle/TapDamage.h"
#include "game/battle/SpawnManager.h"
#include "game/combat/UnitMainBase.h"
#include "game/combat/UnitPet.h"
#include "game/data/Tables.h"
#include "game/progress/LevelDataManager.h"
#include "game/progress/TowerDataManager.h"
#include "game/startup/GameManagers.h"
#include "game/startup/UserData.h"
#include "tests/game/TestDataFolder.h"
#include "tests/game/TestResources.h"
#include "tests/game/combat/CombatScene.h"

namespace Dravik {

class BattleWorldFixture : public ::testing::Test {
protected:
    void SetUp() override {
        root = Tarvel::TestFolderPath("tarvel-battle", true);
        Tarvel::MakeFreshFolder(root);
        engine::DataFolder::SetRoot(root);
        engine::Settings::Reload();
        engine::Engine::Reset();
        Tarvel::UseResourceRoots({TARVEL_RESOURCES_DIR});
        engine::Templates::Clear();
        Reset();
        // The game's own wiring: each battle gets the game's battle seams, without the battle's interface.
        Tarvel::Composition::Assemble(Tarvel::BattleInterface::Hidden);
    }
    void TearDown() override {
        engine::Engine::Reset();
        Reset();
        engine::Templates::Clear();
        Tarvel::DropResourceRoots();
        std::filesystem::remove_all(root);
    }
    static void Reset() {
        ResetCombatState();
        engine::TimeScaleArbiter::Reset();
        Tarvel::ReadTablesAgain();
        engine::Time::SetTimeScale(1);
    }
    // The managers and the player's data, as the splash has them.
    Tarvel::UserData& Player() {
        if (!engine::GameObject::Find(Tarvel::GameManagers::ObjectName)) {
            Tarvel::GameManagers::Build();
            Tarvel::UserData::Instance()->Init();
        }
        return *Tarvel::UserData::Instance();
    }
    Tarvel::LevelDataManager& LevelData() { return *Player().levelDataManager; }
    Tarvel::TowerDataManager& Towers() { return *Player().towerDataManager; }
    // Loads the battle scene for the play context already set.
    QuorGameControl* LoadBattle() {
        engine::SceneManager::LoadScene("GameScene");
        return QuorGameControl::HasInstance() || QuorGameControl::Instance() ? QuorGameControl::Instance() : nullptr;
    }
    // Opens a battle in `mode` and `control` on level `level`, after `edit` has changed the level's table row
    // (campaign or gauntlet), and runs the frames of the start routine.
    template <class Edit>
    QuorGameControl* Open(Tarvel::GameMode mode, Tarvel::GameModeControl control, int level, Edit edit) {
        Tarvel::LevelDataManager& data = LevelData();
        data.PlayingMode = mode;
        data.ControlMode = control;
        data.levelDatas._playingLevel = level;
        Tarvel::Tables& t = Tarvel::Tables::Instance();
        if (control == Tarvel::GameModeControl::Gauntlet_Defense) {
            for (auto& row : t.MapGauntlet().items)
                if (row.Id == level) edit(static_cast<Tarvel::LevelRecord&>(row));
        } else {
            for (auto& row : t.Map().items)
                if (row.Id == level) edit(row);
        }
        QuorGameControl* c = LoadBattle();
        Frames(3);
        return c;
    }
    QuorGameControl* OpenCampaign(int level) {
        return Open(Tarvel::GameMode::Campaign, Tarvel::GameModeControl::Tower_Defense, level, [](auto&) {});
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::Frame(engine::Time::fixedDeltaTime());
    }
    // Frames until `seconds` of game time have passed or `until` holds.
    template <class F>
    static void RunFor(float seconds, F until) {
        const double end = engine::Time::time() + seconds;
        while (engine::Time::time() < end && !until()) Frames(1);
    }

    std::filesystem::path root;
};

}  // namespace Dravik
