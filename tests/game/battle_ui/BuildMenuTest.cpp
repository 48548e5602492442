// The build menu over a tapped platform: what it offers, how its buttons follow the gold, and what they do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/assets/Templates.h"
#include "engine/core/Instantiate.h"
#include "engine/anim/ParticleSystem.h"
#include "game/battle/QuorBattle.h"
#include "game/battle/SelectControl.h"
#include "game/battle_ui/BuildMenu.h"
#include "game/menus/MenuUi.h"
#include "game/battle_ui/UIControl.h"
#include "game/battle_ui/UITowerSelect.h"
#include "game/combat/UnitMainBase.h"
#include "tests/game/battle/BuildFieldScene.h"

namespace Dravik {
namespace {

using engine::Vector3;

class BuildMenuScene : public BuildField {
protected:
    // The field with `gold`, one platform whose tower is Mg_1, and the menu with its buttons and prices.
    void Menu(int gold) {
        mg = TowerTemplate("Mg_1");
        cost = RscManager::Round(mg->GetCost(-1)[0]);
        Field(gold, AllBut({"Mg_1"}));
        bp = Platform({0, 0, 0}, 1, 1, true);
        engine::GameObject* go = engine::GameObject::Create("BuildMenu");
        go->SetActive(false);
        menu = go->AddComponent<BuildMenu>();
        auto button = [go](const char* name) {
            engine::GameObject* b = engine::GameObject::Create(name);
            b->transform()->SetParent(go->transform(), false);
            b->AddComponent<engine::Image>();
            return b->AddComponent<engine::Button>();
        };
        auto text = [go](const char* name) {
            engine::GameObject* t = engine::GameObject::Create(name);
            t->transform()->SetParent(go->transform(), false);
            return t->AddComponent<engine::Text>();
        };
        menu->btn_Build = button("Build");
        menu->txtBuildCost = text("BuildCost");
        menu->btn_Upgrade = button("Upgrade");
        menu->txtUpgradeCost = text("UpgradeCost");
        menu->btn_Sell = button("Sell");
        menu->txtSellCost = text("SellCost");
        menu->btn_Target = button("Target");
        menu->spriteEnableButton = "BtnOn";
        menu->spriteDisableButton = "BtnOff";
        go->SetActive(true);
        Begin();
        Frames(5);
    }
    static bool Shown(engine::Component* c) { return c->gameObject()->activeSelf(); }
    static std::string Face(engine::Button* b) { return b->gameObject()->GetComponent<engine::Image>()->sprite; }
    bool Open() const { return menu->gameObject()->activeSelf(); }
    // The messages the player is shown from now on go to `messages`.
    void ListenMessages() {
        Dravik::onPopupMessageE.Subscribe([this](const std::string& m) { messages.push_back(m); });
    }

    UnitTower* mg = nullptr;
    int cost = 0;
    BuildPlatform* bp = nullptr;
    BuildMenu* menu = nullptr;
    std::vector<std::string> messages;
};

TEST_F(BuildMenuScene, TheGatesPlatformAndPointsOffThePlatformsAreNotHandled) {
    Menu(100000);
    EXPECT_EQ(BuildMenu::instance(), menu);
    EXPECT_FALSE(Shown(menu->btn_Build.get()));
    EXPECT_FALSE(menu->Show(Query({6, 0, 6})));
    EXPECT_FALSE(Open());
    auto* gate = engine::GameObject::Create("Gate")->AddComponent<UnitMainBase>();
    TowerManager::AddTower(gate, bp, 0);
    EXPECT_FALSE(menu->Show(Query({0, 0, 0})));
    EXPECT_FALSE(Open());
}

// An empty platform offers its tower for its price; the button follows the gold while the menu is open, and a
// press when the gold no longer covers it builds nothing, says so and closes the menu.
TEST_F(BuildMenuScene, TheBuildViewFollowsTheGoldAndBuildsOnlyWhatCanBePaid) {
    Menu(0);
    SetGold(cost - 1);
    ASSERT_TRUE(menu->Show(Query({0, 0, 0})));
    EXPECT_TRUE(Open());
    EXPECT_TRUE(Shown(menu->btn_Build.get()));
    EXPECT_FALSE(Shown(menu->btn_Sell.get()));
    EXPECT_FALSE(Shown(menu->btn_Upgrade.get()));
    EXPECT_EQ(menu->txtBuildCost->text, std::to_string(cost));
    EXPECT_FALSE(menu->btn_Build->interactable);
    EXPECT_EQ(Face(menu->btn_Build.get()), "BtnOff");
    EXPECT_TRUE(TowerManager::GetSampleList()[0]->gameObject()->activeSelf()) << "the tower's preview on the point";
    SetGold(cost);
    EXPECT_TRUE(menu->btn_Build->interactable);
    EXPECT_EQ(Face(menu->btn_Build.get()), "BtnOn");
    SetGold(cost - 1);
    ListenMessages();
    menu->btn_Build->Click();
    EXPECT_TRUE(Open()) << "a disabled button does nothing";
    menu->OnClickBuild();  // as the battle input's quick build presses it
    EXPECT_FALSE(Open());
    EXPECT_TRUE(TowerManager::GetActiveTowerList().empty());
    EXPECT_EQ(messages, std::vector<std::string>{"Insufficient Resources"});
    EXPECT_FALSE(TowerManager::GetSampleList()[0]->gameObject()->activeSelf());

    SetGold(cost + 3);
    ASSERT_TRUE(menu->Show(Query({0, 0, 0})));
    menu->btn_Build->Click();
    EXPECT_FALSE(Open());
    ASSERT_EQ(TowerManager::GetActiveTowerList().size(), 1u);
    EXPECT_EQ(bp->GetNode(0)->GetTower(), TowerManager::GetActiveTowerList()[0]);
    EXPECT_EQ(RscManager::GetResourceList()[0], 3);
    SetGold(cost + 3);
    RscManager::GainRsc(std::vector<int>{1, 0});
    EXPECT_FALSE(Open()) << "a closed menu no longer follows the gold";
}

// An empty platform that takes none of the battle's towers opens no menu and says why, whatever the gold.
TEST_F(BuildMenuScene, APlatformThatTakesNoTowerSaysSoAndBuildsNothing) {
    Menu(100000);
    bp->unavailablePrefabIDList = {mg->prefabID};
    ListenMessages();
    EXPECT_TRUE(menu->Show(Query({0, 0, 0}))) << "the tap is the menu's";
    EXPECT_FALSE(Open());
    EXPECT_EQ(messages, std::vector<std::string>{"No tower can be built here"});
    EXPECT_TRUE(TowerManager::GetActiveTowerList().empty());
    EXPECT_EQ(RscManager::GetResourceList()[0], 100000);
}

// A platform with a tower offers the in-battle upgrade and the sale; a tower at its top level is still offered
// for sale.
TEST_F(BuildMenuScene, TheSelectViewOffersUpgradeAndSaleAndATopTowerCanStillBeSold) {
    Menu(100000);
    UnitTower* t = TowerManager::BuildTower(mg, bp, 0, false);
    ASSERT_NE(t, nullptr);
    Frames(2 + int(t->GetBuildDuration(0) / 0.02f) + 2);
    const int upCost = RscManager::Round(t->GetUpgradeIngameCost()[0]);
    struct Case { int level; int gold; bool upgradeShown; bool upgradeOn; };
    const int top = [&] { int l = 0; for (; l < 100; ++l) { t->levelAttributeIngame = l; if (t->IsMaxLevelIngame()) break; } return l; }();
    ASSERT_GT(top, 0);
    for (auto [level, gold, upgradeShown, upgradeOn] :
         std::vector<Case>{{0, upCost, true, true}, {0, upCost - 1, true, false}, {top, 100000, false, false}}) {
        t->levelAttributeIngame = level;
        SetGold(gold);
        ASSERT_TRUE(menu->Show(Query({0, 0, 0})));
        EXPECT_FALSE(Shown(menu->btn_Build.get()));
        EXPECT_EQ(Shown(menu->btn_Upgrade.get()), upgradeShown) << level << " " << gold;
        EXPECT_EQ(menu->btn_Upgrade->interactable, upgradeOn) << level << " " << gold;
        EXPECT_TRUE(Shown(menu->btn_Sell.get()));
        EXPECT_TRUE(Shown(menu->txtSellCost.get()));
        EXPECT_EQ(menu->txtSellCost->text, BuildMenu::CostText(t->GetSellValue()[0]));
        EXPECT_EQ(menu->txtUpgradeCost->text, std::to_string(upCost));
        EXPECT_EQ(SelectControl::GetSelectedUnit(), t);
    }
    menu->Hide();
    EXPECT_FALSE(Open());
    EXPECT_FALSE(select->rIndicator->gameObject()->activeSelf());
}

// A turret's menu offers "Target", which opens the tower's panel: the mode cycles there, the upgrade is the in-battle
// level the menu sells (gone at the top level), and the back key closes the panel before anything else.
TEST_F(BuildMenuScene, TargetOpensTheTowersPanelWhichUpgradesInBattleAndTheBackKeyClosesIt) {
    Menu(100000);
    engine::GameObject* canvas = Tarvel::MenuUi::Node(nullptr, "Canvas", {683, 384}, Tarvel::MenuUi::ScreenSize);
    UITowerSelect* panel = UITowerSelect::Build(canvas->transform());
    engine::GameObject* input = engine::GameObject::Create("UIControl");
    auto* control = input->AddComponent<Tarvel::UIControl>();
    UnitTower* t = TowerManager::BuildTower(mg, bp, 0, false);
    ASSERT_NE(t, nullptr);
    Frames(2 + int(t->GetBuildDuration(0) / 0.02f) + 2);
    ASSERT_EQ(t->GetUpgradeOptionCount(), 0) << "the game's towers have no upgrade of their own";
    const int upCost = RscManager::Round(t->GetUpgradeIngameCost()[0]);
    SetGold(upCost + 5);

    ASSERT_TRUE(menu->Show(Query({0, 0, 0})));
    ASSERT_TRUE(Shown(menu->btn_Target.get()));
    menu->btn_Target->Click();
    EXPECT_FALSE(Open()) << "the menu gives way to the panel";
    ASSERT_TRUE(UITowerSelect::IsShowing());
    EXPECT_EQ(SelectControl::GetSelectedUnit(), t);
    UIButton& up = panel->upgradeButtons[0];
    ASSERT_TRUE(up.rootObj->activeSelf());
    EXPECT_EQ(up.lbMain->text, std::to_string(upCost));
    panel->OnTargetModeButton();
    EXPECT_EQ(t->targetMode, Unit_TargetMode::NearestToSelf);
    panel->OnUpgradeButton(up.rootObj.get());
    EXPECT_EQ(RscManager::GetResourceList()[0], 5);
    EXPECT_FALSE(UITowerSelect::IsShowing());
    Frames(2 + int(t->GetBuildDuration(0) / 0.02f) + 2);
    EXPECT_EQ(t->levelAttributeIngame, 1) << "the level comes once the upgrade is built";

    t->levelAttributeIngame = 100;
    ASSERT_TRUE(t->IsMaxLevelIngame());
    UITowerSelect::Show(t);
    EXPECT_FALSE(up.rootObj->activeSelf()) << "a tower at its top level has no upgrade";
    ASSERT_TRUE(menu->Show(Query({0, 0, 0})));
    menu->btn_Target->Click();
    EXPECT_TRUE(control->CloseTopmostMenu());
    EXPECT_FALSE(UITowerSelect::IsShowing());
    EXPECT_FALSE(control->CloseTopmostMenu()) << "nothing else was open";
}

// An empty platform's menu marks the tapped node while it is open; the marker's sparkles start again at each show,
// turned as the marker is, and a marker without sparkles simply shows.
TEST_F(BuildMenuScene, AnEmptyPlatformsMenuMarksTheTappedNodeAndItsSparklesTurnWithIt) {
    Menu(100000);
    engine::GameObject* marker = select->nIndicator.get();
    auto* sparkles = marker->AddComponent<engine::ParticleSystem>();
    sparkles->loop = true;
    marker->AddComponent<SelectIndicator>();
    marker->SetActive(false);
    ASSERT_TRUE(menu->Show(Query({0, 0, 0})));
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_TRUE(sparkles->isPlaying());
    menu->Hide();
    EXPECT_FALSE(marker->activeSelf());
    // On a turned platform the marker turns with it, and so do the sparkles.
    bp->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    SelectControl::SelectNode(bp, 0);
    EXPECT_TRUE(sparkles->isPlaying());
    EXPECT_NEAR(sparkles->startRotation, 90 * SelectIndicator::DegToRad, 1e-3f);
    SelectControl::ClearNode();

    engine::GameObject* bare = engine::GameObject::Create("Bare");
    bare->SetActive(false);
    bare->AddComponent<SelectIndicator>();
    bare->SetActive(true);  // nothing to play, nothing happens
    EXPECT_EQ(bare->GetComponent<SelectIndicator>()->pSystem.get(), nullptr);
}

TEST_F(BuildMenuScene, UpgradeAndSellActOnTheTowerAndAStaleUpgradeIsRefused) {
    Menu(100000);
    UnitTower* t = TowerManager::BuildTower(mg, bp, 0, false);
    Frames(2 + int(t->GetBuildDuration(0) / 0.02f) + 2);
    const int upCost = RscManager::Round(t->GetUpgradeIngameCost()[0]);
    SetGold(upCost);
    ASSERT_TRUE(menu->Show(Query({0, 0, 0})));
    SetGold(upCost - 1);  // spent elsewhere while the menu is open
    ListenMessages();
    menu->OnClickUpgrade();
    EXPECT_FALSE(Open());
    EXPECT_EQ(messages, std::vector<std::string>{"Insufficient Resources"});
    EXPECT_EQ(RscManager::GetResourceList()[0], upCost - 1);
    Frames(2);
    EXPECT_EQ(t->levelAttributeIngame, 0);

    SetGold(upCost);
    ASSERT_TRUE(menu->Show(Query({0, 0, 0})));
    menu->btn_Upgrade->Click();
    EXPECT_EQ(RscManager::GetResourceList()[0], 0);
    Frames(2);
    EXPECT_EQ(t->levelAttributeIngame, 1);

    ASSERT_TRUE(menu->Show(Query({0, 0, 0})));
    menu->btn_Sell->Click();
    EXPECT_FALSE(Open());
    EXPECT_EQ(t->constructState, UnitTower::ConstructState::Sell);
}

// The menu shows the tower of the platform's first node wherever the platform was tapped; its sale sells that one.
TEST_F(BuildMenuScene, ATapOnAnotherNodeOfTheTowersPlatformSellsTheTowerItShows) {
    Menu(100000);
    BuildPlatform* wide = Platform({6, 0, 0}, 3, 1, true);
    UnitTower* t = TowerManager::BuildTower(mg, wide, 0, false);
    ASSERT_NE(t, nullptr);
    Frames(2 + int(t->GetBuildDuration(0) / 0.02f) + 2);
    ASSERT_NE(wide->GetNode(2), nullptr);
    ASSERT_TRUE(menu->Show(Query(wide->GetNode(2)->pos)));
    ASSERT_TRUE(Shown(menu->btn_Sell.get()));
    menu->btn_Sell->Click();
    EXPECT_EQ(t->constructState, UnitTower::ConstructState::Sell);
}

// On the first authored map, with a tap box and a build display on every platform: a tap on a free node opens
// the menu for the platform's tower and builds it; a tap on the gate is not the menu's.
TEST_F(BuildMenuScene, OnTheFirstMapATapBuildsThePlatformsTowerAndTheGateIsLeftAlone) {
    auto* level = engine::Instantiate(engine::Templates::Load("Levels/Map_0_0"))->GetComponent<LevelPrefab>();
    ASSERT_NE(level, nullptr);
    for (BuildPlatform* p : level->Platforms()) {
        p->gameObject()->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 0.1f});
        p->gameObject()->AddComponent<BuildPlatformMoneyCheck>();
    }
    Menu(0);
    Frames(3);
    BuildPlatform* target = level->Platforms().front();
    ASSERT_GT(target->GetNodeCount(), 0);
    UnitTower* own = QuorBattle::GetTowerPrebuilt(target);
    ASSERT_NE(own, nullptr);
    const int price = RscManager::Round(own->GetCost(-1)[0]);
    SetGold(price);
    EXPECT_TRUE(target->buildChecker()->isEnableBuild) << "its hologram shows once it can be paid";
    const Vector3 node = target->GetNode(0)->GetPos();
    ASSERT_TRUE(menu->Show(Query(node, -1, 1)));
    EXPECT_TRUE(Shown(menu->btn_Build.get()));
    EXPECT_TRUE(menu->btn_Build->interactable);
    EXPECT_EQ(menu->txtBuildCost->text, std::to_string(price));
    menu->btn_Build->Click();
    UnitTower* built = target->GetNode(0)->GetTower() ? target->GetNode(0)->GetTower()->GetTower() : nullptr;
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->prefabID, own->prefabID);
    EXPECT_EQ(RscManager::GetResourceList()[0], 0);
    EXPECT_FALSE(target->buildChecker()->isEnableBuild);
    ASSERT_TRUE(menu->Show(Query(node, -1, 1)));
    EXPECT_TRUE(Shown(menu->btn_Sell.get())) << "the tower's own menu now";
    // The gate, as the battle sets it at the map's gate point, registers itself.
    ASSERT_TRUE(level->GameBase);
    engine::GameObject* gateGo = engine::GameObject::Create("Gate");
    gateGo->transform()->SetPosition(level->GameBase->transform()->position());
    auto* gate = gateGo->AddComponent<UnitMainBase>();
    Frames(3);
    ASSERT_NE(gate->buildPlatform, nullptr);
    auto atGate = Query(gate->GetPos(), -1, 1);
    ASSERT_TRUE(atGate->HasValidPoint()) << "the gate stands on a platform of its own";
    EXPECT_NE(dynamic_cast<UnitMainBase*>(atGate->GetTower()), nullptr);
    EXPECT_FALSE(menu->Show(atGate));
    EXPECT_FALSE(Open());
}

}  // namespace
}  // namespace Dravik

namespace Dravik {
namespace {

// A platform of several cells holds one tower: a tap on any of its cells, or a menu asked for a free one of them,
// is the tower's menu, and its Build never spends gold on a second tower.
TEST_F(BuildMenuScene, EveryCellOfALargePlatformOpensItsTowersMenu) {
    Menu(100000);
    for (auto [nx, ny] : std::vector<std::pair<int, int>>{{3, 3}, {5, 3}}) {
        BuildPlatform* large = Platform({0, 0, 6}, nx, ny, true);
        Frames(3);
        const int centre = large->GetNodeCount() / 2;
        UnitTower* t = TowerManager::BuildTower(mg, large, centre, false);
        ASSERT_NE(t, nullptr);
        Frames(2 + int(t->GetBuildDuration(0) / 0.02f) + 2);
        for (int node = 0; node < large->GetNodeCount(); ++node) {
            ASSERT_TRUE(menu->Show(Query(large->GetNode(node)->GetPos()))) << nx << "x" << ny << " node " << node;
            EXPECT_FALSE(Shown(menu->btn_Build.get())) << nx << "x" << ny << " node " << node;
            EXPECT_TRUE(Shown(menu->btn_Sell.get())) << nx << "x" << ny << " node " << node;
            EXPECT_EQ(SelectControl::GetSelectedUnit(), t);
        }
        const int gold = RscManager::GetResourceList()[0];
        ASSERT_TRUE(menu->Show(std::make_shared<SelectInfo>(large, 0)));
        menu->OnClickBuild();
        EXPECT_EQ(RscManager::GetResourceList()[0], gold) << "nothing built, nothing paid";
        EXPECT_EQ(TowerManager::GetActiveTowerList().size(), 1u);
        ASSERT_TRUE(menu->Show(Query(large->GetNode(0)->GetPos())));
        menu->OnClickSell();
        Frames(2);
        EXPECT_TRUE(TowerManager::GetActiveTowerList().empty()) << "sold from a corner cell";
        engine::GameObject::Destroy(large->gameObject());
        Frames(2);
    }
}

}  // namespace
}  // namespace Dravik
