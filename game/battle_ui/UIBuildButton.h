#pragma once
// The framework's build buttons: a row (or a pie about the node) shown for a selected build node, one button per
// tower that can be built there, or, in drag-and-drop building, a palette shown for the whole battle whose
// buttons start a drag of a new tower. A press is taken only once the game time has moved on since the show, so
// the tap that opened the buttons never presses one, and nothing reacts while the game is paused.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "game/battle/BuildPlatformMoneyCheck.h"
#include "game/battle_ui/UIButton.h"
#include "game/battle_ui/UIScreen.h"

namespace engine {
class Camera;
class Transform;
}

namespace Dravik {

class SelectInfo;
class UnitTower;

class UIBuildButton : public UIScreen {
public:
    static UIBuildButton* instance();
    // The distance between two buttons of the row.
    static constexpr float RowStep = 110;
    // Builds the buttons (hidden) on the battle's canvas.
    static UIBuildButton* Build(engine::Transform* canvas);

    static void Show(std::shared_ptr<SelectInfo> info);
    static void Hide(bool instant = true);
    static void NewBuildable(UnitTower* tower);
    static void ReplaceBuildable(int index, UnitTower* tower);
    static bool IsShowing();

    // The positions of `n` pie buttons about `centre`: one straight above, two either side, more on an arc of
    // radius size × n × 0.35 that leaves `cutoff` degrees open above.
    static std::vector<engine::Vector3> GetPieMenuPos(int n, engine::Vector3 centre, float cutoff, float size,
                                                      float scale = 1);
    // True when the price is covered; otherwise the player is told "Insufficient resources".
    static bool CheckCost(const std::vector<float>& cost);
    // The first price of a list written with no decimals.
    static std::string CostText(const std::vector<float>& cost);

    void UpdateBuildableStatus();
    void UpdateDisplay();
    void OnBuildButton(engine::GameObject* butObj, int pointerID);
    void OnHoverBuildButton(engine::GameObject* butObj);
    void OnExitBuildButton(engine::GameObject* butObj);
    void ClearTouchModeSelect();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    engine::Ref<engine::Camera> mainCamera;
    std::vector<UIButton> buildButtons;
    std::vector<UnitTower*> buildableList;
    std::shared_ptr<SelectInfo> sInfo;
    int touchModeButtonIdx = -1;
    engine::Ref<engine::Transform> piePosDummyT;
    double showTime = 0;

protected:
    void OnCreate() override;

private:
    struct State {
        UIBuildButton* instance = nullptr;
        bool isShowing = false;
    };
    static State& S();
    void AddBuildButton(int i, const engine::Sprite* icon, const std::string& cost);
    bool ValidForInteraction() const;
    // The tower a button stands for: the selection's list while a node is selected, else the palette's.
    UnitTower* TowerOf(int i) const;
    engine::EventToken newTowerToken_;
    bool started_ = false;
    std::optional<float> rowCentreX_;  // the template's place, the middle of the row
};

// The platform money check's reach into the build buttons: the button of the first shown entry follows whether a
// platform can be built on.
class UIBuildButtonBar : public BuildButtons {
public:
    void SetBuildButtonInteractable(bool on) override;
};

}  // namespace Dravik
