#pragma once
// The tutorials as data: their enumerations, the steps a tutorial plays, and the player's saved progress, the file
// "Tutorial.quor".
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Field.h"
#include "game/data/ItemValue.h"

namespace Tarvel {

// Identifies a tutorial; progress is saved per type.
enum class TutorialType : int32_t {
    None = 0,
    BuildTower = 1,
    UseBooster = 2,
    UpgradeTower = 3,
};

enum class TutorialStepOrder : int32_t { DialogueFirst = 0, FocusFirst = 1, BothAtTheSameTime = 2 };

// A game canvas that steps can switch off and on.
enum class TutorialGameCanvas : int32_t { None = 0, Ability = 1 };

enum class TutorialCondition : int32_t { None = 0, CanUpgradeLevel = 1, CanUseBoosterScan = 2 };

enum class TutorialEventType : int32_t {
    None, OnClickButton, OnHpFallBelow5, OnGoldReach100, OnGoldReach150, OnSellTower, OnFinishBattle, OnBossKilled,
    OnBackToMainMenu, OnPlayNext, OnCameraPlayFinishAnim, OnClickTower, OnRemovePreBuilt, OnClickButtonBuild,
    OnClickButtonUpgrade, OnClickButtonSell, OnNewWave, OnStartCountdown, OnShowReward, OnClickNodePlaying,
    OnMenuMapShowDone, OnShowPopupSelectTower, OnMenuTowerShowDone, OnShowPopupUpgradeTower, OnTowerTabChange_Mg,
    OnTowerTabChange_Acid, OnTowerTabChange_Ice, OnTowerTabChange_Cannon, OnTowerTabChange_Thunder,
    OnShowPopupStarChest, Game_OnLastWaveStart, Menu_OnUpgradeLevelDone, Menu_OnChooseUpgradeMg1,
    Game_OnDragDropTowerSuccess, Game_OnDragDropTowerFail, Game_OnTapDamage, Game_OnUltimateFinishCooldown,
};

// One interface element or scene object that registers itself under the value (UITutorialElement).
enum class TutorialElementType : int32_t {
    None, Game_TowerMg, Game_TowerCannon, Game_TowerIce, Game_TowerAcid, Game_TowerThunder, Game_ButtonBegin,
    Game_BoosterScan, Game_ButtonPlayNext, Game_ButtonToMainMenu, Game_ButtonBuild, Game_ButtonUpgrade,
    Game_ButtonSell, Game_ButtonContinue, Game_PanelReward, Menu_Node000, Menu_Node001, Menu_Node002, Menu_Node003,
    Menu_Node004, Menu_TabWorldMap, Menu_TabTower, PopupSelectTower_BtnChangeTurret, PopupSelectTower_UsingMg,
    PopupSelectTower_UsingAcid, PopupSelectTower_UsingIce, PopupSelectTower_UsingCannon,
    PopupSelectTower_UsingThunder, PopupSelectTower_Acid1, PopupSelectTower_Ice1, PopupSelectTower_Cannon1,
    PopupSelectTower_Thunder1, PopupSelectTower_Battle, PopupSelectTower_UsingGroup, MenuTower_Mg, MenuTower_Cannon,
    MenuTower_Ice, MenuTower_Acid, MenuTower_Thunder, MenuTower_Mg1, MenuTower_Cannon1, MenuTower_Ice1,
    MenuTower_Acid1, MenuTower_Thunder1, PopupUpgrade_Stats, PopupUpgrade_Perks, PopupUpgrade_ButtonUpgrade,
    PopupUpgrade_ButtonClose, Menu_StarChest, PopupStarChest_Claim, Menu_IdleReward, Game_UIBuild,
    Game_ButtonSettings, Game_TowerMainBase, Game_BtnX2Atk, Game_BtnX2Spd, Game_BtnUltimate,
};

// The easing of a drag hint's movement.
enum class TutorialEase : int32_t { Linear = 0, InQuad = 1, OutQuad = 2, InOutQuad = 3 };

}  // namespace Tarvel

ENGINE_ENUM_NAMES(Tarvel::TutorialType, "Tarvel.TutorialType", None, BuildTower, UseBooster, UpgradeTower);
ENGINE_ENUM_NAMES(Tarvel::TutorialStepOrder, "Tarvel.TutorialStepOrder", DialogueFirst, FocusFirst, BothAtTheSameTime);
ENGINE_ENUM_NAMES(Tarvel::TutorialGameCanvas, "Tarvel.TutorialGameCanvas", None, Ability);
ENGINE_ENUM_NAMES(Tarvel::TutorialCondition, "Tarvel.TutorialCondition", None, CanUpgradeLevel, CanUseBoosterScan);
ENGINE_ENUM_NAMES(Tarvel::TutorialEase, "Tarvel.TutorialEase", Linear, InQuad, OutQuad, InOutQuad);
ENGINE_ENUM_NAMES(Tarvel::TutorialEventType, "Tarvel.TutorialEventType", None, OnClickButton, OnHpFallBelow5,
                  OnGoldReach100, OnGoldReach150, OnSellTower, OnFinishBattle, OnBossKilled, OnBackToMainMenu,
                  OnPlayNext, OnCameraPlayFinishAnim, OnClickTower, OnRemovePreBuilt, OnClickButtonBuild,
                  OnClickButtonUpgrade, OnClickButtonSell, OnNewWave, OnStartCountdown, OnShowReward,
                  OnClickNodePlaying, OnMenuMapShowDone, OnShowPopupSelectTower, OnMenuTowerShowDone,
                  OnShowPopupUpgradeTower, OnTowerTabChange_Mg, OnTowerTabChange_Acid, OnTowerTabChange_Ice,
                  OnTowerTabChange_Cannon, OnTowerTabChange_Thunder, OnShowPopupStarChest, Game_OnLastWaveStart,
                  Menu_OnUpgradeLevelDone, Menu_OnChooseUpgradeMg1, Game_OnDragDropTowerSuccess,
                  Game_OnDragDropTowerFail, Game_OnTapDamage, Game_OnUltimateFinishCooldown);
ENGINE_ENUM_NAMES(Tarvel::TutorialElementType, "Tarvel.TutorialElementType", None, Game_TowerMg, Game_TowerCannon,
                  Game_TowerIce, Game_TowerAcid, Game_TowerThunder, Game_ButtonBegin, Game_BoosterScan,
                  Game_ButtonPlayNext, Game_ButtonToMainMenu, Game_ButtonBuild, Game_ButtonUpgrade, Game_ButtonSell,
                  Game_ButtonContinue, Game_PanelReward, Menu_Node000, Menu_Node001, Menu_Node002, Menu_Node003,
                  Menu_Node004, Menu_TabWorldMap, Menu_TabTower, PopupSelectTower_BtnChangeTurret,
                  PopupSelectTower_UsingMg, PopupSelectTower_UsingAcid, PopupSelectTower_UsingIce,
                  PopupSelectTower_UsingCannon, PopupSelectTower_UsingThunder, PopupSelectTower_Acid1,
                  PopupSelectTower_Ice1, PopupSelectTower_Cannon1, PopupSelectTower_Thunder1,
                  PopupSelectTower_Battle, PopupSelectTower_UsingGroup, MenuTower_Mg, MenuTower_Cannon,
                  MenuTower_Ice, MenuTower_Acid, MenuTower_Thunder, MenuTower_Mg1, MenuTower_Cannon1,
                  MenuTower_Ice1, MenuTower_Acid1, MenuTower_Thunder1, PopupUpgrade_Stats, PopupUpgrade_Perks,
                  PopupUpgrade_ButtonUpgrade, PopupUpgrade_ButtonClose, Menu_StarChest, PopupStarChest_Claim,
                  Menu_IdleReward, Game_UIBuild, Game_ButtonSettings, Game_TowerMainBase, Game_BtnX2Atk,
                  Game_BtnX2Spd, Game_BtnUltimate);

namespace Tarvel {

// A 2D offset or size of a step's focus, hand or dialogue, in logical screen pixels.
struct TutorialVector {
    static constexpr std::string_view TypeName = "Tarvel.TutorialVector";
    void Visit(engine::FieldVisitor& v) {
        v.Field("x", x);
        v.Field("y", y);
    }
    float x = 0, y = 0;
};

// One step of a tutorial: when it starts and ends, what it says and points at, what it hides or shows, and the
// events it raises.
struct TutorialStep {
    static constexpr std::string_view TypeName = "Tarvel.TutorialStep";
    void Visit(engine::FieldVisitor& v);

    TutorialStepOrder                Order = TutorialStepOrder::BothAtTheSameTime;
    TutorialEventType                TriggerIn = TutorialEventType::None;
    TutorialEventType                TriggerOut = TutorialEventType::OnClickButton;
    bool                             IsStartCondition = false;
    std::vector<TutorialCondition>   Conditions;
    bool                             ConfirmOut = false;
    TutorialEventType                TriggerOutFail = TutorialEventType::OnClickButton;
    std::vector<std::string>         DialogueToShowIfFail;
    float                            DelayAction = 0;  // seconds of game time
    bool                             IsPauseGame = false;
    bool                             IsDrag = false;
    TutorialElementType              ElementToFocus = TutorialElementType::None;
    bool                             HideBlockerWhenStart = false;
    bool                             FocusHasAnimation = true;
    bool                             FocusForceUseButton = false;
    TutorialVector                   FocusMargin;
    TutorialVector                   FocusOffset;
    TutorialVector                   HandOffset;
    TutorialElementType              ElementEndDrag = TutorialElementType::None;
    float                            DragTime = 2;
    TutorialEase                     DragEase = TutorialEase::Linear;
    std::vector<std::string>         DialogueToShow;  // the two characters backslash and n break a line
    TutorialVector                   NpcOffset;
    std::vector<TutorialElementType> ElementToShow;
    std::vector<TutorialElementType> ElementToHide;
    std::vector<TutorialGameCanvas>  CanvasToShow;
    std::vector<TutorialGameCanvas>  CanvasToHide;
    TutorialEventType                EventFireWhenStart = TutorialEventType::None;
    TutorialEventType                EventFireWhenFinish = TutorialEventType::None;
};

// One tutorial: the level and scene it plays, its first-win rewards and its steps.
struct TutorialObject {
    static constexpr std::string_view TypeName = "Tarvel.TutorialObject";
    void Visit(engine::FieldVisitor& v);

    bool                      DoNotSkip = false;
    TutorialType              TutType = TutorialType::None;
    std::string               Description;
    std::string               PlayFromSceneName;  // empty: no scene is loaded
    int32_t                   LevelIdxToPlay = 0;  // negative: the tutorial battle of that campaign level
    int32_t                   FakeLevelHp = 99;
    std::vector<ItemValue>    Rewards;
    std::vector<TutorialStep> Steps;
};

// Whether the player skipped the tutorial and which tutorials are finished, in the order they were finished.
struct TutorialData {
    static constexpr std::string_view TypeName = "Tarvel.TutorialData";

    // A record with every tutorial type finished, in declaration order, and not skipped.
    static TutorialData GetFinishData();

    void Visit(engine::FieldVisitor& v) {
        v.Field("Skipped", Skipped);
        v.Field("FinishedTutorialIdx", FinishedTutorialIdx);
    }

    bool                      Skipped = false;
    std::vector<TutorialType> FinishedTutorialIdx;
};

}  // namespace Tarvel
