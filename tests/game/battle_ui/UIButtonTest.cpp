/*
 * Builds engine objects through the fixture, wraps them in UIButton and checks the binding of its
 * parts, its answer to presses and its cloning. Presses go through the event system rather than
 * straight to a callback, so the engine button and canvas group can refuse them. The callbacks
 * count into locals captured by reference, so a press has to happen while those locals are alive.
 */
#include "game/battle_ui/UIButton.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "tests/game/battle_ui/UiFixture.h"

namespace Dravik {
namespace {

using UIButtonTest = UiFixture;

TEST_F(UIButtonTest, BindsTheNamedChildren) {
    engine::GameObject* go = ButtonObject("Start");
    for (const char* name : {"TextAlt", "TextAlt2"}) Element(name, go)->AddComponent<engine::Text>();
    for (const char* name : {"Image", "ImageAlt", "Hovered", "Disabled", "Highlight"})
        Element(name, go)->AddComponent<engine::Image>();
    // A label two levels down, under a child with an unrelated name, is a decoy: the name check on
    // lbMain below fails if the search picks it up.
    Element("Deeper", Element("Other", go))->AddComponent<engine::Text>();
    UIButton b(go);
    EXPECT_TRUE(b.button && b.lbMain && b.imgMain && b.lbAlt && b.lbAlt2 && b.imgAlt && b.imgHovered &&
                b.imgDisabled && b.imgHighlight);
    EXPECT_EQ(b.lbMain->gameObject()->name(), "Text");
    EXPECT_EQ(b.imgMain->gameObject()->name(), "Image");
}

TEST_F(UIButtonTest, AWidgetWithoutARootWarns) {
    engine::LogCapture log;
    UIButton b(nullptr);
    EXPECT_FALSE(b.button);
    // Without a root, both calls must return quietly. The log is counted after them, so the single
    // line covers the constructor and these calls together.
    b.SetCallback(nullptr, nullptr, nullptr, nullptr);
    b.SetActive(true);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Unassgined rootObj"));
}

// A framework button acts on the pointer going down, and only with an interactable engine button.
TEST_F(UIButtonTest, PressReachesTheCallbackOnlyThroughAnInteractableButton) {
    struct Case { bool engineButton; bool interactable; bool groupInteractable; int downs; };
    // Each of the last three cases turns off one condition. The expected number of downs serves
    // for ups too, so a refused press must deliver neither.
    for (auto c : std::vector<Case>{{true, true, true, 1}, {false, true, true, 0}, {true, false, true, 0},
                                    {true, true, false, 0}}) {
        engine::GameObject* go = ButtonObject("Button", c.engineButton);
        UIButton b(go);
        b.SetInteractable(c.interactable);
        // The group is added after the UIButton was built, so the last case passes only if the
        // group's state is looked up later than construction.
        go->AddComponent<engine::CanvasGroup>()->interactable = c.groupInteractable;
        // The pointer starts at 7, so reading -1 afterwards proves that the callback received that
        // id.
        int downs = 0, ups = 0, pointer = 7;
        b.SetCallback(nullptr, nullptr, [&](engine::GameObject* o, int id) {
            EXPECT_EQ(o, go);
            pointer = id;
            ++downs;
        }, [&](engine::GameObject*, int) { ++ups; });
        engine::EventSystem::Press(go);
        EXPECT_EQ(downs, c.downs) << c.engineButton << c.interactable << c.groupInteractable;
        EXPECT_EQ(ups, c.downs);
        if (c.downs) {
            EXPECT_EQ(pointer, -1);
        }
        engine::Object::DestroyImmediate(go);
    }
}

TEST_F(UIButtonTest, ACloneIsANewButtonOfItsOwn) {
    UIButton b(ButtonObject("Gate"));
    int presses = 0;
    b.SetCallback(nullptr, nullptr, [&](engine::GameObject*, int) { ++presses; }, nullptr);
    UIButton copy = b.Clone("Gate2", {120, 0, 0});
    ASSERT_TRUE(copy.rootObj && copy.button && copy.lbMain);
    EXPECT_NE(copy.rootObj.get(), b.rootObj.get());
    // A label shared with the source would let a text set on one button change the other.
    EXPECT_NE(copy.lbMain.get(), b.lbMain.get());
    // The clone is pressed first, while the count is still 0; the source is pressed afterwards to
    // show that cloning left its own callback in place.
    engine::EventSystem::Press(copy.rootObj.get());
    EXPECT_EQ(presses, 0) << "callbacks are not copied";
    engine::EventSystem::Press(b.rootObj.get());
    EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace Dravik
