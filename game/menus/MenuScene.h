#pragma once
// The hub between battles: five snapping panels (shop, towers, world map, missions, droids), the tower groups'
// own snapping view inside the towers panel, the currency bar and the menu's buttons. Its start binds the popups
// to its camera, wires the buttons, opens the daily reward when one is due or else runs the queued action,
// reopens the events after an event battle and starts the menu music.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/data/GameRoot.h"
#include "game/menus/BaseScene.h"
#include "game/menus/PopupID.h"
#include "game/progress/MissionID.h"

namespace engine {
class Button;
class Camera;
class ScrollSnap;
}

namespace Tarvel {

class MenuScene : public BaseScene {
public:
    enum class MenuTab : int32_t { Shop = 0, Turret = 1, WorldMap = 2, Quest = 3, Droid = 4 };

    static MenuScene* Instance();

    void Start() override;
    void OnDestroy() override;

    void OpenTab(MenuTab menuTab);
    void OnSetting();
    void OpenShopGem();
    void OpenShopGold();
    void OpenBuyChipPopup();
    void OpenPlayCardPopup();
    void PlayCampaign();
    void OpenLuckySpin();
    void ClaimIdleReward();
    void ShowPopupEventIfNeed();
    void OnMenuPanelChanged();
    void OnTurretPanelChanged();

    // Builds the menu scene's objects.
    static void Build(engine::Scene& scene);

    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::Camera>     mainCamera;
    engine::Ref<engine::ScrollSnap> panelView;
    engine::Ref<engine::ScrollSnap> towerGroupView;
    engine::Ref<engine::Button>     btnSetting;
    engine::Ref<engine::Button>     btnDailyReward;
    engine::Ref<engine::Button>     btnSpin;
    engine::Ref<engine::Button>     btnSpecialOffer;
    engine::Ref<engine::Button>     btn_OpenExpedition;
    engine::Ref<engine::Button>     btn_OpenEvents;

    // The running game's: the panel and the tower group page shown changed.
    static engine::Event<int>& OnMenuPanelChangedAction() { return S().OnMenuPanelChangedAction; }
    static engine::Event<int>& OnTurretPanelChangedAction() { return S().OnTurretPanelChangedAction; }

private:
    engine::Routine GoToWorldMapThenOpen(PopupID popupID);
    void DailyRewardOrPendingAction(MissionID pending);

    struct MenuState {
        engine::Event<int>    OnMenuPanelChangedAction;
        engine::Event<int>    OnTurretPanelChangedAction;
        engine::Ref<MenuScene> instance;
    };
    static MenuState& S() { return GameScope().State<MenuState>(); }
};

}  // namespace Tarvel
