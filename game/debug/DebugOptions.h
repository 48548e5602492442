#pragma once
// The developers' page of options: switches and numbers that change the player's state and the battle, and
// actions (cheats of currency, towers, cards and boosters, unlocking levels, clearing saves, tutorial tools, scene
// switches, ad switches, winning and losing). Debug builds only; the debug page (DebugPage) lists it.
#include <cstdint>
#include <string>

#include "game/data/ItemID.h"
#include "game/data/SceneName.h"
#include "game/tutorial/TutorialData.h"

namespace Tarvel {

class DebugOptions {
public:
    // The page of the running game, made on first use.
    static DebugOptions& Current();

    // Options.
    bool NeverDie() const;
    void NeverDie(bool value);
    bool SkipInter() const;
    void SkipInter(bool value);
    bool SkipVideo() const;
    void SkipVideo(bool value);
    SceneName scene() const;
    void      scene(SceneName value);
    int32_t UnlockToLevel() const { return unlockLevel; }
    void    UnlockToLevel(int32_t value);
    int32_t AllTowerLevel() const { return allTowerLevel; }
    void    AllTowerLevel(int32_t value);

    // Actions.
    void ClearData();
    void CheatMoney();
    void Set60Fps();
    void Set30Fps();
    void ClearLevel();
    void UnlockAllTowers();
    void ClearAllTowers();
    void UpgradeTower();
    void AddTowerCard();
    void AddBoosterToken();
    void LoseGame();
    void WinGame();
    void SkipAllTutorial();
    void ClearTutorialData();
    // Replays tutorial `TutorialToPlay` from its start on the running tutorial manager (none: nothing).
    void PlayTutorialById();
    void HideUIGame();
    void ShowUIGame();
    void ResetEventDailyQuest();
    void ResetEventFarm();

    int32_t      unlockLevel = 0;
    int32_t      allTowerLevel = 10;
    ItemID       TowerID = ItemID(0);
    int32_t      TowerLevel = 0;
    ItemID       TowerId = ItemID(0);
    int32_t      TowerIdCard = 0;
    ItemID       BoosterId = ItemID(11002);
    int32_t      BoosterIdToken = 10;
    TutorialType TutorialToPlay = TutorialType::None;

    DebugOptions();
};

}  // namespace Tarvel
