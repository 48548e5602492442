#pragma once
// The state of a battle (not started, playing, paused, over), the gate's life with its cap and regeneration, and
// the end of the battle, which happens once and announces the winner on the battle hub. A pause is one request
// held by the game state through the time-scale arbiter, so other screens pausing at the same time keep theirs.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Field.h"
#include "engine/time/TimeScaleArbiter.h"
#include "game/data/GameRoot.h"

namespace Dravik {

// What a lost life that leaves none asks before the battle ends: true when a revive offer is showing (it pauses the
// game and later revives or ends the battle). Wired per battle.
struct ReviveOffer {
    static constexpr const char* SeamName = "ReviveOffer";
    virtual ~ReviveOffer() = default;
    virtual bool TryToShowRevive() = 0;
};

enum class GameControl_GameState : int32_t { Init = 0, Playing = 1, Paused = 2, Over = 3 };

class GameControl : public engine::Component {
public:
    using GameState = GameControl_GameState;

    static GameControl* GetInstance() { return Instance(); }
    static bool HasGameStarted() { return Battle().HasGameStarted(); }
    static bool IsGamePlaying() { return Battle().IsGamePlaying(); }
    static bool IsGamePaused() { const GameControl* g = Instance(); return g && g->gameState == GameState::Paused; }
    static bool IsGameOver() { const GameControl* g = Instance(); return g && g->gameState == GameState::Over; }
    static bool HasPlayerWon() { const GameControl* g = Instance(); return g && g->playerWon; }
    static int GetHighestLevelID() { return Run().highestLevelID; }
    static int GetLife() { return Instance() ? Instance()->life : 0; }
    static int GetLifeCap() { return Instance() ? Instance()->lifeCap : 0; }
    static bool CapLife() { return Instance() && Instance()->capLife; }

    static void StartGame();
    static void GainLife(int value);
    static void LostLife(int value);
    static void EndGame();
    static void ModifyLifeCap(int value);
    static void ModifyLifeRegen(float value);
    static void ModifyLifeRegenMultiplier(float value);
    // The game state's own pause request; a second pause while paused changes nothing.
    static void PauseGame();
    static void UnpauseGame();
    static void InvalidAction(const std::string& msg);
    // Leaving the battle: the same scene again through the loading overlay, the scene named `nextLevelName`
    // directly, or the menu through the overlay (closing the popup on top). Each saves the player's items first
    // and runs at time scale 1.
    static void RestartLevel();
    static void NextLevel();
    static void MainMenu();
    // Saves the player's items, which the battle earns without saving; false when they could not be written.
    static bool SaveItems();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void Visit(engine::FieldVisitor& v) override;
    static void RegisterType();

    GameState gameState = GameState::Init;
    bool playerWon = false;
    int32_t levelID = -1;
    bool capLife = false;
    int32_t life = 10;
    int32_t lifeCap = 10;
    bool regenLife = false;
    float lifeRegen = 0;
    float lifeRegenMul = 1;
    float lifeRegenCached = 0;
    std::vector<float> rscGainOnWin;
    int32_t perkRscGainOnWin = 0;
    std::string nextLevelName;
    GameState cacheGameState = GameState::Init;

    // What the battle's game state keeps beyond the component: the component itself, and whether slow motion at
    // lethal damage is running.
    struct BattleState {
        GameControl* instance = nullptr;
        bool IsSlowing = false;
        bool HasGameStarted() const { return instance && instance->gameState != GameState::Init; }
        bool IsGamePlaying() const { return instance && instance->gameState == GameState::Playing; }
    };
    // What lasts the whole run: the gate never falls (a cheat of test and benchmark runs), and the highest level
    // a battle was played on.
    struct RunState {
        bool NeverDie = false;
        int32_t highestLevelID = 0;
    };
    // Inline: the battle's state questions (playing, started, over) are asked many times a step.
    static BattleState& Battle() { return Tarvel::BattleScope().State<BattleState>(); }
    static RunState& Run();

private:
    static GameControl* Instance() { return Battle().instance; }

    engine::TimeScaleRequest pause_;
};

}  // namespace Dravik

ENGINE_ENUM_NAMES(Dravik::GameControl_GameState, "Dravik.GameControl+_GameState", Init, Playing, Paused, Over);
