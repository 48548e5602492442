// Flashing groups, shadow-plane heights, drawing orders, scroll views that switch off items out of sight, and
// the query for what lies under a pointer.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"
#include "game/battle/MeshRendererOrder.h"
#include "game/battle/ScrollRectOptimize.h"
#include "game/battle/ShadowUpdater.h"
#include "game/battle/StandaloneInputModuleV2.h"
#include "game/battle/UI_Flashing.h"

namespace Tarvel {
namespace {

using engine::Engine;
using engine::GameObject;
using engine::Input;
using engine::Vector2;

// Each test starts and ends with an engine reset, so objects a test leaves behind, and input it
// queued, are not cleaned up by the test itself. The time scale is put back to 1 before the last
// reset.
class SmallBehavioursTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        engine::SceneManager::CreateScene("Test");
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        Engine::Reset();
    }
    // Elapsed game time is n * dt, so 30 frames at the default step are half a second. A dt of 0
    // runs a frame without moving the clock.
    static void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) Engine::Frame(dt);
    }
    // An interface rectangle centred at `pos` in its parent.
    static GameObject* Node(GameObject* parent, const char* name, Vector2 pos, Vector2 size) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent->transform(), false);
        // Set after parenting, so `pos` is read in the parent's space.
        go->transform()->SetLocalPosition({pos.x, pos.y, 0});
        go->AddComponent<engine::RectTransform>()->size = size;
        return go;
    }
};

TEST_F(SmallBehavioursTest, FlashingRunsItsCounterInSecondsOverOnePeriod) {
    struct Case {
        bool inverse, ownGroup;
        float min, max, frequency;
        int frames;  // of 0.05 s
        float counter, alpha;
    };
    // Without `inverse` the alpha runs from `max` to `min` as the counter goes from 0 to 1 second,
    // and the period is 1 / frequency. Twelve frames at frequency 2 are 0.6 s; the 0.5 s period
    // wraps the counter to 0.1, so alpha is 1 - 0.1 = 0.9. At frequency 0.5 the period is 2 s, so
    // 1.5 s has not wrapped, but the blend is already full and alpha stays at 0.2.
    const std::vector<Case> cases = {
        {false, false, 0, 1, 1, 6, 0.3f, 0.7f},
        {false, true, 0, 1, 2, 9, 0.45f, 0.55f},   // the fade stops near the middle...
        {false, false, 0, 1, 2, 12, 0.1f, 0.9f},   // ...and jumps back at 0.5 s
        {true, false, 0, 1, 1, 5, 0.25f, 0.25f},
        {false, true, 0.2f, 0.8f, 0.5f, 30, 1.5f, 0.2f},  // past 1 s the blend holds at `min`
    };
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("badge");
        // Kept inactive while the components are added and the fields set, so that enabling sees
        // the final values of the case.
        go->SetActive(false);
        if (c.ownGroup) go->AddComponent<engine::CanvasGroup>();
        auto* flash = go->AddComponent<UI_Flashing>();
        flash->inverse = c.inverse;
        flash->min = c.min;
        flash->max = c.max;
        flash->frequency = c.frequency;
        go->SetActive(true);
        auto groups = go->GetComponents<engine::CanvasGroup>();
        ASSERT_EQ(groups.size(), 1u) << "a group is added only when missing";
        EXPECT_EQ(flash->canvasG.get(), groups[0]);
        Frames(c.frames, 0.05f);
        EXPECT_NEAR(flash->counter, c.counter, 1e-4f) << c.frequency << " " << c.frames;
        EXPECT_NEAR(groups[0]->alpha, c.alpha, 1e-4f) << c.frequency << " " << c.frames;
        engine::Object::Destroy(go);
        // A frame of zero length follows the destroy, so the next case starts after the engine has
        // had a frame to drop the old badge.
        Frames(1, 0);
    }
}

TEST_F(SmallBehavioursTest, ShadowHeightGoesToEveryMaterialBelowOncePerEnabling) {
    GameObject* root = GameObject::Create("tower");
    root->SetActive(false);
    root->transform()->SetPosition({0, 2, 0});
    auto* own = root->AddComponent<engine::ShapeRenderer>();
    GameObject* child = GameObject::Create("barrel");
    child->transform()->SetParent(root->transform(), false);
    auto* barrel = child->AddComponent<engine::ShapeRenderer>();
    barrel->materials.resize(2);
    auto* shadow = root->AddComponent<ShadowUpdater>();
    shadow->OffsetY = 0.5f;
    root->SetActive(true);
    // Switching off and on again enables the updater a second time. Enabling appends to `mats`
    // without clearing it, hence 2 x 3 = 6 entries below.
    root->SetActive(false);
    root->SetActive(true);
    ASSERT_EQ(shadow->mats.size(), 6u) << "three materials, held twice";
    // Reads the barrel's second material too, so it must not be called once that renderer has been
    // cut down to one material; the last checks read their materials directly for this reason.
    auto heights = [&] {
        return std::vector<float>{own->materials[0].GetFloat("_PlaneHeight"),
                                  barrel->materials[0].GetFloat("_PlaneHeight"),
                                  barrel->materials[1].GetFloat("_PlaneHeight")};
    };
    // The object's height 2 plus OffsetY 0.5.
    EXPECT_EQ(heights(), (std::vector<float>{2.5f, 2.5f, 2.5f}));

    root->transform()->SetPosition({0, 4, 0});
    Frames(1);
    EXPECT_EQ(heights(), (std::vector<float>{2.5f, 2.5f, 2.5f})) << "no per-frame update unless asked";
    shadow->SetUpdateShadow(true);
    // `mats` was filled while the barrel had two materials, so the next update meets entries for
    // one that is gone and still has to reach the others.
    barrel->materials.resize(1);  // a renderer that drops a material leaves nothing dangling
    Frames(1);
    // The new height 4 plus the unchanged offset 0.5.
    EXPECT_FLOAT_EQ(own->materials[0].GetFloat("_PlaneHeight"), 4.5f);
    EXPECT_FLOAT_EQ(barrel->materials[0].GetFloat("_PlaneHeight"), 4.5f);
}

TEST_F(SmallBehavioursTest, RendererOrderIsSetWhenTheObjectIsMade) {
    for (int order : {0, 7, -3}) {
        GameObject* go = GameObject::Create("decal");
        go->SetActive(false);
        auto* r = go->AddComponent<engine::ShapeRenderer>();
        // A start value that no case uses: with a default of 0, the case of order 0 could pass
        // without anything being written.
        r->sortingOrder = 99;
        go->AddComponent<MeshRendererOrder>()->sortingOrder = order;
        go->SetActive(true);
        EXPECT_EQ(r->sortingOrder, order);
    }
    GameObject* bare = GameObject::Create("bare");
    bare->AddComponent<MeshRendererOrder>()->sortingOrder = 4;  // no renderer: nothing to set
    EXPECT_TRUE(bare->activeInHierarchy());
}

TEST_F(SmallBehavioursTest, AScrollViewAtRestSwitchesOffItemsOutOfSightAndADragSwitchesAllOn) {
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<engine::Canvas>();
    GameObject* view = Node(root, "View", {683, 384}, {1366, 768});
    // The view stays inactive until the pages, the snap and the optimizer are connected, because
    // the optimizer collects the canvases when it is switched on.
    view->SetActive(false);
    GameObject* content = Node(view, "Content", {0, 0}, {1366, 768});
    std::vector<engine::Canvas*> pages;
    for (int i = 0; i < 4; ++i) {
        GameObject* page = Node(content, "Page", {0, 0}, {1200, 700});
        page->AddComponent<engine::Image>();
        pages.push_back(page->AddComponent<engine::Canvas>());
    }
    Node(content, "Plain", {0, 0}, {10, 10});  // no canvas: not listed
    auto* snap = view->AddComponent<engine::ScrollSnap>();
    snap->content = content->transform();
    snap->Init();
    auto* optimize = view->AddComponent<ScrollRectOptimize>();
    optimize->scrollRect = snap;
    view->SetActive(true);
    EXPECT_EQ(optimize->rectCanvasDic.size(), 4u);
    auto shown = [&] {
        std::vector<bool> on;
        for (auto* c : pages) on.push_back(c->enabled());
        return on;
    };
    // Presses at the centre and moves in four equal steps, one frame each: a dx of -400 passes x =
    // 583, 483, 383 and 283. Without `release` the pointer is still down on return, and the caller
    // has to queue the release.
    auto drag = [&](float dx, bool release) {
        Input::QueuePointerDown(-1, {683, 384});
        Frames(1);
        for (int i = 1; i <= 4; ++i) {
            Input::QueuePointerMove(-1, {683 + dx * float(i) / 4, 384});
            Frames(1);
        }
        if (release) Input::QueuePointerUp(-1, {683 + dx, 384});
        Frames(1);
    };
    drag(-400, true);  // one page on
    EXPECT_TRUE(optimize->moving);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, true})) << "still sliding";
    // Half a second, long enough for the slide to settle and the pages out of sight to go off.
    Frames(30);
    EXPECT_EQ(snap->CurrentPage(), 1);
    EXPECT_FALSE(optimize->moving);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false, false}));
    drag(200, false);  // half a page back, still held: everything shows while dragged
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, true}));
    // 883 is 683 + 200, where the last move left the pointer, so the release adds no movement of
    // its own.
    Input::QueuePointerUp(-1, {883, 384});
    Frames(30);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false, false})) << "slid back to the same page";
}

TEST_F(SmallBehavioursTest, TheInputModuleNamesWhatLiesUnderEachPointer) {
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<engine::Canvas>();
    // Centred at (300, 300) with size 200 x 100, the button covers x 200 to 400 and y 250 to 350.
    // Pointers -1 and 4 fall inside and 3 outside, while 7 was never used and must give null as
    // well.
    GameObject* button = Node(root, "Button", {300, 300}, {200, 100});
    button->AddComponent<engine::Image>();
    auto* module = GameObject::Create("EventSystem")->AddComponent<StandaloneInputModuleV2>();
    Input::QueuePointerMove(-1, {310, 290});
    Input::QueuePointerDown(3, {900, 600});
    Input::QueuePointerDown(4, {250, 320});
    Frames(1);
    struct Case {
        int pointerId;
        GameObject* under;
    };
    for (auto [id, under] : std::vector<Case>{{-1, button}, {3, nullptr}, {4, button}, {7, nullptr}})
        EXPECT_EQ(module->GameObjectUnderPointer(id), under) << id;
    EXPECT_EQ(module->GameObjectUnderPointer(), button) << "the mouse by default";
    Input::QueuePointerMove(-1, {900, 600});
    // The answer follows the pointer only after a frame has taken in the queued move.
    Frames(1);
    EXPECT_EQ(module->GameObjectUnderPointer(), nullptr);
}

}  // namespace
}  // namespace Tarvel
