/*
 * Drives two scrolling widgets through the real engine loop: a view that snaps to whole pages and
 * a list that makes views only for visible cells. Both are built in code under one canvas. The
 * paging tests queue pointer input or request pages, run frames, and then read the page number and
 * the content's offset. The list test needs no frames, since ReloadData and JumpToDataIndex update
 * the views at once.
 */
#include "engine/ui/ScrollSnap.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// Gives each test a reset engine, a new scene and a canvas. The helpers hang their objects below
// that canvas, so it must exist before they are called.
class ScrollViews : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        SceneManager::CreateScene("Test");
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }
    void TearDown() override {
        // One test stops scaled time, so the scale is set back to 1 for whatever runs next.
        Time::SetTimeScale(1);
        Engine::Reset();
    }
    // Steps the engine at 60 frames a second, so Frames(30) is half a second.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Frame(1.0f / 60);
    }
    GameObject* Node(GameObject* parent, const char* name, Vector2 pos, Vector2 size, bool picture = false) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        go->transform()->SetLocalPosition({pos.x, pos.y, 0});
        go->AddComponent<RectTransform>()->size = size;
        if (picture) go->AddComponent<Image>();
        return go;
    }
    // Five full-screen pages in a snapping view centred on the screen.
    ScrollSnap* Pages(int start = 0) {
        GameObject* view = Node(canvas, "View", {683, 384}, {1366, 768});
        GameObject* content = Node(view, "Content", {0, 0}, {1366, 768});
        for (int i = 0; i < 5; ++i) Node(content, "Page", {0, 0}, {1366, 768}, true);
        auto* snap = view->AddComponent<ScrollSnap>();
        snap->content = content->transform();
        snap->startingScreen = start;
        // Init comes last because it needs the content, its pages and the starting screen; the
        // tests read the page before any frame has run.
        snap->Init();
        return snap;
    }
    GameObject* canvas = nullptr;
};

TEST_F(ScrollViews, PagesAnnounceEachChangeOnceAndSlideInRealTime) {
    ScrollSnap* snap = Pages(2);
    EXPECT_EQ(snap->CurrentPage(), 2);
    // Page 2 sits two widths along, so the content stands at -2 * 1366 = -2732.
    EXPECT_FLOAT_EQ(snap->content->localPosition().x, -2732);
    std::vector<int> heard;
    snap->OnSelectionPageChangedEvent.Subscribe([&](int p) { heard.push_back(p); });
    Time::SetTimeScale(0);
    // From page 2, the first 0 is announced and the repeated 0 is silent. 9 is held to the last
    // page, 4, and -3 to the first, 0, which gives 0, 4, 0.
    for (int page : {0, 0, 9, -3}) snap->GoToScreen(page);
    EXPECT_EQ(heard, (std::vector<int>{0, 4, 0}));
    // The time scale is still 0 here, so the slide reaches its end only if it runs on unscaled
    // time.
    Frames(30);
    EXPECT_FLOAT_EQ(snap->content->localPosition().x, 0);
}

// A fifth of 1366 is about 273, so 200 and 100 spring back to page 2 while 400 and 300 turn the
// page. Dragging left goes to the next page, dragging right to the one before.
TEST_F(ScrollViews, ADragPastAFifthOfAPageTurnsOnePage) {
    struct Case {
        float dx;
        int page;
    };
    for (auto [dx, page] : std::vector<Case>{{-400, 3}, {-200, 2}, {300, 1}, {100, 2}}) {
        ScrollSnap* snap = Pages(2);
        Input::QueuePointerDown(-1, {683, 384});
        Frames(1);
        // The drag is spread over four frames, so the view sees it as movement: -400 arrives in
        // steps of -100.
        for (int i = 1; i <= 4; ++i) {
            Input::QueuePointerMove(-1, {683 + dx * float(i) / 4, 384});
            Frames(1);
        }
        Input::QueuePointerUp(-1, {683 + dx, 384});
        Frames(30);
        EXPECT_EQ(snap->CurrentPage(), page) << dx;
        EXPECT_FLOAT_EQ(snap->content->localPosition().x, -1366.0f * float(page)) << dx;
        // The next case builds its view on the same spot, so this one is destroyed and a frame is
        // run first.
        Object::Destroy(snap->gameObject());
        Frames(1);
    }
}

// Three cells of 100 in a list 150 high; each view names its data index.
struct Source : RecyclingListSource {
    GameObject* prefab = nullptr;
    std::map<int, int> asked;
    int GetNumberOfCells(RecyclingList&) override { return 3; }
    float GetCellViewSize(RecyclingList&, int) override { return 100; }
    // Asks the list for a view instead of creating one, which lets the list hand back a view that
    // has scrolled out of sight.
    GameObject* GetCellView(RecyclingList& list, int i) override {
        ++asked[i];
        return list.GetCellView(prefab);
    }
};

TEST_F(ScrollViews, AListMakesViewsOnlyForCellsInSightAndReusesThem) {
    Source source;
    source.prefab = Node(canvas, "Cell", {0, 0}, {100, 100});
    // The prefab is a real object under the canvas, so it is switched off to serve only as a
    // pattern.
    source.prefab->SetActive(false);
    GameObject* listObject = Node(canvas, "List", {683, 384}, {300, 150});
    auto* list = listObject->AddComponent<RecyclingList>();
    list->content = Node(listObject, "Content", {0, 0}, {300, 150})->transform();
    list->height = 150;
    list->source = &source;
    std::vector<float> scrolled;
    list->scrolled.Subscribe([&](float p) { scrolled.push_back(p); });
    list->ReloadData();
    // The window covers 0 to 150, which touches cell 0 (0 to 100) and cell 1 (100 to 200); cell 2
    // starts at 200.
    EXPECT_TRUE(list->ShownView(0) && list->ShownView(1));
    EXPECT_EQ(list->ShownView(2), nullptr);
    GameObject* first = list->ShownView(0);
    list->JumpToDataIndex(2);  // as far as the list goes: the last cell ends at the bottom
    // Cell 2 starts at 200, but 300 of content in a window of 150 scrolls no further than 150.
    // This is the only value heard, so ReloadData announced nothing.
    EXPECT_EQ(scrolled, std::vector<float>{150});
    EXPECT_EQ(list->ShownView(0), nullptr);
    EXPECT_TRUE(list->ShownView(1) && list->ShownView(2));
    EXPECT_EQ(list->content->childCount(), 2);  // the view of cell 0 came back as the view of cell 2
    EXPECT_EQ(list->ShownView(2), first);
    struct At {
        float position;
        int index;
    };
    // A cell owns its first position but not its end: 99 is in cell 0 and 100 in cell 1. A
    // position beyond the content, such as 900, gives the last cell.
    for (auto [position, index] : std::vector<At>{{0, 0}, {99, 0}, {100, 1}, {250, 2}, {900, 2}})
        EXPECT_EQ(list->GetCellViewIndexAtPosition(position), index) << position;
}

}  // namespace
