#pragma once
// A fresh engine, data folder and settings store, a fixed clock (local time two hours ahead of UTC) and a
// captured log for each test of the service facades.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"
#include "engine/store/FileIO.h"
#include "engine/store/Settings.h"
#include "engine/time/DeviceClock.h"
#include "engine/time/Time.h"
#include "tests/engine/store/TempFolder.h"

namespace Tarvel {

class ServicesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::DataFolder::SetRoot(tmp_ / "data");
        engine::Settings::Reload();
        engine::DeviceClock::SetLocalOffsetForTests(120);
        engine::DeviceClock::SetFixedUtc(*engine::DateTime::FromParts(2026, 12, 26, 8, 15, 0, engine::DateTimeKind::Utc));
        engine::Time::SetTimeScale(1.0f);
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::Time::SetTimeScale(1.0f);
        engine::DataFolder::SetRoot({});
        engine::Settings::Reload();
        engine::DeviceClock::UseSystem();
        engine::DeviceClock::SetLocalOffsetForTests(std::nullopt);
    }
    // A component on a new object, made with the given arguments (the injected clients).
    template <class T, class... Args>
    T* Add(Args&&... args) {
        return engine::GameObject::Create(std::string("Services"))->AddComponent<T>(std::forward<Args>(args)...);
    }
    static void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) engine::Engine::Frame(dt);
    }

    engine::TempFolder tmp_;
    engine::LogCapture log_;
};

}  // namespace Tarvel
