// The framework's build buttons and tower panel, reached by taps on the field through the battle's input: a tower
// built from the buttons, then retargeted, upgraded and sold from its panel, with the gold each step moves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/time/TimeScaleArbiter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/LightningBolt.h"
#include "game/battle/NodeTD.h"
#include "game/battle_ui/DirectionSlider.h"
#include "game/battle_ui/UIBuildButton.h"
#include "game/battle_ui/UIControl.h"
#include "game/battle_ui/UIDnDStatusOverlay.h"
#include "game/battle_ui/UITooltip.h"
#include "game/battle_ui/UITowerSelect.h"
#include "game/combat/Dravik.h"
#include "game/combat/UnitTower.h"
#include "game/menus/MenuUi.h"
#include "tests/game/battle/BuildFieldScene.h"

namespace Dravik {
namespace {

using Tarvel::UIControl;

class TowerPanel : public BuildField {
protected:
    // A field with `gold`, one platform taking Mg_1, the battle's input on the framework's buttons (touch mode,
    // a build button list for the tapped node) and the buttons, panel and tooltip on a canvas.
    void Open(int gold) {
        mg = TowerTemplate("Mg_1");
        Field(gold, AllBut({"Mg_1"}));
        bp = Platform({0, 0, 0}, 1, 1, true);  // with the platform's money check and build preview
        engine::GameObject* input = engine::GameObject::Create("UIControl");
        input->SetActive(false);
        control = input->AddComponent<UIControl>();
        control->IsUseQuorBuildMenu = false;
        control->IsFastBuild = false;
        control->touchMode = true;
        control->buildMode = UIControl::BuildMode::PointNBuild;
        control->IsUsingDragDropSwitch = false;
        input->SetActive(true);
        engine::GameObject* canvas = Tarvel::MenuUi::Node(nullptr, "Canvas", {683, 384}, Tarvel::MenuUi::ScreenSize);
        canvas->AddComponent<engine::Canvas>();
        buttons = UIBuildButton::Build(canvas->transform());
        panel = UITowerSelect::Build(canvas->transform());
        UITooltip::Build(canvas->transform(), 2);
        Begin();
        Frames(2);
    }
    void Tap(engine::Vector3 world) {
        const engine::Vector3 s = Screen(world);
        engine::Input::QueuePointerDown(-1, {s.x, s.y});
        Frames(1);
        engine::Input::QueuePointerUp(-1, {s.x, s.y});
        Frames(1);
    }
    static void Press(const UIButton& b) { engine::EventSystem::Press(b.rootObj.get()); }
    static int Gold() { return RscManager::GetResourceList()[0]; }
    UnitTower* Standing() const {
        NodeTD* node = bp->GetNode(0);
        Unit* u = node ? node->GetTower() : nullptr;
        return u ? u->GetTower() : nullptr;
    }
    // Frames until the tower on the platform has finished building or selling.
    void Settle() {
        for (int i = 0; i < 2000 && Standing() && Standing()->InConstruction(); ++i) Frames(1);
        Frames(2);
    }

    UnitTower* mg = nullptr;
    BuildPlatform* bp = nullptr;
    UIControl* control = nullptr;
    UIBuildButton* buttons = nullptr;
    UITowerSelect* panel = nullptr;
};

TEST_F(TowerPanel, ATowerIsBuiltRetargetedUpgradedAndSoldFromItsPanel) {
    Open(100000);
    UnitTower* next = TowerTemplate("Mg_2");
    mg->upgradeTowerList = {engine::Ref<UnitTower>(next)};
    const int buildCost = RscManager::Round(mg->GetCost(-1)[0]);
    const int gold = Gold();

    // A tap on the free node shows one build button with the tower's price; the first tap on it only picks it.
    Tap({0, 0, 0});
    ASSERT_TRUE(UIBuildButton::IsShowing());
    const UIButton& build = buttons->buildButtons[0];
    EXPECT_TRUE(build.rootObj->activeSelf());
    EXPECT_EQ(build.lbMain->text, std::to_string(buildCost));
    Press(build);
    EXPECT_TRUE(build.imgHighlight->gameObject()->activeSelf());
    EXPECT_EQ(Standing(), nullptr);
    EXPECT_EQ(Gold(), gold);
    Press(build);
    ASSERT_NE(Standing(), nullptr);
    EXPECT_EQ(Standing()->unitName, "Mg_1");
    EXPECT_EQ(Gold(), gold - buildCost);
    EXPECT_FALSE(UIBuildButton::IsShowing());
    Settle();

    // A tap on the tower opens its panel: name, one upgrade to the next tower at its price, the sale for its value.
    UnitTower* built = Standing();
    Tap({0, 0, 0});
    ASSERT_TRUE(UITowerSelect::IsShowing());
    EXPECT_EQ(panel->lbTowerName->text, "Machine Gun I") << "the name the player knows, from the tower table";
    ASSERT_EQ(panel->upgradeButtons.size(), 3u);
    EXPECT_TRUE(panel->upgradeButtons[0].rootObj->activeSelf());
    EXPECT_FALSE(panel->upgradeButtons[1].rootObj->activeSelf());
    EXPECT_EQ(panel->upgradeButtons[0].lbMain->text, std::to_string(RscManager::Round(next->GetCost(-1)[0])));
    EXPECT_EQ(panel->buttonSell.lbMain->text, UIBuildButton::CostText(built->GetSellValue()));

    // The target mode moves on one step a press and the button names it.
    Press(panel->buttonTargetMode);
    EXPECT_EQ(built->targetMode, Unit_TargetMode::NearestToSelf);
    EXPECT_EQ(panel->buttonTargetMode.lbMain->text, "Nearest");

    // The upgrade replaces the tower for the next one's price and closes the panel.
    const int beforeUpgrade = Gold();
    const int upgradeCost = RscManager::Round(built->GetUpgradeCost(0)[0]);
    Press(panel->upgradeButtons[0]);
    EXPECT_FALSE(UITowerSelect::IsShowing());
    Settle();
    ASSERT_NE(Standing(), nullptr);
    EXPECT_EQ(Standing()->unitName, "Mg_2");
    EXPECT_EQ(Gold(), beforeUpgrade - upgradeCost);

    // The sale pays the tower's value once it is done and frees the node.
    Tap({0, 0, 0});
    ASSERT_TRUE(UITowerSelect::IsShowing());
    const int beforeSale = Gold();
    const int value = RscManager::Round(Standing()->GetSellValue()[0]);
    EXPECT_GT(value, 0);
    Press(panel->buttonSell);
    EXPECT_FALSE(UITowerSelect::IsShowing());
    Settle();
    EXPECT_EQ(Standing(), nullptr);
    EXPECT_EQ(Gold(), beforeSale + value);
}

// A tower dragged by the finger shows the snap bolt from the tower under the finger to the platform it would land
// on (its own while over no other), and the drop hides it.
TEST_F(TowerPanel, ADraggedTowerShowsTheSnapBoltToThePlatformUnderTheFinger) {
    Open(100000);
    BuildPlatform* other = Platform({4, 0, 0}, 1, 1, true);
    ASSERT_NE(TowerManager::BuildTower(mg, bp, 0, false), nullptr);
    Settle();
    control->IsUsingDragDropSwitch = true;
    engine::GameObject* snap = control->EffectSnapDrop.get();
    ASSERT_NE(snap, nullptr) << "the bolt is spawned from its template when the input wakes";
    EXPECT_FALSE(snap->activeSelf());
    auto* bolt = snap->GetComponent<LightningBolt>();
    ASSERT_NE(bolt, nullptr);
    auto pointer = [this](engine::Vector3 world, void (*queue)(int, engine::Vector2)) {
        const engine::Vector3 s = Screen(world);
        queue(-1, {s.x, s.y});
        Frames(2);
    };
    const engine::Vector3 home = bp->transform()->position(), there = other->transform()->position();
    UITowerSelect::Show(Standing());
    pointer(home, [](int id, engine::Vector2 p) { engine::Input::QueuePointerDown(id, p); });
    pointer({1, 0, 0.5f}, engine::Input::QueuePointerMove);
    ASSERT_TRUE(control->isDragDropping);
    EXPECT_FALSE(UITowerSelect::IsShowing()) << "the drag closes the tower's panel";
    EXPECT_TRUE(snap->activeSelf());
    EXPECT_NEAR(bolt->Destination.x, home.x, 1e-3f) << "over no other platform the bolt points home";
    pointer(there, engine::Input::QueuePointerMove);
    EXPECT_NEAR(bolt->Destination.x, there.x, 1e-3f);
    EXPECT_NEAR(bolt->Source.x, control->dndTowerFake->transform()->position().x, 1e-3f);
    pointer(there, [](int id, engine::Vector2 p) { engine::Input::QueuePointerUp(id, p); });
    EXPECT_FALSE(control->isDragDropping);
    EXPECT_FALSE(snap->activeSelf());
}

// A turret that sees only part of the round shows the direction slider at its direction; a press or a drag along
// the slider turns the tower there and the label shows the degrees.
TEST_F(TowerPanel, TheDirectionSliderTurnsATurretWithANarrowView) {
    Open(100000);
    UnitTower* tower = TowerManager::BuildTower(mg, bp, 0, false);
    ASSERT_NE(tower, nullptr);
    Settle();
    tower->targetingFov = 90;
    tower->targetingDir = 90;
    UITowerSelect::Show(tower);
    Frames(20);
    ASSERT_TRUE(panel->targetDirObj->activeSelf());
    ASSERT_NE(panel->sliderDir.get(), nullptr);
    EXPECT_FLOAT_EQ(panel->sliderDir->value(), 90);
    EXPECT_EQ(panel->lbTargetDir->text, "90");
    const engine::Rect track = panel->sliderDir->track->WorldBounds();
    struct Case { float across; float degrees; const char* label; };
    for (const Case& c : std::vector<Case>{{0.75f, 270, "270"}, {0.0f, 0, "0"}, {0.999f, 360, "360"}}) {
        const engine::Vector2 at{track.x + track.width * c.across, track.y + track.height / 2};
        engine::Input::QueuePointerDown(-1, at);
        Frames(1);
        engine::Input::QueuePointerUp(-1, at);
        Frames(1);
        EXPECT_NEAR(tower->targetingDir, c.degrees, 0.5f) << c.label;
        EXPECT_EQ(panel->lbTargetDir->text, c.label);
    }
}

TEST_F(TowerPanel, PressesOfTheShowFrameOrAPausedGameAreIgnored) {
    Open(100000);
    const int gold = Gold();
    UIBuildButton::Show(std::make_shared<SelectInfo>(bp, 0));
    // Touch mode: a taken press would at least pick the button.
    Press(buttons->buildButtons[0]);
    EXPECT_EQ(buttons->touchModeButtonIdx, -1) << "the frame of the show";
    engine::TimeScaleRequest pause;
    pause.Hold(0);
    UIBuildButton::Show(std::make_shared<SelectInfo>(bp, 0));
    Frames(3);
    Press(buttons->buildButtons[0]);
    EXPECT_EQ(buttons->touchModeButtonIdx, -1) << "paused";
    pause.Release();
    Frames(1);
    Press(buttons->buildButtons[0]);
    EXPECT_EQ(buttons->touchModeButtonIdx, 0);
    EXPECT_EQ(Gold(), gold);
}

TEST_F(TowerPanel, ABuildWithoutTheGoldIsRefusedAndTold) {
    Open(0);
    std::vector<std::string> messages;
    Dravik::onPopupMessageE.Subscribe([&](const std::string& m) { messages.push_back(m); });
    Tap({0, 0, 0});
    Press(buttons->buildButtons[0]);
    Press(buttons->buildButtons[0]);
    EXPECT_EQ(Standing(), nullptr);
    EXPECT_EQ(messages, std::vector<std::string>{"Insufficient resources"});
}

TEST_F(TowerPanel, ThePanelShowsOnlyTheControlsTheTowerHas) {
    Open(100000);
    UnitTower* tower = TowerManager::BuildTower(mg, bp, 0, false);
    ASSERT_NE(tower, nullptr);
    Settle();
    struct Case { bool disableSelling; UnitTower::TowerType type; bool sell; bool mode; };
    for (const Case& c : std::vector<Case>{{false, UnitTower::TowerType::Turret, true, true},
                                           {true, UnitTower::TowerType::Turret, false, true},
                                           {false, UnitTower::TowerType::Support, true, false}}) {
        tower->disableSelling = c.disableSelling;
        tower->towerType = c.type;
        UITowerSelect::Show(tower);
        EXPECT_EQ(panel->buttonSell.rootObj->activeSelf(), c.sell) << c.disableSelling;
        EXPECT_EQ(panel->targetModeObj->activeSelf(), c.mode) << int(c.type);
        EXPECT_FALSE(panel->targetDirObj->activeSelf()) << "a field of view of 360 has no direction";
    }
    // Five presses bring the mode round to the first again.
    tower->towerType = UnitTower::TowerType::Turret;
    UITowerSelect::Show(tower);
    std::vector<std::string> names;
    for (int i = 0; i < 5; ++i) {
        panel->OnTargetModeButton();
        names.push_back(panel->buttonTargetMode.lbMain->text);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Nearest", "Strongest", "Weakest", "Random", "Nearest To Goal"}));
}

TEST_F(TowerPanel, ADraggedNewTowerOffAnyNodeIsMarkedInvalid) {
    Open(100000);
    control->buildMode = UIControl::BuildMode::DragNDrop;
    engine::GameObject* go = engine::GameObject::Create("DnD");
    go->SetActive(false);
    auto* overlay = go->AddComponent<UIDnDStatusOverlay>();
    engine::GameObject* label = engine::GameObject::Create("Label");
    label->transform()->SetParent(go->transform(), false);
    overlay->dndLabel = label->AddComponent<engine::Text>();
    go->SetActive(true);
    Frames(1);
    ASSERT_TRUE(go->activeSelf());
    // Over the platform's free node the place is good; far off it, not.
    PointerTo({0, 0, 0});
    ASSERT_NE(TowerManager::CreateDragNDropTower(mg), nullptr);
    Frames(12);
    EXPECT_EQ(overlay->dndLabel->text, "");
    PointerTo({7, 0, 7});
    Frames(3);
    EXPECT_EQ(overlay->dndLabel->text, "Invalid Pos");
    EXPECT_TRUE(label->activeSelf());
    TowerManager::ExitDragNDropPhase();
    Frames(12);
    EXPECT_FALSE(label->activeSelf());
}

TEST(UIBuildButtonPie, PlacesTheButtonsAboutTheNode) {
    const engine::Vector3 c{500, 300, 0};
    auto near = [](engine::Vector3 a, engine::Vector3 b) { return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f; };
    EXPECT_TRUE(near(UIBuildButton::GetPieMenuPos(1, c, 120, 70)[0], {500, 370, 0}));
    const auto two = UIBuildButton::GetPieMenuPos(2, c, 120, 70, 2);
    EXPECT_TRUE(near(two[0], {640, 320, 0}));
    EXPECT_TRUE(near(two[1], {360, 320, 0}));
    // Four: radius 98, 80 degrees apart, the first 60 degrees round from straight below.
    const auto four = UIBuildButton::GetPieMenuPos(4, c, 120, 70);
    ASSERT_EQ(four.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const float a = (60 + 80 * float(i)) * 0.017453292f;
        EXPECT_TRUE(near(four[size_t(i)], {500 + 98 * std::sin(a), 300 - 98 * std::cos(a), 0})) << i;
    }
}

}  // namespace
}  // namespace Dravik
