#pragma once
// A fresh game with the real wiring, drawn in memory by the SDL backend, played by taps at screen points.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SdlBackend.h"
#include "engine/ui/EventSystem.h"
#include "game/composition/Composition.h"
#include "tests/game/FreshGame.h"
#include "tests/game/tutorial/TutorialPlayed.h"

namespace Tarvel {

class DrawnGame : public ::testing::Test {
protected:
    explicit DrawnGame(std::string_view prefix) : root(TestFolderPath(prefix)) {}

    void SetUp() override {
        StartFreshGame(root);
        MarkTutorialPlayed();  // the splash hands over to the menu
        SeedSaves();
        std::string error;
        backend = engine::SdlBackend::Open({.window = false}, error);
        ASSERT_TRUE(backend) << error;
        engine::EventSystem::Install();
        engine::RegisterRenderComponents();
        Composition::Assemble();
    }
    void TearDown() override {
        EndFreshGame(root);
        backend.reset();
    }
    // Saves the player starts with, written before the game is put together.
    virtual void SeedSaves() {}
    // After frame i of a run of n.
    virtual void AfterFrame(int /*i*/, int /*n*/) {}
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Engine::Frame(1.0f / 60.0f);
            AfterFrame(i, n);
        }
    }
    // The back key pressed and released.
    void Back(int settle = 60) {
        engine::Input::QueueKeyDown(engine::KeyCode::Escape);
        Frames(2);
        engine::Input::QueueKeyUp(engine::KeyCode::Escape);
        Frames(settle);
    }
    // A press and release at a screen point, as a finger makes it.
    void Tap(engine::Vector2 at, int settle = 90) {
        engine::Input::QueuePointerDown(-1, at);
        Frames(2);
        engine::Input::QueuePointerUp(-1, at);
        Frames(settle);
    }

    // From the splash to the menu, as a fresh start plays it.
    void OpenMenu() {
        engine::SceneManager::LoadScene("SplashScene");
        for (int i = 0; i < 600 && engine::SceneManager::GetActiveScene()->name() != "MenuScene"; ++i) Frames(1);
        ASSERT_EQ(engine::SceneManager::GetActiveScene()->name(), "MenuScene");
        Frames(60);
    }
    // The menu's tab bar along the bottom: each tab (locked ones too) pressed in turn, `look` after each.
    void EachTab(const std::function<void(int tab)>& look) {
        for (int tab : {2, 1, 0, 3, 4}) {
            Tap({137.0f + 273.0f * float(tab), 40});
            look(tab);
        }
    }
    static std::string PathOf(const engine::GameObject* go) {
        std::string path = go->name();
        for (engine::Transform* t = go->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
        return path;
    }

    std::filesystem::path root;
    std::unique_ptr<engine::SdlBackend> backend;
};

}  // namespace Tarvel
