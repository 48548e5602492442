// A perk badge: its look by the perk's tier, and a press that buys only a badge offered for purchase.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle_ui/UIElementPerk.h"

namespace Dravik {
namespace {

// Wires up a badge by hand. It holds a plain pointer and destroys nothing when it goes out of
// scope, so the tests call Engine::Reset before and after their badges.
struct Badge {
    Badge() {
        engine::GameObject* go = engine::GameObject::Create("Perk");
        // The object stays inactive until its references are set, so that activation at the end
        // finds the button, icon, frame and text in place.
        go->SetActive(false);
        perk = go->AddComponent<UIElementPerk>();
        perk->btn_ChoosePerk = go->AddComponent<engine::Button>();
        perk->icon = engine::GameObject::Create("Icon")->AddComponent<engine::Image>();
        perk->img_frame = engine::GameObject::Create("Frame")->AddComponent<engine::Image>();
        perk->tmp_Description = engine::GameObject::Create("Text")->AddComponent<engine::Text>();
        go->SetActive(true);
    }
    UIElementPerk* perk = nullptr;
};

TEST(PerkBadge, TheTierColoursTheTextAndPicksTheFrame) {
    engine::Engine::Reset();
    struct Case { int32_t tier; const char* frame; engine::Color colour; };
    // Tier 7 has no look of its own and falls back to that of tier 0. Red has to be compared as
    // well as green: tiers 0 and 1 both have green 1, and red 1 against 0.25 tells them apart.
    for (const Case& c : std::vector<Case>{{0, "frame_0", {1, 1, 1, 1}},
                                           {1, "frame_1", {0.25f, 1, 0.3f, 1}},
                                           {2, "frame_2", {0.9f, 0.25f, 1, 1}},
                                           {7, "frame_0", {1, 1, 1, 1}}}) {
        Badge b;
        b.perk->Init(3, "perk_icon", "Towers hit harder", c.tier, false, nullptr);
        EXPECT_EQ(b.perk->img_frame->sprite, c.frame) << c.tier;
        EXPECT_FLOAT_EQ(b.perk->tmp_Description->color.g, c.colour.g) << c.tier;
        EXPECT_FLOAT_EQ(b.perk->tmp_Description->color.r, c.colour.r) << c.tier;
        EXPECT_EQ(b.perk->tmp_Description->text, "Towers hit harder");
        EXPECT_EQ(b.perk->icon->sprite, "perk_icon");
        // No frame has run since Init, so this reads the scale the growth starts from.
        EXPECT_FLOAT_EQ(b.perk->transform()->localScale().x, 0.0f) << "it grows from nothing";
    }
    engine::Engine::Frame(0.5f);
    engine::Engine::Reset();
}

TEST(PerkBadge, OnlyABadgeOfferedForPurchaseTakesAPress) {
    engine::Engine::Reset();
    for (bool offered : {false, true}) {
        Badge b;
        std::vector<int32_t> bought;
        b.perk->Init(5, "perk_icon", "More life", 1, offered, [&](int32_t id) { bought.push_back(id); });
        // The click is invoked directly, without a pointer event, so the case with no offer passes
        // only if the badge itself lets the click buy nothing. With an offer, the callback gets
        // the id given to Init, here 5.
        b.perk->btn_ChoosePerk->onClick.Invoke();
        EXPECT_EQ(bought, offered ? std::vector<int32_t>{5} : std::vector<int32_t>{}) << offered;
    }
    engine::Engine::Reset();
}

}  // namespace
}  // namespace Dravik
