#pragma once
// The small menu that opens over a tapped build platform: on an empty platform it offers the platform's tower
// for its price, on a platform with a tower the in-battle upgrade, the sale and, for a turret, "Target", which
// opens the tower's panel (its target mode, upgrade and sale). Its buttons follow the gold while it is open.
// Shown and hidden at once.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/battle_ui/UIScreen.h"

namespace engine {
class Button;
class Text;
}

namespace Dravik {

class SelectInfo;
class UnitTower;

class BuildMenu : public UIScreen {
public:
    static BuildMenu* instance();

    // Opens the menu for a tapped build point; true when the tap is handled (a menu for a tower or for an
    // empty platform, or an empty platform that offers nothing), false for no build point or the gate.
    bool Show(std::shared_ptr<SelectInfo> info);
    void Hide() { HideScreen(); }
    // Whether the menu is on the screen (it stays active, see-through, from its creation until first shown).
    bool IsOpen() const { return gameObject()->activeInHierarchy() && canvasGroup.get() && canvasGroup->alpha > 0; }
    using UIScreen::HideScreen;
    void HideScreen();

    void OnClickBuild();
    void OnClickUpgrade();
    void OnClickSell();
    void OnClickTarget();
    void OnRscChanged();

    // The price as the menu writes it.
    static std::string CostText(float value);

    void OnDestroy() override;
    void Visit(engine::FieldVisitor& v) override;
    static void RegisterType();

    engine::Ref<engine::Button> btn_Build;
    engine::Ref<engine::Text> txtBuildCost;
    engine::Ref<engine::Button> btn_Upgrade;
    engine::Ref<engine::Text> txtUpgradeCost;
    engine::Ref<engine::Button> btn_Sell;
    engine::Ref<engine::Text> txtSellCost;
    engine::Ref<engine::Button> btn_Target;
    std::string spriteEnableButton;
    std::string spriteDisableButton;
    engine::Ref<engine::RectTransform> rct_pivot;
    engine::Ref<engine::RectTransform> rct_render;
    std::shared_ptr<SelectInfo> sInfo;
    engine::Ref<UnitTower> uTower;


protected:
    void OnCreate() override;

private:
    // The battle's BuildMenu, when one exists.
    struct State {
        BuildMenu* instance = nullptr;
    };
    static State& S();
    void ShowSelect();
    void ShowBuild();
    void SetInteractable(engine::Button* button, bool on);
    void Place();
    // The right edge of the battle's resource column, which the menu keeps clear of.
    static constexpr float ResourceColumnRight = 170;
    engine::Vector2 ClearPlace() const;

    engine::EventToken rscToken_;
};

}  // namespace Dravik
