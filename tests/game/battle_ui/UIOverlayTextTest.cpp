// Floating texts: heard from the battle hub, pooled and queued on free items, animated in game time, and hidden by
// the damage-number switch.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle_ui/UIOverlayText.h"
#include "game/combat/Dravik.h"
#include "tests/game/battle_ui/UiFixture.h"

namespace Dravik {
namespace {

// Holds one text layer on the fixture's canvas. Tests feed it through the combat hub or by calling
// Show directly.
class OverlayText : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        overlay = UIOverlayText::Build(canvas->transform());
        Run(0.02f);
    }
    // Counts the active items; an item's active state is what marks it as busy.
    int Busy() const {
        int n = 0;
        for (auto& i : overlay->overlayItemList) n += i->gameObject()->activeSelf();
        return n;
    }
    UIOverlayText* overlay = nullptr;
};

TEST_F(OverlayText, HubTextsTakeFreeItemsAndA31stBusyTextGrowsThePoolByOne) {
    ASSERT_EQ(overlay->overlayItemList.size(), size_t(UIOverlayText::PoolSize));
    // All 31 texts come without a step of time between them, so none can expire and the last finds
    // the pool full.
    for (int i = 0; i < 31; ++i) Dravik::TextOverlay("12", {0, 0, 0}, engine::Color::white());
    EXPECT_EQ(overlay->overlayItemList.size(), 31u);
    EXPECT_EQ(Busy(), 31);
    EXPECT_EQ(UIOverlayText::showCount(), 31);
    // 1.5 s later every item is free again; the next text reuses one instead of growing the pool.
    Run(1.52f);
    EXPECT_EQ(Busy(), 0);
    Dravik::TextOverlay("7", {0, 0, 0}, engine::Color::white());
    EXPECT_EQ(overlay->overlayItemList.size(), 31u);
    EXPECT_EQ(Busy(), 1);
}

TEST_F(OverlayText, TheFirstTextDriftsTheSecondOnlyRisesAndBothFadeAfterHalfASecond) {
    overlay->Show("a", {0, 0, 0}, engine::Color::white(), nullptr);
    overlay->Show("b", {0, 0, 0}, engine::Color::white(), nullptr);
    UITextOverlayItem* first = overlay->overlayItemList[0].get();
    UITextOverlayItem* second = overlay->overlayItemList[1].get();
    // The drift is checked as a range, not as one value, so later checks read driftBy from the
    // item.
    EXPECT_GE(first->driftBy, 30.0f);
    EXPECT_LE(first->driftBy, 50.0f);
    EXPECT_EQ(second->driftBy, 0.0f);
    const float y0 = second->anchor.y;
    Run(0.2f);
    // The text stands 120 above its anchor at 0.2 s and 110 at 0.7 s: it overshoots and then
    // settles back by 10. The anchor is the base because it does not include the animation.
    EXPECT_NEAR(second->transform()->localPosition().y, y0 + 120, 1.0f);
    Run(0.5f);
    EXPECT_NEAR(second->transform()->localPosition().y, y0 + 110, 1.0f);
    EXPECT_NEAR(second->transform()->localPosition().x, second->anchor.x, 0.01f);
    EXPECT_NEAR(first->transform()->localPosition().x, first->anchor.x + first->driftBy, 0.5f);
    EXPECT_FLOAT_EQ(second->transform()->localScale().x, 1.0f);
    // Items come free at 1.5 s, so the fade takes the last 1.0 s; at 0.7 s it is 0.2 s in, which
    // leaves 0.8.
    EXPECT_NEAR(second->canvasG->alpha, 0.8f, 0.03f) << "fading since 0.5 s";
}

TEST_F(OverlayText, AnIconRightAlignsTheTextAndWithoutOneItIsCentredAndHidden) {
    engine::Sprite coin{"Coin"};
    struct Case { const engine::Sprite* sprite; engine::TextAnchor align; bool icon; };
    for (const Case& c : std::vector<Case>{{&coin, engine::TextAnchor::MiddleRight, true},
                                           {nullptr, engine::TextAnchor::MiddleCenter, false}}) {
        overlay->Show("-50", {0, 0, 0}, {1, 0, 0, 1}, c.sprite);
        UITextOverlayItem* item = nullptr;
        // The item from the previous case is still active, so an elapsed time of zero picks out
        // the one just shown.
        for (auto& i : overlay->overlayItemList)
            if (i->gameObject()->activeSelf() && i->elapsed == 0) item = i.get();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->label->alignment, c.align);
        EXPECT_EQ(item->label->text, "-50");
        // The colour passed in is pure red, and green tells it from white, whose green is 1.
        EXPECT_EQ(item->label->color.g, 0.0f) << "the text's own colour";
        EXPECT_EQ(item->icon->enabled(), c.icon);
        if (c.icon) {
            EXPECT_EQ(item->icon->sprite, "Coin");
        }
        // Moves this case's item past zero elapsed time; otherwise the next search could not tell
        // it from the new one.
        Run(0.02f);
    }
}

TEST_F(OverlayText, ATextWithoutAColourShowsWhite) {
    // A clear colour has alpha 0 and would draw an invisible text, so it is taken to mean that no
    // colour was given and is replaced by opaque white.
    overlay->Show("12", {0, 0, 0}, engine::Color::clear(), nullptr);
    const engine::Color c = overlay->overlayItemList[0]->label->color;
    EXPECT_EQ(c.a, 1.0f);
    EXPECT_EQ(c.r, 1.0f);
}

TEST_F(OverlayText, SwitchingDamageNumbersOffHidesEveryTextAndOnShowsNothingUntilTheNext) {
    for (int i = 0; i < 3; ++i) overlay->Show("9", {0, 0, 0}, engine::Color::white(), nullptr);
    overlay->OnSetIsShowing(false);
    // No time passes after the switch, so the texts must be hidden by the call itself. Switching
    // back on must not bring the three old ones back; the count of 1 at the end is the new text
    // alone.
    EXPECT_EQ(Busy(), 0);
    overlay->OnSetIsShowing(true);
    EXPECT_EQ(Busy(), 0);
    overlay->Show("9", {0, 0, 0}, engine::Color::white(), nullptr);
    EXPECT_EQ(Busy(), 1);
}

}  // namespace
}  // namespace Dravik
