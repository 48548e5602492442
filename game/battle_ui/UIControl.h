#pragma once
// The battle's input hub and the router of its end. Each frame a press of the pointer selects a tower, opens the
// build menu of an empty platform (or builds at once), aims a waiting booster, or, held or moved, drags a
// platform's tower onto another platform, swapping the two for a fee in battle gold. It fades the battle's UI
// groups in when the camera intro ends and when the first wave starts. At game over it reports the missions,
// waits for the gate's end animation and opens the popup the battle's control mode calls for.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/data/GameModeControl.h"
#include "game/data/ItemValue.h"
#include "game/menus/BattleBackKey.h"

namespace engine {
class CanvasGroup;
class GameObject;
}

namespace Dravik {
class BuildPlatform;
class UnitTower;
}

namespace Tarvel {

class UIControl : public engine::Component, public BattleBackKey {
public:
    enum class BuildMode : int32_t { PointNBuild = 0, DragNDrop = 1 };
    enum class TargetMode : int32_t { DragNDrop = 0, SelectNDeploy = 1 };
    // What the end of a battle opens.
    enum class EndPopup { None, Win, RandomRewardThenWin, Lose, QuestLostBox };

    static constexpr const char* QuestLostTitle = "You Lose!";
    static constexpr const char* QuestLostText = "You have failed the mission!";
    static constexpr const char* InsufficientText = "insufficient resources!";

    // The battle's input hub, when one is awake.
    static UIControl* Instance() { return S().instance; }

    // Input style, for the build buttons, booster buttons, overlays and the UI root.
    static bool  InTouchMode() { return S().instance && S().instance->touchMode; }
    static bool  UsePointNBuildMode() { return S().instance && S().instance->buildMode == BuildMode::PointNBuild; }
    static bool  UseDragNDropMode() { return S().instance && S().instance->buildMode == BuildMode::DragNDrop; }
    static bool  UsePieMenuForBuild() { return S().instance && S().instance->usePieMenuForBuild; }
    static bool  UseDragNDropTgtMode() { return S().instance && S().instance->targetMode == TargetMode::DragNDrop; }
    static bool  UseSelectNDeployTgtMode() { return S().instance && S().instance->targetMode == TargetMode::SelectNDeploy; }
    static bool  AlwaysShowHPOverlay() { return S().instance && S().instance->alwaysShowHPOverlay; }
    static bool  ShowTextOverlay() { return true; }
    static float GetScaleReferenceWidth() { return S().instance ? S().instance->scaleReferenceWidth : 1366.0f; }

    // Booster targeting, for the booster buttons.
    static void SelectAbility(int32_t index);
    static void ClearSelectedAbility();
    static int32_t GetPendingAbilityIdx() { return S().pendingAbilityIdx; }
    static bool InTargetSelectionMode() { return S().pendingAbilityIdx >= 0; }

    // The popup that ends a battle of `control`; `bossFirstWin` is a campaign boss level never won before.
    static EndPopup EndPopupFor(GameModeControl control, bool playerWon, bool bossFirstWin);
    // The gold a swap costs: the fee per tower moved, nothing before the first wave.
    static float SwapFee(float switchTowerFee, int32_t feeCount, bool started);
    // The three prizes of the pick-a-card reward of a first boss win: coins, gems, one tower part.
    static std::vector<ItemValue> BossRewardEntries(int32_t playingLevel);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // The back key on the battle's build menu: it closes (the popup manager asks once no popup is open).
    bool CloseTopmostMenu() override;

    void OnCursorDown();
    void OnCursorDownAbilityTargetMode(int32_t index);
    void OnGameOver(bool playerWon);
    void OnAnimComplete();
    void OnSpawnCreep();
    void HideUIGame();
    void ShowUIGame();

    // The platform under a screen point, and its node there; none off the platforms.
    static Dravik::BuildPlatform* PlatformAt(engine::Vector2 screen, int32_t* nodeID = nullptr);
    // The two platforms exchange their build previews; their halos keep their places and exchange their shown states.
    void SwapPreviews(Dravik::BuildPlatform* from, Dravik::BuildPlatform* to, engine::Vector3 dropAt);
    // Swaps the towers on a node of each of two platforms (the nodes pressed and released on) for the fee; false
    // (and nothing moves) onto the same platform, onto or from the gate's node, or without the gold.
    bool SwapPlatforms(Dravik::BuildPlatform* from, Dravik::BuildPlatform* to, int32_t fromNode = 0,
                       int32_t toNode = 0);
    void EnterDragDrop();
    void ExitDragDrop();
    bool isDragging() const { return isDragDropping; }

    void Visit(engine::FieldVisitor& v) override;

    bool        touchMode = true;
    BuildMode  buildMode = BuildMode::PointNBuild;
    bool        IsFastBuild = false;
    bool        IsUseQuorBuildMenu = true;
    bool        usePieMenuForBuild = false;
    TargetMode targetMode = TargetMode::SelectNDeploy;
    bool        alwaysShowHPOverlay = false;
    float       scaleReferenceWidth = 1366;
    std::vector<engine::Ref<engine::GameObject>>  hideMarketingObjets;
    std::vector<engine::Ref<engine::CanvasGroup>> allCanvas;
    std::vector<engine::Ref<engine::CanvasGroup>> canvasShowOnStart;
    float       timePressTestDrag = 1;
    float       distanceTestDrag = 2;

    bool wasCursorOnUI = false;
    bool isShownAllCanvas = false;
    bool IsUsingDragDropSwitch = true;
    bool isDragDropping = false;
    std::optional<engine::Vector3> lastFrameMousePos;
    float testDragCooldown = 0;
    engine::Ref<engine::GameObject> movingPlatform;
    engine::Ref<engine::GameObject> dndTowerFake;
    // The bolt from the dragged tower to the platform it would land on; hidden outside a drag.
    engine::Ref<engine::GameObject> EffectSnapDrop;
    engine::Ref<engine::GameObject> dndTower;
    bool dndTowerIsActive = false;
    bool dndTowerIsPreview = false;
    float _switchTowerFee = 0;
    int32_t feeCount = 0;

private:
    // The battle's input hub and the booster waiting for its target (-1: none).
    struct State {
        UIControl* instance = nullptr;
        int32_t    pendingAbilityIdx = -1;
    };
    static State& S();

    engine::Routine WaitThenOpenEndPopup(bool playerWon);
    engine::Routine WaitReleaseThenPend(int32_t index);
    void Fade(const std::vector<engine::Ref<engine::CanvasGroup>>& groups);
    bool PointerOverUI() const;
    // The snap effect, spawned from its template on first use; none without one.
    engine::GameObject* SnapEffect();
    void ShowSnap(engine::Vector3 from, engine::Vector3 to);
    void HideSnap();

    engine::EventToken gameOverListener_, animListener_, buildableListener_, replaceListener_, abilityListener_;
    engine::Vector3 pressPos_{};
    int32_t movingNode_ = 0;
};

}  // namespace Tarvel
