#pragma once
// A headless game for the menu tests, wired as the game wires itself: a fresh data folder, the shipped resources,
// the managers and the popup manager, the device clock fixed, and frames stepped with chosen real seconds.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Settings.h"
#include "engine/time/DeviceClock.h"
#include "engine/time/Time.h"
#include "game/composition/Composition.h"
#include "game/menus/BaseScene.h"
#include "game/menus/GameScenes.h"
#include "game/menus/PopupManager.h"
#include "game/menus/UIActionQueue.h"
#include "game/startup/GameManagers.h"
#include "game/startup/UserData.h"
#include "tests/game/FreshGame.h"
#include "tests/game/TestDataFolder.h"
#include "tests/game/TestResources.h"
#include "tests/game/tutorial/TutorialPlayed.h"

namespace Tarvel {

class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override {
        root = TestFolderPath("tarvel-menus", true);
        StartFreshGame(root);
        MarkTutorialPlayed();  // the splash hands over to the menu
        engine::DeviceClock::SetLocalOffsetForTests(0);
        Composition::Assemble();
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::Time::SetTimeScale(1);
        engine::DeviceClock::UseSystem();
        DropResourceRoots();
        std::filesystem::remove_all(root);
    }
    // The managers with the player's data loaded, and the popup manager.
    void StartPlayer() {
        GameManagers::Build();
        UserData::Instance()->Init();
        popups = PopupManager::GetOrCreate();
        Frames(2);
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine::Engine::Frame(dt);
    }
    // Steps frames until `seconds` of real time have passed.
    void Seconds(float seconds, float dt = 0.05f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) engine::Engine::Frame(dt);
    }
    ItemManager& Items() { return *UserData::Instance()->itemManager; }

    std::filesystem::path root;
    PopupManager* popups = nullptr;
};

}  // namespace Tarvel
