#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/routine/Routine.h"

using namespace engine;

namespace {
Routine Forever() {
    while (true) co_await WaitSeconds{1};
}
Routine Nested() {
    co_await Forever();
}

struct Busy : Component {
    Ref<GameObject> other;
    void OnEnable() override {
        StartRoutine(Forever());
        StartRoutine(Nested());
    }
    void OnDisable() override { StopAllRoutines(); }
    void OnDestroy() override {
        if (other) other->SetActive(false);
    }
};

// A running game left as it is: scenes, persistent and template objects, routines of every kind, destroys
// still pending. Leaving the process must free all of it without touching freed memory (ASan) or leaking (LSan).
[[noreturn]] void BuildAndLeave() {
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Busy>();
    GameObject* b = GameObject::Create("B");
    b->AddComponent<Busy>()->other = a;
    b->transform()->SetParent(a->transform());
    GameObject* keep = GameObject::Create("Keep");
    keep->AddComponent<Busy>();
    SceneManager::DontDestroyOnLoad(keep);
    GameObject::Create("Template", SceneManager::TemplateScene())->AddComponent<Busy>();
    for (int i = 0; i < 3; ++i) Engine::Frame(0.5f);
    Object::Destroy(a, 10);
    std::exit(0);
}
}  // namespace

TEST(Teardown, LeavingWithoutAResetFreesScenesBeforeRoutines) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(BuildAndLeave(), ::testing::ExitedWithCode(0), "");
}
