#pragma once
// The battle scene's world: what the battle needs before its interface exists.
//
// Opening and starting a battle headless, the way the menus and the start button do it:
//   1. Tarvel::GameManagers::Build(); Tarvel::PopupManager::GetOrCreate();  (as the splash does; once per run)
//   2. on UserData::Instance()->levelDataManager set PlayingMode, ControlMode and playingLevel(N)
//      (or BattleScenes::OpenCampaignLevel(N, error), which does 1 and 2 for a campaign level and loads the scene);
//   3. engine::SceneManager::LoadScene("GameScene") (BattleScenes::Register() must have run): this builds the world
//      below; the controller sets the level up at once (map, waves, life, gold); run frames;
//   4. two frames later the controller's start routine has run: the towers are pre-built and WarmupAction raised;
//   5. Dravik::QuorGameControl::StartBattle() runs the start button's countdown (3 steps of 1.1 s of game time),
//      then WarmupEnd and the first wave: the game plays from about 3.3 s after the call;
//   6. the end comes once, on Dravik::onGameOverE (true on a win); GameControl::IsGameOver() tells it too.

namespace engine {
class Scene;
}

namespace Dravik {

class BattleWorld {
public:
    // Builds the battle's scene data in `scene`: the hub, a pool manager when none exists, the framework group
    // (game state, spawn manager, tower manager, perks, resources and the camera rig with the battle camera; inactive until the
    // controller switches it on), the camera list, and the battle controller with its tap damage, which sets the
    // level of the play context up at once. The battle gets a fresh scope first, wired through the game's
    // `BattleAssembly`, which also adds the battle's interface once the world is built.
    static void Build(engine::Scene& scene);

    // Names every component type the battle's templates and scene use (once).
    static void RegisterTypes();
};

}  // namespace Dravik
