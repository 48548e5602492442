/*
 * Checks the shared interface helpers, from number and tag text through scale, cloning, list
 * lookup and pointer tests to fades, and then the base screen built on them. The text and scale
 * tests stand alone, while the others use the fixture's canvas. Timed checks run frames of a fixed
 * real length, so the expected alpha and active flag follow from the seconds run.
 */
#include "game/battle_ui/UI.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/input/Input.h"
#include "game/battle_ui/UIButton.h"
#include "game/battle_ui/UIControl.h"
#include "game/battle_ui/UIScreen.h"
#include "tests/game/battle_ui/UiFixture.h"

namespace Dravik {
namespace {

using UITest = UiFixture;

// The remainder is padded to three digits, so 1005 gives 1,005 and not 1,5. There is no second
// separator: 1000000 splits into 1000 and 000.
TEST(UIText, IntToStringPutsOneSeparatorBeforeTheLastThreeDigits) {
    struct Case { int value; const char* text; };
    for (auto [value, text] : std::vector<Case>{
             {0, "0"}, {999, "999"}, {1000, "1,000"}, {1005, "1,005"}, {25050, "25,050"}, {1000000, "1000,000"}})
        EXPECT_EQ(UI::IntToString(value), text) << value;
}

TEST(UIText, ColourTagsWrapTheText) {
    EXPECT_EQ(UI::TextWColor4("Boss"), "<color=#ff3232ff>Boss</color>");
    EXPECT_EQ(UI::HighlightTextColor1("x"), "<B><I><color=#ff9600ff>x</color></I></B>");
}

// The battle input's reference width (1366 without one) over the screen's width.
TEST(UIScale, ReferenceWidthOverTheScreenWidth) {
    // This test has no fixture, so it clears the scene itself; an input object left over would
    // replace the default width. 1366 / 683 gives 2, and the input's 2732 / 683 gives 4.
    engine::Engine::Reset();
    engine::Screen::SetResolution(683, 384);
    EXPECT_FLOAT_EQ(UI::GetScaleFactor(), 2.0f);
    auto* input = engine::GameObject::Create("UIControl")->AddComponent<Tarvel::UIControl>();
    input->scaleReferenceWidth = 2732;
    EXPECT_FLOAT_EQ(UI::GetScaleFactor(), 4.0f);
    engine::Engine::Reset();
    EXPECT_FLOAT_EQ(UI::GetScaleFactor(), 2.0f) << "the input gone, the default again";
    // The factor of 2 just read shows that the resolution outlives the engine's reset, so it is
    // put back by hand for later tests.
    engine::Screen::SetResolution(1366, 768);
}

TEST_F(UITest, CloneSitsBesideItsSourceWithTheOffsetAndScale) {
    engine::GameObject* src = ButtonObject("Item");
    src->transform()->SetLocalPosition({10, 20, 0});
    src->transform()->SetLocalScale({0.5f, 0.5f, 1});
    engine::GameObject* named = UI::Clone(src, "Item2", {0, -60, 0});
    // Without a name the copy keeps its source's, and without an offset it is made at the source's
    // place.
    engine::GameObject* unnamed = UI::Clone(src);
    ASSERT_TRUE(named && unnamed);
    EXPECT_EQ(named->name(), "Item2");
    EXPECT_EQ(unnamed->name(), "Item");
    EXPECT_EQ(named->transform()->parent(), canvas->transform());
    // The offset is added to the source's local position: 20 - 60 = -40.
    EXPECT_FLOAT_EQ(named->transform()->localPosition().y, -40);
    EXPECT_FLOAT_EQ(named->transform()->localScale().x, 0.5f);
    EXPECT_EQ(UI::Clone(nullptr, "x"), nullptr);
}

TEST_F(UITest, ItemIndexOfAnObjectOutsideTheListIsTheFirst) {
    std::vector<UIButton> list{UIButton(ButtonObject("A")), UIButton(ButtonObject("B"))};
    EXPECT_EQ(UI::GetItemIndex(list[1].rootObj.get(), list), 1);
    // Index 0 means both the first item and no match, so the result alone does not tell a caller
    // whether the object was found.
    EXPECT_EQ(UI::GetItemIndex(Element("Stranger"), list), 0);
}

TEST_F(UITest, CursorOnUIFollowsThePointerOverARaycastTarget) {
    ButtonObject("Bar");
    struct Case { engine::Vector2 at; bool over; };
    // The bar is 100 x 50 around (683, 384), so it spans x 633 to 733 and y 359 to 409; (730, 405)
    // lies just inside its corner.
    for (auto [at, over] : std::vector<Case>{{{683, 384}, true}, {{100, 100}, false}, {{730, 405}, true}}) {
        // The move is only queued here, and the frame that follows takes it in before the question
        // is asked.
        engine::Input::QueuePointerMove(-1, at);
        engine::Engine::Frame(0.02f);
        EXPECT_EQ(UI::IsCursorOnUI(-1), over) << at.x << "," << at.y;
    }
    EXPECT_FALSE(UI::IsCursorOnUI(0)) << "no finger is down";
}

// A fade runs on real time, so it completes while the battle is paused.
TEST_F(UITest, FadesRunInRealTimeAtTimeScaleZero) {
    engine::TimeScaleRequest pause;
    // The scale is held at 0 from here on, so a fade that counted scaled time would never move.
    pause.Hold(0);
    engine::GameObject* panel = Element("Panel");
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    UI::FadeIn(group, 0.25f, panel);
    // Five frames of 0.02 make 0.1 of 0.25 seconds, an alpha near 0.4; the bounds leave room for a
    // frame either way.
    Run(0.1f);
    EXPECT_GT(group->alpha, 0.2f);
    EXPECT_LT(group->alpha, 0.6f);
    Run(0.2f);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    UI::FadeOut(group, 0.25f, panel);
    Run(0.2f);
    EXPECT_TRUE(panel->activeSelf()) << "active until the fade ends";
    Run(0.1f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha, 0);
    // A fade whose group goes away mid-way just stops.
    panel->SetActive(true);
    UI::FadeIn(group, 0.25f, panel);
    engine::Object::DestroyImmediate(panel);
    // There is nothing to compare here: the frames run well past the fade's 0.25 seconds and must
    // simply get through without the group.
    Run(0.5f);
}

TEST_F(UITest, AScreenIsHiddenFromCreationAndShowsAndHides) {
    struct Case { bool instant; float showDuration; };
    // Covers a show without a fade, one with a fade and a fade of zero length, each on an object
    // of its own.
    for (auto [instant, d] : std::vector<Case>{{true, 0.25f}, {false, 0.25f}, {false, 0}}) {
        engine::GameObject* go = Element("Screen");
        go->transform()->SetLocalPosition({40, 40, 0});
        auto* screen = go->AddComponent<UIScreen>();
        ASSERT_TRUE(screen->canvasGroup);
        EXPECT_FLOAT_EQ(screen->canvasGroup->alpha, 0);
        EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 0) << "at the centre of its parent";
        // The flag is cleared and the object switched off so that ShowScreen has to restore both.
        screen->canvasGroup->interactable = false;
        go->SetActive(false);
        screen->ShowScreen(d, instant);
        EXPECT_TRUE(go->activeSelf()) << "active at once";
        EXPECT_TRUE(screen->canvasGroup->interactable);
        EXPECT_TRUE(screen->canvasGroup->blocksRaycasts);
        Run(0.3f);
        EXPECT_FLOAT_EQ(screen->canvasGroup->alpha, 1) << instant;
        screen->HideScreen(0.25f, instant);
        // An instant hide switches the object off within the call, while a fading one leaves it
        // active until the fade has run.
        EXPECT_EQ(go->activeSelf(), !instant);
        Run(0.3f);
        EXPECT_FALSE(go->activeSelf());
        EXPECT_TRUE(screen->canvasGroup->blocksRaycasts) << "hiding keeps the flags";
    }
}

TEST_F(UITest, AScreenStandsAtItsParentsCentre) {
    engine::GameObject* parent = Element("Display", nullptr, 0, 0, 1366, 768);
    // With the pivot in the corner, the centre of the 1366 x 768 parent lies at (683, 384) in its
    // own space instead of at zero.
    parent->GetComponent<engine::RectTransform>()->pivot = {0, 0};
    engine::GameObject* go = Element("Screen", parent, 10, 10);
    go->AddComponent<UIScreen>();
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 683);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 384);
}

// A screen made while inactive and shown before it ever woke is not hidden again when it wakes.
TEST_F(UITest, AScreenShownBeforeItWokeStaysShown) {
    engine::GameObject* go = Element("Screen");
    // The object must be off before the component is added; on an active object the screen wakes
    // at once and starts hidden.
    go->SetActive(false);
    auto* screen = go->AddComponent<UIScreen>();
    screen->ShowScreen(0.25f, true);
    engine::Engine::Frame(0.02f);
    EXPECT_FLOAT_EQ(screen->canvasGroup->alpha, 1);
}

}  // namespace
}  // namespace Dravik
