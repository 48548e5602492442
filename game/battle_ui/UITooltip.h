#pragma once
// The tooltip of the build, upgrade and sell buttons: a name, a description and one row of amounts per resource
// kind, placed at a button's corner with a pivot code (0 bottom left, 1 top left, 2 top right, 3 bottom right).
// Its height follows the texts each frame.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle_ui/UIObject.h"
#include "game/battle_ui/UIScreen.h"

namespace Dravik {

class UnitTower;

class UITooltip : public UIScreen {
public:
    static UITooltip* instance();
    // Builds the tooltip (hidden) on the battle's canvas, with `rows` resource rows.
    static UITooltip* Build(engine::Transform* canvas, int rows);

    // Each does nothing without a tooltip in the battle.
    static void Show(UnitTower* tower);
    static void Show(UnitTower* tower, engine::Vector3 pos, int pivot, engine::Vector3 offset);
    static void ShowSell(UnitTower* tower, engine::Vector3 pos, int pivot, engine::Vector3 offset);
    static void ShowUpgrade(UnitTower* tower, int upgradeIdx, engine::Vector3 pos, int pivot, engine::Vector3 offset);
    static void Hide();

    void Update() override;
    void OnDestroy() override;

    engine::Ref<engine::Text> labelName;
    engine::Ref<engine::Text> labelDesp;
    engine::Ref<engine::RectTransform> rectName;
    engine::Ref<engine::RectTransform> rectDesp;
    float minHeight = 120;
    std::vector<UIObject> rscItemList;

protected:
    void OnCreate() override;

private:
    struct State {
        UITooltip* instance = nullptr;
    };
    static State& S();
    void Fill(const std::string& name, const std::string* desp, const std::vector<float>& amounts, float minH);
    void Place(engine::Vector3 pos, int pivot, engine::Vector3 offset);
};

}  // namespace Dravik
