#pragma once
// A headless interface: one canvas in a fresh scene, frames of chosen real length, and widgets built in code.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/time/TimeScaleArbiter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Dravik {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::TimeScaleArbiter::Reset();
        engine::SceneManager::CreateScene("Test");
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    void TearDown() override {
        engine::TimeScaleArbiter::Reset();
        engine::Engine::Reset();
    }
    // Frames of `dt` real seconds covering `seconds`.
    static void Run(float seconds, float dt = 1.0f / 50) {
        for (int i = 0; i < int(seconds / dt + 0.5f); ++i) engine::Engine::Frame(dt);
    }
    // A rectangle centred at (x, y) of the screen under `parent` (the canvas when none).
    engine::GameObject* Element(std::string name, engine::GameObject* parent = nullptr, float x = 683, float y = 384,
                                float w = 100, float h = 50) {
        engine::GameObject* go = engine::GameObject::Create(std::move(name));
        go->transform()->SetParent((parent ? parent : canvas)->transform(), false);
        go->transform()->SetPosition({x, y, 0});
        go->AddComponent<engine::RectTransform>()->size = {w, h};
        return go;
    }
    // A button with an image, a main text child and, when asked, an engine button.
    engine::GameObject* ButtonObject(std::string name, bool engineButton = true, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = Element(std::move(name), parent);
        go->AddComponent<engine::Image>();
        if (engineButton) go->AddComponent<engine::Button>();
        Element("Text", go)->AddComponent<engine::Text>();
        return go;
    }

    engine::GameObject* canvas = nullptr;
};

}  // namespace Dravik
