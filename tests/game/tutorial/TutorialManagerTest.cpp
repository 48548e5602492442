// Finding the tutorial manager: the battle asks for it on every coin gained, so a search that finds none is
// remembered for the battle; the answers stay those of a search among the loaded objects through battles, scene
// loads and managers made, switched off and destroyed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/data/GameRoot.h"
#include "game/tutorial/TutorialManager.h"

namespace Tarvel {
namespace {

class TutorialManagerLookup : public ::testing::Test {
protected:
    // Plain holds an object without a manager and WithManager puts one on an object of the scene.
    // Each test starts in Plain, so at first there is none to find.
    void SetUp() override {
        engine::Engine::Reset();
        engine::SceneManager::RegisterScene("Plain", [](engine::Scene&) { engine::GameObject::Create("ground"); });
        engine::SceneManager::RegisterScene("WithManager", [](engine::Scene& s) {
            engine::GameObject::Create("TutorialManager", &s)->AddComponent<TutorialManager>();
        });
        engine::SceneManager::LoadScene("Plain");
    }
    void TearDown() override { engine::Engine::Reset(); }
};

// One action and the label printed when the answer after it is wrong.
struct Move {
    std::string what;
    std::function<void()> act;
};

TEST_F(TutorialManagerLookup, AnswersAsASearchOfTheLoadedObjectsWouldThroughBattlesAndSceneLoads) {
    TutorialManager* kept = nullptr;
    // The moves build on one another, so their order is part of the test. An empty action asks
    // again with nothing changed, which checks the remembered answer.
    const std::vector<Move> moves{
        {"a battle without a manager", [] { GameRoot::Current().BeginBattle(); }},
        {"asked again in the same battle", [] {}},
        {"a manager made in the battle", [&] { kept = TutorialManager::Create({}); }},
        {"that manager destroyed", [&] {
             // Destroy takes effect later, so a frame is run before the manager is looked for.
             engine::Object::Destroy(kept->gameObject());
             engine::Engine::Frame(1.0f / 60);
         }},
        {"asked again after the destruction", [] {}},
        {"a scene load that brings a manager", [] { engine::SceneManager::LoadScene("WithManager"); }},
        {"a scene load that leaves it behind", [] { engine::SceneManager::LoadScene("Plain"); }},
        {"a fresh battle, still none", [] { GameRoot::Current().BeginBattle(); }},
        {"a manager on a switched-off object", [] {
             // The object is off before the manager is added, so the manager has not been active.
             // The search includes switched-off objects, so the lookup has to find it too.
             engine::GameObject* off = engine::GameObject::Create("off");
             off->SetActive(false);
             off->AddComponent<TutorialManager>();
         }},
        {"a manager kept across scene loads, after a load", [&] {
             engine::SceneManager::LoadScene("Plain");
             GameRoot::Current().BeginBattle();
             ASSERT_EQ(TutorialManager::GetInstance(), nullptr) << "the switched-off one went with its scene";
             // Unlike a manager placed on a scene's object, one made by Create outlives the scene
             // load that follows.
             kept = TutorialManager::Create({});
             engine::SceneManager::LoadScene("Plain");
         }},
    };
    for (const Move& m : moves) {
        m.act();
        // The full search is the reference; passing true makes it include inactive objects. Any
        // shortcut in GetInstance has to give the same pointer, or null when there is none.
        EXPECT_EQ(TutorialManager::GetInstance(), engine::GameObject::FindObjectOfType<TutorialManager>(true))
            << m.what;
    }
    EXPECT_EQ(TutorialManager::GetInstance(), kept) << "the kept manager answers at the end";
}

// A search that finds nothing is remembered with the battle, so asking outside one must leave no
// battle behind.
TEST_F(TutorialManagerLookup, OutsideABattleAskingMakesNoBattleScope) {
    EXPECT_EQ(TutorialManager::GetInstance(), nullptr);
    EXPECT_FALSE(GameRoot::Current().HasBattle());
}

}  // namespace
}  // namespace Tarvel
