// The battle's field keeps the battle's states it reads; its answers must stay the managers' own as the battle
// changes, and a field of the next battle must answer from that battle.
#include "game/battle/BattleCombatField.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/battle/GameControl.h"
#include "game/battle/QuorGameControl.h"
#include "game/battle/SpawnManager.h"
#include "game/battle/TowerManager.h"
#include "game/data/GameRoot.h"

namespace Dravik {
namespace {

// A component of type T on an object that stays switched off, so that none of its hooks run.
template <class T>
T* Asleep(const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetActive(false);
    return go->AddComponent<T>();
}

// The field's answers beside the managers' own, read through the running battle's scope.
void ExpectAnswersOfTheBattle(const CombatField& field, const char* what) {
    EXPECT_EQ(field.HasGameStarted(), GameControl::HasGameStarted()) << what;
    EXPECT_EQ(field.IsGamePlaying(), GameControl::IsGamePlaying()) << what;
    EXPECT_EQ(field.GetCurrentWaveIndex(), SpawnManager::GetCurrentWaveIndex()) << what;
    EXPECT_EQ(&field.GetActiveUnitList(), &SpawnManager::GetActiveUnitList()) << what;
    EXPECT_EQ(&field.GetActiveTowerList(), &TowerManager::GetActiveTowerList()) << what;
    QuorGameControl* control = QuorGameControl::IfRegistered();
    EXPECT_EQ(field.WaveIdxOffsetCreepHpLevel(), control ? control->WaveIdxOffsetCreepHpLevel : 0.0f) << what;
    EXPECT_EQ(field.Gate(), control ? control->MainBase.get() : nullptr) << what;
}

TEST(BattleCombatField, AnswersAsTheBattlesManagersDoThroughTheBattlesChanges) {
    engine::Engine::Reset();
    engine::SceneManager::CreateScene("Battle");
    auto wire = [] {
        Tarvel::BattleScope().Wire<CombatField>(std::make_unique<BattleCombatField>());
        return CombatField::Current();
    };
    CombatField* field = wire();
    GameControl* game = nullptr;
    SpawnManager* spawner = nullptr;
    QuorGameControl* control = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    for (auto& step : std::vector<Step>{
             {"no manager yet", [] {}},
             {"the game state registers", [&] {
                  game = Asleep<GameControl>("Game");
                  GameControl::Battle().instance = game;
              }},
             {"the battle plays", [&] { game->gameState = GameControl::GameState::Playing; }},
             {"the battle pauses", [&] { game->gameState = GameControl::GameState::Paused; }},
             {"the battle is over", [&] { game->gameState = GameControl::GameState::Over; }},
             {"the spawner registers", [&] {
                  spawner = Asleep<SpawnManager>("Spawner");
                  SpawnManager::S().instance = spawner;
              }},
             {"a wave starts", [&] { spawner->currentWaveIdx = 3; }},
             {"the controller registers", [&] {
                  control = Asleep<QuorGameControl>("Controller");
                  control->WaveIdxOffsetCreepHpLevel = 2.5f;
                  ASSERT_EQ(QuorGameControl::Instance(), control);
              }},
             {"the controller goes", [&] { engine::Object::DestroyImmediate(control->gameObject()); }},
             {"the game state leaves", [&] {
                  // As its own leaving does once it woke: this one sleeps through its hooks.
                  GameControl::Battle().instance = nullptr;
                  engine::Object::DestroyImmediate(game->gameObject());
              }},
             {"the next battle begins", [&] {
                  Tarvel::GameRoot::Current().BeginBattle();
                  field = wire();
              }},
             {"its game state registers", [&] {
                  game = Asleep<GameControl>("NextGame");
                  GameControl::Battle().instance = game;
                  game->gameState = GameControl::GameState::Playing;
              }},
         }) {
        step.change();
        ASSERT_NE(field, nullptr) << step.what;
        ExpectAnswersOfTheBattle(*field, step.what);
    }
    engine::Engine::Reset();
}

}  // namespace
}  // namespace Dravik
