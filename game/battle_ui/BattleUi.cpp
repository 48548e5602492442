#include "game/battle_ui/BattleUi.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/AirDrop.h"
#include "game/battle/BattleWorld.h"
#include "game/battle/CameraList.h"
#include "game/battle/GameControl.h"
#include "game/battle/LevelPrefab.h"
#include "game/battle/TapDamage.h"
#include "game/battle/QuorGameControl.h"
#include "game/battle/RscManager.h"
#include "game/battle/TowerManager.h"
#include "game/combat/UnitMainBase.h"
#include "game/battle_ui/BattleHud.h"
#include "game/battle_ui/BattlePopups.h"
#include "game/battle_ui/BuildMenu.h"
#include "game/battle_ui/UIAbilityButton.h"
#include "game/battle_ui/UIBooster.h"
#include "game/battle_ui/UIBuildButton.h"
#include "game/battle_ui/UIDnDStatusOverlay.h"
#include "game/battle_ui/UITooltip.h"
#include "game/battle_ui/UITowerSelect.h"
#include "game/battle_ui/UIHUD.h"
#include "game/battle_ui/UIHUDButton.h"
#include "game/battle_ui/WaveProgress.h"
#include "game/battle_ui/GameScene.h"
#include "game/battle_ui/GameTipBattleSources.h"
#include "game/battle_ui/PopupChoosePerkGauntlet.h"
#include "game/battle_ui/PopupGameWin.h"
#include "game/battle_ui/PopupNewZombie.h"
#include "game/battle_ui/UI.h"
#include "game/battle_ui/UIControl.h"
#include "game/battle_ui/UIOverlayBars.h"
#include "game/battle_ui/UIOverlayText.h"
#include "game/battle_ui/UIPerkScreen.h"
#include "game/menus/GameTipLayer.h"
#include "game/tutorial/GameTipManager.h"
#include "game/menus/MenuUi.h"
#include "game/menus/PopupManager.h"
#include "game/menus/PopupMessage.h"
#include "game/menus/UiCanvas.h"

namespace Tarvel {

namespace {

// Under the battle's own canvas (0), over the field.
constexpr int EffectsOrder = -1;

// A round button with an icon, a radial cooldown fill, a flash image and a seconds label.
engine::Button* CooldownButton(engine::Transform* parent, const std::string& name, engine::Vector2 pos,
                               engine::Image** icon, engine::Image** fill, engine::Image** flash, engine::Text** secs) {
    engine::Button* b = MenuUi::MakeButton(parent, name, pos, {110, 110}, "", nullptr, {0.3f, 0.2f, 0.15f, 1});
    *icon = MenuUi::Panel(b->transform(), "Icon", {0, 0}, {90, 90}, "", engine::Color::white());
    (*icon)->raycastTarget = false;
    *fill = MenuUi::Panel(b->transform(), "Cooldown", {0, 0}, {90, 90}, "", {0, 0, 0, 0.6f});
    (*fill)->type = engine::ImageType::Filled;
    (*fill)->fillMethod = engine::FillMethod::Radial360;
    (*fill)->raycastTarget = false;
    *flash = MenuUi::Panel(b->transform(), "Flicker", {0, 0}, {110, 110}, "", {1, 1, 0, 0});
    (*flash)->raycastTarget = false;
    *secs = MenuUi::Label(b->transform(), "Seconds", {0, 0}, {100, 50}, "");
    return b;
}

// The build menu: a screen over the whole canvas whose pivot follows the tapped node, with the build button
// above it and the upgrade and sale buttons on either side, each with its price below.
void BuildMenuWidgets(engine::Transform* canvas) {
    engine::GameObject* area = MenuUi::Node(canvas, "BuildMenu", {0, 0}, MenuUi::ScreenSize);
    area->SetActive(false);
    auto* menu = area->AddComponent<Dravik::BuildMenu>();
    engine::GameObject* pivot = MenuUi::Node(area->transform(), "Pivot", {0, 0}, {10, 10});
    menu->rct_render = area->GetComponent<engine::RectTransform>();
    menu->rct_pivot = pivot->GetComponent<engine::RectTransform>();
    menu->spriteEnableButton = "Button";
    menu->spriteDisableButton = "Button";
    auto button = [&](const char* name, engine::Vector2 pos, const char* label, engine::Color color,
                      engine::Ref<engine::Text>& cost) {
        engine::Button* b = MenuUi::MakeButton(pivot->transform(), name, pos, {130, 56}, label, nullptr, color);
        cost = MenuUi::Label(pivot->transform(), std::string(name) + "Cost", {pos.x, pos.y - 44}, {130, 32}, "",
                             {1, 0.9f, 0.3f, 1});
        return b;
    };
    menu->btn_Build = button("Build", {0, 110}, "Build", {0.2f, 0.6f, 0.3f, 1}, menu->txtBuildCost);
    menu->btn_Upgrade = button("Upgrade", {-110, 70}, "Upgrade", {0.25f, 0.45f, 0.8f, 1}, menu->txtUpgradeCost);
    menu->btn_Sell = button("Sell", {110, 70}, "Sell", {0.7f, 0.3f, 0.2f, 1}, menu->txtSellCost);
    // Above the upgrade and the sale; never shown with "Build", which stands there on an empty platform.
    menu->btn_Target = MenuUi::MakeButton(pivot->transform(), "Target", {0, 132}, {130, 56}, "Target", nullptr,
                                          {0.35f, 0.3f, 0.5f, 1});
    area->SetActive(true);
}

}  // namespace

void BattleUi::Register() {
    PopupGameWin::RegisterTemplate();
    BattlePopups::Register();
    PopupNewZombie::RegisterTemplate();
    PopupChoosePerkGauntlet::RegisterTemplate();
    PopupPerkList::RegisterTemplate();
    GameScene::RegisterTemplates();
    Dravik::UI::RegisterTypes();
    Dravik::UIOverlayText::RegisterTypes();
    Dravik::UIOverlayHP::RegisterTypes();
}

void BattleUi::Build(engine::Scene& scene) {
    PopupManager::GetOrCreate();
    Dravik::UI::Init();

    engine::GameObject* root = MenuUi::Node(nullptr, "BattleCanvas", {0, 0}, MenuUi::ScreenSize, &scene);
    UiCanvas::MakeCanvas(root, 0);
    engine::Transform* canvas = root->transform();
    BattleHud::Build(root);
    Dravik::UIAbilityButton::Build(canvas);
    Dravik::UIBooster::Build(canvas);
    // The start button appears with the battle's warm-up.
    if (Dravik::QuorGameControl* q = Dravik::QuorGameControl::Instance()) {
        engine::Ref<UIHUDButton> buttons(BattleHud::Last().buttons);
        q->WarmupAction.Subscribe([buttons](int seconds) {
            if (buttons) buttons->WarmUp(seconds);
        });
    }

    // The layer of the fly effects and drop icons: the whole screen, taking no pointers. It is drawn over the field
    // and under the rest of the interface, so what flies from the field never covers the display's panels.
    engine::GameObject* effects = MenuUi::Node(canvas, "Effects", {683, 384}, MenuUi::ScreenSize);
    UiCanvas::MakeCanvas(effects, EffectsOrder);
    // Damage numbers, fees and short messages float over the field, under the popups.
    Dravik::UIOverlayText::Build(canvas);
    // Bars over the units that draw none of their own, and under towers being built.
    Dravik::UIOverlayHP::Build(canvas);
    Dravik::UIOverlayConstruct::Build(canvas);

    auto* gs = engine::GameObject::Create("GameScene", &scene);
    gs->SetActive(false);
    GameScene* g = gs->AddComponent<GameScene>();
    g->sceneName = SceneName::GameScene;
    g->rct_EffParent = effects->GetComponent<engine::RectTransform>();
    if (Dravik::CameraList* cameras = Dravik::CameraList::Instance()) g->uiCamera = cameras->CameraUI;

    // The in-battle currency bar at the top left: battle coins (opens the gold shop) and gems.
    engine::GameObject* bar = MenuUi::Node(canvas, "GpCanvas", {260, 735}, {480, 60});
    UiCanvas::MakeCanvas(bar, 3);
    g->gpCanvas = bar;
    engine::Text* coinText = nullptr;
    g->btnCoin = MenuUi::MakeButton(bar->transform(), "BtnCoin", {-120, 0}, {200, 54}, "", &coinText,
                                    {0.45f, 0.35f, 0.1f, 1});
    g->txt_coinIngame = g->btnCoin->gameObject();
    // The coin counter opens the gold shop: a coin and a plus say so. The gem count carries the gem icon, as on the
    // menu's currency bar.
    coinText->text = "+ Gold";
    MenuUi::Panel(g->btnCoin->transform(), "Icon", {-70, 0}, {40, 40}, "Coin", {1, 0.8f, 0.2f, 1})->raycastTarget = false;
    g->txtGem1 = MenuUi::Label(bar->transform(), "TxtGem", {100, 0}, {110, 54}, "", {0.7f, 0.5f, 1, 1});
    MenuUi::Panel(bar->transform(), "GemIcon", {30, 0}, {40, 40}, "Gem", engine::Color::white())->raycastTarget = false;
    engine::Button* buyGem = MenuUi::MakeButton(bar->transform(), "BtnBuyGem", {190, 0}, {54, 54}, "+");
    buyGem->gameObject()->SetActive(false);
    g->btnBuyGem1 = buyGem->gameObject();

    // The ultimate and the shield at the bottom right, the perk list in gauntlet runs: shown from the first wave.
    engine::GameObject* sceneButtons = MenuUi::Node(canvas, "SceneButtons", {0, 0}, MenuUi::ScreenSize);
    auto* sceneGroup = sceneButtons->AddComponent<engine::CanvasGroup>();
    canvas = sceneButtons->transform();
    engine::Image *icon, *fill, *flash;
    engine::Text* secs;
    g->btn_Ultimate = CooldownButton(canvas, "BtnUltimate", {1290, 190}, &icon, &fill, &flash, &secs);
    g->img_Ultimate = icon;
    g->img_UltimateCooldown = fill;
    g->img_UltimateFlicker = flash;
    g->tmp_UltimateCooldown = secs;
    g->img_UltimateWatchAds = MenuUi::Panel(g->btn_Ultimate->transform(), "WatchAds", {40, 40}, {30, 30}, "Ads",
                                            {1, 1, 1, 1});
    g->img_UltimateWatchAds->gameObject()->SetActive(false);
    g->btn_MainBaseClear = CooldownButton(canvas, "BtnMainBaseClear", {1290, 320}, &icon, &fill, &flash, &secs);
    g->img_MainBaseClearFill = fill;
    g->img_MainBaseClearFlicker = flash;
    g->tmp_mainbaseCooldown = secs;
    g->btn_MainBaseClear->gameObject()->SetActive(false);
    g->btn_PerkList = MenuUi::MakeButton(canvas, "BtnPerkList", {1290, 450}, {110, 70}, "Perks");
    canvas = root->transform();

    // The gauntlet experience bar with its level under it, placed under the gate.
    engine::GameObject* exp = MenuUi::Node(effects->transform(), "ExpBar", {0, 0}, {160, 22});
    g->rct_main_base_exp_bar = exp->GetComponent<engine::RectTransform>();
    MenuUi::Panel(exp->transform(), "BG", {0, 0}, {160, 22}, "", {0, 0, 0, 0.6f})->raycastTarget = false;
    g->img_expRatio = MenuUi::Panel(exp->transform(), "Fill", {0, 0}, {156, 18}, "", {0.3f, 0.8f, 1, 1});
    g->img_expRatio->type = engine::ImageType::Filled;
    g->img_expRatio->raycastTarget = false;
    g->tmp_level = MenuUi::Label(exp->transform(), "Level", {0, -24}, {160, 30}, "Lvl 1");
    gs->SetActive(true);

    engine::GameObject* input = engine::GameObject::Create("UIControl", &scene);
    input->SetActive(false);
    auto* ctl = input->AddComponent<UIControl>();
    ctl->allCanvas.push_back(sceneGroup);
    ctl->canvasShowOnStart.push_back(bar->AddComponent<engine::CanvasGroup>());
    // A tap on a platform opens the build menu over it.
    ctl->IsUseQuorBuildMenu = true;
    ctl->buildMode = UIControl::BuildMode::PointNBuild;
    ctl->IsFastBuild = true;
    input->SetActive(true);
    BuildMenuWidgets(canvas);
    // The framework's build buttons and tower panel, for a scene that does not use the build menu.
    Dravik::UIBuildButton::Build(canvas);
    Dravik::UITowerSelect::Build(canvas);
    Dravik::UITooltip::Build(canvas, int(Dravik::RscManager::GetResourceList().size()));
    // The perk screen the display's perk button opens, over the display and the menus.
    Dravik::UIPerkScreen::Build(canvas);
    engine::GameObject* dnd = MenuUi::Node(canvas, "UIDnDStatusOverlay", {0, 0}, {10, 10});
    dnd->AddComponent<Dravik::UIDnDStatusOverlay>()->dndLabel =
        MenuUi::Label(dnd->transform(), "Label", {0, 0}, {200, 36}, "", {1, 0.3f, 0.3f, 1});
    if (GameTipManager* tips = GameTipLayer::Build(scene)) {
        // The perk screen and the tower panel cover the battle like a popup, and an open build menu covers every
        // tip but the one that points into it: such a tip waits, or steps aside, until they close.
        tips->isCovered = [menus = tips->isCovered](const GameTip& tip) {
            if ((menus && menus(tip)) || Dravik::UIPerkScreen::IsShowing() || Dravik::UITowerSelect::IsShowing())
                return true;
            Dravik::BuildMenu* build = Dravik::BuildMenu::instance();
            return build && build->IsOpen() &&
                   tip.rc.Marker != ObjectMarkerEnum::Game_ButtonUpgrade;
        };
    }
    GameTipBattleSources::Build(scene);

}

}  // namespace Tarvel
