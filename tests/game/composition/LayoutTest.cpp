// The real menu, world map and battle screen, drawn as the game draws them: no two widgets a player can press
// overlap where both take presses, and no text leaves its box.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SdlBackend.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Settings.h"
#include "engine/time/DeviceClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/store/Png.h"
#include "engine/ui/Image.h"
#include "game/battle_ui/UIPerkScreen.h"
#include "game/battle_ui/UITowerSelect.h"
#include "game/battle/BattleScenes.h"
#include "game/battle/RscManager.h"
#include "game/composition/Composition.h"
#include "game/menus/MenuUi.h"
#include "tests/game/FreshGame.h"
#include "game/tutorial/GameTipManager.h"
#include "game/battle_ui/BuildMenu.h"
#include "tests/game/composition/DrawnGame.h"

namespace Tarvel {
namespace {

constexpr engine::Rect Screen{0, 0, 1366, 768};

engine::Rect ScreenRectOf(const engine::GameObject* go) {
    auto* rt = go->GetComponent<engine::RectTransform>();
    return rt ? rt->WorldBounds() : engine::Rect{};
}

bool IsAncestor(const engine::GameObject* a, const engine::GameObject* b) {
    for (engine::Transform* t = b->transform()->parent(); t; t = t->parent())
        if (t->gameObject() == a) return true;
    return false;
}

// Whether two rectangles share more than a sliver: over 2 pixels each way.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin()) > 2 &&
           std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin()) > 2;
}

// The button that takes a press at a screen point: the first button up from the topmost raycast target.
const engine::Button* ButtonAt(engine::Vector2 point) {
    auto hits = engine::EventSystem::RaycastAll(point);
    if (hits.empty()) return nullptr;
    for (engine::GameObject* go = hits.front().gameObject; go;
         go = go->transform()->parent() ? go->transform()->parent()->gameObject() : nullptr)
        if (auto* b = go->GetComponent<engine::Button>()) return b;
    return nullptr;
}

// Whether the button takes the press at any point of a 5 x 5 grid over its rectangle.
bool TakesPressesSomewhere(const engine::Button* b, const engine::Rect& r) {
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            if (ButtonAt({r.x + r.width * (0.1f + 0.2f * float(i)), r.y + r.height * (0.1f + 0.2f * float(j))}) == b)
                return true;
    return false;
}

class Layout : public DrawnGame {
protected:
    Layout() : DrawnGame("tarvel-layout") {}

    // What a player meets on the screen now: pressable widgets that overlap, and texts cut by their boxes.
    std::string Faults() {
        engine::DrawList list;
        engine::SceneDrawer::Build(list);
        backend->Draw(list);
        std::ostringstream out;
        // Buttons that take a press somewhere on them (those under a popup's blocker do not).
        std::vector<std::pair<const engine::Button*, engine::Rect>> reachable;
        for (engine::Button* b : engine::GameObject::FindObjectsOfType<engine::Button>()) {
            if (!b->isActiveAndEnabled() || !engine::CanvasGroup::BlocksRaycasts(b->gameObject())) continue;
            engine::Rect r = ScreenRectOf(b->gameObject());
            if (r.width <= 0 || r.height <= 0 || !r.Overlaps(Screen)) continue;
            if (TakesPressesSomewhere(b, r)) reachable.emplace_back(b, r);
        }
        for (size_t i = 0; i < reachable.size(); ++i)
            for (size_t j = i + 1; j < reachable.size(); ++j) {
                const auto& [a, ra] = reachable[i];
                const auto& [b, rb] = reachable[j];
                if (IsAncestor(a->gameObject(), b->gameObject()) || IsAncestor(b->gameObject(), a->gameObject())) continue;
                if (Overlap(ra, rb))
                    out << "overlap: " << PathOf(a->gameObject()) << " and " << PathOf(b->gameObject()) << "\n";
            }
        // A tip's bubble lets presses through to what lies under it, but a player cannot see a button it hides.
        if (auto* tips = engine::GameObject::FindObjectOfType<GameTipManager>();
            tips && tips->rct_Dialogue && tips->rct_Dialogue->gameObject()->activeInHierarchy()) {
            const engine::GameObject* bubble = tips->rct_Dialogue->gameObject();
            const engine::Rect rb = ScreenRectOf(bubble);
            for (const auto& [a, ra] : reachable) {
                if (IsAncestor(bubble, a->gameObject())) continue;
                if (Overlap(ra, rb)) out << "covered by the tip: " << PathOf(a->gameObject()) << "\n";
            }
        }
        for (const auto& cut : backend->CutTexts()) {
            if (!cut.source || !cut.source->activeInHierarchy()) continue;
            // A number rising from the field grows its box from half its size; its letters keep their size.
            if (PathOf(cut.source).find("/TextOverlays/") != std::string::npos) continue;
            if (!ScreenRectOf(cut.source).Overlaps(Screen)) continue;
            out << "cut text: \"" << cut.text << "\" at " << PathOf(cut.source) << "\n";
        }
        return out.str();
    }

    // Level 1 open from the menu, before its first wave, and its tips.
    void OpenFirstBattle(GameTipManager*& tips) {
        ASSERT_NO_FATAL_FAILURE(OpenMenu());
        std::string error;
        ASSERT_TRUE(Dravik::BattleScenes::OpenCampaignLevel(0, error)) << error;
        Frames(120);
        tips = engine::GameObject::FindObjectOfType<GameTipManager>();
        ASSERT_NE(tips, nullptr);
    }
};

TEST_F(Layout, MenuPanelsWorldMapAndBattleHudHaveNoOverlapsOrCutTexts) {
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    EachTab([&](int tab) { EXPECT_EQ(Faults(), "") << "on the menu after the tab " << tab; });

    std::string error;
    ASSERT_TRUE(Dravik::BattleScenes::OpenCampaignLevel(0, error)) << error;
    Frames(120);
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->name(), "GameScene");
    EXPECT_EQ(Faults(), "") << "on the battle screen before the first wave";
    Tap({683, 120});  // Start
    Frames(600);
    EXPECT_EQ(Faults(), "") << "on the battle screen in the first waves";
    // The build menu over the platform nearest the creeps' way in, where the wave buttons stand.
    Tap({298, 518});
    EXPECT_EQ(Faults(), "") << "with the build menu open by the way in";
    // Its tower built, the tower's menu with "Target", the tower's panel it opens, then the perk screen.
    Tap({280, 611});
    Frames(300);
    Tap({298, 518});
    EXPECT_EQ(Faults(), "") << "with the tower's menu open";
    Tap({440, 633});
    ASSERT_TRUE(Dravik::UITowerSelect::IsShowing());
    EXPECT_EQ(Faults(), "") << "with the tower's panel open";
    Tap({683, 300});  // the field: the panel closes
    EXPECT_FALSE(Dravik::UITowerSelect::IsShowing());
    Tap({985, 720});
    ASSERT_TRUE(Dravik::UIPerkScreen::IsShowing());
    EXPECT_EQ(Faults(), "") << "with the perk screen open";
}

// A game tip never covers an open build menu: one that comes due meanwhile waits, and shows once the menu closes.
TEST_F(Layout, AGameTipWaitsWhileABuildMenuIsOpenAndShowsOnceItCloses) {
    GameTipManager* tips = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenFirstBattle(tips));
    auto tipOnScreen = [&] { return tips->CurrentTip() && tips->can_GameTip && tips->can_GameTip->activeInHierarchy(); };
    Tap({683, 120});  // Start
    Tap({298, 518});  // the build menu by the way in, held open through the first wave's tip
    Frames(600);
    ASSERT_TRUE(Dravik::BuildMenu::instance()->IsOpen());
    EXPECT_FALSE(tipOnScreen()) << "a tip over the open build menu";
    Tap({683, 300});  // the field: the menu closes
    Frames(120);
    EXPECT_TRUE(tipOnScreen()) << "the tip that waited shows once the menu has closed";
    EXPECT_EQ(Faults(), "");
    // A tower built there and its panel opened from its menu: the tip on screen steps aside for the panel too.
    Tap({298, 518});
    Tap({280, 611});
    Frames(300);
    Tap({298, 518});
    Dravik::BuildMenu* menu = Dravik::BuildMenu::instance();
    ASSERT_TRUE(menu->IsOpen() && menu->btn_Target) << "the tower's menu";
    engine::EventSystem::Press(menu->btn_Target->gameObject());
    Frames(30);
    ASSERT_TRUE(Dravik::UITowerSelect::IsShowing());
    EXPECT_FALSE(tipOnScreen()) << "a tip over the tower's panel";
}

// The upgrade tip's marked button sits in the closed build menu, so its bubble is pushed against the screen's
// bottom left, beside the tower buttons: it hides none of them.
TEST_F(Layout, TheUpgradeTipHidesNoTowerButton) {
    GameTipManager* tips = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenFirstBattle(tips));
    Tap({683, 120});  // Start
    Dravik::RscManager::GainRsc(std::vector<int>{500});
    for (int i = 0; i < 40; ++i) {
        GameTip* tip = tips->CurrentTip();
        if (tip && tip->rc.Id == GameTipEnum::UpgradeTowerIngame) break;
        if (tip) engine::EventSystem::Press(tips->btn_close->gameObject());  // an earlier tip, answered
        Frames(60);
    }
    GameTip* tip = tips->CurrentTip();
    ASSERT_TRUE(tip && tip->rc.Id == GameTipEnum::UpgradeTowerIngame);
    Frames(60);  // the bubble grown to its size
    EXPECT_EQ(Faults(), "");
}

// What flies from the field (coins, drops, in the battle's effects layer) passes under the display's panels: a
// flight over the resource column leaves the column's own colour on top.
TEST_F(Layout, WhatFliesFromTheFieldPassesUnderTheDisplaysPanels) {
    engine::SceneManager::LoadScene("SplashScene");
    for (int i = 0; i < 600 && engine::SceneManager::GetActiveScene()->name() != "MenuScene"; ++i) Frames(1);
    std::string error;
    ASSERT_TRUE(Dravik::BattleScenes::OpenCampaignLevel(0, error)) << error;
    Frames(120);
    engine::GameObject* effects = engine::GameObject::Find("Effects");
    ASSERT_NE(effects, nullptr);
    // A white flight the size of the screen, in the effects layer.
    MenuUi::Panel(effects->transform(), "Flight", {0, 0}, MenuUi::ScreenSize, "", engine::Color::white())->raycastTarget = false;
    engine::DrawList list;
    engine::SceneDrawer::Build(list);
    backend->Draw(list);
    std::optional<engine::Texture2D> frame = backend->ReadFrame();
    ASSERT_TRUE(frame);
    // A point of the first resource item's backdrop (the item stands at (90, 670), 150 x 48; y up), clear of its
    // icon and number, and a point of the open field.
    auto pixel = [&](int x, int yUp) {
        return &frame->rgba[(size_t(frame->height - 1 - yUp) * size_t(frame->width) + size_t(x)) * 4];
    };
    const uint8_t* panel = pixel(160, 650);
    EXPECT_LT(int(panel[0]) + panel[1] + panel[2], 200) << "the panel stays dark over the flight";
    const uint8_t* field = pixel(683, 250);
    EXPECT_GT(int(field[0]) + field[1] + field[2], 700) << "over the field the flight shows";
}

}  // namespace
}  // namespace Tarvel
