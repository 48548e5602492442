#pragma once
// The panel of a selected tower: its name and description, a button per upgrade option (another tower, or the
// next level of this one) with its price, the sale for its value, and the cycle of its target mode. Presses act
// only while the panel is showing.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/battle_ui/UIButton.h"
#include "game/battle_ui/UIScreen.h"
#include "game/data/FrameworkEnums.h"

namespace Dravik {

class DirectionSlider;
class UnitTower;

class UITowerSelect : public UIScreen {
public:
    static UITowerSelect* instance();
    // Builds the panel (hidden) on the battle's canvas.
    static UITowerSelect* Build(engine::Transform* canvas);

    static void Show(UnitTower* tower, bool = false);
    static void Hide(bool instant);
    static bool IsShowing();

    // The name the target-mode button shows for a mode.
    static std::string TargetModeName(Unit_TargetMode mode);

    void UpdateDisplay();
    void UpdateTargetModeDisplay();
    // The direction control moved to `value` degrees.
    void TargetDirSliderValueChange(float value);

    void OnUpgradeButton(engine::GameObject* butObj);
    void OnSellButton();
    void OnTargetModeButton();
    void OnHoverUpgradeButton(engine::GameObject* butObj);
    void OnHoverSellButton();
    void OnExitButton();

    void Start() override;
    void OnDestroy() override;

    engine::Ref<engine::Text> lbTowerName;
    engine::Ref<engine::Text> lbTowerDesp;
    bool allowTargetModeSwitch = true;
    engine::Ref<engine::GameObject> targetModeObj;
    UIButton buttonTargetMode;
    bool allowTargetDirSwitch = false;
    engine::Ref<engine::GameObject> targetDirObj;
    float sliderTargetDir = 0;
    engine::Ref<DirectionSlider> sliderDir;  // the control that moves sliderTargetDir
    engine::Ref<engine::Text> lbTargetDir;
    std::vector<UIButton> upgradeButtons;
    engine::Ref<UnitTower> sTower;
    UIButton buttonSell;

protected:
    void OnCreate() override;

private:
    struct State {
        UITowerSelect* instance = nullptr;
        bool showing = false;
    };
    static State& S();
    bool started_ = false;
};

}  // namespace Dravik
