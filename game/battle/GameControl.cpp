/*
 * Runs the battle's state and the gate's life through static calls that act on the instance Awake
 * registers in the battle scope. Changes of life are announced through Dravik::OnLifeChanged, and
 * a loss that leaves none goes to the revive offer or straight to EndGame. EndGame settles the
 * winner, pays the rewards and announces the result once. The calls that leave the battle save the
 * items, ask for the scene and then restore normal time.
 */
#include "game/battle/GameControl.h"
#include "game/battle/QuorGameControl.h"
#include "game/combat/UnitMainBase.h"
#include "game/data/ScaleMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/time/Time.h"
#include "game/battle/Path.h"
#include "game/battle/RscManager.h"
#include "game/combat/Dravik.h"
#include "game/battle/SpawnManager.h"
#include "game/data/GameRoot.h"
#include "game/data/Loader.h"
#include "game/data/SceneName.h"
#include "game/menus/PopupManager.h"
#include "game/progress/ItemManager.h"
#include "game/startup/UserData.h"
#include "game/services/AudioManager.h"
#include "game/skills/PerkManager.h"

namespace Dravik {

using engine::Log;

namespace {
const char* StateName(GameControl_GameState s) {
    switch (s) {
        case GameControl_GameState::Init: return "Init";
        case GameControl_GameState::Playing: return "Playing";
        case GameControl_GameState::Paused: return "Paused";
        case GameControl_GameState::Over: return "Over";
    }
    return "";
}
}  // namespace

GameControl::RunState& GameControl::Run() { return Tarvel::GameScope().State<RunState>(); }

void GameControl::Awake() {
    // From here on the static calls find this battle, including any made during the Init calls
    // below.
    Battle().instance = this;
    engine::TimeScaleArbiter::SetBaseScale(1);
    TowerManager::Init();
    Path::Init();
    SpawnManager::Init();
    // The record only rises; the default levelID of -1 leaves it as it is.
    if (levelID > Run().highestLevelID) Run().highestLevelID = levelID;
}

void GameControl::Start() { RscManager::MatchRscList(rscGainOnWin, 0.0f); }

void GameControl::OnDestroy() {
    // The pause request must not outlast the battle that holds it.
    pause_.Release();
    // The lookup can give null, and the entry may belong to another instance by now, so both are
    // checked.
    if (BattleState* b = Tarvel::BattleScope().FindState<BattleState>(); b && b->instance == this) b->instance = nullptr;
}

void GameControl::StartGame() {
    GameControl* instance = Instance();
    if (instance) instance->gameState = GameState::Playing;
}

void GameControl::GainLife(int value) {
    GameControl* instance = Instance();
    if (!instance || value == 0) return;
    GameControl& g = *instance;
    if (g.capLife) {
        if (g.life >= g.lifeCap) return;
        // Only the missing part is added: life 8 with cap 10 and a gain of 5 adds 2. At the cap
        // the call returns above without an announcement.
        value = std::min(value, g.lifeCap - g.life);
    }
    g.life += value;
    Dravik::OnLifeChanged(g.life);
}

void GameControl::LostLife(int value) {
    GameControl* instance = Instance();
    // NeverDie returns before the hit is shown, so neither animation nor shield reacts.
    if (!instance || value == 0 || Run().NeverDie) return;
    GameControl& g = *instance;
    // The gate shows the hit: its hit animation, and its shield shaken for a second.
    if (QuorGameControl* battle = QuorGameControl::Instance())
        if (UnitMainBase* gate = battle->MainBase.get()) {
            gate->AnimPlayHit();
            if (gate->Obj_Shield) Tarvel::ScaleMotion::Shake(gate->Obj_Shield->transform(), 0.25f, 1, 10);
        }
    // Announced while life still holds its old value. Life 3 with a loss of 5 gives -2, which is
    // lethal, and is then stored as 0.
    if (g.life - value <= 0) Dravik::OnLethalDamage();
    g.life = std::max(0, g.life - value);
    Dravik::OnLifeChanged(g.life);
    if (g.life > 0) {
        Tarvel::AudioManager::OnLostLife();
        return;
    }
    ReviveOffer* revive = Tarvel::BattleScope().Find<ReviveOffer>();
    // Life is already 0, so ending here counts as a defeat. With an offer showing, the battle
    // stays open.
    if (!(revive && revive->TryToShowRevive())) EndGame();
}

void GameControl::EndGame() {
    GameControl* instance = Instance();
    // The check for Over keeps a second call from paying the rewards again.
    if (!instance || instance->gameState == GameState::Over) return;
    GameControl& g = *instance;
    g.pause_.Release();
    engine::TimeScaleArbiter::SetBaseScale(1);
    // Life alone decides: ending the battle with any life left is a win, whoever calls this.
    g.playerWon = g.life > 0;
    g.gameState = GameState::Over;
    if (g.playerWon) {
        RscManager::GainRsc(g.rscGainOnWin, RscManager::GainType::Generic);
        PerkManager::GainRsc(g.perkRscGainOnWin);
        RscManager::CachedRsc();
        PerkManager::CachedProgress();
    }
    Log::Info(std::string("Game Over ") + (g.playerWon ? "True" : "False") + "    " + StateName(g.gameState));
    Dravik::OnGameOver(g.playerWon);
}

void GameControl::ModifyLifeCap(int value) {
    GameControl* instance = Instance();
    if (!instance || value == 0 || !instance->capLife) return;
    GameControl& g = *instance;
    g.lifeCap += value;
    // A higher cap also grants the difference as life, while a lower one only trims. From life 8
    // and cap 10, +5 gives 13 of 15, and -4 gives 6 of 6.
    if (value > 0) g.life += value;
    g.life = std::min(g.life, g.lifeCap);
    Dravik::OnLifeChanged(g.life);
}

void GameControl::ModifyLifeRegen(float value) {
    GameControl* instance = Instance();
    if (instance) instance->lifeRegen += value;
}

void GameControl::ModifyLifeRegenMultiplier(float value) {
    GameControl* instance = Instance();
    // The value is added, not multiplied: two bonuses of 0.5 on the starting 1 make 2.
    if (instance) instance->lifeRegenMul += value;
}

void GameControl::PauseGame() {
    GameControl* instance = Instance();
    // Without this return a second pause would store Paused as the state to go back to, and
    // UnpauseGame could not leave it.
    if (!instance || instance->gameState == GameState::Paused) return;
    GameControl& g = *instance;
    // Slow motion at lethal damage ends with the pause.
    if (Battle().IsSlowing) engine::TimeScaleArbiter::SetBaseScale(1);
    g.cacheGameState = g.gameState;
    g.pause_.Hold(0);
    g.gameState = GameState::Paused;
}

void GameControl::UnpauseGame() {
    GameControl* instance = Instance();
    if (!instance) return;
    GameControl& g = *instance;
    g.pause_.Release();
    Battle().IsSlowing = false;
    // A battle that ended during the pause stays Over; only a paused one gets its earlier state
    // back.
    if (g.gameState == GameState::Paused) g.gameState = g.cacheGameState;
}

void GameControl::InvalidAction(const std::string& msg) {
    Dravik::PopupMessage(msg);
    Tarvel::AudioManager::OnInvalidAction();
}

namespace {
// Leaving the battle sets the time scale back to 1: the game state's pause and the base scale.
void NormalTime() {
    GameControl::UnpauseGame();
    engine::TimeScaleArbiter::SetBaseScale(1);
}

void LoadThroughOverlay(const std::string& scene) {
    if (Tarvel::Loader* loader = Tarvel::Loader::GetInstance()) loader->LoadScene(scene, true);
    else engine::SceneManager::LoadSceneAsync(scene);
}
}  // namespace

bool GameControl::SaveItems() {
    Tarvel::UserData* u = Tarvel::UserData::HasInstance() ? Tarvel::UserData::Instance() : nullptr;
    Tarvel::ItemManager* items = u ? u->itemManager.get() : nullptr;
    // False also means that there was no item data to save.
    if (!items || !items->itemData) return false;
    return items->Save();
}

void GameControl::RestartLevel() {
    Log::Info("Restart level");
    SaveItems();
    LoadThroughOverlay(engine::SceneManager::GetActiveScene()->name());
    NormalTime();
}

void GameControl::NextLevel() {
    GameControl* instance = Instance();
    Log::Info("load next level");
    SaveItems();
    // Taken as a copy, so the name does not depend on the component while its scene is being
    // replaced.
    const std::string next = instance ? instance->nextLevelName : std::string();
    // An unknown or empty name is logged and the battle scene stays loaded, though time still
    // returns to normal.
    if (next.empty() || !engine::SceneManager::HasScene(next)) Log::Error("No next level scene '" + next + "'");
    else engine::SceneManager::LoadScene(next);
    NormalTime();
}

void GameControl::MainMenu() {
    Log::Info("load main menu");
    SaveItems();
    LoadThroughOverlay(std::string(Tarvel::ToString(Tarvel::SceneName::MenuScene)));
    if (Tarvel::PopupManager* popups = Tarvel::PopupManager::GetOrCreate()) popups->CloseCurrentPopup();
    NormalTime();
}

void GameControl::FixedUpdate() {
    // GainLife acts on the registered instance, so another component must not feed its
    // regeneration into it.
    if (Instance() != this || !regenLife || lifeRegen == 0) return;
    // At the cap nothing builds up, but a fraction gathered earlier is kept.
    if (capLife && life >= lifeCap) return;
    lifeRegenCached += lifeRegen * lifeRegenMul * engine::Time::fixedDeltaTime();
    // Life is whole, so fractions gather until they pass 1. A rate of 0.5 at steps of 0.02 adds
    // 0.01 each, about 100 steps per life; a sum of 2.3 grants 2 and carries 0.3 over.
    if (lifeRegenCached > 1) {
        const float whole = std::floor(lifeRegenCached);
        GainLife(int(whole));
        lifeRegenCached -= whole;
    }
}

void GameControl::Visit(engine::FieldVisitor& v) {
    v.Field("levelID", levelID);
    v.Field("capLife", capLife);
    v.Field("life", life);
    v.Field("lifeCap", lifeCap);
    v.Field("regenLife", regenLife);
    v.Field("lifeRegen", lifeRegen);
    v.Field("lifeRegenMul", lifeRegenMul);
    v.Field("rscGainOnWin", rscGainOnWin);
    v.Field("perkRscGainOnWin", perkRscGainOnWin);
    v.Field("nextLevelName", nextLevelName);
}

void GameControl::RegisterType() { engine::ComponentRegistry::Register<GameControl>("GameControl"); }


}  // namespace Dravik
