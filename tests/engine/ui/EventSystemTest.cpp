/*
 * Drives the interface as a user would: tests lay out canvases and images, queue pointer events on
 * Input, run engine frames and then check listeners, button states or a log of callbacks. Queued
 * input takes effect when a frame runs, so the number and place of the Frame calls matter.
 * RaycastAll and Press are asked directly, without a frame. The engine is reset around each test,
 * with a new scene to hold the objects.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Records what reaches it.
struct Recorder : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler, IBeginDragHandler,
                  IDragHandler, IEndDragHandler {
    // Callbacks append a word each, so one string comparison checks which ran, how often and in
    // what order.
    std::string log;
    void OnPointerDown(PointerEventData&) override { log += "down "; }
    void OnPointerUp(PointerEventData&) override { log += "up "; }
    void OnPointerClick(PointerEventData&) override { log += "click "; }
    void OnBeginDrag(PointerEventData&) override { log += "begin "; }
    void OnDrag(PointerEventData&) override { log += "drag "; }
    void OnEndDrag(PointerEventData&) override { log += "end "; }
};

class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        SceneManager::CreateScene("Test");
    }
    void TearDown() override { Engine::Reset(); }
    static void Frame() { Engine::Frame(1.0f / 60); }

    // A higher order puts the canvas in front of the others, whichever was created first.
    static GameObject* MakeCanvas(const char* name, int order) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<Canvas>()->sortingOrder = order;
        return go;
    }
    // A rectangle centred at (x, y) under `parent`.
    static GameObject* Element(GameObject* parent, const char* name, float x, float y, float w, float h) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        // Positions are absolute, not relative to the parent: a child placed at its parent's own
        // coordinates lies at the parent's centre.
        go->transform()->SetPosition({x, y, 0});
        go->AddComponent<RectTransform>()->size = {w, h};
        return go;
    }
    // The Image is what makes the rectangle catch pointers.
    static GameObject* Picture(GameObject* parent, const char* name, float x, float y, float w, float h) {
        GameObject* go = Element(parent, name, x, y, w, h);
        go->AddComponent<Image>();
        return go;
    }
    // Press and release are queued together at one point, and two frames run before the caller
    // looks at the result. Id -1 is the mouse.
    static void Click(Vector2 at, int id = -1) {
        Input::QueuePointerDown(id, at);
        Input::QueuePointerUp(id, at);
        Frame();
        Frame();
    }
};

}  // namespace

TEST_F(EventSystemTest, TheTopmostRaycastTargetWins) {
    GameObject* low = MakeCanvas("Low", 0);
    GameObject* high = MakeCanvas("High", 5);
    GameObject* back = Picture(low, "Back", 500, 400, 1000, 800);
    Picture(low, "LowFront", 200, 200, 100, 100);
    GameObject* popup = Picture(high, "Popup", 600, 400, 200, 200);
    Picture(popup, "PopupButton", 600, 400, 50, 50);
    GameObject* label = Element(popup, "Label", 650, 450, 60, 60);
    label->AddComponent<Text>();  // labels let pointers through
    // Glass, Hidden and NoTarget lie in front of Back, and each is passed over for a different
    // reason: its group does not block raycasts, it is inactive, or its image is not a target.
    GameObject* glass = Picture(high, "Glass", 900, 100, 100, 100);
    glass->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    GameObject* off = Picture(high, "Hidden", 200, 200, 100, 100);
    off->SetActive(false);
    GameObject* noTarget = Picture(high, "NoTarget", 300, 600, 100, 100);
    noTarget->GetComponent<Image>()->raycastTarget = false;
    (void)back;

    // The count covers every target under the point, not just the top one. At (600, 400) these are
    // PopupButton, Popup and Back; at (520, 330) the point is outside the button, which starts at
    // x = 575, leaving two. (1200, 700) is beyond Back's right edge at 1000.
    struct Case { Vector2 at; const char* top; size_t count; };
    for (auto c : std::vector<Case>{{{600, 400}, "PopupButton", 3},
                                    {{520, 330}, "Popup", 2},
                                    {{650, 450}, "Popup", 2},
                                    {{200, 200}, "LowFront", 2},
                                    {{900, 100}, "Back", 1},
                                    {{300, 600}, "Back", 1},
                                    {{1200, 700}, nullptr, 0}}) {
        auto hits = EventSystem::RaycastAll(c.at);
        EXPECT_EQ(hits.size(), c.count) << c.at.x << "," << c.at.y;
        EXPECT_EQ(hits.empty() ? std::string("none") : hits.front().gameObject->name(),
                  c.top ? std::string(c.top) : std::string("none"))
            << c.at.x << "," << c.at.y;
    }
    // Sorting order beats hierarchy order; a disabled canvas takes nothing.
    high->GetComponent<Canvas>()->sortingOrder = -1;
    // At -1 the High canvas falls behind Low at 0, so Back covers the popup. Disabling Low then
    // uncovers PopupButton again.
    EXPECT_EQ(EventSystem::RaycastAll({600, 400}).front().gameObject->name(), "Back");
    low->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(EventSystem::RaycastAll({600, 400}).front().gameObject->name(), "PopupButton");
}

TEST_F(EventSystemTest, AClickIsAPressAndAReleaseOverTheSameButton) {
    GameObject* canvas = MakeCanvas("Canvas", 0);
    GameObject* a = Picture(canvas, "A", 100, 100, 100, 100);
    GameObject* b = Picture(canvas, "B", 300, 100, 100, 100);
    Picture(a, "Icon", 100, 100, 20, 20);  // a child image: the click goes up to the button
    int clicksA = 0, clicksB = 0;
    a->AddComponent<Button>()->onClick.Subscribe([&] { ++clicksA; });
    b->AddComponent<Button>()->onClick.Subscribe([&] { ++clicksB; });

    Click({100, 100});
    EXPECT_EQ(clicksA, 1);
    // Press on A, release on B: neither clicks.
    Input::QueuePointerDown(0, {100, 100});
    // The press gets a frame of its own so that the Pressed state can be observed before the
    // release is queued.
    Frame();
    EXPECT_EQ(a->GetComponent<Button>()->state(), ButtonState::Pressed);
    Input::QueuePointerMove(0, {300, 100});
    Input::QueuePointerUp(0, {300, 100});
    Frame();
    Frame();
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 0);
    // A must leave Pressed even though the release happened over another object.
    EXPECT_EQ(a->GetComponent<Button>()->state(), ButtonState::Normal);
    // Right clicks and buttons behind a non-interactable group do nothing.
    Input::QueuePointerDown(-1, {300, 100}, 1);
    Input::QueuePointerUp(-1, {300, 100}, 1);
    Frame();
    Frame();
    EXPECT_EQ(clicksB, 0);
    // The group sits on the button's own object, and that is enough to disable it; the button's
    // own interactable flag is not touched.
    b->AddComponent<CanvasGroup>()->interactable = false;
    Click({300, 100});
    EXPECT_EQ(clicksB, 0);
    EXPECT_EQ(b->GetComponent<Button>()->state(), ButtonState::Disabled);
}

TEST_F(EventSystemTest, TheMouseHoversAButton) {
    GameObject* canvas = MakeCanvas("Canvas", 0);
    auto* button = Picture(canvas, "A", 100, 100, 100, 100)->AddComponent<Button>();
    struct Step { Vector2 at; ButtonState state; };
    // The button spans 50 to 150 on both axes, so the pointer enters, leaves and enters again at a
    // point off centre.
    for (auto s : std::vector<Step>{{{100, 100}, ButtonState::Highlighted}, {{400, 100}, ButtonState::Normal},
                                    {{120, 80}, ButtonState::Highlighted}}) {
        Input::QueuePointerMove(-1, s.at);
        Frame();
        EXPECT_EQ(button->state(), s.state) << s.at.x;
    }
}

TEST_F(EventSystemTest, ADragPastTheThresholdTakesThePointerFromTheButton) {
    GameObject* canvas = MakeCanvas("Canvas", 0);
    GameObject* list = Picture(canvas, "List", 500, 400, 400, 400);
    // The recorder also handles down, up and click, yet the expected logs contain none of them:
    // the Button on the cell takes the press, and only the drag, which the cell does not handle,
    // goes up to the list.
    auto* listRec = list->AddComponent<Recorder>();
    GameObject* cell = Picture(list, "Cell", 500, 400, 100, 100);
    int clicks = 0;
    cell->AddComponent<Button>()->onClick.Subscribe([&] { ++clicks; });

    struct Case { float moveBy; const char* listLog; int clicks; };
    // A move of 5 stays under the drag threshold and still clicks. A move of 40, made in steps of
    // 20, starts a drag, and the release then ends the drag without clicking.
    for (auto c : std::vector<Case>{{5, "", 1}, {40, "begin drag drag end ", 0}}) {
        // Both cases use the same objects, so the log and the counter start afresh for each.
        listRec->log.clear();
        clicks = 0;
        Input::QueuePointerDown(-1, {500, 400});
        // A frame after each event keeps the two moves apart; queued together, they might not give
        // two separate drag calls.
        Frame();
        Input::QueuePointerMove(-1, {500, 400 + c.moveBy / 2});
        Frame();
        Input::QueuePointerMove(-1, {500, 400 + c.moveBy});
        Frame();
        Input::QueuePointerUp(-1, {500, 400 + c.moveBy});
        Frame();
        EXPECT_EQ(listRec->log, c.listLog) << c.moveBy;
        EXPECT_EQ(clicks, c.clicks) << c.moveBy;
    }
}

TEST_F(EventSystemTest, PointerOverTheInterfaceIsKeptPerPointer) {
    GameObject* canvas = MakeCanvas("Canvas", 0);
    // Covers y from 712 to 768 across the full width: the mouse at y = 740 is over it, and pointer
    // 3 at y = 300 is not.
    Picture(canvas, "Bar", 683, 740, 1366, 56);
    Input::QueuePointerMove(-1, {683, 740});
    Input::QueuePointerDown(3, {683, 300});
    Frame();
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(-1));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(3));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(4)) << "an unknown pointer is over nothing";
    // Moves onto the bar and lifts within the same frame, so the answer must reflect the last
    // position and outlast the release until the next frame.
    Input::QueuePointerMove(3, {100, 750});
    Input::QueuePointerUp(3, {100, 750});
    Frame();
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(3)) << "it still counts on the frame it lifts";
    Frame();
    // After that frame the lifted pointer is forgotten, and its id answers like an unknown one.
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(3));
}

TEST_F(EventSystemTest, PressByPath) {
    GameObject* canvas = MakeCanvas("Canvas", 0);
    GameObject* menu = Element(canvas, "Menu", 683, 384, 600, 400);
    GameObject* play = Picture(menu, "Btn Play", 683, 384, 200, 80);
    GameObject* icon = Picture(play, "Icon", 683, 384, 20, 20);
    Picture(menu, "Title", 683, 500, 300, 60);
    GameObject* shop = Picture(menu, "BtnShop", 683, 200, 100, 50);
    int plays = 0, shops = 0;
    play->AddComponent<Button>()->onClick.Subscribe([&] { ++plays; });
    shop->AddComponent<Button>()->onClick.Subscribe([&] { ++shops; });
    // Switched off after its listener is attached, so a press that ignored the active state would
    // show up in the shops count.
    shop->SetActive(false);
    // A popup on top does not stop a press by path.
    Picture(MakeCanvas("Popups", 9), "Cover", 683, 384, 1366, 768);
    (void)icon;

    // The plays column is a running total. Pressing Icon raises it to 2 because the press climbs
    // to the button above it, while Title finds no handler on itself or its ancestors. An inactive
    // object is told apart from a missing one, so the path lookup has to see inactive objects too.
    struct Case { const char* path; PressResult result; int plays; };
    for (auto c : std::vector<Case>{{"Canvas/Menu/Btn Play", PressResult::Pressed, 1},
                                    {"Canvas/Menu/Btn Play/Icon", PressResult::Pressed, 2},
                                    {"Canvas/Menu/Title", PressResult::NoHandler, 2},
                                    {"Canvas/Menu/BtnShop", PressResult::Inactive, 2},
                                    {"Canvas/Menu/Missing", PressResult::NotFound, 2},
                                    {"Nowhere/Menu", PressResult::NotFound, 2}}) {
        EXPECT_EQ(EventSystem::Press(c.path), c.result) << c.path;
        EXPECT_EQ(plays, c.plays) << c.path;
    }
    // The Inactive result must come without running the shop's listener.
    EXPECT_EQ(shops, 0);
}
